// first_deal.h: the first board of each puzzle that a start deals, found
// without playing: the random numbers seeded and warmed up as Game_init does
// at start-up, then the puzzle's generator. The menu draws no random number
// however long the player stays in it, so this is the board the puzzle's
// button deals first, for the day's deals to be known without a game.
#pragma once

#include <cstdint>
#include <string>

// Game_init's seeding: srand16(seed), then the draws that warm it up.
void seed_random(uint16_t seed);

// The code (puzzles/deal.h) of puzzle `game`'s (1..3) first board from
// `seed`; "" for no puzzle. It deals into the puzzle's globals and moves the
// random numbers, so it is asked only while no game runs.
std::string first_deal_code(int16_t game, uint16_t seed);

// The middle of the menu's button that plays puzzle `game`, where the game
// places it; false for no puzzle.
bool menu_button_middle(int16_t game, int* x, int* y);
