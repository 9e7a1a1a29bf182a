// link_code.h: a recording's text in the link's compact coding. A pointer
// that never rests is most of a recording, and deflate packs its numbers
// poorly as text, so a link codes each line as one byte of what it is and
// keeps the numbers apart: the waits in one run, the pointer's moves in
// another as how far each strays from where the last one's step would have
// carried it. Lines of any other form are kept as they are. The coding
// gives back the very text it was made of. web/link_code.js is the page's
// twin of it.
//
//   varint N, then N bytes: 0 a line kept as text, 1 "wait T", 2 "move X Y",
//     3/4 "down left"/"up left", 5/6 right, 7/8 middle
//   a varint T for each wait, in order
//   two zigzag varints for each move: X and Y less the guess (the last
//     point plus the step that led to it; the first guess is 0 0)
//   each kept line and a newline, in order, to the end
#pragma once

#include <string>

// The text coded. Waits up to 999999999 ms and moves within 0 to 65535,
// written without leading zeros, are coded; any other line is kept.
std::string coded_recording(const std::string& text);

// The text back from its coding, at most MOST bytes of it. False with
// *error when the coding is damaged or would give more than MOST bytes.
bool recording_of_coded(const std::string& coded, size_t most, std::string* text, std::string* error);
