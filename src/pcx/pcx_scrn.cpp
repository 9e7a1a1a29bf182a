// pcx_scrn.cpp: placeholder until the splash reader lands.
#include "pcx/pcx_scrn.h"

int16_t Draw_a_pcx_screen(const char*) { return 0; }
