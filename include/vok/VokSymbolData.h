#pragma once

// The data records that the editor hangs on its item and
// restriction/permission list symbols (the symbol's Variable). The model keeps
// them with the program file and frees what is left of them with the program;
// the editor frees them itself when it deletes a symbol. Both sides allocate
// them with calloc and free them with free, so either may release them.

#include "VokTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// The data record of a voice or fax item symbol (type 35).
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

// The data record of a restriction/permission list symbol (type 21).
struct ResPermRC {
  int32_t ListId;
  int32_t Count;
};
static_assert(sizeof(ResPermRC) == 8, "ResPermRC layout");

namespace vok {

constexpr int16_t kItemKindVoice = 0;
constexpr int16_t kItemKindFax = 3;

inline char* CopySymbolText(const char* text) {
  const std::size_t length = text ? std::strlen(text) : 0;
  char* copy = static_cast<char*>(std::calloc(length + 1, 1));
  if (copy && length)
    std::memcpy(copy, text, length);
  return copy;
}

// A zero-filled item record of the kind with a copy of the text; null when the memory cannot be had.
inline ItemRC* NewItemData(int16_t kind, const char* text) {
  ItemRC* record = static_cast<ItemRC*>(std::calloc(1, sizeof(ItemRC)));
  if (!record)
    return nullptr;
  record->Kind = kind;
  record->Description = CopySymbolText(text);
  if (!record->Description) {
    std::free(record);
    return nullptr;
  }
  return record;
}

// Frees an item record, its text and the records chained to it.
inline void FreeItemData(ItemRC* record) {
  while (record) {
    ItemRC* next = record->Next;
    std::free(record->Description);
    std::free(record);
    record = next;
  }
}

inline ResPermRC* NewResPermData(int32_t listId, int32_t count) {
  ResPermRC* record = static_cast<ResPermRC*>(std::calloc(1, sizeof(ResPermRC)));
  if (record) {
    record->ListId = listId;
    record->Count = count;
  }
  return record;
}

// The data record of a symbol of the type: freed, or copied (null when there is none or no memory).
inline void FreeSymbolData(int16_t type, void* data) {
  if (type == kSymbolVoiceFaxItem)
    FreeItemData(static_cast<ItemRC*>(data));
  else if (type == kSymbolResPermList)
    std::free(data);
}

inline void* CopySymbolData(int16_t type, const void* data) {
  if (!data)
    return nullptr;
  if (type == kSymbolResPermList) {
    const ResPermRC* from = static_cast<const ResPermRC*>(data);
    return NewResPermData(from->ListId, from->Count);
  }
  if (type != kSymbolVoiceFaxItem)
    return nullptr;
  ItemRC* first = nullptr;
  ItemRC** link = &first;
  for (const ItemRC* from = static_cast<const ItemRC*>(data); from; from = from->Next) {
    ItemRC* copy = NewItemData(from->Kind, from->Description);
    if (!copy) {
      FreeItemData(first);
      return nullptr;
    }
    *link = copy;
    link = &copy->Next;
  }
  return first;
}

} // namespace vok
