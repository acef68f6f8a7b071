/*
 * Drives a started editor through the life of SuperBlocks and the configuration of a menu, and
 * checks the program model, the palette and the message boxes afterwards. The fixture writes a
 * sample program and opens it, and its helpers send the commands, clicks and drops. Modal dialogs
 * are answered by handlers that must be queued before the command that opens them, because that
 * command does not return until the dialog is closed. Message boxes are answered by a separate
 * script. The queue is pumped after most actions, so that posted work is done before the checks.
 */
#include "FrameProgramSample.h"
#include "FrameTestSupport.h"
#include "ModalDialogDriver.h"

#include <ClassIds.h>
#include <EditChild.h>
#include <EditMDI.h>
#include <Goto.h>
#include <GroupIcon.h>
#include <JXInTabWnd.h>
#include <JXListCtrl.h>
#include <JXPaletteManager.h>
#include <ListWalk.h>
#include <Page.h>
#include <PaletteIconTable.h>
#include <PaletteMDI.h>
#include <PaletteMessages.h>
#include <PowerBlock.h>
#include <PowerBlockIcon.h>
#include <PowerBlockObject.h>
#include <Program.h>
#include <ReferenceInfo.h>
#include <blockdialogs_ids.h>
#include <configure_ids.h>
#include <frame_ids.h>
#include <pages_ids.h>
#include <vok/VokApi.h>

#include <commctrl.h>
#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

namespace {

using D = ModalDialogDriver;

// SuperBlocks made, placed, connected, saved, renamed and opened the way a
// person does: the frame's commands, the page and name dialogs, the palette
// and the canvas, over the real model.
class SuperBlockRoadTest : public testing::Test {
protected:
  void SetUp() override {
    editor = std::make_unique<StartedEditor>(folder.File("MERANDOL.INI"));
    holidays = folder.File("Holidays.ed");
    ASSERT_TRUE(WriteSampleProgram(holidays));
    main = Open(holidays);
    ASSERT_NE(main, nullptr);
    program = main->GetProgram();
  }
  void TearDown() override { editor.reset(); }
  UIMDIFrame& Frame() { return editor->Frame(); }
  // Returns whichever page window is active after the opening. A failed opening is recorded but
  // does not stop the test, so callers check the result for null themselves.
  EditMDI* Open(const std::string& path) {
    EXPECT_EQ(Frame().OpenProgramFile(path.c_str()), 0) << path;
    StartedEditor::Pump();
    return Frame().GetActivePageWindow();
  }
  // The cast gives null when the palette's inner window is of another kind, so the helpers built
  // on it need the tabbed palette to be there.
  JXInTabWnd* Content() { return dynamic_cast<JXInTabWnd*>(Frame().GetPaletteManager()->GetInnerWnd()); }
  std::vector<std::string> PaletteItems() {
    std::vector<std::string> items;
    HWND list = Content()->GetListCtrl()->m_hWnd;
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      // The list belongs to this process, so the control can write straight into this buffer.
      // Names are cut to 127 characters.
      char text[128] = "";
      LVITEMA item{};
      item.iSubItem = 0;
      item.pszText = text;
      item.cchTextMax = sizeof text;
      SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      items.emplace_back(text);
    }
    return items;
  }
  // The catalogue's group of that name chosen in the palette, as a click on its tab does.
  void ChooseGroup(const char* name) {
    GroupIcon* group = editor->App().GetCurrentIconTable()->FindGroupByName(name);
    // This leaves only the helper: the test records the failure and goes on with the group chosen
    // before.
    ASSERT_NE(group, nullptr) << name;
    Frame().HandleMessage(WM_UI_SELECTGROUP, 0, reinterpret_cast<LPARAM>(group));
  }
  // A new SuperBlock page through command 4169 and the page-name dialog.
  EditMDI* NewSuperBlock(const char* name) {
    // The handler is queued first, since the command below runs the dialog to its end before it
    // returns.
    D driver;
    driver.Then([name](HWND dialog) {
      D::Type(dialog, IDC_PAGE_NAME, name);
      D::Press(dialog, IDOK);
    });
    editor->Command(CM_NEW_SUPERBLOCK);
    StartedEditor::Pump();
    // The page is looked up by name in the model, so a refused or cancelled dialog shows up as
    // null here.
    Page* page = program->FindPage(name);
    return page ? Frame().FindPageWindow(page) : nullptr;
  }
  // A block dropped from a palette icon, named in the name dialog.
  PowerBlock* Drop(EditChild& canvas, PowerBlockIcon* icon, const char* name, int x, int y) {
    D driver;
    driver.Then([name](HWND dialog) {
      D::Type(dialog, IDC_NAMEPB_NAME, name);
      D::Press(dialog, IDOK);
    });
    // The name dialog runs inside this call, and the handler above has to be waiting for it. The
    // point is where the block is dropped on the canvas.
    PowerBlock* block = canvas.AddBlockFromPaletteIcon(icon, TPoint(x, y));
    StartedEditor::Pump();
    return block;
  }
  static std::set<std::string> Outputs(const PowerBlock& block) {
    std::set<std::string> names;
    // The info is tested in the loop's condition, so a block without any gives an empty set.
    for (int i = 0; block.GetInfo() && i < block.GetInfo()->numOutputs; ++i)
      names.insert(block.GetInfo()->outputs[i].name);
    return names;
  }
  void CloseAll() {
    while (!Frame().GetPageWindows().empty()) {
      // The close command works on the active window, so the first one is activated each time. The
      // loop ends only if every pass removes a window; the program is saved beforehand, so that no
      // question comes up.
      Frame().ActivatePageWindow(Frame().GetPageWindows().front());
      editor->Command(CM_FILE_CLOSE);
      StartedEditor::Pump();
    }
  }
  // Gives the client coordinates of the middle of the block's icon on this canvas, for a simulated
  // click. A block may have several display objects, so those of other canvases or other kinds are
  // passed over. An icon from 100 to 132 across gives 116 in logical units, which is then
  // converted for the canvas's current view.
  POINT Middle(EditChild& canvas, PowerBlock* block) {
    for (DisplayObject* view : ElementsOf<DisplayObject>(block->DisplayObjects())) {
      if (view->GetCanvas() != &canvas || view->ClassId() != kViewPowerBlock)
        continue;
      const RECT icon = static_cast<PowerBlockObject*>(view)->IconRect();
      TPoint p((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
      canvas.LogicalToClient(p);
      return POINT{p.x, p.y};
    }
    ADD_FAILURE() << "no view of " << block->GetName();
    return POINT{};
  }

  // The folder and the box script are declared before the editor and so outlive it: its settings
  // file and its message boxes are still served while it shuts down.
  TempFolder folder;
  MessageBoxScript boxes;
  std::unique_ptr<StartedEditor> editor;
  std::string holidays;
  EditMDI* main = nullptr;
  Program* program = nullptr;
};

TEST_F(SuperBlockRoadTest, AReferencePlacedFromThePaletteKeepsItsExitsAndGotosThroughSaveRenameAndOpen) {
  EditMDI* superWindow = NewSuperBlock("Greeting");
  ASSERT_NE(superWindow, nullptr);
  Page* greeting = program->FindPage("Greeting");
  ASSERT_NE(greeting, nullptr);
  ASSERT_EQ(superWindow->GetPage(), greeting);
  // The page's exit: the palette offers no such block, the catalogue has it.
  PowerBlockIcon* exitIcon = editor->App().GetCurrentIconTable()->FindIconByType(vok::kBlockVerificationEnd);
  ASSERT_NE(exitIcon, nullptr);
  ASSERT_NE(Drop(*superWindow->GetCanvas(), exitIcon, "Done", 400, 100), nullptr);

  // The reference belongs on the main page, so that window is made active again before the palette
  // is used.
  Frame().ActivatePageWindow(main);
  StartedEditor::Pump();
  ChooseGroup("SuperBlocks");
  EXPECT_EQ(PaletteItems(), (std::vector<std::string>{"Greeting"}));
  GroupIcon* group = Frame().GetPaletteWindow()->GetProgramGroups().superBlocks;
  // The palette shows the program's own group object and not a second one, so the icon found in it
  // is the one the program keeps for the page.
  ASSERT_EQ(group, program->GetSuperBlockGroup());
  PowerBlockIcon* icon = group->FindIconByName("Greeting");
  ASSERT_NE(icon, nullptr);
  ChooseGroup("Verification Blocks");
  EXPECT_TRUE(PaletteItems().empty());

  EditChild& canvas = *main->GetCanvas();
  PowerBlock* reference = Drop(canvas, icon, "Hello", 100, 400);
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->GetBlockType(), vok::kBlockSuperBlockReference);
  // The reference has its own name, "Hello", and keeps the page's name as its type. Its one output
  // comes from the exit block "Done" placed on that page.
  EXPECT_STREQ(reference->GetCustomTypeName(), "Greeting");
  EXPECT_EQ(Outputs(*reference), (std::set<std::string>{"Done"}));
  ASSERT_NE(reference->FindGotoBlock("Done"), nullptr);
  PowerBlock* goodbye = main->GetPage()->FindPowerBlock("Goodbye");
  ASSERT_NE(goodbye, nullptr);
  // This goto is what has to survive the saving, the opening and the renaming.
  ASSERT_NE(reference->ConnectOutput(goodbye, "Done", false), nullptr);
  ASSERT_EQ(Frame().SaveActiveProgram(), 1);
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Last().text;

  CloseAll();
  // Closing ended the old program, so main, program and reference are all fetched anew. Pointers
  // from before the closing must not be used beyond this point.
  main = Open(holidays);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(boxes.Boxes().empty()) << "the gotos load as they were saved";
  program = main->GetProgram();
  reference = main->GetPage()->FindPowerBlock("Hello");
  ASSERT_NE(reference, nullptr);
  EXPECT_STREQ(reference->GetCustomTypeName(), "Greeting");
  EXPECT_EQ(Outputs(*reference), (std::set<std::string>{"Done"}));
  ASSERT_NE(reference->FindGoto("Done"), nullptr);
  EXPECT_STREQ(reference->FindGoto("Done")->GetTarget()->GetName(), "Goodbye");
  EXPECT_NE(reference->GetIcon(), &ObsoleteReferenceIcon());
  ASSERT_NE(program->GetSuperBlockGroup(), nullptr);
  EXPECT_NE(program->GetSuperBlockGroup()->FindIconByName("Greeting"), nullptr);

  // Renamed in the SuperBlock dialog (command 4173): the reference follows.
  D driver;
  // Keeps the outer dialog's handle for the second handler, which confirms the new name first and
  // then closes the outer dialog too.
  HWND define = nullptr;
  driver
      .Then([&](HWND dialog) {
        define = dialog;
        EXPECT_TRUE(D::SelectLine(dialog, IDC_PAGE_LIST, "Greeting"));
        D::Press(dialog, IDC_PAGE_RENAME);
      })
      .Then([&](HWND rename) {
        D::Type(rename, IDC_PAGE_NAME, "Welcome");
        D::Press(rename, IDOK);
        D::Press(define, IDOK);
      });
  editor->Command(CM_DEFINE_SUPERBLOCKS);
  StartedEditor::Pump();
  EXPECT_EQ(program->FindPage("Greeting"), nullptr);
  Page* welcome = program->FindPage("Welcome");
  ASSERT_NE(welcome, nullptr);
  // The same reference object is looked at before and after the renaming: its type name changes in
  // place, while its output and goto stay.
  EXPECT_STREQ(reference->GetCustomTypeName(), "Welcome");
  EXPECT_EQ(Outputs(*reference), (std::set<std::string>{"Done"}));
  ASSERT_NE(reference->FindGoto("Done"), nullptr);
  EXPECT_EQ(program->GetSuperBlockGroup()->FindIconByName("Greeting"), nullptr);
  EXPECT_NE(program->GetSuperBlockGroup()->FindIconByName("Welcome"), nullptr);

  // Ctrl+double-click on the reference opens its page.
  Frame().ActivatePageWindow(main);
  StartedEditor::Pump();
  // Measured after the main window is active again, so that the point fits the canvas as it now
  // lies.
  const POINT at = Middle(*main->GetCanvas(), reference);
  ::SendMessageA(main->GetCanvas()->HWindow, WM_LBUTTONDBLCLK, MK_LBUTTON | MK_CONTROL,
                 MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
  StartedEditor::Pump();
  ASSERT_NE(Frame().GetActivePageWindow(), nullptr);
  EXPECT_EQ(Frame().GetActivePageWindow()->GetPage(), welcome);
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Last().text;
}

// Deleting the page of a program's only window in the SuperBlock dialog
// ends the program as closing that window would, with its save question.
TEST_F(SuperBlockRoadTest, DeletingThePageOfTheProgramsOnlyWindowEndsTheProgramWithTheSaveQuestion) {
  EditMDI* superWindow = NewSuperBlock("Greeting");
  ASSERT_NE(superWindow, nullptr);
  // Closing the main page's window leaves the program open, because the SuperBlock's window still
  // shows a page of it.
  Frame().ActivatePageWindow(main);
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();
  ASSERT_EQ(Frame().GetPageWindows().size(), 1u);
  ASSERT_EQ(Frame().GetActivePageWindow(), superWindow);

  // The answers are used in order: yes to deleting the page, then no to saving the program.
  boxes.Then(IDYES).Then(IDNO);
  D driver;
  driver.Then([](HWND dialog) {
    EXPECT_TRUE(D::SelectLine(dialog, IDC_PAGE_LIST, "Greeting"));
    // Sent directly, so the question about deleting is answered and the page is gone before OK is
    // pressed.
    SendMessageA(dialog, WM_COMMAND, IDC_PAGE_DELETE, 0);
    D::Press(dialog, IDOK);
  });
  editor->Command(CM_DEFINE_SUPERBLOCKS);
  StartedEditor::Pump();
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Are you sure you want to delete Greeting?");
  EXPECT_THAT(boxes.Boxes()[1].text, testing::HasSubstr("Holidays"));
  EXPECT_TRUE(boxes.Boxes()[1].style & MB_YESNOCANCEL);
  EXPECT_TRUE(Frame().GetPageWindows().empty());
  EXPECT_EQ(Frame().GetActiveProgram(), nullptr);

  // Nothing of it stays behind: the file opens again as it was saved.
  EditMDI* reopened = Open(holidays);
  ASSERT_NE(reopened, nullptr);
  // The page was never saved, so the file on disk does not know it.
  EXPECT_EQ(reopened->GetProgram()->FindPage("Greeting"), nullptr);
}

// Shift with a double click on a Menu opens its configuration: its key
// group expands and collapses again, and each refusal says why.
TEST_F(SuperBlockRoadTest, AMenusKeyGroupExpandsAndCollapsesInTheConfigurationDialog) {
  Page* page = main->GetPage();
  PowerBlock* menu = page->FindPowerBlock("MainMenu");
  PowerBlock* opening = page->FindPowerBlock("Opening");
  ASSERT_TRUE(menu && opening);
  // The group's header and its keys are outputs of the same block. The bit number of each one
  // finds it in the sets of expanded groups and visible outputs.
  const PowerBlockOutputInfo* header = menu->GetOutputEntry("Choices");
  ASSERT_NE(header, nullptr);
  ASSERT_NE(menu->FindGoto("2"), nullptr) << "the keys follow their group's goto";
  ASSERT_FALSE(menu->ExpandedGroups().Test(header->bitNumber));
  const PowerBlockOutputInfo* key = menu->GetOutputEntry("5");
  ASSERT_NE(key, nullptr);
  // While the group is collapsed its keys are hidden, although their gotos exist.
  EXPECT_FALSE(menu->VisibleOutputs().Test(key->bitNumber));

  std::vector<std::string> expanded, collapsed;
  bool refusedWhileSplit = false;
  // One answer for each refusal: expanding and collapsing "No Response", which is no group, and
  // collapsing "Choices" while its keys lead to different blocks.
  boxes.Then(IDOK).Then(IDOK).Then(IDOK);
  D driver;
  driver.Then([&](HWND dialog) {
    // Each command is sent and not posted, so its box is answered and the list is up to date
    // before the next step.
    auto command = [dialog](int id) { SendMessageA(dialog, WM_COMMAND, id, 0); };
    EXPECT_TRUE(D::SelectLine(dialog, IDC_CONFIGURE_OUTPUTS, "Choices"));
    command(IDC_CONFIGURE_EXPAND);
    // The lines are copied now, because the list is gone once the dialog closes.
    expanded = D::Lines(dialog, IDC_CONFIGURE_OUTPUTS);
    EXPECT_TRUE(D::SelectLine(dialog, IDC_CONFIGURE_OUTPUTS, "No Response"));
    command(IDC_CONFIGURE_EXPAND);
    command(IDC_CONFIGURE_COLLAPSE);
    // One key led elsewhere: the group stays open.
    menu->DeleteGoto(*menu->FindGoto("2"));
    // The collapse works on the selected line, and that was "No Response" until here.
    EXPECT_TRUE(D::SelectLine(dialog, IDC_CONFIGURE_OUTPUTS, "Choices"));
    command(IDC_CONFIGURE_COLLAPSE);
    refusedWhileSplit = menu->ExpandedGroups().Test(header->bitNumber);
    // With key 2 led back to "Opening", all the keys have the same target again, and the next
    // collapse is accepted.
    ASSERT_NE(menu->ConnectOutput(opening, "2", false), nullptr);
    EXPECT_TRUE(D::SelectLine(dialog, IDC_CONFIGURE_OUTPUTS, "Choices"));
    command(IDC_CONFIGURE_COLLAPSE);
    collapsed = D::Lines(dialog, IDC_CONFIGURE_OUTPUTS);
    D::Press(dialog, IDOK);
  });
  // The double click below returns only when the dialog has been closed, so the lines and flags
  // gathered by the handler are complete when they are checked.
  const POINT at = Middle(*main->GetCanvas(), menu);
  ::SendMessageA(main->GetCanvas()->HWindow, WM_LBUTTONDBLCLK, MK_LBUTTON | MK_SHIFT,
                 MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
  StartedEditor::Pump();
  ASSERT_EQ(driver.Captions().size(), 1u);
  EXPECT_EQ(driver.Captions()[0], "Configure MainMenu");
  EXPECT_THAT(expanded, testing::Contains("Choices\t(expanded)"));
  // Member keys are listed under their group, indented by four spaces.
  EXPECT_THAT(expanded, testing::Contains("    5"));
  ASSERT_EQ(boxes.Boxes().size(), 3u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Only groups can be expanded.");
  EXPECT_EQ(boxes.Boxes()[1].text, "Only groups can be collapsed.");
  EXPECT_EQ(boxes.Boxes()[2].text,
            "A group may only be collapsed if all of its member gotos are connected to the same PowerBlock.");
  EXPECT_TRUE(refusedWhileSplit);
  EXPECT_THAT(collapsed, testing::Contains("Choices\t(collapsed)"));
  EXPECT_FALSE(menu->ExpandedGroups().Test(header->bitNumber));
  EXPECT_FALSE(menu->VisibleOutputs().Test(key->bitNumber));
  EXPECT_TRUE(menu->VisibleOutputs().Test(header->bitNumber));
  ASSERT_NE(menu->FindGoto("Choices"), nullptr);
  // The collapsed group is left with a goto of its own, and it leads where its keys lead.
  EXPECT_EQ(menu->FindGoto("Choices")->GetTarget(), opening);
  EXPECT_TRUE(program->IsModified());
}

} // namespace
