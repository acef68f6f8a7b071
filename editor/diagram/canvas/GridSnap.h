#pragma once

#include <cstdint>

// Puts a position in layout units on the application's grid: x down to a
// multiple of the grid step, y down to a multiple of half of it.
void SnapToGrid(int32_t& x, int32_t& y);
