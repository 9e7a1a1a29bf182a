// colours.h: the sixteen palette indices by what they show on the game's
// graphics screens, once start-up has made index 0 (the background) blue,
// 1 black and 8 dark blue; the others keep the EGA's default colours. Text
// mode, after graphics, has the PC's own text colours instead.
#pragma once

#include <cstdint>

enum Colour : int16_t {
    kBlue = 0,  // the background that clearing fills
    kBlack = 1,
    kGreen = 2,
    kCyan = 3,
    kRed = 4,
    kMagenta = 5,
    kBrown = 6,
    kLightGrey = 7,
    kDarkBlue = 8,
    kLightBlue = 9,
    kLightGreen = 10,
    kLightCyan = 11,
    kLightRed = 12,
    kLightMagenta = 13,
    kYellow = 14,
    kWhite = 15,
};
