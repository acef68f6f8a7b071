#pragma once

// Many short texts in one buffer, each after its length and ended by a null:
// the names of a read program take a few heap blocks instead of one each, and
// adding one copies its bytes without a call into the C runtime.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace vokmodel {

class CountedTexts {
public:
  CountedTexts() = default;
  CountedTexts(const CountedTexts&) = delete;
  CountedTexts& operator=(const CountedTexts&) = delete;

  // Where the text now lies; throws std::bad_alloc past 4 GB.
  uint32_t Add(const char* text, std::size_t size);
  const char* At(uint32_t at) const { return m_data.get() + at; }
  uint32_t LengthAt(uint32_t at) const {
    uint32_t length = 0;
    std::memcpy(&length, m_data.get() + at - sizeof length, sizeof length);
    return length;
  }
  // Keeps the room for the next filling.
  void Clear() { m_size = 0; }

private:
  void Grow(std::size_t count);

  std::unique_ptr<char[]> m_data;
  std::size_t m_size = 0;
  std::size_t m_capacity = 0;
};

} // namespace vokmodel
