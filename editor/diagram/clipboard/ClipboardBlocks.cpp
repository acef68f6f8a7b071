// What copies and pastes of blocks need of a block beyond its construction.

#include "PowerBlock.h"

void PowerBlock::TakeCustomTypeName(const char* text) {
  SetCustomTypeName(text);
  if (text == nullptr || !OwnsInfoCopy())
    return;
  m_ownInfoTypeName = text;
  m_ownInfo->typeName = m_ownInfoTypeName.c_str();
}
