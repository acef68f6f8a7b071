/*
 * Checks where the default blocks of a page are placed, first as values read from a settings file
 * and then as coordinates of blocks made on a page. Each test that writes keys points
 * DefaultPositions at a file in a temporary folder. Read() takes the values straight from that
 * file, while the creation of blocks uses values kept since the last Reload(). A test that creates
 * blocks therefore has to write its keys first, reload next and create last. The guard object
 * restores the product's file name and the kept values when the test ends.
 */
#include "DiagramTestKit.h"

#include <DefaultPositions.h>
#include <TestSeams.h>

namespace {

const char* const kSection = "Default Positions";

// A settings file of the test's own, with keys of the section written into
// it; the product's file is read again afterwards.
class DefaultPositionsSection {
public:
  // Only the file name is switched here; the kept values stay as they were until a test calls
  // Reload().
  DefaultPositionsSection() : m_file(m_folder.File("merandol.ini")) { DefaultPositions::SetSettingsFile(m_file); }
  ~DefaultPositionsSection() {
    // The name has to be restored before Reload(), or the test's values would be read again and
    // reach later tests.
    DefaultPositions::SetSettingsFile("merandol.ini");
    DefaultPositions::Reload();
  }
  DefaultPositionsSection(const DefaultPositionsSection&) = delete;
  DefaultPositionsSection& operator=(const DefaultPositionsSection&) = delete;

  void Set(const char* key, int value) {
    // A failed ASSERT returns from Set only; the test records the failure but goes on running.
    ASSERT_TRUE(WritePrivateProfileStringA(kSection, key, std::to_string(value).c_str(), m_file.c_str()));
  }

private:
  // Must stay declared before m_file, whose initializer asks the folder for the path; members are
  // initialized in order of declaration.
  TempFolder m_folder;
  std::string m_file;
};

TEST(DefaultPositionsSettings, TheProductReadsMerandolIniOfTheWindowsFolder) {
  EXPECT_EQ(DefaultPositions::SettingsFile(), "merandol.ini") << "a bare name: the Windows folder";
}

bool operator==(const DefaultPosition& a, const DefaultPosition& b) { return a.x == b.x && a.y == b.y; }

TEST(DefaultPositionsSettings, WithoutTheSectionTheBuiltInPlacesAreUsed) {
  DefaultPositionsSection section;
  const DefaultPositions positions = DefaultPositions::Read();
  // The extra parentheses keep the comma inside the braces from splitting the macro's argument.
  EXPECT_TRUE((positions.start == DefaultPosition{50, 50}));
  EXPECT_TRUE((positions.rotary == DefaultPosition{50, 420}));
  EXPECT_TRUE((positions.attendant == DefaultPosition{200, 420}));
  EXPECT_TRUE((positions.end == DefaultPosition{50, 500}));
  EXPECT_TRUE((positions.begin == DefaultPosition{50, 50}));
  EXPECT_TRUE((positions.success == DefaultPosition{500, 50}));
  EXPECT_TRUE((positions.failure == DefaultPosition{500, 150}));
}

TEST(DefaultPositionsSettings, EachKeyOfTheSectionMovesItsBlock) {
  DefaultPositionsSection section;
  const char* keys[] = {"Start X", "Start Y", "Rotary X", "Rotary Y",  "Attendant X", "Attendant Y", "End X",
                        "End Y",   "Begin X", "Begin Y",  "Success X", "Success Y",   "Failure X",   "Failure Y"};
  // Consecutive values make a swapped pair of keys visible: "Start X" gets 1000, "Start Y" 1001,
  // and so on to "Failure Y" with 1013.
  int value = 1000;
  for (const char* key : keys)
    section.Set(key, value++);
  const DefaultPositions p = DefaultPositions::Read();
  // The order has to match that of the keys above, x before y, since the expected value simply
  // counts on.
  const DefaultPosition read[] = {p.start, p.rotary, p.attendant, p.end, p.begin, p.success, p.failure};
  value = 1000;
  for (const DefaultPosition& position : read) {
    EXPECT_EQ(position.x, value++);
    EXPECT_EQ(position.y, value++);
  }
}

using DefaultBlocksFromSettings = DiagramTest;

TEST_F(DefaultBlocksFromSettings, TheDefaultBlocksOfNewPagesComeFromTheSection) {
  DefaultPositionsSection section;
  section.Set("Start X", 100);
  section.Set("Start Y", 70);
  section.Set("Rotary Y", 300);
  section.Set("Success X", 700);
  DefaultPositions::Reload();

  ASSERT_TRUE(mainPage->CreateMainDefaultBlocks());
  PowerBlock* begin = mainPage->FindPowerBlock("Begin");
  // Coordinates are rounded down to the grid: 100 becomes 2 * 34 = 68, and 70 becomes 4 * 17 = 68.
  EXPECT_EQ(begin->GetX(), 68); // on the grid of 34 and 17
  EXPECT_EQ(begin->GetY(), 68);
  PowerBlock* rotary = mainPage->FindPowerBlock("Rotary");
  // "Rotary X" was not written, so the built-in 50 applies and snaps to 34; the written 300 snaps
  // to 17 * 17 = 289.
  EXPECT_EQ(rotary->GetX(), 34);
  EXPECT_EQ(rotary->GetY(), 289);

  Page* check = AddPage("Check", Page::kVerificationPage);
  ASSERT_TRUE(check->CreateSuperDefaultBlocks(Page::kVerificationPage));
  EXPECT_EQ(check->FindPowerBlock("Success")->GetX(), 680);
  // On this page "Begin" follows the "Begin X" key, not "Start X": the built-in 50 gives 34,
  // although "Start X" is 100.
  EXPECT_EQ(check->FindPowerBlock("Begin")->GetX(), 34);
}

TEST_F(DefaultBlocksFromSettings, TheSectionIsReadOncePerRun) {
  DefaultPositionsSection section;
  DefaultPositions::Reload();
  // Written after the reload, so it must have no effect: 300 would have given 272, while the kept
  // 50 gives 34.
  section.Set("Start X", 300);
  ASSERT_TRUE(mainPage->CreateMainDefaultBlocks());
  EXPECT_EQ(mainPage->FindPowerBlock("Begin")->GetX(), 34);
}

} // namespace
