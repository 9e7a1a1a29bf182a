// turn.h: one animated turn of a Tri 7 triangle.
#pragma once

#include <cstdint>

// Pressed look, wait for the release, then the half-turned frame shown on
// page 1 for 200 ms while page 0 gets the turned triangle. Entered and left
// with page 0 active and visible; both pages end with the same board.
void Rotate_tri_image(int16_t index);
