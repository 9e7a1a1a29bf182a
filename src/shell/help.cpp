// help.cpp: the help frame. It pops up over whatever screen is shown, waits
// for a key or a click, and puts back exactly the pixels it covered, so no
// caller has to redraw. The key that closes it stays in the keyboard buffer.
#include "platform/conio.h"
#include "platform/graphics.h"
#include "shell/game.h"
#include "shell/help_pages.h"
#include "ui/colours.h"
#include "ui/mouse.h"
#include "ui/shared.h"
#include "ui/targets.h"

namespace {

constexpr int16_t kLeft = 119, kTop = 44, kRight = 521, kBottom = 246;
const char kClickToContinue[] = "              CLICK TO CONTINUE";

void fill_panel() {
    setcolor(kBlack);
    setfillstyle(SOLID_FILL, kWhite);
    const int16_t panel[] = {123, 48, 517, 48, 517, 242, 123, 242, 123, 48};
    fillpoly(5, panel);
}

void write_lines(const HelpText& text) {
    setcolor(kBlack);
    for (int i = 0; i < text.count; ++i) outtextxy(133, text.lines[i].y, text.lines[i].text);
}

void discard_keys() {
    while (kbhit()) getkey();
}

// Polls without a pause; the key that ends the wait is not read.
void wait_key_or_press() {
    const ClickWait wait(ClickScreen::HelpPage);
    while (!kbhit() && m_keyprs(0) == 0) {
    }
}

void open_frame() {
    getimage(kLeft, kTop, kRight, kBottom, Screenstore);
    setcolor(kBrown);
    rectangle(120, 45, 520, 245);
    rectangle(121, 46, 519, 244);
    rectangle(122, 47, 518, 243);
    setcolor(kBlack);
    rectangle(kLeft, kTop, kRight, kBottom);
    fill_panel();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, BOTTOM_TEXT);
    setcolor(kBlue);
    outtextxy(133, 237, kClickToContinue);
}

}  // namespace

void Help(int16_t page) {
    open_frame();
    const HelpText text = help_page_text(page);
    if (text.count > 0) {
        write_lines(text);
        discard_keys();
        wait_key_or_press();
        if (page == 0) {
            fill_panel();
            write_lines(help_second_screen_text());
            setcolor(kBlue);
            outtextxy(133, 236, kClickToContinue);
            // The click that ended the first screen must not end the second.
            discard_keys();
            while (m_keyprs(0) != 0) {
            }
            wait_key_or_press();
        }
    }
    putimage(kLeft, kTop, Screenstore, COPY_PUT);
}
