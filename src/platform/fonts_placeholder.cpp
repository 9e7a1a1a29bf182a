// fonts_placeholder.cpp: blank glyphs until the generated fonts land.
#include "fonts.h"

const uint8_t kFont8x8[256][8] = {};
const uint8_t kFont8x14[256][14] = {};
const uint8_t kFont8x16[256][16] = {};
