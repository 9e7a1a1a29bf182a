// web_saves.h: the save watcher of the browser host. The game saves by
// writing beside QBX.SAV and renaming; a new file is handed to the page
// (host.js) to store in the browser at once, not when the page closes.
#pragma once

void saves_start();                     // the table as the game found it
void saves_store_if_changed(bool now);  // now: look at once, else at most every 50 ms
