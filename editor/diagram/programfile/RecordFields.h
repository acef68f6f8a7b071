#pragma once

// Typed fields of a program-file record: a descriptor (name, type code,
// length) and a value buffer of exactly that length in the machine's native
// representation, with the text form of each type.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class RecordLine;

// Type codes of the descriptors.
constexpr int32_t kFieldUChar = 1;
constexpr int32_t kFieldShort = 2;
constexpr int32_t kFieldLong = 3;
constexpr int32_t kFieldString = 4;
constexpr int32_t kFieldFloat = 6;
constexpr int32_t kFieldDouble = 7;

struct tagELEMENT {
  static constexpr int kMaxName = 32;

  virtual ~tagELEMENT() = default;

  // Stores the length and type code and at most kMaxName characters of the name.
  void Set(const char* fieldName, uint16_t length, int32_t typeCode);

  uint16_t wLength = 0;
  int32_t type = 0;
  char name[kMaxName + 1] = {};
};

class AbstrField {
public:
  // Both assert a length above 0; a field of length 0 has no value buffer.
  explicit AbstrField(const tagELEMENT& descriptor);
  AbstrField(const tagELEMENT& descriptor, const void* initial);
  AbstrField(const AbstrField& other);
  AbstrField& operator=(const AbstrField& other);
  virtual ~AbstrField() = default;

  // Clears the value and copies wLength bytes of the source.
  virtual void SetData(const void* source);
  // Clears wLength bytes at the destination and copies the value there.
  virtual void GetData(void* destination) const;
  // Filling a record before it is written, and unpacking: as SetData.
  virtual void PutData(const void* source) { SetData(source); }
  virtual const char* ToText() = 0;
  // Appends the text form to a line being built; as ToText, without keeping it.
  virtual void AppendText(RecordLine& line);
  virtual void FromText(const char* text) = 0;
  virtual AbstrField* Clone() const { return nullptr; }

  const tagELEMENT& ElementDescr() const { return m_descriptor; }
  const char* Name() const { return m_descriptor.name; }
  uint16_t Length() const { return m_descriptor.wLength; }
  const uint8_t* Value() const { return m_heap ? m_heap.get() : m_inline; }

protected:
  uint8_t* MutableValue() { return m_heap ? m_heap.get() : m_inline; }
  // The value of a number field, whose length is the type's.
  // A field that took another's length by assignment is cleared instead.
  template <class T> void StoreNumber(T value) {
    if (Length() == sizeof value)
      std::memcpy(MutableValue(), &value, sizeof value);
    else
      AbstrField::SetData(nullptr);
  }
  // Keeps the text of the last ToText in the field.
  const char* KeepText(std::string text);
  // ToText of a field whose AppendText does its own formatting.
  const char* KeepAppendedText();

private:
  // Numbers are kept in the field itself: a record is built for every object
  // of a load or save, and a heap block per field was most of its cost.
  static constexpr std::size_t kInlineSize = 8;
  void Allocate();

  tagELEMENT m_descriptor;
  uint8_t m_inline[kInlineSize] = {};
  std::unique_ptr<uint8_t[]> m_heap;
  std::string m_text;
};

class UCHAR_Field : public AbstrField {
public:
  explicit UCHAR_Field(const char* name);
  UCHAR_Field(const char* name, const void* initial);
  uint8_t Get() const { return *Value(); }
  const char* ToText() override;
  void AppendText(RecordLine& line) override;
  void FromText(const char* text) override;
  AbstrField* Clone() const override { return new UCHAR_Field(*this); }
};

class SHORT_Field : public AbstrField {
public:
  explicit SHORT_Field(const char* name);
  SHORT_Field(const char* name, const void* initial);
  int16_t Get() const;
  const char* ToText() override;
  void AppendText(RecordLine& line) override;
  void FromText(const char* text) override;
  AbstrField* Clone() const override { return new SHORT_Field(*this); }
};

class LONG_Field : public AbstrField {
public:
  explicit LONG_Field(const char* name);
  LONG_Field(const char* name, const void* initial);
  int32_t Get() const;
  const char* ToText() override;
  void AppendText(RecordLine& line) override;
  void FromText(const char* text) override;
  AbstrField* Clone() const override { return new LONG_Field(*this); }
};

// Shares the type code of LONG_Field; the value is 0 or 1.
class BOOL_Field : public AbstrField {
public:
  explicit BOOL_Field(const char* name);
  BOOL_Field(const char* name, const void* initial);
  bool Get() const;
  const char* ToText() override;
  void AppendText(RecordLine& line) override;
  void FromText(const char* text) override;
  AbstrField* Clone() const override { return new BOOL_Field(*this); }
};

class FLOAT_Field : public AbstrField {
public:
  explicit FLOAT_Field(const char* name);
  FLOAT_Field(const char* name, const void* initial);
  float Get() const;
  const char* ToText() override;
  void FromText(const char* text) override;
  AbstrField* Clone() const override { return new FLOAT_Field(*this); }
};

class DOUBLE_Field : public AbstrField {
public:
  explicit DOUBLE_Field(const char* name);
  DOUBLE_Field(const char* name, const void* initial);
  double Get() const;
  const char* ToText() override;
  void FromText(const char* text) override;
  AbstrField* Clone() const override { return new DOUBLE_Field(*this); }
};

// A zero-terminated text of at most wLength - 1 characters. Its text form
// escapes the separator and line breaks so that the value stays one field of
// one line.
class STRING_Field : public AbstrField {
public:
  STRING_Field(const char* name, uint16_t length);
  STRING_Field(const char* name, uint16_t length, const char* initial);
  const char* Get() const { return reinterpret_cast<const char*>(Value()); }
  // Copies the text up to its end, at most wLength - 1 characters.
  void SetData(const void* source) override;
  // Copies at most wLength characters, padding with zeros.
  void GetData(void* destination) const override;
  const char* ToText() override;
  void AppendText(RecordLine& line) override;
  void FromText(const char* text) override;
  AbstrField* Clone() const override { return new STRING_Field(*this); }
};

// The C library's atol and atof rules, with numbers out of range held at the
// nearest value the type has instead of undefined results.
long ParseLong(const char* text);
double ParseDouble(const char* text);
