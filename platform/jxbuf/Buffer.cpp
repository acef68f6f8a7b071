/*
 * Turns numbers and strings into bytes and back on top of read and write, which move raw bytes and
 * return 0 on failure. Numbers are put together byte by byte, lowest first, so the format does not
 * depend on the machine's byte order. A failure part way leaves the position wherever the last
 * transfer ended.
 */
#include "jxbuf/Buffer.h"

#include <cstring>
#include <limits>

namespace {

constexpr std::size_t kMaxStringLength = std::numeric_limits<uint16_t>::max();

} // namespace

int Buffer::read_byte(uint8_t& value) { return read(&value, sizeof value); }

int Buffer::read_word(uint16_t& value) {
  uint8_t bytes[2];
  if (!read(bytes, sizeof bytes))
    return 0;
  // The low byte comes first: 34 12 in hex reads as 0x1234.
  value = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
  return 1;
}

int Buffer::read_long(int32_t& value) {
  uint8_t bytes[4];
  if (!read(bytes, sizeof bytes))
    return 0;
  // Assembled unsigned, because shifting a byte into the sign bit of a signed number is not
  // portable.
  const uint32_t bits = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                        (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
  value = static_cast<int32_t>(bits);
  return 1;
}

// Reads a word with the length and then that many bytes, to which it adds the terminating zero. On
// failure text keeps its old value.
int Buffer::read_string(std::unique_ptr<char[]>& text) {
  uint16_t length = 0;
  if (!read_word(length))
    return 0;
  auto read_text = std::make_unique<char[]>(static_cast<std::size_t>(length) + 1);
  if (length > 0 && !read(read_text.get(), length))
    return 0;
  read_text[length] = '\0';
  text = std::move(read_text);
  return 1;
}

int Buffer::write_byte(uint8_t value) { return write(&value, sizeof value); }

int Buffer::write_word(uint16_t value) {
  const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  return write(bytes, sizeof bytes);
}

int Buffer::write_long(int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  const uint8_t bytes[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                            static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
  return write(bytes, sizeof bytes);
}

// The terminating zero is not stored: "ab" becomes 02 00 61 62 in hex. Null is written like "" and
// so reads back as an empty string.
int Buffer::write_string(const char* text) {
  const std::size_t length = text != nullptr ? std::strlen(text) : 0;
  // The length must fit in a word; a longer text is refused before anything is written.
  if (length > kMaxStringLength)
    return 0;
  if (!write_word(static_cast<uint16_t>(length)))
    return 0;
  return length == 0 || write(text, length);
}
