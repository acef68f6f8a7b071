// The dial-up stand-in over its phone book file.

#include "JXToolkit.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The system's codes for no dial-up, a missing entry, refused credentials
// and a missing entry dialog.
constexpr long kNoDialUp = 632;
constexpr long kNoEntry = 623;
constexpr long kRefused = 691;
constexpr long kNoDialog = 668;

// A missing section or key reads as an empty string, which the callers take as "not set". Values
// are cut at 511 characters.
CString Value(const CString& file, const char* section, const char* key) {
  char buffer[512] = {};
  GetPrivateProfileStringA(section, key, "", buffer, sizeof buffer, file);
  return buffer;
}

// The entries' names, in the file's order.
std::vector<CString> EntryNames(const CString& file) {
  std::vector<CString> names;
  std::vector<char> buffer(32768);
  DWORD got = GetPrivateProfileSectionNamesA(buffer.data(), static_cast<DWORD>(buffer.size()), file);
  // Each name ends with a null, and a further null closes the list. For "Home" and "Work" got is
  // 10, and at moves from 0 to 5 to 10, where the loop ends.
  for (DWORD at = 0; at < got && buffer[at];) {
    CString name(buffer.data() + at);
    names.push_back(name);
    at += static_cast<DWORD>(name.GetLength()) + 1;
  }
  return names;
}

} // namespace

int CRAS::Refuse() { return Fail(kNoDialUp, "No dial-up networking is installed on this computer."); }

// Returns 0, the failure answer of the methods, so that they can record the reason and leave in
// one statement. Code and text stay until the next failure or a successful Initialize or Dial.
int CRAS::Fail(long code, const char* text) {
  m_retCode = code;
  m_errorText = text;
  return 0;
}

bool CRAS::HasEntry(const char* entry) const {
  if (!entry || !*entry)
    return false;
  // The names are read from the file at each call, so an entry added meanwhile is found without a
  // new Initialize.
  for (const CString& name : EntryNames(m_phonebook))
    if (name == entry)
      return true;
  return false;
}

// Must succeed before the phone book can be used: the other methods, except HasEntry and HangUp,
// refuse while m_phonebook is empty.
int CRAS::Initialize() {
  char path[MAX_PATH] = {};
  if (!GetEnvironmentVariableA("JX_PHONEBOOK", path, MAX_PATH) || !path[0] ||
      GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
    // Drops the path of an earlier successful call, so that later calls are refused too.
    m_phonebook.Empty();
    return Refuse();
  }
  m_phonebook = path;
  m_retCode = 0;
  m_errorText.Empty();
  return 1;
}

int CRAS::Dial(const char* entry, const char* user, const char* password) {
  if (m_phonebook.IsEmpty())
    return Refuse();
  if (!HasEntry(entry))
    return Fail(kNoEntry, "The system could not find the phone book entry for this connection.");
  CString wantedUser = Value(m_phonebook, entry, "User"), wantedPassword = Value(m_phonebook, entry, "Password");
  // A credential is checked only if the entry sets it, and null counts as empty. An entry with
  // User=guest and no Password accepts guest with any password.
  if ((!wantedUser.IsEmpty() && wantedUser != (user ? user : "")) ||
      (!wantedPassword.IsEmpty() && wantedPassword != (password ? password : "")))
    return Fail(kRefused, "Access was denied because the user name or password is not valid.");
  // The entry decides the outcome. A missing Result reads as 0 and means success; Result=678
  // without Text fails with code 678 and the general message.
  long result = atol(Value(m_phonebook, entry, "Result"));
  if (result != 0) {
    CString text = Value(m_phonebook, entry, "Text");
    return Fail(result, text.IsEmpty() ? "The connection could not be established." : text.c_str());
  }
  m_retCode = 0;
  m_errorText.Empty();
  return 1;
}

int CRAS::HangUp() { return 1; }

int CRAS::EnumEntries(void*& buffer, DWORD& size, DWORD& count) {
  // Cleared first, so a refused call leaves a null buffer and zero counts.
  buffer = nullptr;
  size = 0;
  count = 0;
  if (m_phonebook.IsEmpty())
    return Refuse();
  std::vector<CString> names = EntryNames(m_phonebook);
  size = static_cast<DWORD>(names.size()) * kEntryNameRecordSize;
  // At least one record is allocated, because calloc may return null for zero records and an empty
  // phone book would then look like a lack of memory. On success the caller holds the block, which
  // must be released with free.
  buffer = calloc(names.empty() ? 1 : names.size(), kEntryNameRecordSize);
  if (!buffer)
    return Fail(kNoDialUp, "Not enough memory for the phone book.");
  for (size_t i = 0; i < names.size(); ++i) {
    // Records have a fixed size: their own size in the first 4 bytes, then the name.
    char* record = static_cast<char*>(buffer) + i * kEntryNameRecordSize;
    *reinterpret_cast<DWORD*>(record) = kEntryNameRecordSize;
    // The limit includes the closing null, so a name longer than kEntryNameRecordSize - 5
    // characters is cut.
    lstrcpynA(record + 4, names[i], static_cast<int>(kEntryNameRecordSize - 4));
  }
  count = static_cast<DWORD>(names.size());
  return 1;
}

// New entries are written into the phone book file; the stand-in has no
// dialog of the system's for them.
int CRAS::CreatePhonebookEntry(HWND) {
  if (m_phonebook.IsEmpty())
    return Refuse();
  return Fail(kNoDialog, "New dial-up entries are added to the phone book file.");
}

int CRAS::EditPhonebookEntry(HWND, const char* entry) {
  if (m_phonebook.IsEmpty())
    return Refuse();
  if (!HasEntry(entry))
    return Fail(kNoEntry, "The system could not find the phone book entry for this connection.");
  return 1;
}

int CRAS::GetEntryProperties(const char* entry, void*) {
  if (m_phonebook.IsEmpty())
    return Refuse();
  if (!HasEntry(entry))
    return Fail(kNoEntry, "The system could not find the phone book entry for this connection.");
  return 1;
}
