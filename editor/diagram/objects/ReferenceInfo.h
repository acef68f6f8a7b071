#pragma once

#include <vok/VokRecords.h>

class PowerBlockIcon;

// What a SuperBlock reference falls back to when its page or library is
// gone: the built-in description of an obsolete block, and the icon made from
// it on first use. Both live for the run and are shared by every block that
// falls back and by the program file reader.
const PowerBlockInfo& DefaultReferenceInfo();
PowerBlockIcon& ObsoleteReferenceIcon();

// A reference to a SuperBlock or verification page of its program before the
// model has answered its exits, and the icon every such reference is drawn
// with; both live for the run.
const PowerBlockInfo& SuperBlockReferenceInfo();
PowerBlockIcon& SuperBlockReferenceIcon();
