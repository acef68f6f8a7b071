/*
 * Checks that preferences survive a trip through an INI file, and what the readers fall back on
 * when the file is missing, partial or damaged. Tests either write raw text and read it back
 * through the reader under test, or store values with the writer and compare what a fresh object
 * reads. All of them work on one file in the fixture's temporary folder. The font tests add a
 * collection of built-in fonts, whose entries the reader replaces by name.
 */
#include <FontObject.h>
#include <Fonts.h>
#include <Preferences.h>
#include <TestSeams.h>
#include <UIAppOptions.h>

#include <gmock/gmock.h>

#include <cstring>
#include <memory>

namespace {

class PreferencesTest : public testing::Test {
protected:
  // Declared before the file, because members are built in this order and the file's path comes
  // from the folder.
  TempFolder folder;
  PreferencesFile file{folder.File("MERANDOL.INI")};
  void Write(const std::string& text) { WriteTextFile(file.Path(), text); }
};

// Nothing is written first, so these values are the reader's own defaults.
TEST_F(PreferencesTest, AMissingFileGivesTheDefaults) {
  AppPreferences read = ReadAppPreferences(file);
  EXPECT_EQ(read.options, OPT_STATUS_LINE | OPT_TOOL_BAR | OPT_SMART_ROUTING | OPT_LABEL_STUB_GOTOS | OPT_SNAP_TO_GRID |
                              OPT_PRINT_GRID | OPT_PRINT_FRAME);
  EXPECT_EQ(read.diagLevel, 4);
  EXPECT_EQ(read.logLevel, 3);
  EXPECT_EQ(read.logInterval, 0);
}

TEST_F(PreferencesTest, EveryOptionAndLevelRoundTrips) {
  const uint32_t all[] = {OPT_SMART_ROUTING, OPT_STATUS_LINE,        OPT_TOOL_BAR,        OPT_LABEL_STUB_GOTOS,
                          OPT_SNAP_TO_GRID,  OPT_OLD_VARIABLE_TYPES, OPT_CONFIRM_DELETES, OPT_PRINT_GRID,
                          OPT_PRINT_FRAME,   OPT_AUTO_NAME};
  for (uint32_t bit : all) {
    // Each option is stored once alone and once as the only one cleared from the mask. A flag
    // stuck on fails the first kind of pass, a flag stuck off the second, and two flags swapped
    // fail as well.
    for (uint32_t options : {bit, ~bit & 0x7FDu}) {
      WriteAppPreferences(file, {options, 8, 1, 25});
      AppPreferences read = ReadAppPreferences(file);
      EXPECT_EQ(read.options, options) << std::hex << bit;
      EXPECT_EQ(read.diagLevel, 8);
      EXPECT_EQ(read.logLevel, 1);
      EXPECT_EQ(read.logInterval, 25);
    }
  }
  // The text is what the last pass left: OPT_AUTO_NAME cleared and the rest of the mask set.
  std::string text = ReadTextFile(file.Path());
  EXPECT_LT(text.find("Status Line="), text.find("Auto Name=")) << "written in the file's order";
  EXPECT_NE(text.find("Confirm PB Deletes=TRUE"), std::string::npos);
}

TEST_F(PreferencesTest, FlagsCompareWithoutCaseAndAnythingElseIsFalse) {
  // The status line is on by default, so the false cases show that a key which is present but
  // unrecognised turns the option off instead of falling back to the default. An empty value
  // counts as present.
  struct {
    const char* value;
    bool shown;
  } cases[] = {{"true", true}, {"True", true}, {"TRUE", true}, {"yes", false}, {"1", false}, {"", false}};
  for (auto& c : cases) {
    Write(std::string("[Main]\r\nStatus Line=") + c.value + "\r\n");
    EXPECT_EQ((ReadAppPreferences(file).options & OPT_STATUS_LINE) != 0, c.shown) << c.value;
  }
}

TEST_F(PreferencesTest, ADamagedFileGivesTheDefaultsOfWhatItCannotRead) {
  // A number must be valid as a whole: "2x" gives the default log level 3, not 2. The empty
  // interval and the word "lots" likewise end in the defaults 0 and 10. The line of 300 letters,
  // with no equals sign, must not upset the reading of the section after it.
  Write(std::string("\x01\xff garbage [[[\r\n[Main]\r\nDiag Level=abc\r\nLog Level=2x\r\nLog Interval=\r\n") +
        std::string(300, 'z') + "\r\n[Cadenzo Past Programs Opened]\r\nNumber of Past Programs Opened=lots\r\n");
  AppPreferences read = ReadAppPreferences(file);
  EXPECT_EQ(read.diagLevel, 4);
  EXPECT_EQ(read.logLevel, 3);
  EXPECT_EQ(read.logInterval, 0);
  RecentPrograms recent;
  ReadRecentPrograms(file, recent);
  EXPECT_EQ(recent.limit, 10);
}

TEST_F(PreferencesTest, TheRecentListLimitIsClampedAndTheEntriesRoundTrip) {
  // Limits outside 0 to 10 are pulled to the nearer end: 25 becomes 10 and -3 becomes 0, while 4
  // stays.
  struct {
    const char* stored;
    int limit;
  } cases[] = {{"25", 10}, {"-3", 0}, {"4", 4}};
  for (auto& c : cases) {
    Write(std::string("[Cadenzo Past Programs Opened]\r\nNumber of Past Programs Opened=") + c.stored + "\r\n");
    RecentPrograms recent;
    ReadRecentPrograms(file, recent);
    EXPECT_EQ(recent.limit, c.limit) << c.stored;
  }
  // The file still holds the limit 4 from the last case, so reading 3 proves that the writer
  // replaced it. Limit and count differ so that a mix-up of the two would show.
  RecentPrograms written;
  written.limit = 3;
  written.count = 2;
  lstrcpyA(written.entries[0], "Banking|4711|1");
  lstrcpyA(written.entries[1], "Weather|12|2");
  WriteRecentPrograms(file, written);
  RecentPrograms read;
  ReadRecentPrograms(file, read);
  EXPECT_EQ(read.limit, 3);
  ASSERT_EQ(read.count, 2);
  EXPECT_STREQ(read.entries[0], "Banking|4711|1");
  EXPECT_STREQ(read.entries[1], "Weather|12|2");
}

TEST_F(PreferencesTest, WindowPlacementRoundTripsAndADamagedRectangleKeepsTheWindowsOwn) {
  WINDOWPLACEMENT placement{};
  placement.rcNormalPosition = {10, 20, 610, 420};
  placement.showCmd = SW_SHOWMINIMIZED;
  WriteWindowPlacement(file, placement);
  // Filled with values unlike the stored ones, so that a reader that changes nothing fails.
  WINDOWPLACEMENT read{};
  read.rcNormalPosition = {1, 1, 2, 2};
  read.showCmd = SW_SHOWNORMAL;
  ReadWindowPlacement(file, read);
  EXPECT_EQ(read.rcNormalPosition.left, 10);
  EXPECT_EQ(read.rcNormalPosition.bottom, 420);
  EXPECT_EQ(read.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));

  // The right edge 100 lies left of the left edge 500, so the rectangle is refused and the
  // caller's left edge 5 stays. The unknown state 77 leaves showCmd alone too.
  Write("[Main]\r\nleft=500\r\ntop=0\r\nright=100\r\nbottom=300\r\nWinState=77\r\n");
  WINDOWPLACEMENT own{};
  own.rcNormalPosition = {5, 6, 7, 8};
  own.showCmd = SW_SHOWNORMAL;
  ReadWindowPlacement(file, own);
  EXPECT_EQ(own.rcNormalPosition.left, 5);
  EXPECT_EQ(own.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
}

class FontPreferencesTest : public PreferencesTest {
protected:
  // Built anew for each test, since reading preferences changes the collection.
  void SetUp() override { fonts = std::make_unique<Fonts>(kFontDescriptors); }
  std::unique_ptr<Fonts> fonts;
};

TEST_F(FontPreferencesTest, AnEmptyTypefaceKeepsTheBuiltInFont) {
  // The pointer is compared, not the face: the very same object must remain, so the stored size of
  // -20 is not applied on its own either.
  FontObject* before = FindFont(fonts.get(), "powerblock_label");
  Write("[Edit]\r\nFont Typeface=\r\nFont Size=-20\r\n");
  ReadFontPreferences(file, fonts.get());
  EXPECT_EQ(FindFont(fonts.get(), "powerblock_label"), before);
}

TEST_F(FontPreferencesTest, AStoredFontReplacesTheNamedOneAndSmallSizesBecomeEight) {
  Write("[Palette]\r\nFont Typeface=Arial\r\nFont Size=-7\r\nFont Weight=700\r\nFont Italic=1\r\n");
  ReadFontPreferences(file, fonts.get());
  // Looked up only after the reading, which puts a new object under this name. The negative size
  // is a character height, and -7 is raised in magnitude to -8.
  FontObject* font = FindFont(fonts.get(), "icon_label");
  ASSERT_NE(font, nullptr);
  EXPECT_STREQ(font->GetFace(), "Arial");
  EXPECT_EQ(font->GetRequestedHeight(), -8);
  EXPECT_EQ(font->IsItalic(), 1);
}

// Faces, weights and slants unlike the built-in ones, so that neither a writer
// nor a reader that does nothing can pass. Sizes stay the built-in ones: the
// file holds the character height the font was made with.
TEST_F(FontPreferencesTest, TheThreeFontsRoundTrip) {
  struct Case {
    const char* name;
    const char* section;
    const char* face;
  } cases[] = {
      {"powerblock_label", "Edit", "Liberation Serif"},
      {"icon_label", "Palette", "Liberation Mono"},
      {"default_textnotes", "TextNote", "Liberation Sans"},
  };
  for (const Case& c : cases) {
    FontObject* builtIn = FindFont(fonts.get(), c.name);
    ASSERT_NE(builtIn, nullptr) << c.name;
    ASSERT_STRNE(builtIn->GetFace(), c.face) << c.name;
    // Flips the weight across the bold line: a built-in 700 becomes 400, and anything lighter
    // becomes 700.
    const int weight = builtIn->GetWeight() >= FW_BOLD ? FW_NORMAL : FW_BOLD;
    // The built-in font's height and slant are read before Add puts the new font under the same
    // name. The test does not delete the new object itself.
    fonts->Add(
        new FontObject(c.name, c.face, builtIn->GetRequestedHeight(), weight, builtIn->IsItalic() ? 0 : 1, nullptr), 1);
  }
  WriteFontPreferences(file, fonts.get());
  for (const Case& c : cases) {
    FontObject* written = FindFont(fonts.get(), c.name);
    // The keys are checked in the file itself, so a writer and reader that agree on a wrong key
    // cannot pass. The fallbacks 0 and -1 match no expected value, so a missing weight or slant
    // fails.
    EXPECT_EQ(file.ReadText(c.section, "Font Typeface"), c.face) << c.name;
    EXPECT_EQ(file.ReadInt(c.section, "Font Weight", 0), written->GetWeight()) << c.name;
    EXPECT_EQ(file.ReadInt(c.section, "Font Italic", -1), written->IsItalic() ? 1 : 0) << c.name;
  }

  // Starts from the built-in fonts, so the changed faces can only come from the file. A third
  // collection stays untouched for comparison, because the first one no longer holds the built-in
  // fonts under these names.
  Fonts reread(kFontDescriptors);
  ReadFontPreferences(file, &reread);
  Fonts builtIns(kFontDescriptors);
  for (const Case& c : cases) {
    FontObject* a = FindFont(fonts.get(), c.name);
    FontObject* b = FindFont(&reread, c.name);
    FontObject* builtIn = FindFont(&builtIns, c.name);
    ASSERT_TRUE(a && b && builtIn) << c.name;
    EXPECT_STREQ(b->GetFace(), c.face) << c.name;
    EXPECT_EQ(b->GetCharHeight(), a->GetCharHeight()) << c.name;
    EXPECT_EQ(b->GetWeight(), a->GetWeight()) << c.name;
    EXPECT_NE(b->GetWeight(), builtIn->GetWeight()) << c.name;
    EXPECT_EQ(b->IsItalic() != 0, a->IsItalic() != 0) << c.name;
    EXPECT_NE(b->IsItalic() != 0, builtIn->IsItalic() != 0) << c.name;
  }
}

TEST_F(PreferencesTest, TheSentenceTypesAreSeededOnlyWhileTheirCountIsZero) {
  // With no file yet, seeding stores an example name but a count of 0. The fallback of -1 shows
  // that the count was really written.
  SeedUserDefinedTypes(file);
  EXPECT_EQ(file.ReadText("User Defined Multimedia Sentence Types", "User Defined Name 1"), "Example");
  EXPECT_EQ(file.ReadInt("User Defined Multimedia Sentence Types", "Number of User Defined Types", -1), 0);
  // A count of 1 marks the list as the user's own, so the second seeding must leave "Mine" in
  // place.
  Write("[User Defined Multimedia Sentence Types]\r\nNumber of User Defined Types=1\r\nUser Defined Name 1=Mine\r\n");
  SeedUserDefinedTypes(file);
  EXPECT_EQ(file.ReadText("User Defined Multimedia Sentence Types", "User Defined Name 1"), "Mine");
}

} // namespace
