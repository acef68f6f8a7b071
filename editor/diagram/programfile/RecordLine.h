#pragma once

// The text of the lines a save writes, built in place. A string's push_back
// reloads its length after every character it stores; a save writes millions
// of short numbers, and writing them through a pointer into room asked for
// once is what keeps it near the speed of the disk.

#include <cstddef>
#include <memory>
#include <string>

class RecordLine {
public:
  RecordLine() = default;
  RecordLine(const RecordLine&) = delete;
  RecordLine& operator=(const RecordLine&) = delete;

  std::size_t Size() const { return m_size; }
  bool Empty() const { return m_size == 0; }
  const char* Data() const { return m_data.get(); }
  char Back() const { return m_data[m_size - 1]; }
  std::string Text() const { return m_size != 0 ? std::string(m_data.get(), m_size) : std::string(); }

  void Clear() { m_size = 0; }
  // Drops what follows the first size characters.
  void Truncate(std::size_t size) {
    if (size < m_size)
      m_size = size;
  }
  void Reserve(std::size_t capacity) {
    if (capacity > m_capacity)
      Grow(capacity - m_size);
  }

  // Room for count more characters; Commit then takes those written up to end.
  char* Room(std::size_t count) {
    if (m_capacity - m_size < count)
      Grow(count);
    return m_data.get() + m_size;
  }
  void Commit(const char* end) { m_size = static_cast<std::size_t>(end - m_data.get()); }

  void Put(char c) {
    char* out = Room(1);
    *out = c;
    ++m_size;
  }
  void Put(char a, char b) {
    char* out = Room(2);
    out[0] = a;
    out[1] = b;
    m_size += 2;
  }
  void Append(const char* first, const char* last);
  // Up to the text's end; mostly a separator of one character.
  void Append(const char* text) {
    for (; *text != '\0'; ++text)
      Put(*text);
  }

private:
  void Grow(std::size_t count);

  std::unique_ptr<char[]> m_data;
  std::size_t m_size = 0;
  std::size_t m_capacity = 0;
};
