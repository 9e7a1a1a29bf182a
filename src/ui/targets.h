// targets.h: what each screen takes a click on, for a host's keyboard pointer
// (platform/targets.h). A screen says so only while it waits for a click, so
// a message, a pause or a name being typed has no targets and keeps every key.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host.h"

// The screens that wait for a click on something of their own.
enum class ClickScreen { None, Menu, Puzzle, Pad, Calculator, HelpPage };

// Marks a wait for a click: the screen's targets are listed while it lasts.
class ClickWait {
public:
    explicit ClickWait(ClickScreen screen);
    ~ClickWait();
    ClickWait(const ClickWait&) = delete;
    ClickWait& operator=(const ClickWait&) = delete;

private:
    ClickScreen before_;
};

// The button `index` of the table (ui/buttons.h) as a target named `name`.
void add_button_target(HostTargets* out, const std::string& name, int16_t index);
// A box as a target, pressed at (x, y).
void add_box_target(HostTargets* out, const std::string& name, int x1, int y1, int x2, int y2, int x, int y);
// The puzzles' own buttons: Help, Check and Quit, named "<word> help" ...
void add_puzzle_buttons(HostTargets* out, const char* word);

// What the screen on show takes clicks on now.
HostTargets screen_targets();
