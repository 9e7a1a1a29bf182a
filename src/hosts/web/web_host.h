// web_host.h: what the page's entry tells the browser host before the game
// starts (the game clock has started).
#pragma once

void web_host_start();
// The page runs the recording unseen to its end only to read what it
// solved and dealt (race_run_read_start): the end is told to the page as
// verified.
void web_host_verifying();
// Back at the menu with a puzzle solved: the game can be shared.
bool web_host_share_ready();
