// farewell_note.h: a host's own words on the farewell screen, where a
// replay's line and the place of the best times go (quit_game.cpp). A race
// says there whose deal it played, both results and where its time went.
#pragma once

#include <string>

struct FarewellNote {
    std::string line;      // row 7, from column 5: at most 74 characters
    std::string results;   // row 8, from column 5: at most 74 characters
    std::string place[3];  // rows 11 to 13, from column 34: at most 46 characters each
};

// Asked as the farewell is drawn; a note with no line leaves the game's own.
using FarewellNoteMaker = FarewellNote (*)();
void set_farewell_note(FarewellNoteMaker maker);
FarewellNote farewell_note();
