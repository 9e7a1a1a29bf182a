// game_init.cpp: start-up, in its fixed order. Three problems end the program
// here: no graphics, no mouse, no memory.
#include <string>

#include "files/dos_name.h"
#include "pcx/pcx_scrn.h"
#include "platform/conio.h"
#include "platform/graphics.h"
#include "platform/inspect.h"
#include "platform/runtime.h"
#include "scores/hi_score.h"
#include "shell/first_deal.h"
#include "shell/game.h"
#include "ui/buttons.h"
#include "ui/mouse.h"
#include "ui/shared.h"

namespace {

// The message goes out with no line end, a key is awaited, and nothing of the
// display is restored first.
[[noreturn]] void fail(const char* message) {
    stdout_puts(message);
    getch();
    // The exit code is 0 on this path as well, so only the message tells a failed start-up from a
    // normal end.
    exit_program(0);
}

void start_graphics() {
    const bool driver_ok = registerbgidriver(EGAVGA_driver) >= 0;
    const bool font_ok = registerbgifont(triplex_font) >= 0;
    if (!driver_ok || !font_ok) fail("Graphics problem...");

    // Both variables go in by address because initgraph writes back to them: on failure the driver
    // holds a negative error code, which is how the test below notices that VGA did not start and
    // turns to EGA.
    int16_t driver = VGA, mode = VGAMED;
    initgraph(&driver, &mode, "");
    if (driver != VGA) {
        driver = EGA;
        initgraph(&driver, &mode, "");
    }
}

void find_mouse() {
    // Function 0 resets the mouse driver and reports the number of buttons in BX, so zero there
    // means no mouse.
    m_inregs.ax = 0;
    mouse_interrupt(&m_inregs, &m_outregs);
    if (m_outregs.bx == 0) fail("I can't find your mouse - did you run your mouse driver?");
}

void allocate_buffers() {
    Screenstore = static_cast<unsigned char*>(farmalloc(kScreenstoreBytes));
    Scrnstr = static_cast<unsigned char*>(farmalloc(kScrnstrBytes));
    if (Screenstore == nullptr || Scrnstr == nullptr) fail("No enough memory to run application...");
}

}  // namespace

void Game_init() {
    textmode(C80);
    textbackground(1);
    textcolor(15);

    start_graphics();

    setbkcolor(0);
    setpalette(8, 1);
    if (Draw_a_pcx_screen(find_dos_name("VORTELAN.PCX").c_str()) == 1) delay(3000);
    setbkcolor(1);
    setpalette(1, 0);
    setpalette(8, 8);

    find_mouse();
    seed_random(static_cast<uint16_t>(calendar_time() & 0xFFFF));
    allocate_buffers();
    Button_data();
    if (Load() != 0) reset_empty_table();
    // A closed window ends the game without its farewell: a table another
    // program held at the last save gets its last try there too.
    at_close(save_if_held);
    m_setloc(320, 65);
}

INSPECT("Screenstore", [] { return std::string(Screenstore ? "true" : "false"); });
INSPECT("Scrnstr", [] { return std::string(Scrnstr ? "true" : "false"); });
