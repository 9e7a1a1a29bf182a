// game_folder.h: the folder the game plays in, where QBX.SAV is kept, as
// the farewell tells the player.
#pragma once

#include <string>

// The current folder in at most `width` characters of the PC's character
// set (code page 437), as its screen shows them: the home folder (HOME) as
// "~", on Windows the player's folders by Windows' own names (%APPDATA%,
// else %USERPROFILE%), a path too long cut at its start ("...")
// so that its end shows, a character the set lacks as "?". Empty when the
// folder cannot be read.
std::string game_folder_text(size_t width);

// Where the farewell says the best times are, on two rows of at most `width`
// characters: the folder the game plays in, or a browser's own storage.
struct SavesPlace {
    std::string first, second;
};
SavesPlace saves_place_text(size_t width);
