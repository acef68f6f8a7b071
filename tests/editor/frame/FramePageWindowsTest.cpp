/*
 * Drives a started editor through the life of its page windows: opening files, captions, closing
 * and saving, page requests, model notifications and the end after an error. The fixture starts
 * the editor on temporary preferences and writes a sample program, which a test opens through the
 * frame. Actions enter as frame calls, menu commands or messages; waiting messages are pumped
 * where windows come or go, and then the window list, the program's flags and the file on disk are
 * read. Planned answers to message boxes have to be scripted before the action that shows the box.
 */
#include "FrameProgramSample.h"
#include "FrameTestSupport.h"
#include "ModalDialogDriver.h"

#include <ClassIds.h>
#include <DisplayObject.h>
#include <EditChild.h>
#include <EditMDI.h>
#include <FrameMessages.h>
#include <JXAssert.h>
#include <JXImageList.h>
#include <ListWalk.h>
#include <ObjectChange.h>
#include <Page.h>
#include <PowerBlock.h>
#include <Program.h>
#include <ProgramWindowLink.h>
#include <frame_ids.h>

#include <gmock/gmock.h>

#include <cstring>

namespace {

class FramePageWindowsTest : public testing::Test {
protected:
  // The editor has to start before the sample is written, because PlaceBlock looks up its block
  // types in the running application's icon table.
  void SetUp() override {
    editor = std::make_unique<StartedEditor>(folder.File("MERANDOL.INI"));
    holidays = folder.File("Holidays.ed");
    ASSERT_TRUE(WriteSampleProgram(holidays));
  }
  // Ends the editor while the folder and the message box script still exist, since it writes its
  // preferences on the way out.
  void TearDown() override { editor.reset(); }
  UIMDIFrame& Frame() { return editor->Frame(); }
  const std::vector<EditMDI*>& Windows() { return Frame().GetPageWindows(); }
  std::string Caption(EditMDI* window) {
    char text[MAX_PATH] = "";
    GetWindowTextA(window->HWindow, text, sizeof text);
    return text;
  }
  // The result 0 means opened. A failed expectation does not stop the test, so callers check the
  // returned window for null before they use it.
  EditMDI* Open(const std::string& path) {
    EXPECT_EQ(Frame().OpenProgramFile(path.c_str()), 0) << path;
    StartedEditor::Pump();
    return Frame().GetActivePageWindow();
  }
  // A block can have several views, so a single view has to match both the canvas and the class
  // id. Without views the answer is false.
  static bool ShownOn(EditChild& canvas, PowerBlock* block) {
    for (DisplayObject* view : ElementsOf<DisplayObject>(block->DisplayObjects()))
      if (view->GetCanvas() == &canvas && view->ClassId() == kViewPowerBlock)
        return true;
    return false;
  }

  TempFolder folder;
  MessageBoxScript boxes;
  std::unique_ptr<StartedEditor> editor;
  std::string holidays;
};

TEST_F(FramePageWindowsTest, AProgramFileOpensMaximisedOnItsMainPageWithItsBlocksOnTheCanvas) {
  EditMDI* window = Open(holidays);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(Windows().size(), 1u);
  EXPECT_EQ(Windows()[0], window);
  EXPECT_TRUE(IsZoomed(window->HWindow));
  EXPECT_EQ(Caption(window), "Holidays");
  Program* program = window->GetProgram();
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(Frame().GetActiveProgram(), program);
  EXPECT_EQ(window->GetPage(), program->GetMainPage());
  // Putting the views on the canvas must not count as a change, or a freshly opened program would
  // ask to be saved when it closes.
  EXPECT_FALSE(program->IsModified());
  EXPECT_EQ(program->GetPageWindowCount(), 1);
  EditChild* canvas = window->GetCanvas();
  ASSERT_NE(canvas, nullptr);
  for (const char* name : {"Begin", "MainMenu", "Opening", "Goodbye"}) {
    PowerBlock* block = program->GetMainPage()->FindPowerBlock(name);
    ASSERT_NE(block, nullptr) << name;
    EXPECT_TRUE(ShownOn(*canvas, block)) << name;
  }
  EXPECT_TRUE(boxes.Boxes().empty());

  EXPECT_EQ(Frame().OpenProgramFile(holidays.c_str()), 0);
  EXPECT_EQ(Windows().size(), 1u) << "an open program is shown again, not read again";
}

TEST_F(FramePageWindowsTest, ADamagedOrMissingFileOpensNothingAndTheFileStaysAsItWas) {
  const std::string damaged = folder.File("Broken.ed");
  const std::string content = "this is no program file\r\n\x01\x02garbage\r\n";
  WriteTextFile(damaged, content);
  boxes.AllowUnplanned(IDOK);
  for (const std::string& path : {damaged, folder.File("Missing.ed")}) {
    // Counted anew for each path, so that a box from the damaged file cannot stand in for the one
    // the missing file has to bring.
    size_t shown = boxes.Boxes().size();
    EXPECT_EQ(Frame().OpenProgramFile(path.c_str()), 1) << path;
    EXPECT_GT(boxes.Boxes().size(), shown) << "the reader says why: " << path;
    EXPECT_TRUE(Windows().empty()) << path;
    EXPECT_EQ(Frame().GetActiveProgram(), nullptr) << path;
  }
  EXPECT_EQ(ReadTextFile(damaged), content);
  EXPECT_FALSE(FileExists(folder.File("Missing.ed")));
}

// The frame's window list shrinks while the broadcast is under way: first and the window made
// after it show the page and close, so 3 windows become 1. A walk that lost its place after a
// removal would miss a window or touch one that is gone. The third window shows another program
// and has to survive.
TEST_F(FramePageWindowsTest, ABroadcastReachesEveryPageWindowAlsoWhenOneClosesDuringIt) {
  const std::string other = folder.File("Billing.ed");
  ASSERT_TRUE(WriteSampleProgram(other));
  EditMDI* first = Open(holidays);
  ASSERT_NE(first, nullptr);
  Program* program = first->GetProgram();
  Page* main = first->GetPage();
  // Adds a second window on a page that already has one, where OpenProgramFile would only show the
  // open program again.
  ASSERT_NE(Frame().CreateProgramWindow(program, main), nullptr);
  EditMDI* third = Open(other);
  ASSERT_NE(third, nullptr);
  ASSERT_EQ(Windows().size(), 3u);
  EXPECT_EQ(program->GetPageWindowCount(), 2);

  // Both windows on the page close as they hear that its views go.
  Frame().BroadcastObjectChange(main, kChangeDeleteViews, 0);
  StartedEditor::Pump();
  ASSERT_EQ(Windows().size(), 1u);
  EXPECT_EQ(Windows()[0], third);
  EXPECT_EQ(program->GetPageWindowCount(), 0);
}

TEST_F(FramePageWindowsTest, CaptionsOfEveryWindowOfAChangedProgramShowTheStar) {
  const std::string other = folder.File("Billing.ed");
  ASSERT_TRUE(WriteSampleProgram(other));
  EditMDI* first = Open(holidays);
  ASSERT_NE(first, nullptr);
  EditMDI* second = Frame().CreateProgramWindow(first->GetProgram(), first->GetPage());
  EditMDI* third = Open(other);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(third, nullptr);

  // No messages are pumped before the checks, so SetModified and ClearModified have to renew the
  // captions before they return.
  first->GetProgram()->SetModified();
  EXPECT_EQ(Caption(first), "Holidays *");
  EXPECT_EQ(Caption(second), "Holidays *");
  EXPECT_EQ(Caption(third), "Billing");
  first->GetProgram()->ClearModified();
  EXPECT_EQ(Caption(first), "Holidays");
  EXPECT_EQ(Caption(second), "Holidays");
}

TEST_F(FramePageWindowsTest, ClosingTheLastWindowOfAChangedProgramAsksToSaveIt) {
  EditMDI* first = Open(holidays);
  ASSERT_NE(first, nullptr);
  Program* program = first->GetProgram();
  EditMDI* second = Frame().CreateProgramWindow(program, first->GetPage());
  ASSERT_NE(second, nullptr);
  program->SetModified();

  // The close command acts on the active page window, so the one that is meant to go is activated
  // first.
  Frame().ActivatePageWindow(second);
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();
  EXPECT_TRUE(boxes.Boxes().empty()) << "the program has another window";
  ASSERT_EQ(Windows().size(), 1u);
  EXPECT_EQ(Windows()[0], first);
  EXPECT_EQ(first->GetWindowNumber(), 1);

  // Now the last window is closing, so one question comes. No drops the change and lets the window
  // go.
  boxes.Then(IDNO);
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_THAT(boxes.Last().text, testing::HasSubstr("Holidays"));
  EXPECT_TRUE(boxes.Last().style & MB_YESNOCANCEL);
  EXPECT_TRUE(Windows().empty());
  EXPECT_EQ(Frame().GetActiveProgram(), nullptr);
  EXPECT_EQ(Frame().GetActivePageWindow(), nullptr);
}

// The standalone editor's one save path: Yes to the close question saves
// through the session into the program's own file, then the window goes.
TEST_F(FramePageWindowsTest, YesToTheCloseQuestionOfAProgramThatIsNoApplicationKeepsItsWindow) {
  // Yes alone does not close the window: the save is refused with a second box, and the close is
  // given up with it. Otherwise the change would be lost although the answer was to keep it.
  EditMDI* window = Open(holidays);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(PlaceBlock(*window->GetPage(), vok::kBlockAnnouncement, "Welcome", 34, 306), nullptr);
  ASSERT_TRUE(window->GetProgram()->IsModified());

  // The save goes to the program's application; a file opened by the frame alone has none.
  boxes.Then(IDYES).Then(IDOK);
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_TRUE(boxes.Boxes()[0].style & MB_YESNOCANCEL);
  EXPECT_EQ(boxes.Last().text, "Select an application window before attempting to save.");
  // A saved file contains the block's name, so its absence shows that nothing was written.
  EXPECT_THAT(ReadTextFile(holidays), testing::Not(testing::HasSubstr("Welcome")));
  EXPECT_EQ(Windows().size(), 1u);
  EXPECT_TRUE(window->GetProgram()->IsModified());
}

TEST_F(FramePageWindowsTest, AnUntitledProgramAsksForANameAndCancelWritesNothing) {
  const std::string untitled = folder.File("Untitled.ed");
  ASSERT_TRUE(WriteSampleProgram(untitled));
  const std::string before = ReadTextFile(untitled);
  // The name Untitled brings up the file dialog on saving, even though the file exists and was
  // opened by its full path; Holidays is saved without one.
  EditMDI* window = Open(untitled);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(PlaceBlock(*window->GetPage(), vok::kBlockAnnouncement, "Welcome", 34, 306), nullptr);

  // Has to be ready before the save, because a modal dialog does not return until it is closed.
  ModalDialogDriver dialogs;
  dialogs.Then([](HWND dialog) { ModalDialogDriver::Press(dialog, IDCANCEL); });
  EXPECT_EQ(Frame().SaveActiveProgram(), 0);
  ASSERT_EQ(dialogs.Captions().size(), 1u);
  EXPECT_EQ(dialogs.Captions()[0], "Save application file");
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(ReadTextFile(untitled), before);
  EXPECT_TRUE(window->GetProgram()->IsModified());
  EXPECT_STREQ(window->GetProgram()->GetFileName(), untitled.c_str());
}

TEST_F(FramePageWindowsTest, CancellingTheSaveQuestionKeepsTheWindow) {
  EditMDI* window = Open(holidays);
  ASSERT_NE(window, nullptr);
  window->GetProgram()->SetModified();
  boxes.Then(IDCANCEL);
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();
  EXPECT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(Windows().size(), 1u);
  EXPECT_EQ(Frame().GetActivePageWindow(), window);
}

TEST_F(FramePageWindowsTest, GetCanvasAnswersTheActivePageWindowsCanvasOrZero) {
  EXPECT_EQ(Frame().HandleMessage(WM_UI_GETCANVAS), 0);
  EditMDI* window = Open(holidays);
  ASSERT_NE(window, nullptr);
  // The message result is a bare number. With several base classes the ObjectChild part can have
  // another address than the EditChild itself, so the pointer is converted before the numbers are
  // compared.
  auto* canvas = static_cast<ObjectChild*>(window->GetCanvas());
  EXPECT_EQ(Frame().HandleMessage(WM_UI_GETCANVAS), reinterpret_cast<TResult>(canvas));
}

TEST_F(FramePageWindowsTest, PageRequestsMarkAndHighlightTheNamedBlock) {
  EditMDI* window = Open(holidays);
  ASSERT_NE(window, nullptr);
  Page* main = window->GetPage();
  PowerBlock* menu = main->FindPowerBlock("MainMenu");
  PowerBlock* day = main->FindPowerBlock("Opening");
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(day, nullptr);
  // lstrcpynA cuts the text to kTextSize minus one characters and ends it with a zero. The result
  // is 0 also for names that are not found, so the effect has to be read from the blocks' flags.
  auto send = [&](const char* text, int32_t action) {
    PageRequest request{};
    lstrcpynA(request.text, text, PageRequest::kTextSize);
    request.action = action;
    EXPECT_EQ(Frame().HandleMessage(WM_UI_OPENPAGE, 0, reinterpret_cast<LPARAM>(&request)), 0);
  };
  const int32_t marked = PowerBlock::kFlagMarked, current = PowerBlock::kFlagCurrent;
  // The text is the page, '$', then the block. The mark goes on with Set, off with the first
  // toggle, on with the second and off with Clear.
  send("Main$MainMenu", kPageRequestSetMark);
  EXPECT_TRUE(menu->GetFlags() & marked);
  send("MainMenu", kPageRequestToggleMark);
  EXPECT_FALSE(menu->GetFlags() & marked) << "without '$' the block is on Main";
  send("MainMenu", kPageRequestToggleMark);
  send("Main$MainMenu", kPageRequestClearMark);
  EXPECT_FALSE(menu->GetFlags() & marked);

  send("Main$MainMenu", kPageRequestMakeCurrent);
  EXPECT_TRUE(menu->GetFlags() & current);
  send("Main$Opening", kPageRequestMakeCurrent);
  EXPECT_FALSE(menu->GetFlags() & current) << "one current block at a time";
  EXPECT_TRUE(day->GetFlags() & current);
  send("Main$Opening", kPageRequestForgetCurrent);
  EXPECT_FALSE(day->GetFlags() & current);

  // An unknown page must not fall back to Main, where a MainMenu does exist, and an unknown block
  // is passed over. Neither request opens a window.
  send("Nowhere$MainMenu", kPageRequestSetMark);
  send("Main$Nobody", kPageRequestSetMark);
  EXPECT_FALSE(menu->GetFlags() & marked);
  EXPECT_EQ(Windows().size(), 1u);
}

// The block's current flag was cleared without the frame knowing: its going
// still clears the frame's current block.
TEST_F(FramePageWindowsTest, TheCurrentBlockIsForgottenWhenItIsDestroyedWhateverItsFlags) {
  EditMDI* window = Open(holidays);
  ASSERT_NE(window, nullptr);
  Page* main = window->GetPage();
  PowerBlock* day = main->FindPowerBlock("Opening");
  ASSERT_NE(day, nullptr);
  PageRequest request{};
  lstrcpynA(request.text, "Main$Opening", PageRequest::kTextSize);
  request.action = kPageRequestMakeCurrent;
  Frame().HandleMessage(WM_UI_OPENPAGE, 0, reinterpret_cast<LPARAM>(&request));
  ASSERT_EQ(Frame().GetCurrentBlock(), day);
  // From here the two records disagree: the flag is off while the frame still holds the block. A
  // frame that went by the flag would keep its pointer after the block has gone.
  day->SetFlags(day->GetFlags() & ~PowerBlock::kFlagCurrent);
  main->RemovePowerBlock(*day);
  EXPECT_EQ(Frame().GetCurrentBlock(), nullptr);
}

TEST_F(FramePageWindowsTest, ShowPageNotificationsOpenOnlyForAProgramThatIsShown) {
  EditMDI* window = Open(holidays);
  ASSERT_NE(window, nullptr);
  Program* program = window->GetProgram();
  auto* page = new Page(program, "Billing", Page::kSuperBlockPage, Page::kProgramPage);
  program->AddPage(*page);

  vokPageNotifyData data{program->GetHandle(), "Billing"};
  // The record names the program by its handle. No window shows the new page yet, so one is made
  // and becomes active.
  Frame().HandleMessage(WM_UI_MODELNOTIFY, vok::kNotifyShowPage, reinterpret_cast<LPARAM>(&data));
  StartedEditor::Pump();
  ASSERT_EQ(Windows().size(), 2u);
  EXPECT_EQ(Windows()[1]->GetPage(), page);
  EXPECT_EQ(Frame().GetActivePageWindow(), Windows()[1]);

  // This code carries the handle itself in lParam, not a pointer to a record.
  Frame().HandleMessage(WM_UI_MODELNOTIFY, vok::kNotifyShowMainPage, reinterpret_cast<LPARAM>(program->GetHandle()));
  StartedEditor::Pump();
  EXPECT_EQ(Windows().size(), 2u) << "the main page's window is brought forward";
  EXPECT_EQ(Frame().GetActivePageWindow(), window);

  auto unknown = reinterpret_cast<vokHandleType>(static_cast<uintptr_t>(0x5151));
  Frame().HandleMessage(WM_UI_MODELNOTIFY, vok::kNotifyShowMainPage, reinterpret_cast<LPARAM>(unknown));
  EXPECT_EQ(Windows().size(), 2u);
}

TEST_F(FramePageWindowsTest, SavingWritesTheActiveProgramAndRefusesAReadOnlyFile) {
  EXPECT_EQ(Frame().SaveActiveProgram(), 0) << "no page window";
  EditMDI* window = Open(holidays);
  ASSERT_NE(window, nullptr);
  Program* program = window->GetProgram();
  ASSERT_NE(PlaceBlock(*window->GetPage(), vok::kBlockAnnouncement, "Welcome", 34, 306), nullptr);
  // Saving answers 1 when the file was written and 0 when it was not, the reverse of
  // OpenProgramFile, where 0 means opened.
  EXPECT_EQ(Frame().SaveActiveProgram(), 1);
  EXPECT_FALSE(program->IsModified());
  EXPECT_THAT(ReadTextFile(holidays), testing::HasSubstr("Welcome"));

  const std::string written = ReadTextFile(holidays);
  // The program is unchanged since its save, yet a further save still goes to the file and so
  // meets the read-only attribute.
  SetFileAttributesA(holidays.c_str(), FILE_ATTRIBUTE_READONLY);
  boxes.Then(IDOK);
  EXPECT_EQ(Frame().SaveActiveProgram(), 0);
  // Made writable again before the ASSERT below can end the test: Windows refuses to delete a
  // read-only file, which would stand in the way of clearing the folder.
  SetFileAttributesA(holidays.c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "Program is set to read only cannot save over.");
  EXPECT_EQ(boxes.Last().caption, "Error!");
  EXPECT_EQ(ReadTextFile(holidays), written);
}

TEST_F(FramePageWindowsTest, AnActivatedPageWindowSizesThePalettesImagesToItsZoom) {
  EditMDI* window = Open(holidays);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(JXImageListEx::m_pResizedIconIL, nullptr);
  const int zoom = window->GetCanvas()->GetZoom();
  // The images measure 40 percent of the zoom in whole pixels, multiplied before dividing: a zoom
  // of 75 gives 3000 / 100 = 30, one of 100 gives 40.
  EXPECT_EQ(JXImageListEx::m_pResizedIconIL->ImageSize().cx, zoom * 40 / 100);
  EXPECT_EQ(JXImageListEx::m_pResizedIconIL->ImageSize().cy, zoom * 40 / 100);
}

TEST_F(FramePageWindowsTest, ThePaletteWindowsArrangeRequestLeavesThePageWindowsWhereTheyAre) {
  EditMDI* first = Open(holidays);
  ASSERT_NE(first, nullptr);
  EditMDI* second = Frame().CreateProgramWindow(first->GetProgram(), first->GetPage());
  ASSERT_NE(second, nullptr);
  // A program's window opens maximised; both are restored so that they have places of their own to
  // compare.
  ShowWindow(second->HWindow, SW_RESTORE);
  ShowWindow(first->HWindow, SW_RESTORE);
  SetWindowPos(first->HWindow, nullptr, 200, 150, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(second->HWindow, nullptr, 220, 170, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  auto place = [](EditMDI* window) {
    RECT r{};
    GetWindowRect(window->HWindow, &r);
    return std::make_pair(r.left, r.top);
  };
  const auto before = std::make_pair(place(first), place(second));

  EXPECT_EQ(Frame().HandleMessage(WM_UI_ARRANGE, 3), 0);
  EXPECT_EQ(std::make_pair(place(first), place(second)), before);
  // The counter-check: a cascade does change the places, so the equality above is not a comparison
  // that could never fail.
  Frame().HandleMessage(WM_UI_ARRANGE, kArrangeCascade);
  EXPECT_NE(std::make_pair(place(first), place(second)), before) << "a cascade moves them";
}

} // namespace

// An unexpected exception ends the editor, but first one question offers to
// save every changed program; the same offer comes before a failed assertion
// ends it.
TEST_F(FramePageWindowsTest, AnUnexpectedExceptionOffersToSaveTheChangedProgramsBeforeTheEnd) {
  EditMDI* window = Open(holidays);
  ASSERT_NE(window, nullptr);
  Program* program = window->GetProgram();
  ASSERT_NE(PlaceBlock(*window->GetPage(), vok::kBlockAnnouncement, "Welcome", 34, 306), nullptr);
  ASSERT_TRUE(program->IsModified());

  // No skips the save. UnexpectedException returns to the test, so the same changed program serves
  // for the next step.
  boxes.Then(IDNO);
  editor->App().UnexpectedException("bad allocation");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "The editor met an error it cannot recover from and must end:\nbad allocation\n\n"
                               "Save the changed programs before it ends?");
  EXPECT_EQ(boxes.Last().style & MB_YESNO, static_cast<UINT>(MB_YESNO));
  EXPECT_THAT(ReadTextFile(holidays), testing::Not(testing::HasSubstr("Welcome")));

  // A failed assertion brings the same offer with its own reason in the text. This save reaches
  // the file although the program has no application, and it clears the modified flag, which the
  // last step needs.
  boxes.Then(IDYES);
  EXPECT_TRUE(JXOfferSaveBeforeEnding("Assertion failed: (x)"));
  EXPECT_THAT(boxes.Last().text, testing::HasSubstr("Assertion failed: (x)"));
  EXPECT_FALSE(program->IsModified());
  EXPECT_THAT(ReadTextFile(holidays), testing::HasSubstr("Welcome"));

  // Nothing left to save: the reason alone.
  boxes.Then(IDOK);
  editor->App().UnexpectedException(nullptr);
  EXPECT_EQ(boxes.Last().text, "unknown error");
}

// One file is one program: the same full path in other letters is the open
// program; a file of the same name in another folder is another program, also
// when the model asks for it.
TEST_F(FramePageWindowsTest, AProgramIsOpenOnceByItsFullPathWhateverTheCase) {
  ASSERT_NE(Open(holidays), nullptr);
  std::string shouted = holidays;
  // toupper is defined only for unsigned char values and EOF, so a letter above 127, negative in a
  // signed char, has to be converted first.
  for (char& c : shouted)
    c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(Frame().OpenProgramFile(shouted.c_str()), 0);
  StartedEditor::Pump();
  EXPECT_EQ(Windows().size(), 1u);

  ASSERT_TRUE(CreateDirectoryA(folder.File("other").c_str(), nullptr));
  // Only the folder differs. Comparing file names alone would take this for the open program and
  // leave the count at 1.
  const std::string namesake = folder.File("other\\Holidays.ed");
  ASSERT_TRUE(WriteSampleProgram(namesake));
  Frame().HandleMessage(WM_UI_OPENPROGRAM, 0, reinterpret_cast<LPARAM>(namesake.c_str()));
  StartedEditor::Pump();
  ASSERT_EQ(Windows().size(), 2u);
  EXPECT_STREQ(Windows()[1]->GetProgram()->GetFileName(), namesake.c_str());
}

namespace {

// A hook procedure is given no pointer of the caller's, so the handle for CallNextHookEx lives
// here. It is null again once the hook is removed.
HHOOK g_refusingHook = nullptr;

// Refuses every window that would be made while it is installed.
LRESULT CALLBACK RefuseWindows(int code, WPARAM wParam, LPARAM lParam) {
  // A nonzero result for this code makes Windows give up the creation, and the caller gets a null
  // handle. Other codes go on to the next hook.
  if (code == HCBT_CREATEWND)
    return 1;
  return CallNextHookEx(g_refusingHook, code, wParam, lParam);
}

} // namespace

// A page window that cannot be made leaves its program to the caller; the
// file that cannot be shown is given up without a leak or a second delete.
TEST_F(FramePageWindowsTest, APageWindowThatCannotBeMadeLeavesTheProgramToItsCaller) {
  auto program = std::make_unique<Program>(holidays.c_str(), Program::kForEditing);
  auto* page = new Page(program.get(), "Main", Page::kMainPage, Page::kProgramPage);
  program->AddPage(*page);
  // Limited to the current thread. The hook stays in place for two attempts: a window for a
  // program that exists already, and a file opened from disk.
  g_refusingHook = SetWindowsHookExA(WH_CBT, RefuseWindows, nullptr, GetCurrentThreadId());
  ASSERT_NE(g_refusingHook, nullptr);
  EditMDI* window = Frame().CreateProgramWindow(program.get(), page);
  EXPECT_EQ(Frame().OpenProgramFile(holidays.c_str()), 1);
  UnhookWindowsHookEx(g_refusingHook);
  g_refusingHook = nullptr;
  EXPECT_EQ(window, nullptr);
  EXPECT_TRUE(Windows().empty());
  EXPECT_EQ(program->GetPageWindowCount(), 0);
  // The page can still be found, so the failed attempt did not delete the program, and the
  // unique_ptr remains its owner.
  EXPECT_EQ(program->FindPage("Main"), page);
}
