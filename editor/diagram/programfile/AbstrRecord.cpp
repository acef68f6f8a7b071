/*
 * Keeps an ordered row of fields that it owns and converts them to a text line or a packed byte
 * buffer and back. A saved line is the opener, each field followed by the separator, and the
 * closer; loading cuts the line at the separators and gives the pieces to the fields in the same
 * order. The order in which fields are added is therefore part of both formats. Member strings
 * serve as working buffers and are overwritten by later calls.
 */
#include "AbstrRecord.h"

#include "LoadSaveStream.h"
#include "ProgramFileText.h"
#include "RecordLine.h"
#include "ShortText.h"

#include <MessageBoxSeam.h>
#include <diagram_ids.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr char kEscapeMark = '~';

} // namespace

// Clones the fields, so that each record deletes only its own.
AbstrRecord::AbstrRecord(const AbstrRecord& other) {
  m_fields.reserve(other.m_fields.size());
  for (const AbstrField* field : other.m_fields)
    m_fields.push_back(field->Clone());
}

AbstrRecord& AbstrRecord::operator=(const AbstrRecord& other) {
  if (this == &other)
    return *this;
  // Assignment copies values into the existing fields and does not replace them, so both records
  // need the same number of fields. On a mismatch the target keeps its values.
  if (m_fields.size() != other.m_fields.size()) {
    JXShowMessageBox(nullptr, ProgramFileText(IDS_PF_RECORD_SIZE_MISMATCH).c_str(),
                     ProgramFileText(IDS_PF_RECORD_ERROR_CAPTION).c_str(), MB_OK);
    return *this;
  }
  for (std::size_t i = 0; i < m_fields.size(); ++i)
    *m_fields[i] = *other.m_fields[i];
  return *this;
}

AbstrRecord::~AbstrRecord() { DeleteFields(); }

// The record takes ownership and deletes the field later, so the same pointer must not be added
// twice. Null is ignored.
void AbstrRecord::AddField(AbstrField* field) {
  if (field != nullptr)
    m_fields.push_back(field);
}

// The sum is kept in 16 bits, so the lengths must total less than 65536.
uint16_t AbstrRecord::GetSize() const {
  uint16_t size = 0;
  for (const AbstrField* field : m_fields)
    size = static_cast<uint16_t>(size + field->Length());
  return size;
}

// Fields are packed without gaps, and the buffer must hold the sum of their lengths. UnpackFrom
// walks the same order and lengths.
void AbstrRecord::PackTo(void* buffer) const {
  auto* position = static_cast<uint8_t*>(buffer);
  for (const AbstrField* field : m_fields) {
    field->GetData(position);
    position += field->Length();
  }
}

int AbstrRecord::UnpackFrom(const void* buffer) {
  const auto* position = static_cast<const uint8_t*>(buffer);
  for (AbstrField* field : m_fields) {
    field->PutData(position);
    position += field->Length();
  }
  return FieldCount();
}

int AbstrRecord::SaveLine(int kind) {
  const delimiter d = GetDelimiter(kind);
  // A kind without a separator writes no line, which the result 0 reports.
  if (*d.separator == '\0')
    return 0;
  return SaveLineWith(d.opener, d.separator, d.closer);
}

int AbstrRecord::LoadLine(int kind) {
  const delimiter d = GetDelimiter(kind);
  return LoadLineWith(d.opener, d.separator, d.closer, GetSectionMarker(kind, 1));
}

std::string AbstrRecord::FormatLine(const char* opener, const char* separator, const char* closer) const {
  std::string line;
  FormatLineInto(line, opener, separator, closer);
  return line;
}

void AbstrRecord::FormatLineInto(std::string& line, const char* opener, const char* separator,
                                 const char* closer) const {
  RecordLine built;
  AppendLineTo(built, opener, separator, closer);
  line = built.Text();
}

void AbstrRecord::AppendLineTo(RecordLine& line, const char* opener, const char* separator, const char* closer) const {
  line.Append(opener);
  // The separator also follows the last field: with "(", "," and ")" the values 1 and ab give
  // "(1,ab,)".
  for (AbstrField* field : m_fields) {
    field->AppendText(line);
    line.Append(separator);
  }
  line.Append(closer);
}

int AbstrRecord::SaveLineWith(const char* opener, const char* separator, const char* closer) {
  // Built straight into the stream's buffer: a copy per line cost a save
  // more than its numbers.
  if (LSStream* stream = LSGetStream()) {
    if (RecordLine* out = stream->LineToAppend()) {
      // The buffer may already hold earlier lines, so the start of this one is remembered for
      // EndAppendedLine.
      const std::size_t start = out->Size();
      AppendLineTo(*out, opener, separator, closer);
      stream->EndAppendedLine(start);
      return 1;
    }
  }
  FormatLineInto(m_line, opener, separator, closer);
  LSWriteLine(m_line.c_str());
  return 1;
}

int AbstrRecord::LoadLineWith(const char* opener, const char* separator, const char* closer, const char* endMarker) {
  std::string_view line;
  LSNextLine(line);
  return ParseLine(line, opener, separator, closer, endMarker);
}

// Commas escaped as "~," are restored while the line is split. A text that
// ended with "~" was written with "~," after it, so a field whose last
// separator was escaped right before its end gets that "~" back without the
// comma.
int AbstrRecord::ParseLine(std::string_view line, const char* opener, const char* separator, const char* closer,
                           const char* endMarker) {
  // A record's line and an end marker differ in their first character.
  if (endMarker != nullptr && *endMarker != '\0' && !line.empty() && line[0] == *endMarker && line == endMarker)
    return kEndMarker;
  if (IsOneCharacter(opener) && IsOneCharacter(separator) && IsOneCharacter(closer))
    return ParseLineOfOneCharacterDelimiters(line, *opener, *separator, *closer);
  // A record's line starts with its opener: a line of another kind whose
  // text holds this opener somewhere is no record of this kind.
  const std::size_t openerLength = std::strlen(opener);
  const std::size_t separatorLength = std::strlen(separator);
  // An empty separator would match at once and leave every field empty, so it is refused.
  if (line.compare(0, openerLength, opener) != 0 || separatorLength == 0)
    return kNotParsed;
  std::size_t position = openerLength;
  std::string& text = m_fieldText;
  // Each field is set as soon as its piece is complete, so a line that fails later leaves the
  // earlier fields changed.
  for (AbstrField* field : m_fields) {
    text.clear();
    bool endsWithEscape = false;
    for (;;) {
      const std::size_t found = line.find(separator, position);
      if (found == std::string::npos)
        return kNotParsed;
      // "a~,b," gives the field "a,b": the mark is left out, a comma is put in whatever the
      // separator is, and the search goes on.
      if (found > position && line[found - 1] == kEscapeMark) {
        text.append(line, position, found - 1 - position);
        text += ',';
        position = found + separatorLength;
        endsWithEscape = true;
        continue;
      }
      if (found > position)
        endsWithEscape = false;
      text.append(line, position, found - position);
      position = found + separatorLength;
      break;
    }
    // "x~~,," first becomes "x~," and, as nothing follows the escaped separator, loses the comma
    // to give "x~". "x~,," stays "x," because no mark stands before its comma.
    if (endsWithEscape && text.size() >= 2 && text[text.size() - 2] == kEscapeMark)
      text.pop_back();
    field->FromText(text.c_str());
  }
  // Whatever follows the closer is ignored.
  return line.compare(position, std::strlen(closer), closer) == 0 ? kParsed : kNotParsed;
}

// ParseLine's rules for the usual delimiters, each a single character,
// scanned in place and copied into room that holds the whole line, so that
// a field costs no check of a string's size per character.
int AbstrRecord::ParseLineOfOneCharacterDelimiters(std::string_view line, char opener, char separator, char closer) {
  const char* p = line.data();
  const char* const end = p + line.size();
  if (p == end || *p != opener)
    return kNotParsed;
  ++p;
  std::string& room = m_fieldText;
  // The room only grows and is kept for later lines. A field is never longer than its line, so the
  // copying below needs no bounds check.
  if (room.size() < line.size() + 1)
    room.resize(line.size() + 1);
  char* const text = &room[0];
  for (AbstrField* field : m_fields) {
    char* out = text;
    bool endsWithEscape = false;
    for (;;) {
      const char* found = p;
      while (found != end && *found != separator)
        *out++ = *found++;
      if (found == end)
        return kNotParsed;
      if (found > p && found[-1] == kEscapeMark) {
        // The mark was just copied as the last character, so the comma replaces it in place.
        out[-1] = ',';
        p = found + 1;
        endsWithEscape = true;
        continue;
      }
      if (found > p)
        endsWithEscape = false;
      p = found + 1;
      break;
    }
    if (endsWithEscape && out - text >= 2 && out[-2] == kEscapeMark)
      --out;
    *out = '\0';
    // The buffer is reused for the next field, so the text is good only during this call.
    field->FromText(text);
  }
  return p != end && *p == closer ? kParsed : kNotParsed;
}

void AbstrRecord::ClearValues() {
  // The qualified name calls the base class's SetData even where a derived field overrides it.
  for (AbstrField* field : m_fields)
    field->AbstrField::SetData(nullptr);
}

void AbstrRecord::DeleteFields() {
  for (AbstrField* field : m_fields)
    delete field;
  m_fields.clear();
}

void AbstrRecord::Dump() {
  for (AbstrField* field : m_fields)
    std::printf("%s = %s ;\n", field->Name(), field->ToText());
}

// With duplicate names the first field added wins. The record still owns the field returned.
AbstrField* AbstrRecord::FindField(const char* name) const {
  for (AbstrField* field : m_fields) {
    if (name != nullptr && std::strcmp(field->Name(), name) == 0)
      return field;
  }
  return nullptr;
}
