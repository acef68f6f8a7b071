/*
 * Builds the content of an older binary program file in memory, so that a test can set each field,
 * including wrong ones. The small writers append to one string and return the object for chaining,
 * and the record writers are composed of them. Nothing checks the order or the ids: the caller
 * puts the header first and the end record last.
 */
#pragma once

// The bytes of a program file of the older binary form, in the encodings of
// the buffer library: little-endian words and longs, texts with a word count.

#include <LegacyProgramFile.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace legacy {

constexpr uint16_t kProgramWord = 356;
constexpr uint16_t kPageWord = 357;
constexpr uint16_t kBlockWord = 358;
constexpr uint16_t kGotoWord = 359;
constexpr uint16_t kSegmentWord = 360;
constexpr uint16_t kGotoBlockWord = 363;
constexpr uint16_t kEndWord = 0xFFFF;

} // namespace legacy

class LegacyBytes {
public:
  LegacyBytes& Byte(uint8_t value) {
    m_bytes.push_back(static_cast<char>(value));
    return *this;
  }
  // The low byte comes first, and negative values keep their two's complement form: -5 is written
  // as FB FF.
  LegacyBytes& Word(int value) {
    Byte(static_cast<uint8_t>(value));
    return Byte(static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8));
  }
  LegacyBytes& Long(int32_t value) {
    for (int i = 0; i < 4; ++i)
      Byte(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
    return *this;
  }
  // The length goes into a single word, so a text must stay below 65536 bytes for its count to be
  // right.
  LegacyBytes& Str(const std::string& text) {
    Word(static_cast<int>(text.size()));
    return Raw(text);
  }
  LegacyBytes& Raw(const std::string& bytes) {
    m_bytes += bytes;
    return *this;
  }
  // The header has a fixed size and is zero wherever neither text reaches. The version must fit
  // between its offset and the header's end, since the copy does not check it.
  LegacyBytes& Header(const char* version) {
    std::string header(kLegacyHeaderSize, '\0');
    std::memcpy(&header[0], kLegacyHeaderText, std::strlen(kLegacyHeaderText));
    std::memcpy(&header[kLegacyVersionOffset], version, std::strlen(version));
    return Raw(header);
  }

  // Records as the newest binary form writes them.
  void Page(int32_t id, const char* name, int type) { Word(legacy::kPageWord).Long(id).Str(name).Word(type); }
  // Writes two bit sets, each led by its own byte count: the first has all bits set, the second
  // none. A setBytes other than 5 gives a record whose sets have an unusual length.
  void Block(int32_t id, const char* name, int x, int y, int32_t pageId, int type, uint8_t setBytes = 5) {
    Word(legacy::kBlockWord).Long(id).Str(name).Str("").Word(x).Word(y).Word(0);
    Byte(setBytes).Raw(std::string(setBytes, '\xff'));
    Byte(setBytes).Raw(std::string(setBytes, '\0'));
    Long(pageId).Word(type);
  }
  void GotoBox(int bit, int offset, int32_t ownerId) {
    Word(legacy::kGotoBlockWord).Word(bit).Word(offset).Long(ownerId);
  }
  void GotoLine(int32_t id, int bit, int32_t startId, int32_t endId, int colour = 3) {
    Word(legacy::kGotoWord).Long(id).Word(bit).Word(colour).Word(0).Long(startId).Long(endId);
  }
  void Segment(int fromX, int fromY, int toX, int toY, int32_t gotoId) {
    Word(legacy::kSegmentWord).Word(fromX).Word(fromY).Word(toX).Word(toY).Long(gotoId);
  }
  void Finish(int32_t lastId) { Word(legacy::kEndWord).Long(lastId); }

  const std::string& Bytes() const { return m_bytes; }

private:
  std::string m_bytes;
};
