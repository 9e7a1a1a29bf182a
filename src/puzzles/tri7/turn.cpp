// turn.cpp: the turned frame is drawn on page 1, which shows it while page 0
// is brought up to date beneath; page 1 then gets its box back and the new
// triangle, so it stays a copy of page 0 for the next turn.
#include "puzzles/tri7/turn.h"

#include "platform/graphics.h"
#include "platform/runtime.h"
#include "puzzles/tri7/board.h"
#include "puzzles/tri7/draw.h"
#include "ui/clock.h"
#include "ui/mouse.h"
#include "ui/shared.h"

namespace {
// Around the clock panel; page 1 shows page 0's clock during the frame.
constexpr int16_t kClockLeft = 55, kClockTop = 315, kClockRight = 180, kClockBottom = 342;
constexpr uint16_t kFrameMs = 200;
}  // namespace

void Rotate_tri_image(int16_t index) {
    TRI[index].turns = static_cast<int16_t>(TRI[index].turns + 1);
    if (TRI[index].turns > 2) TRI[index].turns = static_cast<int16_t>(TRI[index].turns - 3);

    Draw_tri(index, kTriPressed);
    do {
        Show_time(1);
    } while (m_keyprs(0));

    getimage(kClockLeft, kClockTop, kClockRight, kClockBottom, Scrnstr);
    setactivepage(1);
    Draw_tri(index, kTriBlank);
    Draw_tri(index, kTriTurned);  // also turns the numbers of the record
    putimage(kClockLeft, kClockTop, Scrnstr, COPY_PUT);
    setvisualpage(1);

    setactivepage(0);
    Draw_tri(index, kTriNormal);
    delay(kFrameMs);
    setvisualpage(0);

    setactivepage(1);
    putimage(I_loc_x, I_loc_y, Screenstore, COPY_PUT);
    Draw_tri(index, kTriNormal);
    setactivepage(0);
}
