// host.h: the one seam between the PC and whatever shows it (a window, a
// browser page, the headless runner). The PC and the game call down through
// these functions; a host never calls the game or the PC back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 350;
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;

// A thing the screen on show takes a click on, as the game's own hit test
// sees it: a click at (x, y) presses it. Boxes are in screen pixels.
struct HostTarget {
    std::string name;    // "menu slide5", "slide5 row 2 left"
    int x1, y1, x2, y2;  // the box, its edges included
    int x, y;            // where a click presses it
};

// What the screen on show takes a click on, in reading order (top to
// bottom, then left to right), and the keys the game itself reads there.
struct HostTargets {
    std::vector<HostTarget> targets;  // none: the screen waits for no click
    bool reads_enter = false;
    bool reads_space = false;
    bool reads_escape = false;
    // The screen ends on any key (a help page): every key stays the game's,
    // and only a gamepad's press goes to a target.
    bool reads_every_key = false;
};

// What the PC shows, owned by the PC and handed to the host once. The host
// reads it whenever it presents a frame or writes a picture.
struct HostScreen {
    const uint8_t* pages[2];      // 640x350 palette indices, row by row
    const uint8_t* palette;       // 16 EGA colour values (bits 0-2 BGR 2/3, 3-5 BGR 1/3)
    const int* visual_page;       // the page on show in graphics mode
    const bool* graphics_mode;    // false: the 80x25 text console is on show
    const uint16_t* text_cells;   // 80x25 cells, code page 437 char | attribute << 8
    const int* cursor_column;     // text cursor, 0-based
    const int* cursor_row;
    const int* mouse_x;           // the driver's pointer, in screen pixels
    const int* mouse_y;
    const bool* mouse_visible;
    const uint32_t* generation;   // bumped whenever anything above changes
    std::string (*state_json)();  // the game's globals as one JSON object
    // The game waits in a key read that only a key can end (a name being
    // typed); a page on a phone offers its keyboard then.
    const bool* waiting_for_key = nullptr;
    // What the screen takes clicks on now (see HostTargets).
    HostTargets (*targets)() = nullptr;
    // The texts drawn after number `since` (words_shown.h), for a screen reader.
    std::string (*words_json)(uint32_t since) = nullptr;
};

// Close: the player closed the window or the page. From then on a blocking
// key read gets Enter (so a name being typed is stored), kbhit sees no key,
// a delay passes at once, and any other poll ends the program (after what
// the game asked for with at_close, runtime.h).
enum class HostEventType { PointerMove, ButtonDown, ButtonUp, Key, Close };

struct HostEvent {
    HostEventType type;
    int x = 0, y = 0;   // PointerMove: screen pixel, may lie outside the screen
    int button = 0;     // ButtonDown/Up: 0 left, 1 right, 2 middle
    int key = 0;        // Key: a getkey code, 1..255 or 256 + PC scan code
    uint32_t at_ms = 0; // when it arrived, on the host_ticks_ms clock, even
                        // if that was during a delay or long before the poll
};

enum class HostPoll {
    Input,  // the game looks for the player: mouse, buttons, keyboard
    Clock,  // the game only reads the time of day
};

struct HostLocalTime {
    int year, month, day, hour, minute, second, hundredths;
    int millisecond;   // 0..999 within the second, so the PC knows when it turns
};

// How long a poll that finds nothing new may wait for the player. The PC
// knows what the game is waiting for and says so; a host adds no guess.
inline constexpr uint32_t kHostNoDeadline = 0xFFFFFFFFu;
// The PC lets a poll wait only once the game has polled this many times in
// a row and nothing changed (each poll a millisecond of game time), so a
// game settling into a wait runs this far ahead of the real clock.
inline constexpr int kHostSettlingPolls = 16;
struct HostWait {
    // false: the PC has input of its own to hand on; return without waiting
    // for more (a host may still hold its clock back to real time).
    bool may_wait = true;
    // On the host_ticks_ms clock: something the game shows may change then
    // (the clock panel's next second), so the wait ends there at the latest.
    // kHostNoDeadline: nothing can change before the next event.
    uint32_t deadline_ms = kHostNoDeadline;
};

// Called once by the PC before anything else crosses the seam.
void host_attach(const HostScreen* screen);

// Start-up conditions the game checks.
bool host_open_display();             // false: no display can be shown
int host_mouse_buttons();             // 0: no mouse
bool host_far_memory(uint32_t bytes); // false: the allocation fails

// One poll of the outside world: appends events that arrived, in order, up to
// max, and returns their count. When nothing has arrived and `wait` allows,
// the host sleeps until the next event or the deadline. The host presents a
// changed screen here, at most once a display frame and before it sleeps.
size_t host_poll(HostPoll kind, HostWait wait, HostEvent* out, size_t max);

// The runtime's pause; input that arrives meanwhile waits for the next poll,
// stamped with the time it arrived.
void host_delay(uint32_t ms);

uint32_t host_ticks_ms();                 // monotonic milliseconds
HostLocalTime host_local_time();          // the time of day and date
int64_t host_calendar_seconds();          // seconds since 1970

void host_warp_pointer(int x, int y);     // the driver moved the pointer
void host_write_stdout(const char* text); // standard output of the program

// What the game tells its host as it happens, for the host to act on (a
// race hands over at a deal, the page offers to share a solve). The game
// goes on as it would without them.
enum class HostNoticeKind {
    MenuShown,     // the opening menu is on show again
    PuzzleChosen,  // `puzzle` is chosen from the menu; its board comes next
    DealDealt,     // `puzzle`'s board `code` is dealt; the player's first move comes next
    PuzzleSolved,  // `puzzle`, dealt `code`, is solved; its time is not yet kept
};
struct HostNotice {
    HostNoticeKind kind;
    int puzzle = 0;    // 1 Slide 5, 2 Equal 6, 3 Tri 7; 0 with MenuShown
    std::string code;  // the deal's code (puzzles/deal.h), with DealDealt and PuzzleSolved
};
void host_notice(const HostNotice& notice);

// The program ends with this status; never returns.
[[noreturn]] void host_exit(int status);
