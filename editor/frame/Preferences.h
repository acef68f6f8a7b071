#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class Fonts;

// The preferences file "MERANDOL.INI", read at start and written at exit
// through the private-profile functions. A bare name is the file of the
// Windows folder, which the model library reads too; tests give a full path.
class PreferencesFile {
public:
  static constexpr const char* kFileName = "MERANDOL.INI";
  static constexpr int kTextSize = 128;

  explicit PreferencesFile(std::string path = kFileName) : m_path(std::move(path)) {}
  const std::string& Path() const { return m_path; }

  // "TRUE" in any case is true; any other text is false; missing: the default.
  bool ReadFlag(const char* section, const char* key, bool defaultValue) const;
  // A missing key, or one that holds no decimal number, gives the default.
  int ReadInt(const char* section, const char* key, int defaultValue) const;
  std::string ReadText(const char* section, const char* key, const char* defaultValue = "") const;
  bool HasKey(const char* section, const char* key) const;

  void WriteFlag(const char* section, const char* key, bool value) const;
  void WriteInt(const char* section, const char* key, int value) const;
  void WriteText(const char* section, const char* key, const char* value) const;

private:
  std::string m_path;
};

// The preferences of the application object: options, levels and fonts.
struct AppPreferences {
  uint32_t options = 0;
  int32_t diagLevel = 0;
  int32_t logLevel = 0;
  int32_t logInterval = 0;
};

// Section "Main": the ten flags, then the levels.
AppPreferences ReadAppPreferences(const PreferencesFile& file);
void WriteAppPreferences(const PreferencesFile& file, const AppPreferences& preferences);

// Sections "Edit", "Palette" and "TextNote": each with a face name replaces
// its named font in the table.
void ReadFontPreferences(const PreferencesFile& file, Fonts* fonts);
void WriteFontPreferences(const PreferencesFile& file, const Fonts* fonts);

// "left", "top", "right", "bottom" and "WinState" of section "Main" over the
// window's own placement. A rectangle that is empty, or a show state that is
// none of normal, minimised and maximised, keeps the window's own value.
void ReadWindowPlacement(const PreferencesFile& file, WINDOWPLACEMENT& placement);
void WriteWindowPlacement(const PreferencesFile& file, const WINDOWPLACEMENT& placement);
void WriteZoomLevel(const PreferencesFile& file, int zoom);

// Section "Cadenzo Past Programs Opened".
constexpr int kMaxRecentPrograms = 10;
constexpr int kRecentEntrySize = 128;
struct RecentPrograms {
  int limit = kMaxRecentPrograms;
  int count = 0;
  char entries[kMaxRecentPrograms][kRecentEntrySize] = {};
};
void ReadRecentPrograms(const PreferencesFile& file, RecentPrograms& recent);
void WriteRecentPrograms(const PreferencesFile& file, const RecentPrograms& recent);

// Section "User Defined Multimedia Sentence Types": one example entry when
// the count is 0 or missing.
void SeedUserDefinedTypes(const PreferencesFile& file);
