// graphics_test_hooks.h: lets a test stand in for a PC without a VGA (or EGA)
// card, so that start-up's fallback can be seen.
#pragma once

#include <cstdint>

// From now on initgraph fails for this driver (VGA or EGA) as if the card were
// missing; -1 accepts both again.
void graphics_refuse_driver(int16_t driver);

// The driver of the last initgraph that succeeded, or -1 before any.
int16_t graphics_driver_in_use();
