/*
 * Keeps the search settings and history of the run in one shared object and supplies the two
 * lookups a search needs, a wildcard match on block names and a type code by name.
 */
#include "TPBSearchInfo.h"

#include <vok/VokApi.h>

#include <algorithm>
#include <cstring>

namespace {

char Folded(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameChar(char a, char b) { return Folded(a) == Folded(b); }

} // namespace

bool TPBSearchInfo::AddHistory(const std::string& text) {
  // A text already present keeps its place instead of moving to the top.
  if (std::find(m_history.begin(), m_history.end(), text) != m_history.end())
    return false;
  m_history.insert(m_history.begin(), text);
  if (m_history.size() > static_cast<std::size_t>(kHistorySize))
    m_history.resize(kHistorySize);
  return true;
}

TPBSearchInfo& PBSearchInfo() {
  // Created on the first call and shared by all callers, so changes to it persist.
  static TPBSearchInfo info;
  return info;
}

bool MatchBlockName(const char* symbolName, const char* pattern) {
  if (!symbolName || !pattern)
    return false;
  const char* dollar = std::strchr(symbolName, '$');
  const char* name = dollar ? dollar + 1 : symbolName;
  // The part before the first "*" compares character by character.
  while (*pattern && *pattern != '*') {
    if (!*name || !SameChar(*name, *pattern))
      return false;
    ++name;
    ++pattern;
  }
  if (!*pattern)
    return *name == '\0';
  ++pattern;
  if (!*pattern)
    return true;
  // The segment after the "*"; a trailing "*" of it is not compared.
  std::size_t length = std::strlen(pattern);
  const bool openEnd = pattern[length - 1] == '*';
  if (openEnd)
    --length;
  for (const char* at = name; *at; ++at) {
    std::size_t i = 0;
    while (i < length && at[i] && SameChar(at[i], pattern[i]))
      ++i;
    // Without a closing "*" the segment has to end the name: for "Main$Call12" the pattern "*all*"
    // matches, but "*all" does not, as "12" follows.
    if (i == length && (openEnd || at[length] == '\0'))
      return true;
  }
  return false;
}

int32_t FindBlockTypeByName(const char* name) {
  if (!name)
    return -1;
  const int32_t count = vokMaxPowerBlockType();
  for (int32_t type = 0; type < count; ++type) {
    const char* typeName = vokGetPowerBlockName(type);
    // Unlike the pattern match, this comparison is case-sensitive.
    if (typeName && std::strcmp(typeName, name) == 0)
      return type;
  }
  return -1;
}
