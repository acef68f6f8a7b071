/*
 * Keeps each string in one heap block, a small header followed by the characters and a terminating
 * zero, and lets copies share that block through a count. Operations that change the text either
 * build a new block and swap it in, or call MakeUnique first and then edit in place. The new block
 * is filled before the old one is released, so a source pointer into the string's own text stays
 * readable and a failed allocation leaves the old text standing. Strings without text normally
 * point at one static block that is not counted.
 */
#include "CString.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

struct CString::Data {
  // -1 marks the shared empty buffer, which is never freed.
  std::atomic<long> refs;
  // Characters in use, without the terminating zero; kept no larger than capacity.
  int length;
  // Characters that fit, again without the terminating zero, for which Allocate adds one more
  // byte.
  int capacity;
  // The characters start right behind the header in the same block, so a single free releases
  // both.
  char* text() { return reinterpret_cast<char*>(this + 1); }
};

namespace {

HINSTANCE g_resourceModule = nullptr;

// The cast matters: isspace is undefined for negative values, and a char above 127 is negative
// where char is signed.
bool IsSpace(char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; }

// The count includes the terminating zero, so an empty text gives 1 and a failed conversion gives
// 0.
int WideToAnsiLength(const wchar_t* wide) {
  return WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
}

} // namespace

// The storage has one byte beyond the header, just enough for the terminating zero. Nothing may
// write text into this block, because it is shared by unrelated strings.
CString::Data* CString::EmptyData() {
  alignas(Data) static unsigned char storage[sizeof(Data) + 1];
  static Data* empty = [] {
    Data* d = reinterpret_cast<Data*>(storage);
    new (&d->refs) std::atomic<long>(-1);
    d->length = 0;
    d->capacity = 0;
    d->text()[0] = '\0';
    return d;
  }();
  return empty;
}

// Returns a block with a count of 1 that the caller owns. Its length is already set and its end
// terminated, but the characters themselves are uninitialized and must be filled in. A length of 0
// or less gives the shared empty block instead, so a caller must not write to the result in that
// case.
CString::Data* CString::Allocate(int length) {
  if (length <= 0)
    return EmptyData();
  void* raw = std::malloc(sizeof(Data) + static_cast<size_t>(length) + 1);
  if (!raw)
    throw std::bad_alloc();
  Data* d = static_cast<Data*>(raw);
  // malloc gives raw memory, so the atomic has to be constructed in place before it is used.
  new (&d->refs) std::atomic<long>(1);
  d->length = length;
  d->capacity = length;
  d->text()[length] = '\0';
  return d;
}

// Gives up one reference; whoever takes the count to 0 frees the block. The empty block is left
// alone, its count staying at -1.
void CString::Release(Data* data) {
  if (data->refs.load() < 0)
    return;
  if (--data->refs == 0) {
    data->refs.~atomic();
    std::free(data);
  }
}

CString::CString() : m_pData(EmptyData()) {}

CString::CString(const CString& other) : m_pData(other.m_pData) {
  if (m_pData->refs.load() >= 0)
    ++m_pData->refs;
}

// The source is left as a valid empty string, so its destructor has nothing to free.
CString::CString(CString&& other) noexcept : m_pData(other.m_pData) { other.m_pData = EmptyData(); }

CString::CString(const char* text) : m_pData(EmptyData()) {
  if (text)
    Assign(text, static_cast<int>(std::strlen(text)));
}

// Takes exactly length characters, so the text need not be terminated and may contain zeros. Null
// or a length of 0 or less gives an empty string.
CString::CString(const char* text, int length) : m_pData(EmptyData()) {
  if (text && length > 0)
    Assign(text, length);
}

CString::CString(char ch, int repeat) : m_pData(EmptyData()) {
  if (repeat > 0) {
    m_pData = Allocate(repeat);
    std::memset(m_pData->text(), ch, repeat);
  }
}

CString::CString(const wchar_t* wide) : m_pData(EmptyData()) { *this = wide; }

CString::~CString() { Release(m_pData); }

CString& CString::operator=(const CString& other) {
  // Equal pointers mean self-assignment or two strings that already share a block; either way the
  // count is right as it stands.
  if (m_pData != other.m_pData) {
    Data* old = m_pData;
    m_pData = other.m_pData;
    if (m_pData->refs.load() >= 0)
      ++m_pData->refs;
    Release(old);
  }
  return *this;
}

CString& CString::operator=(CString&& other) noexcept {
  if (this != &other) {
    Release(m_pData);
    m_pData = other.m_pData;
    other.m_pData = EmptyData();
  }
  return *this;
}

// Null empties the string, just as "" does.
CString& CString::operator=(const char* text) {
  Assign(text ? text : "", text ? static_cast<int>(std::strlen(text)) : 0);
  return *this;
}

CString& CString::operator=(char ch) {
  Assign(&ch, 1);
  return *this;
}

CString& CString::operator=(const wchar_t* wide) {
  if (!wide || !*wide) {
    Empty();
    return *this;
  }
  int bytes = WideToAnsiLength(wide);
  // bytes counts the terminating zero, which Allocate adds by itself. For L"abc" bytes is 4 and
  // the block holds 3 characters. After a failed conversion bytes is 0, and Allocate(-1) answers
  // the empty block.
  Data* d = Allocate(bytes - 1);
  if (bytes > 1)
    WideCharToMultiByte(CP_ACP, 0, wide, -1, d->text(), bytes, nullptr, nullptr);
  Release(m_pData);
  m_pData = d;
  return *this;
}

// Takes a block of exactly the new length even if the old one had room, so other strings sharing
// the old block keep their text.
void CString::Assign(const char* text, int length) {
  // The source may lie inside our own buffer: copy before releasing it.
  Data* d = Allocate(length);
  if (length > 0)
    std::memcpy(d->text(), text, length);
  Release(m_pData);
  m_pData = d;
}

// Builds a new block of the exact total length on each call: adding "cd" to "ab" allocates 4
// characters and copies both parts. Spare capacity is not used, so adding one character at a time
// copies the whole text every time.
void CString::Append(const char* text, int length) {
  if (length <= 0)
    return;
  int oldLength = m_pData->length;
  Data* d = Allocate(oldLength + length);
  std::memcpy(d->text(), m_pData->text(), oldLength);
  std::memcpy(d->text() + oldLength, text, length);
  Release(m_pData);
  m_pData = d;
}

// Makes the block safe to edit in place: afterwards this string is its sole holder and at least
// capacity characters fit. The text and its length stay the same. With "abc" shared by two
// strings, MakeUnique(10) gives this one its own block of capacity 10 and length 3, and the other
// keeps the old block.
void CString::MakeUnique(int capacity) {
  if (m_pData->refs.load() == 1 && m_pData->capacity >= capacity)
    return;
  int length = m_pData->length;
  int size = std::max(capacity, length);
  // With no text and no room asked for, the string may stay on the shared empty block, so callers
  // must not write after such a call.
  if (size == 0)
    return;
  Data* d = Allocate(size);
  std::memcpy(d->text(), m_pData->text(), length);
  // Allocate set the length to the full capacity; put back the length of the text actually held.
  d->length = length;
  d->text()[length] = '\0';
  Release(m_pData);
  m_pData = d;
}

CString& CString::operator+=(const CString& other) {
  // Holds a second reference while appending, so that s += s still reads a live block.
  CString keep(other);
  Append(keep.m_pData->text(), keep.m_pData->length);
  return *this;
}

CString& CString::operator+=(const char* text) {
  if (text)
    Append(text, static_cast<int>(std::strlen(text)));
  return *this;
}

CString& CString::operator+=(char ch) {
  Append(&ch, 1);
  return *this;
}

int CString::GetLength() const { return m_pData->length; }
bool CString::IsEmpty() const { return m_pData->length == 0; }
void CString::Empty() {
  Release(m_pData);
  m_pData = EmptyData();
}

// An index outside the text answers a zero character rather than failing.
char CString::GetAt(int index) const { return (index >= 0 && index < m_pData->length) ? m_pData->text()[index] : '\0'; }

// An index outside the text is ignored; the string cannot grow this way.
void CString::SetAt(int index, char ch) {
  if (index < 0 || index >= m_pData->length)
    return;
  MakeUnique(m_pData->length);
  m_pData->text()[index] = ch;
}

CString::operator const char*() const { return m_pData->text(); }

int CString::Compare(const char* text) const { return std::strcmp(m_pData->text(), text ? text : ""); }
int CString::CompareNoCase(const char* text) const { return lstrcmpiA(m_pData->text(), text ? text : ""); }
// Orders by the user's locale and respects case, while Compare goes by byte values. Null counts as
// "" in all three comparisons.
int CString::Collate(const char* text) const { return lstrcmpA(m_pData->text(), text ? text : ""); }

CString CString::Mid(int first) const { return Mid(first, m_pData->length - first); }

// Clamps the range to the text: Mid(3, 10) of "hello" gives "lo". A negative first becomes 0
// without shortening count, so Mid(-2, 3) gives "hel".
CString CString::Mid(int first, int count) const {
  first = std::max(first, 0);
  if (first >= m_pData->length || count <= 0)
    return CString();
  count = std::min(count, m_pData->length - first);
  // The whole text was asked for: share the block instead of copying it.
  if (first == 0 && count == m_pData->length)
    return *this;
  return CString(m_pData->text() + first, count);
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const {
  // The count is clamped first so that the start below cannot be negative. Right(2) of "hello"
  // becomes Mid(3, 2), and Right(9) becomes Mid(0, 5).
  count = std::max(0, std::min(count, m_pData->length));
  return Mid(m_pData->length - count, count);
}

CString CString::SpanIncluding(const char* charSet) const {
  return Left(static_cast<int>(std::strspn(m_pData->text(), charSet)));
}

CString CString::SpanExcluding(const char* charSet) const {
  return Left(static_cast<int>(std::strcspn(m_pData->text(), charSet)));
}

void CString::MakeUpper() {
  // An empty string may sit on the shared block, which MakeUnique would leave in place, so stop
  // before any edit. The next two methods do the same.
  if (IsEmpty())
    return;
  MakeUnique(m_pData->length);
  CharUpperBuffA(m_pData->text(), m_pData->length);
}

void CString::MakeLower() {
  if (IsEmpty())
    return;
  MakeUnique(m_pData->length);
  CharLowerBuffA(m_pData->text(), m_pData->length);
}

void CString::MakeReverse() {
  if (IsEmpty())
    return;
  MakeUnique(m_pData->length);
  std::reverse(m_pData->text(), m_pData->text() + m_pData->length);
}

// Counts the leading blanks first and builds a new string once, or none if there is nothing to
// trim.
void CString::TrimLeft() {
  int skip = 0;
  while (skip < m_pData->length && IsSpace(m_pData->text()[skip]))
    ++skip;
  if (skip)
    *this = Mid(skip);
}

void CString::TrimRight() {
  int keep = m_pData->length;
  while (keep > 0 && IsSpace(m_pData->text()[keep - 1]))
    --keep;
  if (keep != m_pData->length)
    *this = Left(keep);
}

void CString::TrimLeft(char target) {
  int skip = 0;
  while (skip < m_pData->length && m_pData->text()[skip] == target)
    ++skip;
  if (skip)
    *this = Mid(skip);
}

void CString::TrimRight(char target) {
  int keep = m_pData->length;
  while (keep > 0 && m_pData->text()[keep - 1] == target)
    --keep;
  if (keep != m_pData->length)
    *this = Left(keep);
}

int CString::Find(char ch, int start) const {
  if (start < 0 || start >= m_pData->length)
    return -1;
  const char* hit = static_cast<const char*>(std::memchr(m_pData->text() + start, ch, m_pData->length - start));
  return hit ? static_cast<int>(hit - m_pData->text()) : -1;
}

// Unlike the search for a character, a start equal to the length is allowed, so an empty sub is
// found there. The position returned counts from the beginning of the text, not from start.
int CString::Find(const char* sub, int start) const {
  if (!sub || start < 0 || start > m_pData->length)
    return -1;
  const char* hit = std::strstr(m_pData->text() + start, sub);
  return hit ? static_cast<int>(hit - m_pData->text()) : -1;
}

int CString::ReverseFind(char ch) const {
  for (int i = m_pData->length - 1; i >= 0; --i)
    if (m_pData->text()[i] == ch)
      return i;
  return -1;
}

int CString::FindOneOf(const char* charSet) const {
  // Without a hit strcspn stops at the terminating zero and answers the length, which the next
  // line turns into -1.
  size_t at = std::strcspn(m_pData->text(), charSet);
  return at < static_cast<size_t>(m_pData->length) ? static_cast<int>(at) : -1;
}

// Returns how many characters match oldCh. When both characters are the same that count is still
// returned, but the text is not touched and a shared block stays shared.
int CString::Replace(char oldCh, char newCh) {
  int count = 0;
  for (int i = 0; i < m_pData->length; ++i)
    if (m_pData->text()[i] == oldCh)
      ++count;
  if (count == 0 || oldCh == newCh)
    return oldCh == newCh ? count : 0;
  MakeUnique(m_pData->length);
  std::replace(m_pData->text(), m_pData->text() + m_pData->length, oldCh, newCh);
  return count;
}

// Goes from left to right and does not search the inserted text again, so replacing "a" with "aa"
// in "aba" ends with "aabaa" and answers 2. A null newText deletes the matches; an empty oldText
// matches nothing.
int CString::Replace(const char* oldText, const char* newText) {
  if (!oldText || !*oldText)
    return 0;
  if (!newText)
    newText = "";
  size_t oldLength = std::strlen(oldText);
  CString result;
  int count = 0;
  const char* cursor = m_pData->text();
  const char* end = cursor + m_pData->length;
  while (cursor < end) {
    const char* hit = std::strstr(cursor, oldText);
    if (!hit) {
      result.Append(cursor, static_cast<int>(end - cursor));
      break;
    }
    result.Append(cursor, static_cast<int>(hit - cursor));
    result += newText;
    cursor = hit + oldLength;
    ++count;
  }
  // Assigned only now because cursor and end point into the current block, and left unchanged if
  // nothing matched.
  if (count)
    *this = result;
  return count;
}

int CString::Remove(char ch) {
  int count = 0;
  CString result;
  for (int i = 0; i < m_pData->length; ++i) {
    if (m_pData->text()[i] == ch)
      ++count;
    else
      result += m_pData->text()[i];
  }
  if (count)
    *this = result;
  return count;
}

int CString::Insert(int index, char ch) { return Insert(index, CString(ch).c_str()); }

// Returns the new length. The index is clamped to the text, so a negative one inserts in front and
// a large one appends: "X" at 1 in "abc" gives "aXbc" and 4. The result is put together before it
// is assigned, so text may point into this string.
int CString::Insert(int index, const char* text) {
  index = std::max(0, std::min(index, m_pData->length));
  *this = Left(index) + text + Mid(index);
  return m_pData->length;
}

int CString::Delete(int index, int count) {
  if (index < 0 || index >= m_pData->length || count <= 0)
    return m_pData->length;
  // Limits the count to what follows the index: Delete(3, 10) on "hello" removes 2 characters and
  // returns 3.
  count = std::min(count, m_pData->length - index);
  *this = Left(index) + Mid(index + count);
  return m_pData->length;
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CString::Format(UINT formatId, ...) {
  CString format;
  // A missing text leaves the string empty, and the arguments are not read.
  if (!format.LoadString(formatId)) {
    Empty();
    return;
  }
  va_list args;
  va_start(args, formatId);
  FormatV(format, args);
  va_end(args);
}

// Formats in two passes, one to measure and one to write. A null format, a formatting error or an
// empty result leaves the string empty.
void CString::FormatV(const char* format, va_list args) {
  if (!format) {
    Empty();
    return;
  }
  va_list probe;
  // Measuring uses up an argument list, so it works on a copy and args stays fresh for the second
  // pass.
  va_copy(probe, args);
  int length = _vscprintf(format, probe);
  va_end(probe);
  if (length <= 0) {
    Empty();
    return;
  }
  Data* d = Allocate(length);
  _vsnprintf(d->text(), static_cast<size_t>(length) + 1, format, args);
  d->text()[length] = '\0';
  // Released only after formatting, because an argument may be this string's own text, as in
  // s.Format("%s!", s.c_str()).
  Release(m_pData);
  m_pData = d;
}

void CString::SetResourceModule(HINSTANCE module) { g_resourceModule = module; }

// Falls back to the program's own executable while no module has been set.
HINSTANCE CString::GetResourceModule() { return g_resourceModule ? g_resourceModule : GetModuleHandleA(nullptr); }

BOOL CString::LoadString(UINT id) { return LoadString(GetResourceModule(), id); }

BOOL CString::LoadString(HINSTANCE module, UINT id) {
  // A zero buffer size makes the system hand out the resource's own text.
  const wchar_t* resource = nullptr;
  int length = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&resource), 0);
  if (length <= 0 || !resource) {
    Empty();
    return FALSE;
  }
  // The resource's text is not terminated, so its length is passed along; the result then has no
  // terminating zero either, and Allocate supplies it.
  int bytes = WideCharToMultiByte(CP_ACP, 0, resource, length, nullptr, 0, nullptr, nullptr);
  Data* d = Allocate(bytes);
  WideCharToMultiByte(CP_ACP, 0, resource, length, d->text(), bytes, nullptr, nullptr);
  Release(m_pData);
  m_pData = d;
  return TRUE;
}

// Returns a block this string holds alone, with room for at least minLength characters and the
// present text still in it.
char* CString::GetBuffer(int minLength) {
  MakeUnique(std::max(minLength, m_pData->length));
  if (m_pData == EmptyData()) {
    // GetBuffer(0) on an empty string still hands out a writable byte.
    m_pData = Allocate(1);
    m_pData->length = 0;
    m_pData->text()[0] = '\0';
  }
  return m_pData->text();
}

// Sets the length at once, so ReleaseBuffer is not needed to record it. Characters beyond the old
// text are uninitialized until the caller fills them.
char* CString::GetBufferSetLength(int length) {
  char* buffer = GetBuffer(length);
  m_pData->length = std::max(length, 0);
  buffer[m_pData->length] = '\0';
  return buffer;
}

void CString::ReleaseBuffer(int newLength) {
  if (m_pData == EmptyData())
    return;
  // A negative length means the caller wrote a terminated text: measure it, but look no further
  // than the capacity.
  if (newLength < 0)
    newLength = static_cast<int>(strnlen(m_pData->text(), m_pData->capacity));
  newLength = std::min(newLength, m_pData->capacity);
  m_pData->length = newLength;
  m_pData->text()[newLength] = '\0';
}

void CString::FreeExtra() {
  if (m_pData->capacity > m_pData->length)
    *this = CString(m_pData->text(), m_pData->length);
}

// Passing -1 converts the terminating zero too, so count already includes it. A failed conversion
// yields an empty wide text rather than null.
wchar_t* CString::AllocWide() const {
  int count = MultiByteToWideChar(CP_ACP, 0, m_pData->text(), -1, nullptr, 0);
  wchar_t* wide = new wchar_t[count > 0 ? count : 1];
  if (count > 0)
    MultiByteToWideChar(CP_ACP, 0, m_pData->text(), -1, wide, count);
  else
    wide[0] = L'\0';
  return wide;
}

// Converts by length instead of up to the terminating zero, because SysAllocStringLen adds its
// own. An empty string gives an empty BSTR; null means the allocation failed.
BSTR CString::AllocSysString() const {
  int count = MultiByteToWideChar(CP_ACP, 0, m_pData->text(), m_pData->length, nullptr, 0);
  BSTR result = SysAllocStringLen(nullptr, count);
  if (result && count > 0)
    MultiByteToWideChar(CP_ACP, 0, m_pData->text(), m_pData->length, result, count);
  return result;
}

BSTR CString::SetSysString(BSTR* target) const {
  if (!target)
    return nullptr;
  // Frees the BSTR already in *target, so it must be null or a valid BSTR and not an uninitialized
  // pointer.
  SysFreeString(*target);
  *target = AllocSysString();
  return *target;
}

CString operator+(const CString& a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, const char* b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const char* a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, char b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(char a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}

// Comparing the stored lengths first settles most unequal pairs without reading the text.
bool operator==(const CString& a, const CString& b) { return a.GetLength() == b.GetLength() && a.Compare(b) == 0; }
bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, const char* b) { return !(a == b); }
bool operator!=(const char* a, const CString& b) { return !(a == b); }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
