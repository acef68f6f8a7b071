/*
 * Builds the filter, attribute-list and attribute-value texts that go to the directory component,
 * and takes result entries apart again. A filter grows by dropping its last closing parenthesis
 * and appending a term that brings a new one. Values placed between separators have their tildes
 * escaped, and the readers split at the separator first and unescape afterwards. The readers
 * shorten the text they are given, so values must be read in the order in which they stand.
 */
#include "LDAPValues.h"

#include "Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

const char* const JX_SEP_VALUE = "~{value}~";
const char* const JX_SEP_MULTI = "~{mv}~";
const char* const JX_SEP_ATTRIB = "~{attrib}~";

namespace {

const char kHex[] = "0123456789ABCDEF";

void AppendHexEscape(CString& out, unsigned char ch) {
  out += '\\';
  out += kHex[ch >> 4];
  out += kHex[ch & 15];
}

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9')
    return ch - '0';
  if (ch >= 'A' && ch <= 'F')
    return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f')
    return ch - 'a' + 10;
  return -1;
}

} // namespace

CString EscapeFilterValue(const char* value) {
  CString out;
  for (const char* p = value ? value : ""; *p; ++p) {
    if (*p == '*' || *p == '(' || *p == ')' || *p == '\\')
      AppendHexEscape(out, static_cast<unsigned char>(*p));
    else
      out += *p;
  }
  return out;
}

CString EscapeDNValue(const char* value) {
  CString out;
  const char* text = value ? value : "";
  size_t length = strlen(text);
  for (size_t i = 0; i < length; ++i) {
    char ch = text[i];
    bool special = strchr("\",+;<>\\=", ch) != nullptr;
    // Blanks and # matter only at the ends: " a b" becomes \20a b, with the inner blank kept. A
    // single blank is both first and last and is escaped once.
    bool edge = (i == 0 && (ch == ' ' || ch == '#')) || (i + 1 == length && ch == ' ');
    if (special || edge)
      AppendHexEscape(out, static_cast<unsigned char>(ch));
    else
      out += ch;
  }
  return out;
}

CString EscapeSeparatedValue(const char* value) {
  CString out;
  for (const char* p = value ? value : ""; *p; ++p) {
    if (*p == '~' || *p == '\\')
      AppendHexEscape(out, static_cast<unsigned char>(*p));
    else
      out += *p;
  }
  return out;
}

CString UnescapeSeparatedValue(const char* value) {
  CString out;
  for (const char* p = value ? value : ""; *p; ++p) {
    // p[2] is looked at only when p[1] is a hex digit, so the test does not run past the
    // terminator. \7E becomes a tilde; a backslash without two hex digits after it is copied as it
    // stands.
    if (*p == '\\' && HexDigit(p[1]) >= 0 && HexDigit(p[2]) >= 0) {
      out += static_cast<char>(HexDigit(p[1]) * 16 + HexDigit(p[2]));
      p += 2;
    } else {
      out += *p;
    }
  }
  return out;
}

// ---- CLDAPFilter ----

CLDAPFilter::CLDAPFilter(const char* objectClass) { Reset(objectClass); }

CLDAPFilter CLDAPFilter::Group(int kind) {
  CLDAPFilter group;
  group.m_text = kind == OrGroup ? "(|)" : "(&)";
  return group;
}

// Drops all earlier terms. With a null class the text stays empty, and Append and AddGroup then
// ignore what is added.
void CLDAPFilter::Reset(const char* objectClass) {
  m_text.Empty();
  if (objectClass)
    m_text = CString("(&(objectclass=") + EscapeFilterValue(objectClass) + "))";
}

void CLDAPFilter::Append(const char* term) {
  if (m_text.IsEmpty())
    return;
  // The old closing parenthesis goes because term ends with a new one: (&(objectclass=A)) plus
  // (visible=1)) gives (&(objectclass=A)(visible=1)).
  m_text = m_text.Left(m_text.GetLength() - 1) + term;
}

namespace {
// Each format carries one parenthesis more than its term needs, which closes the surrounding
// group. Strict comparisons are negations because LDAP filters have only >= and <=: less than 5
// becomes (!(x>=5)).
const char* TermFormat(int op) {
  switch (op) {
  case CLDAPFilter::GreaterOrEqual:
    return "(%s>=%s))";
  case CLDAPFilter::LessOrEqual:
    return "(%s<=%s))";
  case CLDAPFilter::LessThan:
    return "(!(%s>=%s)))";
  case CLDAPFilter::GreaterThan:
    return "(!(%s<=%s)))";
  default:
    return "(%s=%s))";
  }
}
} // namespace

void CLDAPFilter::AddTerm(const char* attribute, int32_t value, int op) {
  char number[16];
  snprintf(number, sizeof number, "%d", value);
  char term[1024];
  snprintf(term, sizeof term, TermFormat(op), attribute, number);
  Append(term);
}

void CLDAPFilter::AddTerm(const char* attribute, const char* value, int op) {
  char term[1024];
  snprintf(term, sizeof term, TermFormat(op), attribute, EscapeFilterValue(value).c_str());
  Append(term);
}

void CLDAPFilter::AddGroup(const CLDAPFilter& group) {
  if (m_text.IsEmpty())
    return;
  m_text = m_text.Left(m_text.GetLength() - 1) + group.m_text + ")";
}

// ---- CAttrList ----

CAttrList::CAttrList() { memset(m_buffer, 0, sizeof m_buffer); }

void CAttrList::Add(int count, ...) {
  memset(m_buffer, 0, sizeof m_buffer);
  va_list args;
  va_start(args, count);
  size_t used = 0;
  for (int i = 0; i < count; ++i) {
    const char* name = va_arg(args, const char*);
    size_t length = strnlen(name, 127);
    // A comma is counted for each name but the last, and one byte stays free for the terminator
    // that the zeroed buffer supplies.
    size_t need = length + (i + 1 < count ? 1 : 0);
    if (used + need > Capacity - 1) {
      LogMessage(JX_LOG_ERRORS, "CAttrList::Add - could not add attribute: %s to list", name);
      break;
    }
    memcpy(m_buffer + used, name, length);
    used += length;
    if (i + 1 < count)
      m_buffer[used++] = ',';
  }
  va_end(args);
  // A list cut short ends after the last name added.
  if (used > 0 && m_buffer[used - 1] == ',')
    m_buffer[--used] = '\0';
}

// ---- CAttrValList ----

void CAttrValList::Add(const char* attribute, const char* value, bool last) {
  // Only the value is escaped, so attribute must not contain a separator. Name and a~b give
  // Name~{value}~a\7Eb.
  CString item = CString(attribute) + JX_SEP_VALUE + EscapeSeparatedValue(value);
  if (!last)
    item += JX_SEP_ATTRIB;
  m_text += item;
}

void CAttrValList::Add(const char* attribute, const CString& value, bool last) { Add(attribute, value.c_str(), last); }

void CAttrValList::Add(const char* attribute, int32_t value, bool last) {
  char number[16];
  snprintf(number, sizeof number, "%d", value);
  Add(attribute, number, last);
}

void CAttrValList::AddTime(const char* attribute, time_t seconds, bool last) {
  Add(attribute, static_cast<int32_t>(seconds), last);
}

// ---- readers ----

namespace {

// Moves the text before the first separator into raw and leaves what follows it in text. Without a
// separator the whole remainder is the value. Two separators in a row give an empty value and
// still succeed; only an empty text fails.
bool TakeRaw(CString& text, CString& raw, const char* separator) {
  if (text.IsEmpty())
    return false;
  int at = text.Find(separator);
  if (at < 0) {
    raw = text;
    text.Empty();
  } else {
    raw = text.Left(at);
    text = text.Mid(at + static_cast<int>(strlen(separator)));
  }
  return true;
}

} // namespace

// Reads 6 from 6~{value}~Main and leaves Main. A value that does not start with a number gives 0
// and still counts as read. A null value pointer fails before anything is consumed.
bool NextIntValue(CString& text, int32_t* value, const char* separator) {
  CString raw;
  if (!value || !TakeRaw(text, raw, separator))
    return false;
  *value = static_cast<int32_t>(atol(UnescapeSeparatedValue(raw)));
  return true;
}

bool NextLongValue(CString& text, long* value, const char* separator) {
  CString raw;
  if (!value || !TakeRaw(text, raw, separator))
    return false;
  *value = atol(UnescapeSeparatedValue(raw));
  return true;
}

bool NextStringValue(CString& text, CString& value, const char* separator) {
  CString raw;
  if (!TakeRaw(text, raw, separator))
    return false;
  value.Empty();
  value = UnescapeSeparatedValue(raw);
  return true;
}

bool NextStringValue(CString& text, char* buffer, int size, const char* separator) {
  CString raw;
  if (!buffer || size < 0 || !TakeRaw(text, raw, separator))
    return false;
  CString value = UnescapeSeparatedValue(raw);
  // At most size bytes are copied and the remainder is zeroed, so a value shorter than size ends
  // in a zero byte.
  int length = value.GetLength() < size ? value.GetLength() : size;
  memcpy(buffer, value.c_str(), length);
  memset(buffer + length, 0, size - length);
  return true;
}

bool NextMultiValue(CString& text, CString& value) { return NextStringValue(text, value, JX_SEP_MULTI); }

bool HasValueAfterNext(const CString& text, const char* separator) {
  return separator && !text.IsEmpty() && text.Find(separator) >= 0;
}

void HexEncode(const unsigned char* bytes, char* text, int count) {
  for (int i = 0; i < count; ++i) {
    text[2 * i] = kHex[bytes[i] >> 4];
    text[2 * i + 1] = kHex[bytes[i] & 15];
  }
  text[2 * count] = '\0';
}

bool HexDecode(const char* text, unsigned char* bytes, int length, int capacity) {
  int written = 0;
  for (int i = 0; i < length; i += 2) {
    int high = HexDigit(text[i]);
    int low = high < 0 ? -1 : HexDigit(text[i + 1]);
    if (high < 0 || low < 0)
      return false;
    if (written >= capacity)
      return false;
    bytes[written++] = static_cast<unsigned char>(high * 16 + low);
  }
  // The terminator is added only when a byte is left over; decoding exactly capacity bytes still
  // succeeds.
  if (written < capacity)
    bytes[written] = '\0';
  return true;
}
