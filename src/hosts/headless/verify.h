// verify.h: --verify's line, what a replayed recording solved, read from the
// game's state ("solved": puzzle, clock reading, place kept, name, deal,
// place shown).
#pragma once

#include <string>

// "NAME: Slide 5 deal 3F9A-C21B-77E0 solved in 01:23, place 1, name "Ada";
// Tri 7 deal 0C41-9E2D-5B17 solved in 02:05, no place" ("pushed out of place
// 1 by better times saved meanwhile, name ..." for a time shown a place and
// kept in none) or "NAME: no puzzle solved".
std::string verify_line(const std::string& name, const std::string& state_json);
