#pragma once

// Stand-in for the toolkit library of the login libraries: its log, its
// registry key reader and its dial-up component.

#include <CString.h>

#include <windows.h>

void InitJXToolkit();

class CLogEntry {
public:
  explicit CLogEntry(const char* text) : m_text(text ? text : "") {}
  const CString& Text() const { return m_text; }

private:
  CString m_text;
};

// Appends one line per entry, with its time; CR and LF inside a text are
// written escaped, so that an entry is always one line. An empty file name
// is the toolkit's default log: JX_TOOLKIT_LOG, or "CadenzoLogin.txt" in the
// temporary folder.
class CLog {
public:
  explicit CLog(const char* fileName);
  CLog& operator<<(const CLogEntry& entry);
  const CString& FileName() const { return m_file; }

private:
  CString m_file;
};

class CRegistryKey {
public:
  CRegistryKey(HKEY root, const char* path, REGSAM access);
  ~CRegistryKey();
  CRegistryKey(const CRegistryKey&) = delete;
  CRegistryKey& operator=(const CRegistryKey&) = delete;

  // Non-zero with the text filled; 0 when the key or the value is missing.
  int getStringValue(const char* name, CString& value) const;

private:
  HKEY m_key = nullptr;
};

// Dial-up networking. This machine has no modem: the entries of a phone book
// of the stand-in's own (the settings file JX_PHONEBOOK names) stand for the
// system's, and a "dial" connects or fails as its entry says. Without a
// phone book every call fails with the component's own text, so a dial-up
// system is refused with a clear message.
//
// The phone book: one section per entry, named by the entry; "Result" 0 (or
// none) connects, another number fails the dial with that code and the
// entry's "Text"; "User" and "Password", when given, must match the dial's.
class CRAS {
public:
  CRAS() = default;
  virtual ~CRAS() = default;

  virtual int Initialize();
  virtual int Dial(const char* entry, const char* user, const char* password);
  virtual int HangUp();
  virtual int EnumEntries(void*& buffer, DWORD& size, DWORD& count);
  virtual int CreatePhonebookEntry(HWND owner);
  virtual int EditPhonebookEntry(HWND owner, const char* entry);
  virtual int GetEntryProperties(const char* entry, void* buffer);
  virtual CString GetLatestErrorText() const { return m_errorText; }
  virtual long GetRetCode() const { return m_retCode; }

  // Size of one record of the system's entry-name layout; the name starts at byte 4.
  static constexpr DWORD kEntryNameRecordSize = 532;

protected:
  int Refuse();
  int Fail(long code, const char* text);
  bool HasEntry(const char* entry) const;
  CString m_phonebook;
  CString m_errorText;
  long m_retCode = 0;
};
