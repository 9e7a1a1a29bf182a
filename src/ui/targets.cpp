// targets.cpp: the targets of the menu, the help pages and Equal 6's pad and
// calculator, from the button table; a puzzle lists its own (puzzles.h).
#include "ui/targets.h"

#include <algorithm>

#include "platform/targets.h"
#include "puzzles/puzzles.h"
#include "ui/buttons.h"
#include "ui/shared.h"

namespace {

ClickScreen waiting = ClickScreen::None;

// Reading order: top to bottom, then left to right.
void sort_reading_order(HostTargets* out) {
    std::stable_sort(out->targets.begin(), out->targets.end(),
                     [](const HostTarget& a, const HostTarget& b) { return a.y1 != b.y1 ? a.y1 < b.y1 : a.x1 < b.x1; });
}

void menu_targets(HostTargets* out) {
    add_button_target(out, "menu instructions", kButtonInstructions);
    add_button_target(out, "menu quit", kButtonMenuQuit);
    for (const Puzzle& puzzle : kPuzzles) add_button_target(out, std::string("menu ") + puzzle.word, puzzle.button);
}

void pad_targets(HostTargets* out) {
    for (int d = 0; d <= 9; ++d)
        add_button_target(out, "pad " + std::to_string(d), static_cast<int16_t>(kButtonPadDigit + d));
    add_button_target(out, "pad delete", kButtonPadDelete);
    add_button_target(out, "pad enter", kButtonPadEnter);
    // The pad reads digits, Delete, Enter and Escape as its own keys.
    out->reads_enter = out->reads_escape = true;
}

void calculator_targets(HostTargets* out) {
    for (int d = 0; d <= 9; ++d)
        add_button_target(out, "calculator " + std::to_string(d), static_cast<int16_t>(kButtonCalcDigit + d));
    const char* const keys[] = {"back", "plus", "minus", "times", "divide", "equals", "off"};
    for (int i = 0; i < 7; ++i)
        add_button_target(out, std::string("calculator ") + keys[i], static_cast<int16_t>(kButtonCalcBack + i));
    // Enter is its "=" and Escape its OFF.
    out->reads_enter = out->reads_escape = true;
}

// A help page ends on any click; its words say where.
void help_targets(HostTargets* out) { add_box_target(out, "help continue", 245, 228, 380, 238, 312, 233); }

HostTargets list_targets() {
    HostTargets out;
    switch (waiting) {
    case ClickScreen::None: return out;
    case ClickScreen::Menu: menu_targets(&out); break;
    case ClickScreen::Puzzle:
        if (const Puzzle* puzzle = puzzle_of_game(Game)) puzzle->targets(puzzle->word, &out);
        break;
    case ClickScreen::Pad: pad_targets(&out); break;
    case ClickScreen::Calculator: calculator_targets(&out); break;
    case ClickScreen::HelpPage: help_targets(&out); break;
    }
    sort_reading_order(&out);
    return out;
}

const bool lister_named = (targets_use(list_targets), true);

}  // namespace

ClickWait::ClickWait(ClickScreen screen) : before_(waiting) { waiting = screen; }
ClickWait::~ClickWait() { waiting = before_; }

void add_box_target(HostTargets* out, const std::string& name, int x1, int y1, int x2, int y2, int x, int y) {
    out->targets.push_back({name, x1, y1, x2, y2, x, y});
}

void add_button_target(HostTargets* out, const std::string& name, int16_t index) {
    const int16_t* b = Button[index];
    add_box_target(out, name, b[0], b[1], b[2], b[3], (b[0] + b[2]) / 2, (b[1] + b[3]) / 2);
}

void add_puzzle_buttons(HostTargets* out, const char* word) {
    const std::string prefix = std::string(word) + " ";
    add_button_target(out, prefix + "help", kButtonHelp);
    add_button_target(out, prefix + "check", kButtonCheck);
    add_button_target(out, prefix + "quit", kButtonQuit);
}

HostTargets screen_targets() { return list_targets(); }
