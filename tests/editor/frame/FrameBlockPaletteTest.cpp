/*
 * Runs a started editor and checks that its block palette shows the right tabs and blocks. The
 * tests act through menu commands, window messages and opened programs, then compare the counts of
 * the real tab and list controls with the groups in the icon table and in the program. SetUp
 * starts an editor of its own for each test, and Content digs out the palette's inner window on
 * which the counting helpers rely.
 */
#include "FrameProgramSample.h"
#include "FrameTestSupport.h"

#include <EditMDI.h>
#include <GroupIcon.h>
#include <JXInTabWnd.h>
#include <JXListCtrl.h>
#include <JXPaletteManager.h>
#include <JXTabCtrl.h>
#include <ListWalk.h>
#include <PaletteChildren.h>
#include <PaletteIconTable.h>
#include <PaletteMDI.h>
#include <PaletteMessages.h>
#include <Program.h>
#include <frame_ids.h>

#include <commctrl.h>
#include <gmock/gmock.h>

namespace {

class FrameBlockPaletteTest : public testing::Test {
protected:
  void SetUp() override { editor = std::make_unique<StartedEditor>(folder.File("MERANDOL.INI")); }
  // The editor goes first, while its folder and the message box script still exist.
  void TearDown() override { editor.reset(); }
  UIMDIFrame& Frame() { return editor->Frame(); }
  // Gives null when the inner window is of another type; the counting helpers use the result
  // unchecked, so the first test asserts it.
  JXInTabWnd* Content() { return dynamic_cast<JXInTabWnd*>(Frame().GetPaletteManager()->GetInnerWnd()); }
  int TabCount() { return static_cast<int>(SendMessageA(Content()->GetTabCtrl()->m_hWnd, TCM_GETITEMCOUNT, 0, 0)); }
  int ItemCount() { return static_cast<int>(SendMessageA(Content()->GetListCtrl()->m_hWnd, LVM_GETITEMCOUNT, 0, 0)); }
  std::vector<GroupIcon*> ShownGroups() {
    std::vector<GroupIcon*> groups;
    // Groups that are not shown have no tab, so they are left out of the expected count.
    for (GroupIcon* group : ElementsOf<GroupIcon>(editor->App().GetCurrentIconTable()->Groups()))
      if (group->IsShown())
        groups.push_back(group);
    return groups;
  }

  TempFolder folder;
  MessageBoxScript boxes;
  std::unique_ptr<StartedEditor> editor;
};

TEST_F(FrameBlockPaletteTest, TheBlockPaletteStartsWithATabPerGroupAndTheFirstGroupsBlocks) {
  PaletteMDI* palette = Frame().GetPaletteWindow();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->GetIconTable(), editor->App().GetCurrentIconTable());
  EXPECT_EQ(palette->HWindow, nullptr) << "the model behind the palette has no screen window";
  ASSERT_NE(Content(), nullptr);
  const std::vector<GroupIcon*> groups = ShownGroups();
  ASSERT_FALSE(groups.empty());
  EXPECT_EQ(TabCount(), static_cast<int>(groups.size()));
  EXPECT_GT(ItemCount(), 0);

  // Hidden and shown again, the palette has the same tabs, not twice as many.
  editor->Command(CM_VIEW_PALETTE);
  editor->Command(CM_VIEW_PALETTE);
  EXPECT_TRUE(Frame().IsPaletteShown());
  EXPECT_EQ(TabCount(), static_cast<int>(groups.size()));
}

TEST_F(FrameBlockPaletteTest, SelectGroupFillsThePalettesListWithTheGroupsBlocks) {
  const std::vector<GroupIcon*> groups = ShownGroups();
  ASSERT_GE(groups.size(), 2u);
  for (GroupIcon* group : groups) {
    // Taken anew for each group, because the group selected before has already changed the list.
    const int before = ItemCount();
    EXPECT_EQ(Frame().HandleMessage(WM_UI_SELECTGROUP, 0, reinterpret_cast<LPARAM>(group)), 0);
    // The groups a program fills: without a program the palette keeps its items.
    const std::string name = group->GetName();
    // For these three the list must stay as the previous group left it, whatever the group's own
    // Icons container holds.
    if (name == "Custom" || name == "SuperBlocks" || name == "Verification Blocks")
      EXPECT_EQ(ItemCount(), before) << name;
    else
      EXPECT_EQ(ItemCount(), group->Icons().getItemsInContainer()) << name;
  }
}

TEST_F(FrameBlockPaletteTest, ThePaletteFollowsTheProgramOfTheActivePageWindow) {
  const std::string path = folder.File("Holidays.ed");
  ASSERT_TRUE(WriteSampleProgram(path));
  PaletteMDI* palette = Frame().GetPaletteWindow();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->GetProgramGroups().imported, nullptr);

  ASSERT_EQ(Frame().OpenProgramFile(path.c_str()), 0);
  // Lets waiting messages be handled before the active window is read.
  StartedEditor::Pump();
  EditMDI* window = Frame().GetActivePageWindow();
  ASSERT_NE(window, nullptr);
  Program* program = window->GetProgram();
  // Addresses are compared: the palette has to point at the program's own container, not at one
  // with equal contents.
  EXPECT_EQ(palette->GetProgramGroups().imported, &program->LibraryGroups());
  // The program's library groups come on top of the icon table's tabs and do not replace them.
  EXPECT_EQ(TabCount(), static_cast<int>(ShownGroups().size() + program->LibraryGroups().getItemsInContainer()));

  // The program may go with its last window, so its pointer is not used after this.
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();
  EXPECT_TRUE(Frame().GetPageWindows().empty());
  EXPECT_EQ(palette->GetProgramGroups().imported, nullptr) << "no program, no program groups";
}

TEST_F(FrameBlockPaletteTest, AGoingPaletteWindowIsForgottenByTheFrame) {
  editor->Command(CM_VIEW_OBSOLETE_PALETTE);
  PaletteMDI* palette = Frame().GetPaletteWindow();
  ASSERT_NE(palette, nullptr);
  // Deleted behind the frame's back: the frame has to drop its pointer by itself.
  delete palette;
  EXPECT_EQ(Frame().GetPaletteWindow(), nullptr);
  // With no palette window left, this message and the two toggles after it must not reach for the
  // deleted one.
  Frame().HandleMessage(WM_UI_SELECTGROUP, 0, reinterpret_cast<LPARAM>(ShownGroups().front()));
  editor->Command(CM_VIEW_PALETTE);
  editor->Command(CM_VIEW_PALETTE);
}

} // namespace
