// terminal.cpp: the final console on the terminal, and keys from it.
#include "terminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ground/cp437.h"
#include "hosts/common/base/ega_colour.h"
#include "platform/key_codes.h"

namespace {

// Prints the text console as escape-coded UTF-8 and reads single unechoed bytes from standard
// input as keys. The first wait for a key stores the terminal's settings here and switches it
// over; terminal_restore or the signal handler puts them back.
termios saved{};
bool raw = false;

// The PC's colour order (blue first) to the terminal's (red first).
const int kAnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

bool row_in_use(const uint16_t* row) {
    for (int column = 0; column < kTextColumns; ++column) {
        const uint8_t ch = row[column] & 0xFF, attribute = row[column] >> 8;
        // A blank on a coloured background counts as used: 0x1720 does, 0x0720 does not.
        if ((ch != ' ' && ch != 0) || (attribute & 0x70)) return true;
    }
    return false;
}

std::string colour_sequence(uint8_t attribute, bool true_colour) {
    const int foreground = attribute & 0x0F, background = (attribute >> 4) & 7;
    // The leading 0 resets everything, so blinking from the cell before does not carry on.
    std::string sequence = "\x1b[0";
    if (true_colour) {
        const Rgb fg = ega_rgb(kTextModePalette[foreground]), bg = ega_rgb(kTextModePalette[background]);
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, ";38;2;%d;%d;%d;48;2;%d;%d;%d", fg.r, fg.g, fg.b, bg.r, bg.g,
                      bg.b);
        sequence += buffer;
    } else {
        // Attribute 0x1E gives 90 + 3 = 93 here and 40 + 4 = 44 below, so the sequence is
        // ESC[0;93;44m.
        sequence += ";" + std::to_string((foreground & 8 ? 90 : 30) + kAnsiOrder[foreground & 7]);
        sequence += ";" + std::to_string(40 + kAnsiOrder[background]);
    }
    if (attribute & 0x80) sequence += ";5";
    return sequence + "m";
}

// Ctrl+C or a hang-up while keys are read unechoed: the terminal gets its
// echo back before the signal ends the program.
void restore_and_raise(int signal_number) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

void enter_raw_mode() {
    // A second call must not run on, or the changed settings would overwrite the saved ones.
    if (raw || tcgetattr(STDIN_FILENO, &saved) != 0) return;
    termios changed = saved;
    // ISIG is left set, so Ctrl+C still arrives as a signal and not as a byte.
    changed.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    changed.c_cc[VMIN] = 0;
    changed.c_cc[VTIME] = 0;
    // Installed before the settings change, so a signal just after it still finds the handler;
    // saved is already filled.
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(signal_number, restore_and_raise);
    if (tcsetattr(STDIN_FILENO, TCSANOW, &changed) == 0) raw = true;
}

}  // namespace

bool stdout_is_terminal() { return isatty(STDOUT_FILENO) == 1; }
bool stdin_is_terminal() { return isatty(STDIN_FILENO) == 1; }

std::string console_as_terminal_text(const HostScreen& screen, bool true_colour) {
    // Blank rows down to the cursor are printed too.
    int last_row = *screen.cursor_row;
    for (int row = 0; row < kTextRows; ++row)
        if (row_in_use(screen.text_cells + row * kTextColumns)) last_row = std::max(last_row, row);
    std::string text;
    for (int row = 0; row <= last_row && row < kTextRows; ++row) {
        // No cell's attribute is -1, so each row sets its colours anew after the reset that ended
        // the row before.
        int attribute = -1;
        for (int column = 0; column < kTextColumns; ++column) {
            const uint16_t cell = screen.text_cells[row * kTextColumns + column];
            if ((cell >> 8) != attribute) {
                attribute = cell >> 8;
                text += colour_sequence(static_cast<uint8_t>(attribute), true_colour);
            }
            append_cp437(text, cell & 0xFF);
        }
        text += "\x1b[0m\n";
    }
    return text;
}

void print_console_to_terminal(const HostScreen& screen) {
    const char* colour_term = std::getenv("COLORTERM");
    const bool true_colour =
        colour_term && (std::strcmp(colour_term, "truecolor") == 0 || std::strcmp(colour_term, "24bit") == 0);
    const std::string text = console_as_terminal_text(screen, true_colour);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

int terminal_wait_key(uint32_t timeout_ms) {
    enter_raw_mode();
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    // A timeout of 0xFFFFFFFF becomes -1, which poll takes as no limit.
    const int ready = poll(&fd, 1, static_cast<int>(timeout_ms));
    if (ready == 0) return 0;
    // A signal that interrupts the wait counts as no key, not as a lost terminal.
    if (ready < 0) return errno == EINTR ? 0 : -1;
    unsigned char byte = 0;
    if (read(STDIN_FILENO, &byte, 1) != 1) return -1;  // the terminal hung up
    if (byte == '\n') return kKeyEnter;
    if (byte == 127) return kKeyBackspace;
    return byte;
}

void terminal_restore() {
    if (raw) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    // Cleared so that a later wait saves the settings and switches again.
    raw = false;
}
