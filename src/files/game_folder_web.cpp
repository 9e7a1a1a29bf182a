// game_folder_web.cpp: in a browser the game's folder is the page's own
// storage, which no player can open; the farewell says so in plain words.
#include "files/game_folder.h"

SavesPlace saves_place_text(size_t) { return {"in this browser's storage", "for this site"}; }
