/*
 * Converts field values between native bytes and the text of a record line. The field classes
 * share AbstrField's buffer, which is sized from the descriptor. For writing, AppendText puts the
 * text into a RecordLine, while ToText keeps a copy in the field; for reading, FromText parses the
 * text and stores it through StoreNumber or SetData. Text fields also pass through an escape that
 * keeps commas and line breaks from ending a field or line early.
 */
#include "RecordFields.h"

#include "RecordLine.h"
#include "ShortText.h"

#include <JXAssert.h>
#include <jx/JXDecimal.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Together these limits accept both the signed and the unsigned 16-bit range, so 65535 is valid
// and is stored as -1.
constexpr long kShortLowest = -32768;
constexpr long kShortHighestUnsigned = 65535;

// "a,b" is written as "a~,b". Unescape below leaves this pair as it is and handles only the
// line-break marks.
const char* const kCommaEscape = "~,";
const char* const kLineBreakEscape = "^Enter^";
const char* const kLineBreak = "\r\n";

tagELEMENT Descriptor(const char* name, uint16_t length, int32_t typeCode) {
  tagELEMENT descriptor;
  descriptor.Set(name, length, typeCode);
  return descriptor;
}

std::string Format(const char* format, double value) {
  // The largest double has 309 digits before the point; with sign, point, six decimals and a
  // suffix it still fits in these 372 bytes.
  char buffer[DBL_MAX_10_EXP + 64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

void AppendNumber(RecordLine& line, long value) {
  // Most numbers of a program file are flags and small counts.
  if (value >= 0 && value < 10) {
    line.Put(static_cast<char>('0' + value));
    return;
  }
  // A 64-bit long needs at most 20 characters with its sign, so to_chars cannot run out of room.
  constexpr std::size_t kLongestNumber = 24;
  char* room = line.Room(kLongestNumber);
  line.Commit(std::to_chars(room, room + kLongestNumber, value).ptr);
}

// Copies the bytes because the buffer is an array of uint8_t; reading it through a cast pointer
// would break the alignment and aliasing rules.
template <class T> T Read(const uint8_t* value) {
  T result;
  std::memcpy(&result, value, sizeof result);
  return result;
}

// "^Enter" followed by k tildes and then by "^" or a line break: the mark of
// a line break is "^Enter^", so a text that spells such a run is written with
// one tilde more, and one is taken off again when it is read. Texts without
// such a run are written as they always were.
const char* const kMarkStem = "^Enter";
// Must stay equal to the length of kMarkStem.
constexpr std::size_t kMarkStemLength = 6;
constexpr char kMarkEnd = '^';
constexpr char kMarkStuffing = '~';

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// The number of characters of the stem and its tildes at text, when a mark
// end or (in a plain text) a line break follows them; 0 otherwise.
std::size_t StemRunAt(const char* text, bool lineBreaksFollow) {
  // The first-character test spares most positions the comparison; strncmp stops at the
  // terminator, so a short rest of the text is not overrun.
  if (*text != kMarkStem[0] || std::strncmp(text, kMarkStem, kMarkStemLength) != 0)
    return 0;
  std::size_t length = kMarkStemLength;
  while (text[length] == kMarkStuffing)
    ++length;
  // "^Enter~~^" gives 8 and "^Enterprise" gives 0. A line break counts in plain text because its
  // own mark begins with "^" and would complete the stem before it.
  const char next = text[length];
  return next == kMarkEnd || (lineBreaksFollow && IsLineBreak(next)) ? length : 0;
}

// Commas once each; then line breaks, a lone carriage return or line feed
// too, since either would end the record's line; then a final "~" is kept
// apart from the separator that follows.
void AppendEscaped(RecordLine& escaped, const char* text) {
  // The line may already hold earlier fields, so the check for a final tilde needs to know where
  // this text began.
  const std::size_t start = escaped.Size();
  for (const char* p = text; *p != '\0'; ++p) {
    if (const std::size_t run = StemRunAt(p, true); run != 0) {
      // "^Enter^" becomes "^Enter~^": the run is copied, a tilde is added, and p stops on the
      // run's last character because the loop advances it. What follows the run is handled in the
      // next round.
      escaped.Append(p, p + run);
      escaped.Put(kMarkStuffing);
      p += run - 1;
    } else if (*p == ',') {
      escaped.Append(kCommaEscape);
    } else if (IsLineBreak(*p)) {
      escaped.Append(kLineBreakEscape);
      // A CR LF pair makes one mark. A lone CR or LF makes the same mark, so it is read back as CR
      // LF.
      if (p[0] == '\r' && p[1] == '\n')
        ++p;
    } else {
      escaped.Put(*p);
    }
  }
  // A text's last "~" and the separator after it would look like an escaped comma, so "ab~" is
  // written as "ab~~,". The size test keeps an empty text from looking at the previous field's
  // last character.
  if (escaped.Size() > start && escaped.Back() == '~')
    escaped.Append(kCommaEscape);
}

std::string Escape(const char* text) {
  RecordLine escaped;
  AppendEscaped(escaped, text);
  return escaped.Text();
}

std::string Unescape(const char* text) {
  std::string plain;
  for (const char* p = text; *p != '\0';) {
    const std::size_t run = StemRunAt(p, false);
    // No tilde means a real line break; run + 1 also skips the closing "^".
    if (run == kMarkStemLength) {
      plain += kLineBreak;
      p += run + 1;
    } else if (run != 0) {
      // One tilde is dropped: "^Enter~~^" yields "^Enter~", and the "^" stays for the next round,
      // where it may open another mark.
      plain.append(p, run - 1);
      p += run;
    } else {
      plain += *p++;
    }
  }
  return plain;
}

} // namespace

// What the short reader declines goes to strtol, which reads "12abc" as 12 and holds overflow at
// LONG_MIN or LONG_MAX. Null and text without a number give 0.
long ParseLong(const char* text) {
  if (text == nullptr)
    return 0;
  long value = 0;
  const char* end = nullptr;
  if (JXReadShortDecimal(text, value, end))
    return value;
  errno = 0;
  char* stop = nullptr;
  value = std::strtol(text, &stop, 10);
  return stop == text ? 0 : value;
}

// Trailing characters are ignored, so the "d" that the float and double fields write after a
// number does no harm. A NaN becomes 0.
double ParseDouble(const char* text) {
  if (text == nullptr)
    return 0.0;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || std::isnan(value))
    return 0.0;
  return value;
}

void tagELEMENT::Set(const char* fieldName, uint16_t length, int32_t typeCode) {
  wLength = length;
  type = typeCode;
  // The array has one byte more than can be copied, so the name stays terminated even when it is
  // cut.
  std::memset(name, 0, sizeof name);
  if (fieldName != nullptr)
    std::memcpy(name, fieldName, strnlen(fieldName, kMaxName));
}

AbstrField::AbstrField(const tagELEMENT& descriptor) : m_descriptor(descriptor) {
  JX_ASSERT(ElementDescr().wLength > 0);
  Allocate();
}

// The initial value must supply Length() bytes, since they are copied raw.
AbstrField::AbstrField(const tagELEMENT& descriptor, const void* initial) : m_descriptor(descriptor) {
  JX_ASSERT(ElementDescr().wLength > 0);
  Allocate();
  if (initial != nullptr && Length() > 0)
    std::memcpy(MutableValue(), initial, Length());
}

AbstrField::AbstrField(const AbstrField& other) : m_descriptor(other.m_descriptor) {
  Allocate();
  std::memcpy(MutableValue(), other.Value(), Length());
}

AbstrField& AbstrField::operator=(const AbstrField& other) {
  if (this != &other) {
    // Compared before the descriptor is replaced, because Length() reads from it.
    const bool resized = other.Length() != Length();
    m_descriptor = other.m_descriptor;
    if (resized)
      Allocate();
    std::memcpy(MutableValue(), other.Value(), Length());
  }
  return *this;
}

// The descriptor must be set before this runs. Values up to 8 bytes use the inline array and leave
// m_heap null, which is how Value() chooses; a 9-byte text goes to the heap.
void AbstrField::Allocate() {
  std::memset(m_inline, 0, sizeof m_inline);
  m_heap.reset(Length() > kInlineSize ? new uint8_t[Length()]() : nullptr);
}

void AbstrField::SetData(const void* source) {
  if (source != nullptr)
    CopyValueBytes(MutableValue(), source, Length());
  else
    ClearValueBytes(MutableValue(), Length());
}

void AbstrField::GetData(void* destination) const {
  if (destination != nullptr && Length() > 0)
    CopyValueBytes(static_cast<uint8_t*>(destination), Value(), Length());
}

// This default calls ToText. A type whose ToText uses KeepAppendedText must therefore override
// AppendText, or the two would call each other without end.
void AbstrField::AppendText(RecordLine& line) { line.Append(ToText()); }

const char* AbstrField::KeepAppendedText() {
  RecordLine text;
  AppendText(text);
  return KeepText(text.Text());
}

// The returned pointer is good until the field's next ToText or its destruction.
const char* AbstrField::KeepText(std::string text) {
  m_text = std::move(text);
  return m_text.c_str();
}

UCHAR_Field::UCHAR_Field(const char* name) : AbstrField(Descriptor(name, 1, kFieldUChar)) {}
UCHAR_Field::UCHAR_Field(const char* name, const void* initial)
    : AbstrField(Descriptor(name, 1, kFieldUChar), initial) {}

const char* UCHAR_Field::ToText() { return KeepAppendedText(); }
void UCHAR_Field::AppendText(RecordLine& line) { AppendNumber(line, static_cast<long>(Get())); }

void UCHAR_Field::FromText(const char* text) {
  // Keeps the low eight bits: "300" gives 44 and "-1" gives 255.
  const uint8_t value = static_cast<uint8_t>(static_cast<unsigned long>(ParseLong(text)) & 0xFF);
  StoreNumber(value);
}

SHORT_Field::SHORT_Field(const char* name) : AbstrField(Descriptor(name, 2, kFieldShort)) {}
SHORT_Field::SHORT_Field(const char* name, const void* initial)
    : AbstrField(Descriptor(name, 2, kFieldShort), initial) {}

int16_t SHORT_Field::Get() const { return Read<int16_t>(Value()); }

const char* SHORT_Field::ToText() { return KeepAppendedText(); }
void SHORT_Field::AppendText(RecordLine& line) { AppendNumber(line, static_cast<long>(Get())); }

void SHORT_Field::FromText(const char* text) {
  long number = ParseLong(text);
  // Out-of-range numbers become 0 instead of being cut to 16 bits, so "70000" gives 0, not 4464.
  if (number < kShortLowest || number > kShortHighestUnsigned)
    number = 0;
  const int16_t value = static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned long>(number) & 0xFFFF));
  StoreNumber(value);
}

LONG_Field::LONG_Field(const char* name) : AbstrField(Descriptor(name, 4, kFieldLong)) {}
LONG_Field::LONG_Field(const char* name, const void* initial) : AbstrField(Descriptor(name, 4, kFieldLong), initial) {}

int32_t LONG_Field::Get() const { return Read<int32_t>(Value()); }

const char* LONG_Field::ToText() { return KeepAppendedText(); }
void LONG_Field::AppendText(RecordLine& line) { AppendNumber(line, static_cast<long>(Get())); }

void LONG_Field::FromText(const char* text) {
  long number = ParseLong(text);
  // A long of the C library may be wider than the field.
  if (number > INT32_MAX)
    number = INT32_MAX;
  if (number < INT32_MIN)
    number = INT32_MIN;
  const int32_t value = static_cast<int32_t>(number);
  StoreNumber(value);
}

BOOL_Field::BOOL_Field(const char* name) : AbstrField(Descriptor(name, 4, kFieldLong)) {}
BOOL_Field::BOOL_Field(const char* name, const void* initial) : AbstrField(Descriptor(name, 4, kFieldLong), initial) {}

// Only the low 16 bits decide, in the text forms too: a stored 65536 reads as false.
bool BOOL_Field::Get() const { return (Read<int32_t>(Value()) & 0xFFFF) != 0; }

const char* BOOL_Field::ToText() { return KeepAppendedText(); }
void BOOL_Field::AppendText(RecordLine& line) {
  // The low half is written as a signed number, so a stored 0xFFFF appears as -1.
  AppendNumber(line, static_cast<long>(static_cast<int16_t>(Read<int32_t>(Value()) & 0xFFFF)));
}

void BOOL_Field::FromText(const char* text) {
  const int32_t value = (static_cast<unsigned long>(ParseLong(text)) & 0xFFFF) != 0 ? 1 : 0;
  StoreNumber(value);
}

FLOAT_Field::FLOAT_Field(const char* name) : AbstrField(Descriptor(name, 4, kFieldFloat)) {}
FLOAT_Field::FLOAT_Field(const char* name, const void* initial)
    : AbstrField(Descriptor(name, 4, kFieldFloat), initial) {}

float FLOAT_Field::Get() const { return Read<float>(Value()); }

const char* FLOAT_Field::ToText() { return KeepText(Format("%fd", static_cast<double>(Get()))); }

void FLOAT_Field::FromText(const char* text) {
  double number = ParseDouble(text);
  // Held within the single-precision range; converting beyond it is undefined.
  if (number > FLT_MAX)
    number = FLT_MAX;
  if (number < -FLT_MAX)
    number = -FLT_MAX;
  const float value = static_cast<float>(number);
  StoreNumber(value);
}

DOUBLE_Field::DOUBLE_Field(const char* name) : AbstrField(Descriptor(name, 8, kFieldDouble)) {}
DOUBLE_Field::DOUBLE_Field(const char* name, const void* initial)
    : AbstrField(Descriptor(name, 8, kFieldDouble), initial) {}

double DOUBLE_Field::Get() const { return Read<double>(Value()); }

const char* DOUBLE_Field::ToText() { return KeepText(Format("%fd", Get())); }

void DOUBLE_Field::FromText(const char* text) {
  const double value = ParseDouble(text);
  StoreNumber(value);
}

STRING_Field::STRING_Field(const char* name, uint16_t length) : AbstrField(Descriptor(name, length, kFieldString)) {}

STRING_Field::STRING_Field(const char* name, uint16_t length, const char* initial)
    : AbstrField(Descriptor(name, length, kFieldString)) {
  // Stops at the text's terminator, whereas the base constructor would read the full field length
  // from it.
  SetData(initial);
}

// The text, then zeros to the field's end: each byte is written once.
void STRING_Field::SetData(const void* source) {
  if (source == nullptr || Length() == 0) {
    AbstrField::SetData(nullptr);
    return;
  }
  const char* text = static_cast<const char*>(source);
  // Leaves room for a terminator: with length 5, "abcdef" is stored as "abcd". Length 0 was
  // handled above because the subtraction would wrap.
  const std::size_t length = strnlen(text, Length() - 1u);
  std::memcpy(MutableValue(), text, length);
  std::memset(MutableValue() + length, 0, Length() - length);
}

void STRING_Field::GetData(void* destination) const {
  if (destination == nullptr || Length() == 0)
    return;
  // The destination must have room for Length() bytes, however short the text is.
  std::memset(destination, 0, Length());
  std::memcpy(destination, Value(), strnlen(Get(), Length()));
}

const char* STRING_Field::ToText() { return KeepText(Escape(Length() > 0 ? Get() : "")); }
void STRING_Field::AppendText(RecordLine& line) { AppendEscaped(line, Length() > 0 ? Get() : ""); }

void STRING_Field::FromText(const char* text) {
  // Without a "^" there can be no mark, so the text is stored directly and no string is built.
  if (text == nullptr || std::strchr(text, kMarkEnd) == nullptr) {
    SetData(text != nullptr ? text : "");
    return;
  }
  const std::string plain = Unescape(text);
  SetData(plain.c_str());
}
