#pragma once

#include <vok/VokSymbolData.h>

#include <cstdint>

class CString;

constexpr int16_t kItemKindVoice = vok::kItemKindVoice;
constexpr int16_t kItemKindFax = vok::kItemKindFax;

// A zero-filled record of the kind holding a copy of the text; null when the
// memory cannot be had.
ItemRC* NewItemRC(int16_t kind, const CString& text);
// Replaces the record's text with a copy; false (text kept) when the memory cannot be had.
bool SetItemRCText(ItemRC* pRC, const CString& text);
// Frees the record, its text and the records chained to it.
void FreeItemRC(ItemRC* pRC);
