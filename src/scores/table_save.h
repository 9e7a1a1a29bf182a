// table_save.h: whether the best times of this run are kept on disk. The
// game saves silently, as it always did; the farewell, and a host that shows
// its player more than the screen (the browser's page), tell the player when
// the last save could not be made, so that a lost time is never reported
// as kept.
#pragma once

#include <string>

#include "files/replace_file.h"

void note_table_save(const ReplaceResult& outcome);
// The table on disk could not be read at start, so no save of this run may
// write over it.
void note_table_unread();

// A save found in QBX.SAV's place bytes the game does not load, and renamed
// them to `copy` beside it before it wrote the new table; "" when they could
// not be kept aside, so that nothing was written over them.
void note_table_damaged(const std::string& copy);
// The name the last unreadable table of this run was kept under, for the
// farewell; "" when none was.
const std::string& table_damaged_copy();

// Why the last save of this run kept nothing, in the game's words, at most
// 46 characters ("QBX.SAV may not be written there."); nullptr when every
// save was kept or none was made. A later save that goes through writes the
// whole table, so it clears what an earlier failure said.
const char* table_save_problem();

// The last save found QBX.SAV held by another program: the game tries again
// at its next save and once more as it ends.
bool table_save_held();
