/*
 * Drives the editing commands of a started editor from end to end: copy, cut, paste, delete,
 * rename, hiding outputs and stubbing gotos. SetUp writes a sample program, opens it and keeps its
 * window, canvas, program and main page. A test places blocks, selects them and sends a command,
 * with the answers to message boxes and modal dialogs queued beforehand, because the command does
 * not return until they are answered. Results are read from the model, from the windows and from
 * the boxes recorded so far.
 */
#include "FrameProgramSample.h"
#include "FrameTestSupport.h"
#include "ModalDialogDriver.h"

#include <ClassIds.h>
#include <ClipboardProgram.h>
#include <EditChild.h>
#include <EditMDI.h>
#include <Goto.h>
#include <GotoBlock.h>
#include <ListWalk.h>
#include <Page.h>
#include <PowerBlock.h>
#include <Program.h>
#include <DiagramServices.h>
#include <PaletteIconTable.h>
#include <PowerBlockIcon.h>
#include <StatusLineChild.h>
#include <UIAppOptions.h>
#include <conflict_ids.h>
#include <frame_ids.h>
#include <vok/VokApi.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The pointers set in SetUp hold only as long as the first window and its program stay open; a
// test that closes them has to look everything up again after reopening.
class FrameEditCommandsTest : public testing::Test {
protected:
  void SetUp() override {
    editor = std::make_unique<StartedEditor>(folder.File("MERANDOL.INI"));
    holidays = folder.File("Holidays.ed");
    ASSERT_TRUE(WriteSampleProgram(holidays));
    window = Open(holidays);
    ASSERT_NE(window, nullptr);
    canvas = window->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    program = window->GetProgram();
    mainPage = window->GetPage();
  }
  void TearDown() override { editor.reset(); }
  UIMDIFrame& Frame() { return editor->Frame(); }
  EditMDI* Open(const std::string& path) {
    // An ASSERT cannot be used in a function that returns a value, so callers check the returned
    // window themselves.
    EXPECT_EQ(Frame().OpenProgramFile(path.c_str()), 0) << path;
    StartedEditor::Pump();
    return Frame().GetActivePageWindow();
  }
  void Select(EditChild& on, std::initializer_list<UIObject*> objects) {
    // The objects are added in the order given, which matters to the test that deletes a block
    // ahead of its goto.
    on.ClearSelection();
    for (UIObject* object : objects)
      on.Selection().add(*object);
  }
  void SetOption(uint32_t option, bool on) { editor->App().SetOption(option, on); }
  static std::vector<std::string> Names(const Page& page) {
    std::vector<std::string> names;
    for (PowerBlock* block : ElementsOf<PowerBlock>(page.PowerBlocks()))
      names.push_back(block->GetName());
    // Sorted, so that the order of blocks on the page does not matter. Repeated names are kept, so
    // a doubled block would show.
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder folder;
  MessageBoxScript boxes;
  std::unique_ptr<StartedEditor> editor;
  std::string holidays;
  EditMDI* window = nullptr;
  EditChild* canvas = nullptr;
  Program* program = nullptr;
  Page* mainPage = nullptr;
};

// Two blocks and their goto copied from the main page and pasted twice on a
// SuperBlock page: after a save and a load all four copies are there, each
// pair joined by its goto, under names of their own.
TEST_F(FrameEditCommandsTest, CopiedBlocksPastedOnAnotherPageSurviveSaveAndLoadUnderUniqueNames) {
  PowerBlock* welcome = PlaceBlock(*mainPage, vok::kBlockAnnouncement, "Welcome", 34, 306);
  PowerBlock* bye = PlaceBlock(*mainPage, vok::kBlockAnnouncement, "Bye", 238, 306);
  ASSERT_TRUE(welcome && bye);
  Goto* line = welcome->ConnectOutput(bye, "Done", false);
  ASSERT_NE(line, nullptr);
  // The goto is selected along with both its ends, so the copy holds the joined pair.
  Select(*canvas, {welcome, bye, line});
  editor->Command(CM_EDIT_COPY);
  EXPECT_TRUE(boxes.Boxes().empty());

  auto* sub = new Page(program, "Sub", Page::kSuperBlockPage, Page::kProgramPage);
  program->AddPage(*sub);
  EditMDI* subWindow = Frame().CreateProgramWindow(program, sub);
  ASSERT_NE(subWindow, nullptr);
  // Commands go to the active window, so the SuperBlock page must be in front before Paste is
  // sent.
  Frame().ActivatePageWindow(subWindow);
  StartedEditor::Pump();
  EditChild* subCanvas = subWindow->GetCanvas();
  // The second paste clashes with the first: the conflict dialog asks, and
  // its "Change All" gives both blocks their default names. A third paste,
  // cancelled in the dialog, pastes nothing.
  std::vector<std::string> captions;
  for (int paste = 0; paste < 3; ++paste) {
    editor->Command(CM_EDIT_PASTE);
    // The command only arms the paste; PasteAt below does the placing, at x 100, 400 and 700 in
    // turn.
    ASSERT_EQ(subCanvas->GetMode(), kModePastePoint);
    // Made before PasteAt, since the dialog runs inside that call. A new driver on each pass also
    // means that its captions belong to this paste alone.
    ModalDialogDriver driver;
    if (paste == 1)
      driver.Then([](HWND dialog) { ModalDialogDriver::Press(dialog, IDC_CONFLICT_APPLY_ALL); });
    if (paste == 2)
      driver.Then([](HWND dialog) { ModalDialogDriver::Press(dialog, IDCANCEL); });
    subCanvas->PasteAt(100 + paste * 300, 100, ObjectChild::kPaste);
    StartedEditor::Pump();
    captions.insert(captions.end(), driver.Captions().begin(), driver.Captions().end());
  }
  // The first paste asks nothing and the other two ask once each. Both stop at 1 of 2: Change All
  // settles the second block unasked, and the cancel ends the questions.
  EXPECT_EQ(captions, (std::vector<std::string>{"Block Name conflict (1 of 2)", "Block Name conflict (1 of 2)"}));
  // Four names and not six: the cancelled third paste added no blocks.
  EXPECT_EQ(Names(*sub), (std::vector<std::string>{"Bye", "Bye1", "Welcome", "Welcome1"}));
  // Looked at before the save, so that a goto lost in pasting is told apart from one lost in the
  // file.
  for (const char* name : {"Welcome", "Welcome1"})
    EXPECT_NE(sub->FindPowerBlock(name)->FindGoto("Done"), nullptr) << name << " before the save";
  ASSERT_EQ(Frame().SaveActiveProgram(), 1);
  EXPECT_TRUE(boxes.Boxes().empty());

  // Both windows have to close, or the reopened program might be the one still in memory and not
  // the one read from the file. Each is activated first because the close command acts on the
  // active window.
  Frame().ActivatePageWindow(subWindow);
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();
  Frame().ActivatePageWindow(window);
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();
  ASSERT_TRUE(Frame().GetPageWindows().empty());

  EditMDI* reopened = Open(holidays);
  ASSERT_NE(reopened, nullptr);
  Program* loaded = reopened->GetProgram();
  Page* loadedSub = loaded->FindPage("Sub");
  ASSERT_NE(loadedSub, nullptr);
  EXPECT_EQ(Names(*loadedSub), (std::vector<std::string>{"Bye", "Bye1", "Welcome", "Welcome1"}));
  // The target's name is checked as well: Welcome1 has to lead to Bye1, and a goto still tied to
  // the first pair would fail here.
  for (const char* pair : {"", "1"}) {
    PowerBlock* from = loadedSub->FindPowerBlock((std::string("Welcome") + pair).c_str());
    ASSERT_NE(from, nullptr);
    ASSERT_NE(from->FindGoto("Done"), nullptr) << pair;
    EXPECT_EQ(std::string(from->FindGoto("Done")->GetTarget()->GetName()), std::string("Bye") + pair);
  }
  EXPECT_NE(loaded->GetMainPage()->FindPowerBlock("Welcome"), nullptr) << "the originals stay";
}

// Reads the setting from the block's data by its symbol name: the offset comes from the block
// type, the cell from the block's handle. Without a cell the result is -1, which cannot be
// mistaken for the value the test wrote.
int32_t Repetitions(PowerBlock& block) {
  const char* symbol = "Number of repetitions";
  const int32_t offset = vokSDOGetSymbolOffset(block.GetBlockType(), symbol);
  void* cell = vokSDOGetSymbolPtr(block.GetBlockType(), symbol, block.GetHandle(), offset);
  int32_t n = -1;
  if (cell)
    std::memcpy(&n, cell, sizeof n);
  return n;
}

TEST_F(FrameEditCommandsTest, ABlockPastedIntoAnotherProgramKeepsItsSettingsThroughSaveAndLoad) {
  PowerBlock* hello = PlaceBlock(*mainPage, vok::kBlockAnnouncement, "Hello", 34, 306);
  ASSERT_NE(hello, nullptr);
  const int32_t changed = 5;
  const int32_t offset = vokSDOGetSymbolOffset(hello->GetBlockType(), "Number of repetitions");
  void* cell = vokSDOGetSymbolPtr(hello->GetBlockType(), "Number of repetitions", hello->GetHandle(), offset);
  ASSERT_NE(cell, nullptr);
  // Written straight into the block's data before the copy, so the clipboard has to carry the data
  // and not just the block's type and name.
  std::memcpy(cell, &changed, sizeof changed);
  Select(*canvas, {hello});
  editor->Command(CM_EDIT_COPY);

  const std::string otherPath = folder.File("Other.ed");
  ASSERT_TRUE(WriteSampleProgram(otherPath));
  // Opening the second program makes its window the active one, so the paste lands there while the
  // copied block stays in the first.
  EditMDI* otherWindow = Open(otherPath);
  ASSERT_NE(otherWindow, nullptr);
  // Guards the test itself: within one program this would be an ordinary paste under a name in
  // use.
  ASSERT_NE(otherWindow->GetProgram(), program);
  editor->Command(CM_EDIT_PASTE);
  ASSERT_EQ(otherWindow->GetCanvas()->GetMode(), kModePastePoint);
  otherWindow->GetCanvas()->PasteAt(400, 400, ObjectChild::kPaste);
  StartedEditor::Pump();
  PowerBlock* pasted = otherWindow->GetPage()->FindPowerBlock("Hello");
  ASSERT_NE(pasted, nullptr);
  // Checked before the save too, which shows whether the paste or the file lost the value.
  EXPECT_EQ(Repetitions(*pasted), changed);
  Frame().ActivatePageWindow(otherWindow);
  ASSERT_EQ(Frame().SaveActiveProgram(), 1);
  // Closed so that the program opened next has to come from the file.
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();
  EXPECT_TRUE(boxes.Boxes().empty());

  EditMDI* reopened = Open(otherPath);
  ASSERT_NE(reopened, nullptr);
  PowerBlock* loaded = reopened->GetPage()->FindPowerBlock("Hello");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(Repetitions(*loaded), changed);
}

TEST_F(FrameEditCommandsTest, DeletingABlockWithItsOwnGotoSelectedLeavesNothingDangling) {
  PowerBlock* welcome = PlaceBlock(*mainPage, vok::kBlockAnnouncement, "Welcome", 34, 306);
  PowerBlock* bye = PlaceBlock(*mainPage, vok::kBlockAnnouncement, "Bye", 238, 306);
  Goto* line = welcome->ConnectOutput(bye, "Done", false);
  ASSERT_NE(line, nullptr);
  // The block first: its goto must not be reached after it went with it.
  Select(*canvas, {welcome, line, bye});
  editor->Command(CM_EDIT_DELETE);
  // The block and goto pointers may be dead from here on, so the page is asked by name.
  EXPECT_EQ(mainPage->FindPowerBlock("Welcome"), nullptr);
  EXPECT_EQ(mainPage->FindPowerBlock("Bye"), nullptr);
  // The selection must let go of the objects it held, as later commands walk through it.
  EXPECT_EQ(canvas->SelectedCount(), 0);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(FrameEditCommandsTest, DeleteReportsTheBeginBlockOnceAndRemovesTheOthers) {
  PowerBlock* begin = mainPage->FindPowerBlock("Begin");
  PowerBlock* welcome = PlaceBlock(*mainPage, vok::kBlockAnnouncement, "Welcome", 34, 306);
  PowerBlock* bye = PlaceBlock(*mainPage, vok::kBlockAnnouncement, "Bye", 238, 306);
  // Begin stands first, so its refusal must not keep the two blocks behind it from being deleted.
  Select(*canvas, {begin, welcome, bye});
  boxes.Then(IDOK);
  editor->Command(CM_EDIT_DELETE);
  // Just one answer was queued and one box is expected: the two deletable blocks raise none.
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "You cannot delete the Start Block.");
  EXPECT_EQ(mainPage->FindPowerBlock("Begin"), begin);
  EXPECT_EQ(mainPage->FindPowerBlock("Welcome"), nullptr);
  EXPECT_EQ(mainPage->FindPowerBlock("Bye"), nullptr);
}

TEST_F(FrameEditCommandsTest, CutAnsweredNoKeepsTheBlocksOnThePageAndInTheClipboard) {
  // Cut asks its question only with this option on, so the test does not lean on the default.
  SetOption(OPT_CONFIRM_DELETES, true);
  PowerBlock* welcome = PlaceBlock(*mainPage, vok::kBlockAnnouncement, "Welcome", 34, 306);
  Select(*canvas, {welcome});
  boxes.Then(IDNO);
  editor->Command(CM_EDIT_CUT);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "Are you sure you want to remove the selected objects?");
  EXPECT_EQ(mainPage->FindPowerBlock("Welcome"), welcome);
  // The copy is made whatever the answer: No stops only the removal from the page.
  EXPECT_NE(Frame().GetClipboard()->GetClipboardPage()->FindPowerBlock("Welcome"), nullptr);

  boxes.Then(IDYES);
  editor->Command(CM_EDIT_CUT);
  EXPECT_EQ(mainPage->FindPowerBlock("Welcome"), nullptr);
  // The block on the page is gone by now, so what is found here is the clipboard's own copy.
  EXPECT_NE(Frame().GetClipboard()->GetClipboardPage()->FindPowerBlock("Welcome"), nullptr);
}

TEST_F(FrameEditCommandsTest, RefusalsOfCopyAndPaste) {
  boxes.Then(IDOK);
  // Has to come before any copy, while the clipboard is still empty.
  editor->Command(CM_EDIT_PASTE);
  EXPECT_EQ(boxes.Last().text, "The clipboard is empty!");
  EXPECT_EQ(boxes.Last().caption, "Error!");

  Select(*canvas, {mainPage->FindPowerBlock("Begin")});
  boxes.Then(IDOK);
  editor->Command(CM_EDIT_COPY);
  // The first box came from the empty clipboard and the second from this copy. A refusal that went
  // on to complain about an empty selection would make it three.
  ASSERT_EQ(boxes.Boxes().size(), 2u) << "no 'You must select' box after the refusal";
  EXPECT_EQ(boxes.Last().text, "You cannot copy the Start Block.");

  canvas->ClearSelection();
  boxes.Then(IDOK);
  editor->Command(CM_EDIT_COPY);
  EXPECT_EQ(boxes.Last().text, "You must select the powerblocks you wish to copy!");

  // Escape with no paste pending does nothing.
  editor->Command(CM_ESCAPE);
  // Still the three boxes of paste, Start Block and empty selection.
  EXPECT_EQ(boxes.Boxes().size(), 3u);
}

// After Paste the editor waits for the click that places the copies: the
// cross cursor and the status line say so, Escape (through the frame's keys)
// gives up, and a click on the page puts the copies there.
TEST_F(FrameEditCommandsTest, PasteWaitsVisiblyForItsClickAndEscapeCancelsIt) {
  PowerBlock* welcome = PlaceBlock(*mainPage, vok::kBlockAnnouncement, "Welcome", 34, 306);
  ASSERT_NE(welcome, nullptr);
  Select(*canvas, {welcome});
  editor->Command(CM_EDIT_COPY);
  // The count that each cancelled paste below must leave unchanged.
  const int blocks = mainPage->PowerBlocks().getItemsInContainer();
  StatusLineChild* status = Frame().GetStatusLine();
  ASSERT_NE(status, nullptr);
  // System cursors are shared, so loading the cross twice gives the same handle and a plain
  // comparison works.
  const HCURSOR cross = ::LoadCursorA(nullptr, IDC_CROSS);

  editor->Command(CM_EDIT_PASTE);
  ASSERT_EQ(canvas->GetMode(), kModePastePoint);
  // The cross is there at once, before the mouse has moved.
  EXPECT_EQ(::GetCursor(), cross);
  EXPECT_STREQ(status->GetText(), "Click where the pasted blocks go (Esc or the right button cancels).");
  // A hint of the menus does not hide it, and the pointer keeps its cross.
  Frame().SetStatusText("a menu hint", FALSE);
  EXPECT_STREQ(status->GetText(), "Click where the pasted blocks go (Esc or the right button cancels).");
  ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
  ::SendMessageA(canvas->HWindow, WM_MOUSEMOVE, 0, MAKELPARAM(60, 60));
  // The arrow was set just before, so this proves that a mouse move brings the cross back and not
  // merely that it was left alone.
  EXPECT_EQ(::GetCursor(), cross);
  ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
  ::SendMessageA(canvas->HWindow, WM_SETCURSOR, reinterpret_cast<WPARAM>(canvas->HWindow),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  // Windows sends WM_SETCURSOR as the pointer moves over a window; default handling there would
  // bring back the window's class cursor.
  EXPECT_EQ(::GetCursor(), cross);

  MSG escape = {canvas->HWindow, WM_KEYDOWN, VK_ESCAPE, 1};
  // The same way a message loop takes it: the application sees the key first, and it is dispatched
  // to the window only if it was not used up.
  if (!editor->App().ProcessAppMsg(escape)) {
    ::TranslateMessage(&escape);
    ::DispatchMessageA(&escape);
  }
  EXPECT_EQ(canvas->GetMode(), kModeIdle);
  EXPECT_STREQ(status->GetText(), "");
  EXPECT_NE(::GetCursor(), cross);
  EXPECT_EQ(mainPage->PowerBlocks().getItemsInContainer(), blocks) << "nothing pasted";
  // The next ordinary click is a click again, not a paste.
  ::SendMessageA(canvas->HWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(500, 500));
  ::SendMessageA(canvas->HWindow, WM_LBUTTONUP, 0, MAKELPARAM(500, 500));
  // Had the paste stayed armed, this click would have placed the copy and raised the count by one.
  EXPECT_EQ(mainPage->PowerBlocks().getItemsInContainer(), blocks);

  // The right button gives up as well.
  editor->Command(CM_EDIT_PASTE);
  // Escape gave up the placing but not the clipboard, so the same copy can be pasted again.
  ASSERT_EQ(canvas->GetMode(), kModePastePoint);
  ::SendMessageA(canvas->HWindow, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(60, 60));
  EXPECT_EQ(canvas->GetMode(), kModeIdle);
  EXPECT_STREQ(status->GetText(), "");
  EXPECT_EQ(mainPage->PowerBlocks().getItemsInContainer(), blocks);
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Last().text;
}

// A name the model refuses, on Rename and on Add, is asked for again only
// after a message that says why; the renamed block is drawn anew at once.
TEST_F(FrameEditCommandsTest, RefusedBlockNamesAreExplainedBeforeTheNameIsAskedAgain) {
  // The control ID of the name field; the rename and the add dialog are both typed into through
  // it.
  constexpr int kNameEdit = 101;
  const std::string refused = "The specified Block Name is either invalid or currently in use.";
  PowerBlock* welcome = PlaceBlock(*mainPage, vok::kBlockAnnouncement, "Welcome", 238, 221);
  ASSERT_NE(welcome, nullptr);
  // Gives the new block a view, which is needed to measure its width before the rename.
  canvas->RebuildDisplay();
  StartedEditor::Pump();
  DisplayObject* view = ObjectChild::FindView(welcome, kViewPowerBlock);
  ASSERT_NE(view, nullptr);
  const LONG narrow = view->GetRect().right - view->GetRect().left;
  Select(*canvas, {welcome});

  // One answer for each of the two names that will be refused; the third is accepted without a
  // box.
  boxes.Then(IDOK).Then(IDOK);
  {
    ModalDialogDriver driver;
    // All three answers are queued before the command, as the dialogs open one after another
    // inside it. Each one captures its text by value because the loop variable is gone by the time
    // it runs.
    for (const char* typed : {"Begin", "", "GreetingForEveryCallerToo"})
      driver.Then([typed](HWND dialog) {
        ModalDialogDriver::Type(dialog, kNameEdit, typed);
        ModalDialogDriver::Press(dialog, IDOK);
      });
    editor->Command(CM_EDIT_RENAME);
    // Three dialogs for three names: each refusal leads to one more prompt, and the accepted name
    // ends them.
    EXPECT_EQ(driver.Captions().size(), 3u);
  }
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[0].text, refused);
  EXPECT_EQ(boxes.Boxes()[1].text, refused);
  EXPECT_STREQ(welcome->GetName(), "GreetingForEveryCallerToo");
  // The pane draws the block anew at once (its views are made again and
  // painted): its view is laid out for the new name.
  view = ObjectChild::FindView(welcome, kViewPowerBlock);
  // Fetched again because the old view may have been destroyed when the block was redrawn.
  ASSERT_NE(view, nullptr);
  // The name grew from 7 to 25 letters, so a view still laid out for the old one would fail here.
  EXPECT_GT(view->GetRect().right - view->GetRect().left, narrow);

  // Adding a block under a name in use says so too, and the next name is taken.
  SetOption(OPT_AUTO_NAME, false);
  // With automatic naming switched off above, adding a block has to ask for its name.
  PowerBlockIcon* icon = GetDiagramServices().GetCurrentIconTable()->FindIconByType(vok::kBlockAnnouncement);
  ASSERT_NE(icon, nullptr);
  boxes.Then(IDOK);
  PowerBlock* added = nullptr;
  {
    ModalDialogDriver driver;
    for (const char* typed : {"Begin", "Farewell"})
      driver.Then([typed](HWND dialog) {
        ModalDialogDriver::Type(dialog, kNameEdit, typed);
        ModalDialogDriver::Press(dialog, IDOK);
      });
    added = canvas->AddBlockFromPaletteIcon(icon, TPoint(400, 400));
  }
  // Two boxes from the rename and one from this add; Farewell raises none.
  ASSERT_EQ(boxes.Boxes().size(), 3u);
  EXPECT_EQ(boxes.Boxes()[2].text, refused);
  ASSERT_NE(added, nullptr);
  EXPECT_STREQ(added->GetName(), "Farewell");
  EXPECT_EQ(mainPage->FindPowerBlock("Farewell"), added);
}

// The frame's caption names the program whose window is active, as windows
// open, take turns and close.
TEST_F(FrameEditCommandsTest, TheFrameCaptionNamesTheActiveProgram) {
  auto caption = [this] {
    char text[256] = "";
    ::GetWindowTextA(Frame().HWindow, text, sizeof text);
    return std::string(text);
  };
  // Looks for the name anywhere in the caption, so other text around it does not matter.
  auto names = [&caption](const char* title) { return caption().find(title) != std::string::npos; };
  ASSERT_TRUE(names("Holidays")) << caption();
  const std::string secondPath = folder.File("Second.ed");
  ASSERT_TRUE(WriteSampleProgram(secondPath));
  EditMDI* second = Open(secondPath);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, window);
  EXPECT_TRUE(names("Second")) << caption();
  // The old name must be gone as well, or a caption that lists both programs would pass.
  EXPECT_FALSE(names("Holidays")) << caption();
  Frame().ActivatePageWindow(window);
  StartedEditor::Pump();
  EXPECT_TRUE(names("Holidays")) << caption();
  EXPECT_FALSE(names("Second")) << caption();
  // Second has to be in front again, or the close command would shut the wrong window.
  Frame().ActivatePageWindow(second);
  StartedEditor::Pump();
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();
  // No window was activated by hand here: the close itself has to move the caption on to the
  // program that remains.
  EXPECT_TRUE(names("Holidays")) << caption();
  EXPECT_FALSE(names("Second")) << caption();
}

TEST_F(FrameEditCommandsTest, OutputCommandsStayWithinTheBlocksOutputs) {
  PowerBlock* menu = mainPage->FindPowerBlock("MainMenu");
  ASSERT_NE(menu, nullptr);
  Select(*canvas, {menu});
  editor->Command(CM_HIDE_ALL_OUTPUTS);
  for (const auto& box : menu->GotoBlocks())
    EXPECT_EQ(box->GetShown(), 0) << box->GetName();
  // The selection is set anew before every command, so the test does not depend on whether a
  // command keeps it.
  Select(*canvas, {menu});
  editor->Command(CM_SHOW_ALL_OUTPUTS);
  for (const auto& box : menu->GotoBlocks())
    EXPECT_NE(box->GetShown(), 0) << box->GetName();
  const std::size_t count = menu->GotoBlocks().size();
  ASSERT_LT(count, 28u);
  Select(*canvas, {menu});
  // With n outputs the valid commands run from CM_OUTPUT_FIRST to CM_OUTPUT_FIRST + n - 1, so this
  // one names an output that does not exist.
  editor->Command(static_cast<unsigned>(CM_OUTPUT_FIRST + count)); // one past the last output
  Select(*canvas, {menu});
  editor->Command(CM_OUTPUT_FIRST);
  // The command toggles. Show all left the first output shown, so one toggle hides it; if the
  // command past the end had wrongly hit this output, the second toggle would have shown it again.
  EXPECT_EQ(menu->GotoBlocks()[0]->GetShown(), 0);
  EXPECT_TRUE(boxes.Boxes().empty());
}

// Edit > Hide/Show Outputs lists the optional outputs of the one selected
// block, checked as they are shown; a command from it changes the block, the
// popup shows the change when it opens again, and two blocks selected give
// only the greyed "(No block selected)".
TEST_F(FrameEditCommandsTest, TheEditMenusOutputsPopupListsTheSelectedBlocksOutputs) {
  PowerBlock* menu = mainPage->FindPowerBlock("MainMenu");
  ASSERT_NE(menu, nullptr);
  // A maximised page window puts its system menu first in the bar.
  HMENU bar = GetMenu(Frame().HWindow);
  HMENU outputs = nullptr;
  // Edit is found by its title, since its position shifts when a system menu stands in front of
  // it.
  for (int i = 0; i < GetMenuItemCount(bar); ++i) {
    char title[32] = "";
    GetMenuStringA(bar, i, title, sizeof title, MF_BYPOSITION);
    if (std::strcmp(title, "&Edit") == 0)
      outputs = GetSubMenu(GetSubMenu(bar, i), 6);
  }
  ASSERT_NE(outputs, nullptr);
  // The popup is filled when it opens, so the message Windows sends at that moment is given to the
  // frame by hand and no menu appears on screen. The low word is the popup's position in Edit, the
  // same 6 as above; the zero high word says that it is not a window menu.
  auto open = [&] { Frame().HandleMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(outputs), MAKELPARAM(6, 0)); };
  auto text = [&](int position) {
    char buffer[128] = "";
    GetMenuStringA(outputs, position, buffer, sizeof buffer, MF_BYPOSITION);
    return std::string(buffer);
  };
  auto checked = [&](int position) { return (GetMenuState(outputs, position, MF_BYPOSITION) & MF_CHECKED) != 0; };

  Select(*canvas, {menu});
  open();
  std::vector<std::string> listed;
  // Declared outside the loop because the items after the outputs are checked from where it stops.
  int position = 0;
  for (; position < GetMenuItemCount(outputs); ++position) {
    const UINT id = GetMenuItemID(outputs, position);
    // The first item whose ID is not an output command ends the list; it must be the separator
    // checked below.
    if (id < CM_OUTPUT_FIRST || id >= CM_SHOW_ALL_OUTPUTS)
      break;
    // The ID counts over all the block's outputs, while position counts only the listed ones. If
    // output 0 is not optional, the item at position 0 can have index 1.
    const unsigned index = id - CM_OUTPUT_FIRST;
    ASSERT_LT(index, menu->GotoBlocks().size());
    EXPECT_EQ(text(position), menu->GotoBlocks()[index]->GetName()) << position;
    EXPECT_EQ(checked(position), menu->GotoBlocks()[index]->GetShown() != 0) << text(position);
    listed.push_back(text(position));
  }
  ASSERT_FALSE(listed.empty()) << "MainMenu has optional outputs";
  EXPECT_NE(GetMenuState(outputs, position, MF_BYPOSITION) & MF_SEPARATOR, 0u);
  EXPECT_EQ(text(position + 1), "&Show all");
  EXPECT_EQ(text(position + 2), "&Hide all");

  // The first listed output hidden from the popup: the block and the popup agree.
  const UINT firstId = GetMenuItemID(outputs, 0);
  const bool wasShown = checked(0);
  editor->Command(firstId);
  // Compared with the state before the command, so the test holds whether the output began shown
  // or hidden.
  EXPECT_EQ(menu->GotoBlocks()[firstId - CM_OUTPUT_FIRST]->GetShown() != 0, !wasShown);
  Select(*canvas, {menu});
  // Check marks are set as the popup opens, so without this the old ones would be read.
  open();
  EXPECT_EQ(text(0), listed[0]);
  EXPECT_EQ(checked(0), !wasShown);

  PowerBlock* other = nullptr;
  // Any block but the menu will do; the loop ends with the last one.
  for (PowerBlock* block : ElementsOf<PowerBlock>(mainPage->PowerBlocks()))
    if (block != menu)
      other = block;
  ASSERT_NE(other, nullptr);
  Select(*canvas, {menu, other});
  open();
  // One item in all: the outputs, the separator and the two commands of the earlier opening must
  // have been cleared.
  ASSERT_EQ(GetMenuItemCount(outputs), 1);
  EXPECT_EQ(text(0), "(No block selected)");
  EXPECT_NE(GetMenuState(outputs, 0, MF_BYPOSITION) & MF_GRAYED, 0u);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(FrameEditCommandsTest, StubAndRestoreOfAGotoLine) {
  PowerBlock* menu = mainPage->FindPowerBlock("MainMenu");
  Goto* line = menu->FindGoto("Choices");
  ASSERT_NE(line, nullptr);
  // With label stubs off the command has to make a plain stub, which the two flag checks tell
  // apart.
  SetOption(OPT_LABEL_STUB_GOTOS, false);
  Select(*canvas, {line});
  editor->Command(CM_STUB_RESTORE_LINE);
  EXPECT_TRUE(line->TestFlags(Goto::kFlagStub));
  EXPECT_FALSE(line->TestFlags(Goto::kFlagLabelStub));
  Select(*canvas, {line});
  editor->Command(CM_STUB_RESTORE_LINE);
  // The same command turns the line back, and IsStub is asked so that no kind of stub may remain.
  EXPECT_FALSE(line->IsStub());

  // Rerouting needs a selected line, so with nothing selected the command has to explain itself in
  // a box.
  canvas->ClearSelection();
  boxes.Then(IDOK);
  editor->Command(CM_REROUTE_LINE);
  EXPECT_EQ(boxes.Last().text, "Select a goto line before using this command.");
}

} // namespace
