#pragma once

// The texts the directory component takes and gives: search filters,
// attribute lists, attribute-value texts, and the readers of result entries.
// Values are escaped where they could change what a text means: filter values
// (RFC 4515), DN values (RFC 4514) and values between the separators.

#include <CString.h>

#include <cstdint>
#include <ctime>

extern const char* const JX_SEP_VALUE;  // "~{value}~"
extern const char* const JX_SEP_MULTI;  // "~{mv}~"
extern const char* const JX_SEP_ATTRIB; // "~{attrib}~"

// RFC 4515: *, (, ), \ and NUL as a backslash and two hex digits.
CString EscapeFilterValue(const char* value);
// RFC 4514: the specials, a leading blank or #, and a trailing blank.
CString EscapeDNValue(const char* value);
// A value between separators holds no "~": "~" and "\" as a backslash and two
// hex digits. UnescapeSeparatedValue undoes it.
CString EscapeSeparatedValue(const char* value);
CString UnescapeSeparatedValue(const char* value);

class CLDAPFilter {
public:
  enum Operator { Equal = 1, GreaterOrEqual = 2, LessOrEqual = 3, LessThan = 4, GreaterThan = 5 };
  enum GroupKind { OrGroup = 1, AndGroup = 0 };

  explicit CLDAPFilter(const char* objectClass);
  static CLDAPFilter Group(int kind);

  void Reset(const char* objectClass);
  void AddTerm(const char* attribute, int32_t value, int op = Equal);
  void AddTerm(const char* attribute, const char* value, int op = Equal);
  void AddGroup(const CLDAPFilter& group);

  const CString& Text() const { return m_text; }
  operator const char*() const { return m_text; }

private:
  CLDAPFilter() = default;
  void Append(const char* term);
  CString m_text;
};

class CAttrList {
public:
  static constexpr int Capacity = 1024;
  CAttrList();
  // Empties the list, then takes the names in order; names past 1023 characters are left out.
  void Add(int count, ...);
  const char* Text() const { return m_buffer; }

private:
  char m_buffer[Capacity];
};

class CAttrValList {
public:
  void Add(const char* attribute, const CString& value, bool last);
  void Add(const char* attribute, const char* value, bool last);
  void Add(const char* attribute, int32_t value, bool last);
  void AddTime(const char* attribute, time_t seconds, bool last);
  void Empty() { m_text.Empty(); }
  const CString& Text() const { return m_text; }
  operator const char*() const { return m_text; }

private:
  CString m_text;
};

// Readers of one value of the remaining entry text, which they shorten.
bool NextIntValue(CString& text, int32_t* value, const char* separator);
bool NextLongValue(CString& text, long* value, const char* separator);
bool NextStringValue(CString& text, CString& value, const char* separator);
bool NextStringValue(CString& text, char* buffer, int size, const char* separator);
bool NextMultiValue(CString& text, CString& value);
// True when the remaining text holds at least two values: the next one and,
// after its separator, another (which may be empty).
bool HasValueAfterNext(const CString& text, const char* separator);

void HexEncode(const unsigned char* bytes, char* text, int count);
// Decodes at most capacity bytes from the first length characters.
bool HexDecode(const char* text, unsigned char* bytes, int length, int capacity);
