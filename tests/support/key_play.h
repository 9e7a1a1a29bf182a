// key_play.h: one game written twice on one timeline, once by the keyboard
// pointer alone (Tab and Shift+Tab to a target, Enter to press it) and once
// by the mouse (a move to the same target, then a press at the instant the
// Enter comes), so the two must end in the same table to the byte.
//
//   KeyPlay play(options);
//   play.screen();              // the menu's targets, read from the game
//   play.press("menu slide5");
//   play.wait(300);
//   play.screen();              // Slide 5's
//   ...
//
// A screen's targets and their Tab order are what the game itself gives: a
// run of what is played so far, then Tab round the screen, a dump at each.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/runner.h"

struct KeyTarget {
    std::string name;
    int x = 0, y = 0;
};

class KeyPlay {
public:
    explicit KeyPlay(std::vector<std::string> options) : options_(std::move(options)) {}

    // Reads the targets of the screen now on show; the focus stays where it
    // was when its target is on this screen too.
    void screen();
    const std::vector<KeyTarget>& targets() const { return order_; }
    // Tab (or Shift+Tab, the shorter way) to the target, then Enter; false
    // when the screen has no such target.
    bool press(const std::string& name);
    // The same for both: a key the game reads, text typed, time passing.
    void key(const std::string& key);
    void type(const std::string& text);
    void wait(int ms);
    // The state when the keys' script so far has run.
    nlohmann::json dump() const;

    const std::string& keys() const { return keys_; }
    const std::string& mouse() const { return mouse_; }
    const std::vector<std::string>& options() const { return options_; }

private:
    std::vector<std::string> options_;
    std::string keys_, mouse_;
    std::vector<KeyTarget> order_;
    std::string focus_;  // the name the keyboard pointer has in focus
};

// The target name of Slide 5's arrow a (slide5_solver.h's numbers): 30 + r
// is "slide5 row r+1 left", 45 + c "slide5 column c+1 down".
std::string slide5_arrow_name(int arrow);

// The Tab order of a screen as a run's dumps give it: the names met on a
// Tab round, from the first.
std::vector<KeyTarget> tab_round(const std::string& script, const std::vector<std::string>& options);
