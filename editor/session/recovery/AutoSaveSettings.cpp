/*
 * Moves the auto-save settings between the preferences file and a plain struct, clamping the
 * interval in both directions so that neither a reader nor the file gets one out of range.
 */
#include "AutoSaveSettings.h"

namespace {
constexpr const char* kSection = "Main";
constexpr const char* kEnabledKey = "Auto Save Enabled";
constexpr const char* kIntervalKey = "Auto Save Interval";
} // namespace

int ClampAutoSaveInterval(int minutes) {
  if (minutes < AutoSaveSettings::kMinInterval)
    return AutoSaveSettings::kMinInterval;
  if (minutes > AutoSaveSettings::kMaxInterval)
    return AutoSaveSettings::kMaxInterval;
  return minutes;
}

AutoSaveSettings ReadAutoSaveSettings(const PreferencesFile& file) {
  AutoSaveSettings settings;
  settings.enabled = file.ReadFlag(kSection, kEnabledKey, true);
  // A stored 0 becomes 1 and a stored 500 becomes 60; a value inside the range passes unchanged.
  settings.intervalMinutes =
      ClampAutoSaveInterval(file.ReadInt(kSection, kIntervalKey, AutoSaveSettings::kDefaultInterval));
  return settings;
}

void WriteAutoSaveSettings(const PreferencesFile& file, const AutoSaveSettings& settings) {
  file.WriteFlag(kSection, kEnabledKey, settings.enabled);
  file.WriteInt(kSection, kIntervalKey, ClampAutoSaveInterval(settings.intervalMinutes));
}
