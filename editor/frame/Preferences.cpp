/*
 * Moves settings between the preferences file and the program's structures. The grouped readers
 * load a section once through SectionReader, which answers from memory and falls back to
 * PreferencesFile where the two routes could differ. Both routes end in the same conversion
 * helpers, so a missing key or an unusable number gives the caller's default either way. Writing
 * goes key by key through WriteText. Readers and writers must agree on key names, because a name
 * changed on one side alone would lose that setting at the next start.
 */
#include "Preferences.h"

#include "UIAppOptions.h"

#include <FontObject.h>
#include <Fonts.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kMain = "Main";
constexpr const char* kTrue = "TRUE";
constexpr const char* kFalse = "FALSE";
// Passed as the default when reading, so that a result equal to it means the key is absent; an
// empty value stays distinguishable from a missing one.
constexpr const char* kMissing = "\x01";

// One row ties a key in the file to its bit in the options word and to the value used when the key
// is missing.
struct OptionKey {
  const char* key;
  uint32_t bit;
  bool defaultValue;
};

// Read and written in this order.
constexpr OptionKey kOptionKeys[] = {
    {"Status Line", OPT_STATUS_LINE, true},
    {"Tool Bar", OPT_TOOL_BAR, true},
    {"Smart Routing", OPT_SMART_ROUTING, true},
    {"Label Stub Gotos", OPT_LABEL_STUB_GOTOS, true},
    {"Confirm PB Deletes", OPT_CONFIRM_DELETES, false},
    {"Old Variable Types", OPT_OLD_VARIABLE_TYPES, false},
    {"Snap to Grid", OPT_SNAP_TO_GRID, true},
    {"Print Grid", OPT_PRINT_GRID, true},
    {"Print Frame", OPT_PRINT_FRAME, true},
    {"Auto Name", OPT_AUTO_NAME, false},
};

struct FontSection {
  const char* section;
  const char* font;
};

constexpr FontSection kFontSections[] = {
    {"Edit", "powerblock_label"},
    {"Palette", "icon_label"},
    {"TextNote", "default_textnotes"},
};

constexpr const char* kRecentSection = "Cadenzo Past Programs Opened";
constexpr const char* kRecentLimitKey = "Number of Past Programs Opened";
constexpr const char* kSentenceSection = "User Defined Multimedia Sentence Types";

// Accepts a decimal number with blanks or tabs around it and nothing else: " 42 " gives 42, while
// "42px" and an empty text fail. On failure the output value is left untouched.
bool ParseInt(const char* text, int& value) {
  while (*text == ' ' || *text == '\t')
    ++text;
  if (!*text)
    return false;
  char* end = nullptr;
  // strtol reports overflow only through errno and never resets it, so an earlier error would
  // otherwise be taken for one of this call.
  errno = 0;
  long parsed = std::strtol(text, &end, 10);
  while (*end == ' ' || *end == '\t')
    ++end;
  if (end == text || *end || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
    return false;
  value = static_cast<int>(parsed);
  return true;
}

// The index counts from 0 but the keys from 1: index 0 is "Last Opened 1".
std::string RecentKey(int index) { return "Last Opened " + std::to_string(index + 1); }

// A flag or a number as read: a missing key (kMissing) or a number that does
// not parse gives the default.
bool FlagOf(const std::string& text, bool defaultValue) {
  return text == kMissing ? defaultValue : lstrcmpiA(text.c_str(), kTrue) == 0;
}

int IntOf(const std::string& text, int defaultValue) {
  int value = 0;
  return text != kMissing && ParseInt(text.c_str(), value) ? value : defaultValue;
}

// As the profile functions give keys and values: without blanks around them.
std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos)
    return std::string();
  // The length is last minus first plus one: for "  ab " first is 2 and last is 3, which gives two
  // characters.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// One section read in one call rather than a file lookup per key. A key it
// cannot answer exactly as the key-by-key read would (a value that is long or
// begins with a quote, a section too large for the buffer) is read on its own.
class SectionReader {
public:
  SectionReader(const PreferencesFile& file, const char* section) : m_file(file), m_section(section) {
    std::vector<char> buffer(kSectionSize, '\0');
    DWORD length =
        GetPrivateProfileSectionA(section, buffer.data(), static_cast<DWORD>(buffer.size()), file.Path().c_str());
    // A section that does not fit is cut and reported as the buffer size minus 2, so that length
    // or more means the copy cannot be relied on and each key is read from the file.
    m_whole = length < buffer.size() - 2;
    if (!m_whole)
      return;
    // The section arrives as strings that each end in a null, with an empty string after the last;
    // stepping over one terminator reaches the next line.
    for (const char* line = buffer.data(); *line; line += std::strlen(line) + 1) {
      const char* equals = std::strchr(line, '=');
      // Only the first equals sign separates, so "a=b=c" is key "a" with value "b=c".
      if (equals)
        m_entries.push_back({Trimmed(std::string(line, equals)), Trimmed(equals + 1)});
      else
        m_entries.push_back({Trimmed(line), std::string(), false});
    }
  }

  std::string ReadText(const char* key, const char* defaultValue) const {
    if (!m_whole)
      return m_file.ReadText(m_section, key, defaultValue);
    // The first matching entry wins if a key occurs twice, and case is ignored.
    for (const Entry& entry : m_entries) {
      if (lstrcmpiA(entry.key.c_str(), key) != 0)
        continue;
      // A key without a value gives the default, as it does when read alone.
      if (!entry.hasValue)
        return defaultValue;
      // ReadText cuts a value to 127 characters and the profile function strips a pair of
      // enclosing quotes; handing such values over keeps both routes equal.
      if (entry.value.size() >= PreferencesFile::kTextSize - 1 || entry.value[0] == '"' || entry.value[0] == '\'')
        return m_file.ReadText(m_section, key, defaultValue);
      return entry.value;
    }
    return defaultValue;
  }

  bool ReadFlag(const char* key, bool defaultValue) const { return FlagOf(ReadText(key, kMissing), defaultValue); }
  int ReadInt(const char* key, int defaultValue) const { return IntOf(ReadText(key, kMissing), defaultValue); }

private:
  static constexpr size_t kSectionSize = 32767;
  struct Entry {
    std::string key;
    std::string value;
    bool hasValue = true;
  };
  // Held by reference, like the section name by pointer, so both must outlive the reader.
  const PreferencesFile& m_file;
  const char* m_section;
  bool m_whole = false;
  std::vector<Entry> m_entries;
};

} // namespace

bool PreferencesFile::ReadFlag(const char* section, const char* key, bool defaultValue) const {
  return FlagOf(ReadText(section, key, kMissing), defaultValue);
}

int PreferencesFile::ReadInt(const char* section, const char* key, int defaultValue) const {
  return IntOf(ReadText(section, key, kMissing), defaultValue);
}

std::string PreferencesFile::ReadText(const char* section, const char* key, const char* defaultValue) const {
  // The buffer has room for 127 characters and the terminator; a longer value is cut.
  char buffer[kTextSize] = "";
  GetPrivateProfileStringA(section, key, defaultValue, buffer, sizeof buffer, m_path.c_str());
  return buffer;
}

bool PreferencesFile::HasKey(const char* section, const char* key) const {
  return ReadText(section, key, kMissing) != kMissing;
}

void PreferencesFile::WriteFlag(const char* section, const char* key, bool value) const {
  WriteText(section, key, value ? kTrue : kFalse);
}

void PreferencesFile::WriteInt(const char* section, const char* key, int value) const {
  WriteText(section, key, std::to_string(value).c_str());
}

void PreferencesFile::WriteText(const char* section, const char* key, const char* value) const {
  WritePrivateProfileStringA(section, key, value, m_path.c_str());
}

AppPreferences ReadAppPreferences(const PreferencesFile& file) {
  AppPreferences preferences;
  const SectionReader main(file, kMain);
  // The options start at 0 and bits are only ever added, so an option whose flag reads false needs
  // no clearing.
  for (const OptionKey& option : kOptionKeys)
    if (main.ReadFlag(option.key, option.defaultValue))
      preferences.options |= option.bit;
  preferences.diagLevel = main.ReadInt("Diag Level", kDefaultDiagLevel);
  preferences.logLevel = main.ReadInt("Log Level", kDefaultLogLevel);
  preferences.logInterval = main.ReadInt("Log Interval", kDefaultLogInterval);
  return preferences;
}

void WriteAppPreferences(const PreferencesFile& file, const AppPreferences& preferences) {
  // Writes false flags too; leaving them out would bring back the default, which is true for some
  // options.
  for (const OptionKey& option : kOptionKeys)
    file.WriteFlag(kMain, option.key, (preferences.options & option.bit) != 0);
  file.WriteInt(kMain, "Diag Level", preferences.diagLevel);
  file.WriteInt(kMain, "Log Level", preferences.logLevel);
  file.WriteInt(kMain, "Log Interval", preferences.logInterval);
}

void ReadFontPreferences(const PreferencesFile& file, Fonts* fonts) {
  if (!fonts)
    return;
  for (const FontSection& entry : kFontSections) {
    const SectionReader section(file, entry.section);
    std::string face = section.ReadText("Font Typeface", "");
    // Without a face name the section is ignored as a whole, even if it holds a size or weight.
    if (face.empty())
      continue;
    // The current font is looked up before Add replaces it, because its height, weight and slant
    // stand in for keys the section lacks.
    FontObject* builtIn = FindFont(fonts, entry.font);
    int height = builtIn ? builtIn->GetRequestedHeight() : 0;
    int weight = builtIn ? builtIn->GetWeight() : FW_NORMAL;
    int italic = builtIn ? builtIn->IsItalic() : 0;
    height = section.ReadInt("Font Size", height);
    weight = section.ReadInt("Font Weight", weight);
    // Folds every nonzero number to 1.
    italic = section.ReadInt("Font Italic", italic) != 0 ? 1 : 0;
    fonts->Add(new FontObject(entry.font, face.c_str(), height, weight, italic, nullptr), 1);
  }
}

void WriteFontPreferences(const PreferencesFile& file, const Fonts* fonts) {
  for (const FontSection& entry : kFontSections) {
    FontObject* font = FindFont(fonts, entry.font);
    // A font missing from the table leaves its section in the file as it was.
    if (!font)
      continue;
    file.WriteText(entry.section, "Font Typeface", font->GetFace());
    // In the Windows font convention a negative height means character height rather than cell
    // height, so a character height of 12 is stored as -12.
    file.WriteInt(entry.section, "Font Size", -font->GetCharHeight());
    file.WriteInt(entry.section, "Font Weight", font->GetWeight());
    file.WriteInt(entry.section, "Font Italic", font->IsItalic() ? 1 : 0);
  }
}

void ReadWindowPlacement(const PreferencesFile& file, WINDOWPLACEMENT& placement) {
  const SectionReader main(file, kMain);
  RECT stored;
  // Each edge falls back on its own, so stored and current edges can mix. With only left=900
  // stored and a current right edge of 800, the test below rejects the result and the window keeps
  // its rectangle.
  stored.left = main.ReadInt("left", placement.rcNormalPosition.left);
  stored.top = main.ReadInt("top", placement.rcNormalPosition.top);
  stored.right = main.ReadInt("right", placement.rcNormalPosition.right);
  stored.bottom = main.ReadInt("bottom", placement.rcNormalPosition.bottom);
  if (stored.right > stored.left && stored.bottom > stored.top)
    placement.rcNormalPosition = stored;
  int state = main.ReadInt("WinState", static_cast<int>(placement.showCmd));
  // Other show states, such as hidden (0), must not be restored, or the window could start
  // invisible.
  if (state == SW_SHOWNORMAL || state == SW_SHOWMINIMIZED || state == SW_SHOWMAXIMIZED)
    placement.showCmd = static_cast<UINT>(state);
}

void WriteWindowPlacement(const PreferencesFile& file, const WINDOWPLACEMENT& placement) {
  file.WriteInt(kMain, "left", placement.rcNormalPosition.left);
  file.WriteInt(kMain, "top", placement.rcNormalPosition.top);
  file.WriteInt(kMain, "right", placement.rcNormalPosition.right);
  file.WriteInt(kMain, "bottom", placement.rcNormalPosition.bottom);
  file.WriteInt(kMain, "WinState", static_cast<int>(placement.showCmd));
}

void WriteZoomLevel(const PreferencesFile& file, int zoom) { file.WriteInt(kMain, "Zoom Level", zoom); }

void ReadRecentPrograms(const PreferencesFile& file, RecentPrograms& recent) {
  const SectionReader section(file, kRecentSection);
  int limit = section.ReadInt(kRecentLimitKey, kMaxRecentPrograms);
  // Clamps the limit to the array: -3 becomes 0 and 25 becomes 10.
  recent.limit = limit < 0 ? 0 : (limit > kMaxRecentPrograms ? kMaxRecentPrograms : limit);
  recent.count = 0;
  // Entries beyond the limit are kept, though never shown.
  bool shown = true;
  // The count covers the unbroken run of filled entries from the start, within the limit. With a
  // limit of 4 and only entries 1, 2 and 4 filled, it is 2: the gap at 3 ends the run, though
  // entry 4 still lands in its slot.
  for (int i = 0; i < kMaxRecentPrograms; ++i) {
    std::string entry = section.ReadText(RecentKey(i).c_str(), "");
    lstrcpynA(recent.entries[i], entry.c_str(), kRecentEntrySize);
    if (entry.empty())
      shown = false;
    else if (shown && i < recent.limit)
      ++recent.count;
  }
}

void WriteRecentPrograms(const PreferencesFile& file, const RecentPrograms& recent) {
  file.WriteInt(kRecentSection, kRecentLimitKey, recent.limit);
  // Writes all slots, not just the counted ones, so entries beyond the limit survive and an
  // emptied slot overwrites its old text.
  for (int i = 0; i < kMaxRecentPrograms; ++i)
    file.WriteText(kRecentSection, RecentKey(i).c_str(), recent.entries[i]);
}

void SeedUserDefinedTypes(const PreferencesFile& file) {
  if (file.ReadInt(kSentenceSection, "Number of User Defined Types", 0) != 0)
    return;
  // The count stays 0, so the example is not counted, and a later call writes it again until the
  // count is nonzero.
  file.WriteText(kSentenceSection, "Number of User Defined Types", "0");
  file.WriteText(kSentenceSection, "User Defined Media 1", "Voice");
  file.WriteText(kSentenceSection, "User Defined Name 1", "Example");
  file.WriteText(kSentenceSection, "User Defined Language Table 1", "12");
}
