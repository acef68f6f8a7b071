/*
 * Appends texts to one growing buffer and names each by the offset of its first character; offsets
 * survive the move that Grow makes, while pointers from At do not.
 */
#include "CountedTexts.h"

#include <jx/JXShortCopy.h>

#include <algorithm>
#include <new>
#include <utility>

namespace vokmodel {

namespace {
constexpr std::size_t kFirstCapacity = 1024;
}

uint32_t CountedTexts::Add(const char* text, std::size_t size) {
  const uint32_t length = static_cast<uint32_t>(size);
  const std::size_t needed = sizeof length + size + 1;
  if (size >= UINT32_MAX || m_size + needed >= UINT32_MAX)
    throw std::bad_alloc();
  if (m_capacity - m_size < needed)
    Grow(needed);
  char* out = m_data.get() + m_size;
  std::memcpy(out, &length, sizeof length);
  out += sizeof length;
  CopyBytes(out, text, size);
  out[size] = '\0';
  // A first text "abc" takes 4 + 3 + 1 = 8 bytes: the length lies at 0 and the returned offset is
  // 4.
  const auto at = static_cast<uint32_t>(m_size + sizeof length);
  m_size += needed;
  return at;
}

void CountedTexts::Grow(std::size_t count) {
  const std::size_t capacity = std::max({kFirstCapacity, m_capacity * 2, m_size + count});
  std::unique_ptr<char[]> data(new char[capacity]);
  if (m_size != 0)
    std::memcpy(data.get(), m_data.get(), m_size);
  m_data = std::move(data);
  m_capacity = capacity;
}

} // namespace vokmodel
