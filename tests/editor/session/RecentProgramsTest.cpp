// The recent-programs list at the end of the File menu.

#include "FrameTestSupport.h"

#include <frame_ids.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecentProgramsList : public testing::Test {
protected:
  // The preferences are written before the editor is created, so that its start finds the stored
  // list.
  void Start(const std::string& preferences) {
    WriteTextFile(prefs.File("MERANDOL.INI"), preferences);
    editor = std::make_unique<StartedEditor>(prefs.File("MERANDOL.INI"));
  }
  void TearDown() override { editor.reset(); }
  UIMDIFrame& Frame() { return editor->Frame(); }
  // The texts of the File menu's recent items, in menu order.
  std::vector<std::string> Items() {
    std::vector<std::string> texts;
    HMENU file = Frame().GetFileMenu();
    for (int i = 0; i < GetMenuItemCount(file); ++i) {
      const UINT id = GetMenuItemID(file, i);
      // The recent items are picked out by their id range. A submenu's id is -1, which as a UINT
      // lies above the range and is skipped too.
      if (id < CM_RECENT_PROGRAM_1 || id > CM_RECENT_PROGRAM_10)
        continue;
      char text[128] = "";
      GetMenuStringA(file, i, text, sizeof text, MF_BYPOSITION);
      texts.push_back(text);
    }
    return texts;
  }
  int Separators() {
    HMENU file = Frame().GetFileMenu();
    int count = 0;
    for (int i = 0; i < GetMenuItemCount(file); ++i)
      if (GetMenuState(file, i, MF_BYPOSITION) & MF_SEPARATOR)
        ++count;
    return count;
  }
  // Writes count entries of the form "App1|1001|1" under a limit that may be smaller than count,
  // so that stored and shown entries can differ.
  static std::string Stored(int count, int limit) {
    std::string text =
        "[Cadenzo Past Programs Opened]\r\nNumber of Past Programs Opened=" + std::to_string(limit) + "\r\n";
    for (int i = 1; i <= count; ++i)
      text +=
          "Last Opened " + std::to_string(i) + "=App" + std::to_string(i) + "|" + std::to_string(1000 + i) + "|1\r\n";
    return text;
  }

  TempFolder prefs;
  MessageBoxScript boxes;
  std::unique_ptr<StartedEditor> editor;
};

using Texts = std::vector<std::string>;

} // namespace

TEST_F(RecentProgramsList, ALimitOfThreeShowsThreeAndKeepsTheRest) {
  Start(Stored(5, 3));
  EXPECT_EQ(Items(), (Texts{"&1 App1", "&2 App2", "&3 App3"}));
  // The new entry takes place 1 and moves the others down by one: App3 goes from 3 to 4 and App5
  // from 5 to 6, both past the limit but still kept.
  Frame().AddRecentProgram("Fresh|2000|1");
  EXPECT_EQ(Items(), (Texts{"&1 Fresh", "&2 App1", "&3 App2"}));
  EXPECT_STREQ(Frame().RecentProgramPath(4), "App3|1003|1");
  EXPECT_STREQ(Frame().RecentProgramPath(6), "App5|1005|1");
  // The editor has to end before the file is read, since the checks are on what it leaves behind.
  editor.reset();
  const std::string written = ReadTextFile(prefs.File("MERANDOL.INI"));
  EXPECT_NE(written.find("Last Opened 6=App5|1005|1"), std::string::npos) << written;
  EXPECT_NE(written.find("Last Opened 1=Fresh|2000|1"), std::string::npos) << written;
}

TEST_F(RecentProgramsList, AnEntryOpenedAgainMovesToTheTop) {
  Start(Stored(3, 10));
  Frame().AddRecentProgram("App3|1003|1");
  EXPECT_EQ(Items(), (Texts{"&1 App3", "&2 App1", "&3 App2"}));
  // Adding the entry that is already on top changes nothing and makes no duplicate.
  Frame().AddRecentProgram("App3|1003|1");
  EXPECT_EQ(Items(), (Texts{"&1 App3", "&2 App1", "&3 App2"}));
}

TEST_F(RecentProgramsList, AnItemWhoseApplicationIsGoneIsRemovedAndTheSeparatorStays) {
  Start(Stored(3, 10));
  ASSERT_EQ(Separators(), 5);
  // Its program file is missing from the program folder: the open fails.
  boxes.AllowUnplanned(IDOK);
  // One past the first id is the second item, App2.
  editor->Command(CM_RECENT_PROGRAM_1 + 1);
  EXPECT_EQ(Items(), (Texts{"&1 App1", "&2 App3"}));
  EXPECT_EQ(Separators(), 5);
  // An entry that is not in the list gives 0.
  EXPECT_EQ(Frame().RemoveRecentProgram("App9|1|1"), 0);
}

TEST_F(RecentProgramsList, ALimitOfZeroNeverShowsTheList) {
  Start(Stored(2, 0));
  Frame().AddRecentProgram("Fresh|2000|1");
  EXPECT_TRUE(Items().empty());
  // One fewer than the five counted while the list is shown: the list's own separator is absent as
  // well.
  EXPECT_EQ(Separators(), 4);
}

TEST_F(RecentProgramsList, TheTenthItemHasItsMnemonicOnTheZero) {
  Start(Stored(10, 10));
  const Texts items = Items();
  // Stops the test here if items are missing, because the indices below would run past the end.
  ASSERT_EQ(items.size(), 10u);
  EXPECT_EQ(items[8], "&9 App9");
  // The mnemonic of "&10" would be the 1 that the first item already uses.
  EXPECT_EQ(items[9], "1&0 App10");
}
