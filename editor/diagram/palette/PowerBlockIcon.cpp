/*
 * Looks up a name prefix by block type and counts numbers up behind it until the model finds no
 * block of that name.
 */
#include "PowerBlockIcon.h"

#include <vok/VokApi.h>

#include <cstdio>
#include <cstring>

namespace {

struct DefaultNameEntry {
  int32_t type;
  const char* prefix;
};

constexpr int32_t kDefaultNameTableEnd = 416;
const char* const kFallbackPrefix = "Block";

// The row with type 416 ends the search, so new rows go before it. Types without a row, such as
// 396 or 408, get the fallback prefix.
const DefaultNameEntry kDefaultNameTable[] = {
    {393, "Announcement"},  {394, "Call_Transfer"}, {395, "Day_Control"},  {397, "Expr_Vce_Msg"},
    {398, "Fax_Send"},      {399, "FIM"},           {402, "Menu"},         {403, "Lang_Select"},
    {404, "MultimediaMsg"}, {405, "Thru_Dial"},     {406, "Time_Control"}, {407, "VIM"},
    {410, "Date_Control"},  {411, "Pwd_Check"},     {412, "Expr_Fax_Msg"}, {413, "Fax_Select"},
    {414, "SA_Msg"},        {415, "Custom_Cmds"},   {409, "ImportedPB"},   {kDefaultNameTableEnd, nullptr},
};

} // namespace

const char* DefaultNamePrefix(int32_t type) {
  for (const DefaultNameEntry* entry = kDefaultNameTable; entry->type != kDefaultNameTableEnd; ++entry)
    if (entry->type == type)
      return entry->prefix;
  return kFallbackPrefix;
}

// The description is read here already, so it must not be null.
PowerBlockIcon::PowerBlockIcon(const PowerBlockInfo* info)
    : Icon(info->typeName, info->label, info->bitmapName), m_info(info) {}

PowerBlockIcon::PowerBlockIcon(const PowerBlockInfo* info, const char* name, const char* label, const char* bitmapName)
    : Icon(name, label, bitmapName), m_info(info) {}

int PowerBlockIcon::MakeDefaultName(char* buffer) const {
  const char* prefix = DefaultNamePrefix(GetBlockType());
  const int prefixLength = static_cast<int>(std::strlen(prefix));
  // The digits are never cut: the prefix gives way to them.
  for (unsigned long n = 1;; ++n) {
    std::memset(buffer, 0, kDefaultNameBufferSize);
    char digits[kDefaultNameBufferSize];
    const int digitCount = std::snprintf(digits, sizeof digits, "%lu", n);
    // With at most 15 characters in the 20 cleared bytes the name always ends in a zero.
    // MultimediaMsg has 13 letters: 99 still fits behind it, while 100 would make 16, so 12
    // letters are kept and the name is MultimediaMs100.
    int kept = prefixLength;
    if (prefixLength + digitCount > kMaxDefaultNameLength)
      kept = kMaxDefaultNameLength - digitCount;
    std::memcpy(buffer, prefix, static_cast<size_t>(kept));
    std::memcpy(buffer + kept, digits, static_cast<size_t>(digitCount));
    // Nothing is reserved: a second call before a block takes the name answers the same one.
    if (vokFindPowerBlock(buffer, 0, 0) == nullptr)
      return 0;
  }
}
