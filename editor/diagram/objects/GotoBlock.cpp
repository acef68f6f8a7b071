/*
 * Builds output boxes, storing shown as 1 or 0, and marks destruction.
 */
#include "GotoBlock.h"

#include "PowerBlock.h"

GotoBlock::GotoBlock(PowerBlock* owner, const char* outputName, bool shown)
    : ProgramObject(owner), m_shown(shown ? 1 : 0), m_name(outputName) {}

GotoBlock::~GotoBlock() { MarkDestroying(); }
