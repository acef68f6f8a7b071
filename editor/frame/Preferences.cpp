#include "Preferences.h"

#include "UIAppOptions.h"

#include <FontObject.h>
#include <Fonts.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kMain = "Main";
constexpr const char* kTrue = "TRUE";
constexpr const char* kFalse = "FALSE";
constexpr const char* kMissing = "\x01";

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

bool ParseInt(const char* text, int& value) {
  while (*text == ' ' || *text == '\t')
    ++text;
  if (!*text)
    return false;
  char* end = nullptr;
  errno = 0;
  long parsed = std::strtol(text, &end, 10);
  while (*end == ' ' || *end == '\t')
    ++end;
  if (end == text || *end || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
    return false;
  value = static_cast<int>(parsed);
  return true;
}

std::string RecentKey(int index) { return "Last Opened " + std::to_string(index + 1); }

} // namespace

bool PreferencesFile::ReadFlag(const char* section, const char* key, bool defaultValue) const {
  std::string text = ReadText(section, key, kMissing);
  if (text == kMissing)
    return defaultValue;
  return lstrcmpiA(text.c_str(), kTrue) == 0;
}

int PreferencesFile::ReadInt(const char* section, const char* key, int defaultValue) const {
  std::string text = ReadText(section, key, kMissing);
  int value = 0;
  if (text == kMissing || !ParseInt(text.c_str(), value))
    return defaultValue;
  return value;
}

std::string PreferencesFile::ReadText(const char* section, const char* key, const char* defaultValue) const {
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
  for (const OptionKey& option : kOptionKeys)
    if (file.ReadFlag(kMain, option.key, option.defaultValue))
      preferences.options |= option.bit;
  preferences.diagLevel = file.ReadInt(kMain, "Diag Level", kDefaultDiagLevel);
  preferences.logLevel = file.ReadInt(kMain, "Log Level", kDefaultLogLevel);
  preferences.logInterval = file.ReadInt(kMain, "Log Interval", kDefaultLogInterval);
  return preferences;
}

void WriteAppPreferences(const PreferencesFile& file, const AppPreferences& preferences) {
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
    std::string face = file.ReadText(entry.section, "Font Typeface");
    if (face.empty())
      continue;
    FontObject* builtIn = FindFont(fonts, entry.font);
    int height = builtIn ? builtIn->GetRequestedHeight() : 0;
    int weight = builtIn ? builtIn->GetWeight() : FW_NORMAL;
    int italic = builtIn ? builtIn->IsItalic() : 0;
    height = file.ReadInt(entry.section, "Font Size", height);
    weight = file.ReadInt(entry.section, "Font Weight", weight);
    italic = file.ReadInt(entry.section, "Font Italic", italic) != 0 ? 1 : 0;
    fonts->Add(new FontObject(entry.font, face.c_str(), height, weight, italic, nullptr), 1);
  }
}

void WriteFontPreferences(const PreferencesFile& file, const Fonts* fonts) {
  for (const FontSection& entry : kFontSections) {
    FontObject* font = FindFont(fonts, entry.font);
    if (!font)
      continue;
    file.WriteText(entry.section, "Font Typeface", font->GetFace());
    file.WriteInt(entry.section, "Font Size", -font->GetCharHeight());
    file.WriteInt(entry.section, "Font Weight", font->GetWeight());
    file.WriteInt(entry.section, "Font Italic", font->IsItalic() ? 1 : 0);
  }
}

void ReadWindowPlacement(const PreferencesFile& file, WINDOWPLACEMENT& placement) {
  RECT stored;
  stored.left = file.ReadInt(kMain, "left", placement.rcNormalPosition.left);
  stored.top = file.ReadInt(kMain, "top", placement.rcNormalPosition.top);
  stored.right = file.ReadInt(kMain, "right", placement.rcNormalPosition.right);
  stored.bottom = file.ReadInt(kMain, "bottom", placement.rcNormalPosition.bottom);
  if (stored.right > stored.left && stored.bottom > stored.top)
    placement.rcNormalPosition = stored;
  int state = file.ReadInt(kMain, "WinState", static_cast<int>(placement.showCmd));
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
  int limit = file.ReadInt(kRecentSection, kRecentLimitKey, kMaxRecentPrograms);
  recent.limit = limit < 0 ? 0 : (limit > kMaxRecentPrograms ? kMaxRecentPrograms : limit);
  recent.count = 0;
  // Entries beyond the limit are kept, though never shown.
  bool shown = true;
  for (int i = 0; i < kMaxRecentPrograms; ++i) {
    std::string entry = file.ReadText(kRecentSection, RecentKey(i).c_str());
    lstrcpynA(recent.entries[i], entry.c_str(), kRecentEntrySize);
    if (entry.empty())
      shown = false;
    else if (shown && i < recent.limit)
      ++recent.count;
  }
}

void WriteRecentPrograms(const PreferencesFile& file, const RecentPrograms& recent) {
  file.WriteInt(kRecentSection, kRecentLimitKey, recent.limit);
  for (int i = 0; i < kMaxRecentPrograms; ++i)
    file.WriteText(kRecentSection, RecentKey(i).c_str(), recent.entries[i]);
}

void SeedUserDefinedTypes(const PreferencesFile& file) {
  if (file.ReadInt(kSentenceSection, "Number of User Defined Types", 0) != 0)
    return;
  file.WriteText(kSentenceSection, "Number of User Defined Types", "0");
  file.WriteText(kSentenceSection, "User Defined Media 1", "Voice");
  file.WriteText(kSentenceSection, "User Defined Name 1", "Example");
  file.WriteText(kSentenceSection, "User Defined Language Table 1", "12");
}
