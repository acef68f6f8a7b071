#pragma once

#include <cstddef>
#include <cstdint>

class CString;

// The data record of a voice or fax item symbol, kept by the model library as
// the symbol's Variable. The editor allocates and frees it and its text.
#pragma pack(push, 2)
struct ItemRC {
  uint8_t Reserved[132];
  ItemRC* Next; // a fax item's confirmation record, else null
  uint32_t Zero;
  char* Description;
  int16_t Kind;
};
#pragma pack(pop)

static_assert(sizeof(void*) != 4 || sizeof(ItemRC) == 146, "ItemRC layout");
static_assert(sizeof(void*) != 4 || (offsetof(ItemRC, Next) == 132 && offsetof(ItemRC, Description) == 140 &&
                                     offsetof(ItemRC, Kind) == 144),
              "ItemRC offsets");

constexpr int16_t kItemKindVoice = 0;
constexpr int16_t kItemKindFax = 3;

// A zero-filled record of the kind holding a copy of the text; null when the
// memory cannot be had.
ItemRC* NewItemRC(int16_t kind, const CString& text);
// Replaces the record's text with a copy; false (text kept) when the memory cannot be had.
bool SetItemRCText(ItemRC* pRC, const CString& text);
// Frees the record, its text and the records chained to it.
void FreeItemRC(ItemRC* pRC);
