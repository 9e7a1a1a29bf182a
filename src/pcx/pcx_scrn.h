// pcx_scrn.h: the splash picture reader.
#pragma once

#include <cstdint>

// 1 when the file could be opened (whether or not it held a picture), else 0.
int16_t Draw_a_pcx_screen(const char* filename);
