/*
 * Declares a string object that is a single pointer to a counted block, which makes passing and
 * returning it by value cheap. Reading goes straight to the block, and a method that edits the
 * text first makes sure that no other string sees the change. Code that needs raw access calls
 * GetBuffer, writes, and then calls ReleaseBuffer so that the stored length matches the text
 * again.
 */
#pragma once

// The reference-counted, copy-on-write string that every deliverable uses.
// Single-byte (ANSI) text; wide text is converted with the ANSI code page.

#include <windows.h>
#include <oleauto.h>

#include <atomic>
#include <cstdarg>

class CString {
public:
  CString();
  CString(const CString& other);
  CString(CString&& other) noexcept;
  CString(const char* text);
  CString(const char* text, int length);
  CString(char ch, int repeat = 1);
  CString(const wchar_t* wide);
  ~CString();

  CString& operator=(const CString& other);
  CString& operator=(CString&& other) noexcept;
  CString& operator=(const char* text);
  CString& operator=(char ch);
  CString& operator=(const wchar_t* wide);

  CString& operator+=(const CString& other);
  CString& operator+=(const char* text);
  CString& operator+=(char ch);

  int GetLength() const;
  bool IsEmpty() const;
  void Empty();
  char GetAt(int index) const;
  void SetAt(int index, char ch);
  // Returns a copy of the character, so it cannot be assigned through; SetAt is the way to change
  // one.
  char operator[](int index) const { return GetAt(index); }
  // The pointer belongs to the string and is good only until the string is changed or destroyed.
  operator const char*() const;
  const char* c_str() const { return static_cast<const char*>(*this); }

  int Compare(const char* text) const;
  int CompareNoCase(const char* text) const;
  int Collate(const char* text) const;

  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;
  CString SpanIncluding(const char* charSet) const;
  CString SpanExcluding(const char* charSet) const;

  void MakeUpper();
  void MakeLower();
  void MakeReverse();
  void TrimLeft();
  void TrimRight();
  void TrimLeft(char target);
  void TrimRight(char target);
  // The right end goes first, so the left trim has less text to copy.
  void Trim() {
    TrimRight();
    TrimLeft();
  }

  int Find(char ch, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(const char* charSet) const;

  // Both forms of Replace, and Remove, return the number of matches; Insert and Delete return the
  // new length.
  int Replace(char oldCh, char newCh);
  int Replace(const char* oldText, const char* newText);
  int Remove(char ch);
  int Insert(int index, char ch);
  int Insert(int index, const char* text);
  int Delete(int index, int count = 1);

  // Formats in the system's own printf dialect (%d, %s, %S for wide text, %x ...).
  void Format(const char* format, ...);
  void Format(UINT formatId, ...);
  void FormatV(const char* format, va_list args);

  // String-table texts; without a module, from the current resource module.
  BOOL LoadString(UINT id);
  BOOL LoadString(HINSTANCE module, UINT id);
  static void SetResourceModule(HINSTANCE module);
  static HINSTANCE GetResourceModule();

  // Until ReleaseBuffer is called the stored length is still the old one, so GetLength and copies
  // do not reflect what was written. Do not copy the string while writing: the copy would share
  // the block.
  char* GetBuffer(int minLength);
  char* GetBufferSetLength(int length);
  // Pass the length if the text written may contain zeros; the default stops at the first one.
  void ReleaseBuffer(int newLength = -1);
  void FreeExtra();

  // The caller owns the result and frees it with SysFreeString.
  BSTR AllocSysString() const;
  // Stores a new BSTR in *target and returns the same pointer, so there is one BSTR to free, not
  // two.
  BSTR SetSysString(BSTR* target) const;
  // The text converted to wide characters, owned by the caller (delete[]).
  wchar_t* AllocWide() const;

private:
  struct Data;
  // Never null: a string without a block of its own points at the shared empty one.
  Data* m_pData;

  static Data* EmptyData();
  static Data* Allocate(int length);
  static void Release(Data* data);
  void Assign(const char* text, int length);
  void Append(const char* text, int length);
  // Must come before any write into the text, or other strings sharing the block would change as
  // well.
  void MakeUnique(int capacity);
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const char* b);
bool operator==(const char* a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, const char* b);
bool operator!=(const char* a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, const char* b);
bool operator>(const CString& a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator>=(const CString& a, const CString& b);
