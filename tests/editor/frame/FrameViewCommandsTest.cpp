// The frame's view, option and definition commands on a started editor with
// a program open: zoom steps, the page grid without a printer, option
// toggles without menu items, the comments, the library build's checks and
// the text-note font, chosen in the font dialog, saved and loaded.
#include "FrameProgramSample.h"
#include "FrameTestSupport.h"
#include "ModalDialogDriver.h"

#include <EditChild.h>
#include <EditMDI.h>
#include <FontObject.h>
#include <Fonts.h>
#include <JXTextUI.h>
#include <ListWalk.h>
#include <ProgramFile.h>
#include <Page.h>
#include <Program.h>
#include <UIAppOptions.h>
#include <frame_ids.h>
#include <notes_ids.h>

#include <gmock/gmock.h>

#include <dlgs.h>

namespace {

using D = ModalDialogDriver;

// Each test starts from a new editor showing the sample program, so zoom, options, comments and
// pages changed by one test do not reach the next. The window and canvas pointers belong to the
// running editor and are valid only until TearDown resets it.
class FrameViewCommands : public testing::Test {
protected:
  void SetUp() override {
    editor = std::make_unique<StartedEditor>(folder.File("MERANDOL.INI"));
    const std::string path = folder.File("Holidays.ed");
    ASSERT_TRUE(WriteSampleProgram(path));
    ASSERT_EQ(editor->Frame().OpenProgramFile(path.c_str()), 0);
    StartedEditor::Pump();
    window = editor->Frame().GetActivePageWindow();
    ASSERT_NE(window, nullptr);
    canvas = window->GetCanvas();
    ASSERT_NE(canvas, nullptr);
  }
  void TearDown() override { editor.reset(); }

  // The note is attached to the page before its text is set, and the test keeps only a plain
  // pointer to it. Its font is a separate object made from the default pattern, which lets a test
  // change one note without touching another.
  JXTextUI* AddNote(const char* text, int left) {
    const FontObject* pattern = FindFont(GetProgramFonts(), "default_textnotes");
    auto* note = new JXTextUI(window->GetPage(), left, left + 120, 300, 360, new FontObject("", pattern));
    window->GetPage()->AddTextNote(*note);
    note->SetText(text);
    canvas->RebuildDisplay();
    return note;
  }

  // In the font dialog: the first face of its list and the size 20, then OK.
  D::Step ChooseFirstFaceAtTwenty() {
    // Picks the entries as a user would: select in the list, then tell the dialog. The face is
    // read back from the combo box because the first installed face differs between machines.
    return [this](HWND dialog) {
      HWND faces = GetDlgItem(dialog, cmb1);
      SendMessageA(faces, CB_SETCURSEL, 0, 0);
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(faces));
      chosenFace = D::Text(faces);
      HWND sizes = GetDlgItem(dialog, cmb3);
      // The start index -1 searches the whole list, and the match is by prefix, so the first entry
      // beginning with 20 is taken. As with the face, the selection sends no notification by
      // itself.
      SendMessageA(sizes, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("20"));
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb3, CBN_SELCHANGE), reinterpret_cast<LPARAM>(sizes));
      D::Press(dialog, IDOK);
    };
  }
  static int TwentyPoints() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // The height depends on the screen's resolution, so it is computed and not fixed: 96 dpi gives
    // -27, and 144 dpi gives -40.
    return -MulDiv(20, dpi, 72);
  }

  TempFolder folder;
  MessageBoxScript boxes;
  std::unique_ptr<StartedEditor> editor;
  EditMDI* window = nullptr;
  EditChild* canvas = nullptr;
  std::string chosenFace;
};

// The recording session supplies the active application, so the test can see the percentage that a
// zoom command passes on as well as what the canvas keeps.
TEST_F(FrameViewCommands, ZoomStepsStopAtTheirEndsAndTheActiveApplicationKeepsTheZoom) {
  ActiveAppDouble app;
  editor->UseRecordingSession().activeApp = &app;
  // Each row holds the starting zoom and step, the command, and the expected result. Zooming in
  // from 89 at step 10 gives 100 at step 11, and a further zoom in stays there. Zooming out from
  // 37 at step 2 gives 35 at step 1, where it stops. Step 0 belongs to 99, from which zooming out
  // leads to 89 at step 10.
  struct Case {
    int zoom, step;
    unsigned command;
    int percent, newStep;
  } cases[] = {
      {89, 10, CM_ZOOM_IN, 100, 11}, {100, 11, CM_ZOOM_IN, 100, 11}, {35, 1, CM_ZOOM_OUT, 35, 1},
      {100, 1, CM_ZOOM_OUT, 99, 0},  {99, 0, CM_ZOOM_OUT, 89, 10},   {44, 4, CM_ZOOM_NORMAL, 100, 11},
      {37, 2, CM_ZOOM_OUT, 35, 1},
  };
  for (const Case& c : cases) {
    // Zoom and step are both set anew, so no row depends on the result of the one before.
    canvas->SetZoom(c.zoom, c.step);
    editor->Command(c.command);
    EXPECT_EQ(canvas->GetZoom(), c.percent) << c.zoom << " " << c.command;
    EXPECT_EQ(canvas->GetZoomStep(), c.newStep) << c.zoom << " " << c.command;
    // This holds for rows at the ends too: the third row expects 35 here although the zoom does
    // not move, while the row before it left 100.
    EXPECT_EQ(app.zoom, c.percent) << c.zoom << " " << c.command;
  }
}

TEST_F(FrameViewCommands, SetZoomTakesTheScaleDialogsEntryAndCancelKeepsTheZoom) {
  ActiveAppDouble app;
  editor->UseRecordingSession().activeApp = &app;
  canvas->SetZoom(89, 10);
  {
    D driver;
    // The entry is typed and confirmed while the command is still running, because the modal
    // dialog keeps it from returning.
    driver.Then([](HWND dialog) {
      D::Type(dialog, 205, "50");
      D::Press(dialog, IDOK);
    });
    editor->Command(CM_SET_ZOOM);
    EXPECT_EQ(driver.Captions().size(), 1u);
  }
  EXPECT_EQ(canvas->GetZoom(), 50);
  EXPECT_EQ(app.zoom, 50);
  // The first dialog left 50 here. Clearing it makes a value stored by the cancelled dialog
  // visible, even if that value were 50 again.
  app.zoom = 0;
  {
    D driver;
    driver.Then([](HWND dialog) {
      D::Type(dialog, 205, "70");
      D::Press(dialog, IDCANCEL);
    });
    editor->Command(CM_SET_ZOOM);
  }
  EXPECT_EQ(canvas->GetZoom(), 50);
  EXPECT_EQ(app.zoom, 0) << "a cancelled dialog stores nothing";
}

TEST_F(FrameViewCommands, WithoutADefaultPrinterThePageGridStaysOff) {
  char previous[256] = "";
  // The default printer is a setting of the user and not of the test, so it is saved here and put
  // back after the command.
  GetProfileStringA("windows", "device", "", previous, sizeof previous);
  // A grid shown from the preferences goes off first.
  if (editor->App().IsOptionSet(OPT_PRINT_GRID))
    editor->Command(CM_VIEW_PAGE_GRID);
  // The command toggles, so the grid must be off at this point for the next call to be an attempt
  // to show it.
  ASSERT_FALSE(editor->App().IsOptionSet(OPT_PRINT_GRID));
  WriteProfileStringA("windows", "device", "NONE");
  // The answer is queued first because the message box opens inside the command and would
  // otherwise have no reply waiting.
  boxes.Then(IDOK);
  editor->Command(CM_VIEW_PAGE_GRID);
  // A null value deletes the entry, which restores a system that had no default printer. The
  // checks come after this line, so a failing one cannot skip the restore.
  WriteProfileStringA("windows", "device", previous[0] ? previous : nullptr);
  EXPECT_FALSE(editor->App().IsOptionSet(OPT_PRINT_GRID));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_THAT(boxes.Last().text, testing::HasSubstr("The system could not display the page grid."));
  EXPECT_EQ(canvas->GetPageGridStepX(), 0);
}

TEST_F(FrameViewCommands, TogglesWithoutAMenuItemSwitchBothWays) {
  // Each command is sent twice, so the test works from either starting state and leaves the option
  // as it found it.
  for (unsigned command : {CM_OPT_SMART_ROUTING, CM_OPT_SNAP_TO_GRID, CM_OPT_OLD_VARIABLE_TYPES}) {
    // The last branch takes whatever is not matched before it, so a command added to the list
    // needs its own branch here.
    const uint32_t bit = command == CM_OPT_SMART_ROUTING  ? OPT_SMART_ROUTING
                         : command == CM_OPT_SNAP_TO_GRID ? OPT_SNAP_TO_GRID
                                                          : OPT_OLD_VARIABLE_TYPES;
    const bool before = editor->App().IsOptionSet(bit);
    editor->Command(command);
    EXPECT_NE(editor->App().IsOptionSet(bit), before) << command;
    editor->Command(command);
    EXPECT_EQ(editor->App().IsOptionSet(bit), before) << command;
  }
}

// The SuperBlock comment is cancelled and the program comment is confirmed. The modified mark is
// cleared once, and since it is still clear after the cancel, the mark at the end comes from the
// confirmed dialog.
TEST_F(FrameViewCommands, DoneReplacesTheCommentAndMarksTheProgramAndCancelLeavesBoth) {
  Program* program = window->GetProgram();
  Page* page = window->GetPage();
  page->SetComment("first line\r\nsecond line");
  program->ClearModified();
  std::string shown;
  {
    D dialogs;
    dialogs.Then([&](HWND dialog) {
      shown = D::ItemText(dialog, IDC_COMMENT_EDIT);
      // New text is typed before the cancel, so an unchanged comment shows that the entry was
      // dropped, not that there was nothing to store.
      D::Type(dialog, IDC_COMMENT_EDIT, "changed");
      D::Press(dialog, IDCANCEL);
    });
    editor->Command(CM_SUPERBLOCK_COMMENT);
    // Comparing the whole list checks the caption and also that exactly one dialog opened.
    EXPECT_EQ(dialogs.Captions(), std::vector<std::string>{"SuperBlock Comment"});
  }
  EXPECT_EQ(shown, "first line\r\nsecond line");
  EXPECT_STREQ(page->GetComment(), "first line\r\nsecond line");
  EXPECT_FALSE(program->IsModified());
  {
    D dialogs;
    dialogs.Then([&](HWND dialog) {
      D::Type(dialog, IDC_COMMENT_EDIT, "About\r\nthe program");
      D::Press(dialog, IDOK);
    });
    editor->Command(CM_PROGRAM_COMMENT);
    EXPECT_EQ(dialogs.Captions(), std::vector<std::string>{"Program Comment"});
  }
  EXPECT_STREQ(program->GetComment(), "About\r\nthe program");
  EXPECT_TRUE(program->IsModified());
}

TEST_F(FrameViewCommands, ALibraryNeedsASuperBlock) {
  Program* program = window->GetProgram();
  // The pages are collected first and removed afterwards, so the list does not change under the
  // iterator that walks it.
  std::vector<Page*> others;
  for (auto it = program->Pages().initIterator(); *it;) {
    // The increment yields the current page and moves the iterator on, which is why the loop
    // header has no step of its own.
    auto& page = static_cast<Page&>((*it)++);
    if (std::string(page.GetName()) != "Main")
      others.push_back(&page);
  }
  for (Page* page : others)
    program->RemovePage(*page);
  boxes.Then(IDOK);
  editor->Command(CM_BUILD_LIBRARY);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "SuperBlock must be created before building Library.");
  EXPECT_EQ(boxes.Last().caption, "Error!");
  // The refusal must come before any output is written, so no library file may exist beside the
  // program.
  EXPECT_FALSE(FileExists(folder.File("Holidays.rll")));
}

TEST_F(FrameViewCommands, TheChosenFontGoesToEverySelectedNoteAndSurvivesSaveAndLoad) {
  JXTextUI* first = AddNote("Opening hours", 40);
  JXTextUI* second = AddNote("Holidays", 240);
  JXTextUI* untouched = AddNote("Not selected", 440);
  const int untouchedHeight = untouched->GetFont()->GetRequestedHeight();
  // Without this difference, the later check on the unselected note would pass even if the command
  // had changed it.
  ASSERT_NE(untouchedHeight, TwentyPoints());
  canvas->Selection().add(*first);
  canvas->Selection().add(*second);
  Program* program = window->GetProgram();
  program->ClearModified();
  {
    D driver;
    driver.Then(ChooseFirstFaceAtTwenty());
    editor->Command(CM_CHANGE_TEXT_NOTE_FONT);
    EXPECT_EQ(driver.Captions().size(), 1u);
  }
  ASSERT_FALSE(chosenFace.empty());
  for (JXTextUI* note : {first, second}) {
    EXPECT_EQ(note->GetFont()->GetRequestedHeight(), TwentyPoints()) << note->GetText();
    EXPECT_EQ(note->GetFont()->GetFace(), chosenFace) << note->GetText();
    EXPECT_STREQ(note->GetFont()->GetName(), "");
    EXPECT_EQ(note->TextPart().GetFontHandle(), note->GetFont()->GetFont());
  }
  // Two notes sharing one font object would pass the height and face checks above, so the pointers
  // are compared as well.
  EXPECT_NE(first->GetFont(), second->GetFont()) << "each note owns its copy";
  EXPECT_EQ(untouched->GetFont()->GetRequestedHeight(), untouchedHeight);
  EXPECT_TRUE(program->IsModified());

  const std::string path = folder.File("Holidays.ed");
  // This overwrites the sample file that SetUp opened. A result of 1 means the save succeeded.
  ASSERT_EQ(SaveProgramFile(path.c_str(), *program, nullptr), 1);
  std::unique_ptr<Program> loaded(LoadProgramFile(path.c_str(), nullptr));
  ASSERT_NE(loaded, nullptr);
  int changed = 0, kept = 0;
  // The notes were added to the page of the active window and are looked up on the main page, so
  // the test relies on the program opening with its main page active.
  for (JXTextUI* note : ElementsOf<JXTextUI>(loaded->GetMainPage()->TextNotes())) {
    const FontObject* font = note->GetFont();
    ASSERT_NE(font, nullptr);
    if (std::string(note->GetText()) == "Not selected") {
      EXPECT_EQ(font->GetRequestedHeight(), untouchedHeight);
      ++kept;
      continue;
    }
    EXPECT_EQ(font->GetRequestedHeight(), TwentyPoints()) << note->GetText();
    EXPECT_EQ(font->GetFace(), chosenFace) << note->GetText();
    ++changed;
  }
  // Every note with another text counts as changed, so exactly two also means that the sample
  // brings no text notes of its own on this page.
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(kept, 1);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(FrameViewCommands, WithoutASelectedNoteNoDialogOpensAndNothingChanges) {
  JXTextUI* note = AddNote("Opening hours", 40);
  const int height = note->GetFont()->GetRequestedHeight();
  Program* program = window->GetProgram();
  program->ClearModified();
  {
    D driver;
    editor->Command(CM_CHANGE_TEXT_NOTE_FONT);
    // Pumping gives a dialog requested through a posted message the chance to open before the
    // driver is asked what it saw.
    StartedEditor::Pump();
    EXPECT_TRUE(driver.Captions().empty());
  }
  EXPECT_EQ(note->GetFont()->GetRequestedHeight(), height);
  EXPECT_FALSE(program->IsModified());
}

TEST_F(FrameViewCommands, CancelLeavesTheNoteAsItWas) {
  JXTextUI* note = AddNote("Opening hours", 40);
  const FontObject* before = note->GetFont();
  canvas->Selection().add(*note);
  Program* program = window->GetProgram();
  program->ClearModified();
  {
    D driver;
    driver.Then([](HWND dialog) { D::Press(dialog, IDCANCEL); });
    editor->Command(CM_CHANGE_TEXT_NOTE_FONT);
  }
  // The same pointer means the cancelled command did not replace the font object, even with an
  // equal one.
  EXPECT_EQ(note->GetFont(), before);
  EXPECT_FALSE(program->IsModified());
}

} // namespace
