// copies.cpp: copies of the table, each marked, and what only looks like
// one. Never built. "Slide 5" in a comment is no copy.
const char* const kPuzzleName[3] = {"Slide 5", "Equals 6", "Tri 7"};  // fault
const char* const kWord[3] = {"slide5", "equal6", "tri7"};  // fault
    outtextxy(470, 300, "Equal 6");  // fault
    outtextxy(500, 310, "Quad 8");  // fault
    if (word == "quad8") return 4;  // fault
    return std::string("Quads 8 deal ") + code;  // fault
    {5, 4, 15, "Quibbex II has three puzzles: Slide 5, Equals 6 and Tri 7."},
    {65, "The objective of Tri 7 is to rotate each"},
    "  --puzzle PUZZLE    the puzzle raced: slide5, equal6 or tri7\n"
#include "puzzles/slide5/slide5.h"
    const char* title = puzzle_title(2);  // "Equals 6"
 * "Tri 7" in a block comment is no copy either.
