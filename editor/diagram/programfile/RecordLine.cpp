/*
 * Grows a line's character buffer and copies blocks of text into it.
 */
#include "RecordLine.h"

#include "ShortText.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr std::size_t kFirstCapacity = 256;
}

// Capacity at least doubles, starting from 256, so reallocations stay rare. Pointers from an
// earlier Room are invalid afterwards.
void RecordLine::Grow(std::size_t count) {
  const std::size_t capacity = std::max({m_capacity * 2, m_size + count, kFirstCapacity});
  std::unique_ptr<char[]> data(new char[capacity]);
  if (m_size != 0)
    std::memcpy(data.get(), m_data.get(), m_size);
  m_data = std::move(data);
  m_capacity = capacity;
}

void RecordLine::Append(const char* first, const char* last) {
  const auto count = static_cast<std::size_t>(last - first);
  CopyBytes(Room(count), first, count);
  m_size += count;
}
