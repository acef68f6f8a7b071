// What copies and pastes of blocks need of a block beyond its construction.

#include "PowerBlock.h"

void PowerBlock::TakeCustomTypeName(const char* text) {
  SetCustomTypeName(text);
  if (text == nullptr || !OwnsInfoCopy())
    return;
  RareTexts& rare = Rare();
  rare.ownInfoTypeName = text;
  m_ownInfo->typeName = rare.ownInfoTypeName.c_str();
}
