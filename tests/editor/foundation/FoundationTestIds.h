#pragma once

// A strip of two 16 x 16 images on magenta: image 0 a black square at
// (4..7, 4..7) and a red one at (10..13, 2..5); image 1 green inside a
// 2-pixel magenta border.
#define IDB_TEST_STRIP 27901

// A message text of well over 128 characters, ending in a mark.
#define IDS_TEST_LONG_MESSAGE 27902
