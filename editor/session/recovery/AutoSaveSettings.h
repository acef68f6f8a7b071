#pragma once

#include <Preferences.h>

// The two auto-save settings of section "Main" of the preferences file. They
// are not kept anywhere else: every use reads the file again.
struct AutoSaveSettings {
  static constexpr int kMinInterval = 1;
  static constexpr int kMaxInterval = 60;
  static constexpr int kDefaultInterval = 10;

  bool enabled = true;
  int intervalMinutes = kDefaultInterval;
};

// The interval within 1 to 60 minutes: a hand-edited file may hold anything.
int ClampAutoSaveInterval(int minutes);

// Missing keys give the defaults (on, every 10 minutes); "TRUE" in any case is on.
AutoSaveSettings ReadAutoSaveSettings(const PreferencesFile& file);
void WriteAutoSaveSettings(const PreferencesFile& file, const AutoSaveSettings& settings);
