#pragma once

// One record of the program layout file: an ordered list of typed fields that
// a program object builds for one write or read. The record turns itself into
// one delimited text line, parses one, or packs its values back to back into
// a byte buffer.

#include "RecordFields.h"
#include "RecordKinds.h"

#include <cstdint>
#include <string_view>
#include <vector>

class AbstrRecord {
public:
  // Answers of LoadLine.
  static constexpr int kNotParsed = 0;
  static constexpr int kParsed = 1;
  static constexpr int kEndMarker = 2;

  // Room for the fields of the widest record, so that adding them allocates once.
  AbstrRecord() { m_fields.reserve(kTypicalFieldCount); }
  // A clone of every field, in order.
  AbstrRecord(const AbstrRecord& other);
  // Field by field when both have as many fields; otherwise says so and
  // leaves the record as it is.
  AbstrRecord& operator=(const AbstrRecord& other);
  virtual ~AbstrRecord();

  // The record owns the field from now on.
  virtual void AddField(AbstrField* field);
  virtual uint16_t GetSize() const;
  virtual void PackTo(void* buffer) const;
  // Answers the number of fields.
  virtual int UnpackFrom(const void* buffer);
  // 1 when written, 0 for a kind without separator (nothing written).
  virtual int SaveLine(int kind);
  // kParsed, kEndMarker (the line ends the kind's section) or kNotParsed.
  virtual int LoadLine(int kind);
  virtual int SaveLineWith(const char* opener, const char* separator, const char* closer);
  virtual int LoadLineWith(const char* opener, const char* separator, const char* closer, const char* endMarker);
  virtual void DeleteFields();
  // Every field's value as a new field's: zeros.
  void ClearValues();
  // One line per field on standard output: name = text ;
  virtual void Dump();

  AbstrField* FindField(const char* name) const;
  int FieldCount() const { return static_cast<int>(m_fields.size()); }
  AbstrField* FieldAt(int index) const { return m_fields[static_cast<std::size_t>(index)]; }

  // The line of SaveLineWith and the parse of LoadLineWith, without the stream.
  std::string FormatLine(const char* opener, const char* separator, const char* closer) const;
  void FormatLineInto(std::string& line, const char* opener, const char* separator, const char* closer) const;
  // As FormatLineInto, appending to what the text holds.
  void AppendLineTo(RecordLine& line, const char* opener, const char* separator, const char* closer) const;
  int ParseLine(std::string_view line, const char* opener, const char* separator, const char* closer,
                const char* endMarker);

private:
  int ParseLineOfOneCharacterDelimiters(std::string_view line, char opener, char separator, char closer);

  static constexpr std::size_t kTypicalFieldCount = 16;
  std::vector<AbstrField*> m_fields;
  // Kept between lines, so that a record used for many objects allocates
  // its line once.
  std::string m_line;
  std::string m_fieldText;
};
