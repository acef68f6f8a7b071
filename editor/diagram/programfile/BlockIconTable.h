#pragma once

// The palette icon of every block type, so that a loaded block gets its icon
// and block description by its type; types without one load as obsolete blocks.

#include <cstdint>

class PowerBlockIcon;

// Rebuilds the table from the palette tables of the current and then the old
// block types (a type in both ends with the old one's icon); 1, or 0 after
// the out-of-memory message.
int BuildBlockIconTable();

// The icon of the type, or the obsolete-block icon with the type changed to
// the obsolete type.
PowerBlockIcon* BlockIconForType(int32_t& type);
