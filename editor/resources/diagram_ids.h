#pragma once

// String ids of the program diagram and program file messages.
#define IDS_CANT_FIND_POWERBLOCK 29
#define IDS_CANT_MOVE_BETWEEN_PAGES 52
