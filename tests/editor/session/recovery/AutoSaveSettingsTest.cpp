/*
 * Checks how the auto-save settings are read from and written to a preferences file in a temporary
 * folder. A table of raw key texts drives the reading test, and a separate test writes settings
 * and reads back the plain text.
 */
#include <AutoSaveSettings.h>
#include <TestSeams.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>
#include <string>

namespace {

struct SettingsCase {
  const char* enabled;  // null: the key is missing
  const char* interval; // null: the key is missing
  bool readEnabled;
  int readInterval;
};

// GoogleTest finds this function by its name and uses it to print a failing case; the null check
// keeps a missing key from being streamed as a null string.
void PrintTo(const SettingsCase& c, std::ostream* out) {
  *out << (c.enabled ? c.enabled : "(none)") << " / " << (c.interval ? c.interval : "(none)");
}

class AutoSaveSettingsRead : public testing::TestWithParam<SettingsCase> {};

TEST_P(AutoSaveSettingsRead, GivesTheFlagAndAnIntervalWithinOneToSixtyMinutes) {
  const SettingsCase& c = GetParam();
  TempFolder folder;
  const PreferencesFile file(folder.File("MERANDOL.INI"));
  // A null leaves the key out, while an empty text writes it with no value. The difference
  // matters: a missing flag reads as on, an empty one as off.
  if (c.enabled)
    file.WriteText("Main", "Auto Save Enabled", c.enabled);
  if (c.interval)
    file.WriteText("Main", "Auto Save Interval", c.interval);
  const AutoSaveSettings settings = ReadAutoSaveSettings(file);
  EXPECT_EQ(settings.enabled, c.readEnabled);
  EXPECT_EQ(settings.intervalMinutes, c.readInterval);
}

// Only TRUE, in either case, turns the flag on when the key is present. Numbers are clamped, so 0
// and -7 give 1 and 61 gives 60, but text that is no int, such as \"ten\" or 99999999999, gives
// the default 10.
INSTANTIATE_TEST_SUITE_P(Table, AutoSaveSettingsRead,
                         testing::Values(SettingsCase{nullptr, nullptr, true, 10}, SettingsCase{"TRUE", "5", true, 5},
                                         SettingsCase{"true", "1", true, 1}, SettingsCase{"YES", "60", false, 60},
                                         SettingsCase{"FALSE", "10", false, 10}, SettingsCase{"", "30", false, 30},
                                         SettingsCase{"TRUE", "0", true, 1}, SettingsCase{"TRUE", "-7", true, 1},
                                         SettingsCase{"TRUE", "61", true, 60},
                                         SettingsCase{"TRUE", "2147483647", true, 60},
                                         SettingsCase{"TRUE", "99999999999", true, 10},
                                         SettingsCase{"TRUE", "ten", true, 10}, SettingsCase{"TRUE", "", true, 10}),
                         [](const testing::TestParamInfo<SettingsCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

TEST(AutoSaveSettingsWrite, WritesTheFlagAsTextAndTheIntervalClamped) {
  TempFolder folder;
  const PreferencesFile file(folder.File("MERANDOL.INI"));
  AutoSaveSettings settings;
  settings.enabled = false;
  // Writing clamps too, so 500 minutes reach the file as 60.
  settings.intervalMinutes = 500;
  WriteAutoSaveSettings(file, settings);
  EXPECT_EQ(file.ReadText("Main", "Auto Save Enabled"), "FALSE");
  EXPECT_EQ(file.ReadText("Main", "Auto Save Interval"), "60");
  settings.enabled = true;
  settings.intervalMinutes = 7;
  WriteAutoSaveSettings(file, settings);
  EXPECT_EQ(file.ReadText("Main", "Auto Save Enabled"), "TRUE");
  EXPECT_EQ(file.ReadText("Main", "Auto Save Interval"), "7");
}

} // namespace
