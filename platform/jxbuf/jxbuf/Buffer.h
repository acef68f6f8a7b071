#pragma once

// Typed reads and writes of the older binary program file over the raw reads
// and writes of a derived buffer. Every typed read answers nonzero when the
// whole value was read; a failed read leaves its output unchanged.
//
// Encodings: words and longs are little-endian, 16 and 32 bits; a string is
// its length as a word followed by that many bytes, without terminator.

#include <cstddef>
#include <cstdint>
#include <memory>

class Buffer {
public:
  Buffer() = default;
  virtual ~Buffer() = default;
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  // Raw transfer of count bytes; nonzero when all of them went through.
  virtual int read(void* buffer, std::size_t count) = 0;
  virtual int write(const void* buffer, std::size_t count) = 0;

  int read_byte(uint8_t& value);
  int read_word(uint16_t& value);
  int read_long(int32_t& value);
  // The text, zero-terminated, in storage of its own for the caller.
  int read_string(std::unique_ptr<char[]>& text);

  int write_byte(uint8_t value);
  int write_word(uint16_t value);
  int write_long(int32_t value);
  // A null text is written as an empty one; a text longer than a word can
  // count is refused.
  int write_string(const char* text);
};
