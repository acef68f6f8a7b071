// The frame's text-note font command on a started editor: the font dialog's
// choice goes to the selected notes, into the program file and back.
#include "FrameProgramSample.h"
#include "FrameTestSupport.h"
#include "ModalDialogDriver.h"

#include <EditChild.h>
#include <EditMDI.h>
#include <FontObject.h>
#include <Fonts.h>
#include <JXTextUI.h>
#include <ListWalk.h>
#include <Page.h>
#include <Program.h>
#include <ProgramFile.h>
#include <frame_ids.h>

#include <gtest/gtest.h>

#include <dlgs.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using D = ModalDialogDriver;

// Each test gets a fresh editor with the sample program open in a temporary folder. A failed
// ASSERT in SetUp skips the test body, so the tests use window and canvas without checking them
// for null.
class FrameTextNoteFont : public testing::Test {
protected:
  void SetUp() override {
    editor = std::make_unique<StartedEditor>(folder.File("MERANDOL.INI"));
    path = folder.File("Holidays.ed");
    ASSERT_TRUE(WriteSampleProgram(path));
    ASSERT_EQ(editor->Frame().OpenProgramFile(path.c_str()), 0);
    StartedEditor::Pump();
    window = editor->Frame().GetActivePageWindow();
    ASSERT_NE(window, nullptr);
    canvas = window->GetCanvas();
    ASSERT_NE(canvas, nullptr);
  }
  // The editor goes while the folder that holds its preferences and program file still exists.
  void TearDown() override { editor.reset(); }

  // The font is a new object built from the shared default pattern, so changing one note's font
  // leaves the pattern and the other notes alone. With left at 40, 240 and 440 the notes span 40
  // to 160, 240 to 360 and 440 to 560 and do not overlap.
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
    // The step runs later, while the dialog is open, and writes chosenFace through this, so the
    // fixture must outlive the driver that holds it.
    return [this](HWND dialog) {
      HWND faces = GetDlgItem(dialog, cmb1);
      SendMessageA(faces, CB_SETCURSEL, 0, 0);
      // CB_SETCURSEL does not notify the parent, so the dialog learns of the new face only through
      // this hand-sent CBN_SELCHANGE.
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(faces));
      chosenFace = D::Text(faces);
      HWND sizes = GetDlgItem(dialog, cmb3);
      SendMessageA(sizes, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("20"));
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb3, CBN_SELCHANGE), reinterpret_cast<LPARAM>(sizes));
      D::Press(dialog, IDOK);
    };
  }
  static int TwentyPoints() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // A negative height asks Windows for the character height without internal leading. At 96 dpi,
    // 20 * 96 / 72 is 26.67, which MulDiv rounds to 27, giving -27.
    return -MulDiv(20, dpi, 72);
  }

  TempFolder folder;
  MessageBoxScript boxes;
  std::unique_ptr<StartedEditor> editor;
  std::string path;
  EditMDI* window = nullptr;
  EditChild* canvas = nullptr;
  std::string chosenFace;
};

TEST_F(FrameTextNoteFont, TheChosenFontGoesToEverySelectedNoteAndSurvivesSaveAndLoad) {
  JXTextUI* first = AddNote("Opening hours", 40);
  JXTextUI* second = AddNote("Holidays", 240);
  JXTextUI* untouched = AddNote("Not selected", 440);
  const int untouchedHeight = untouched->GetFont()->GetRequestedHeight();
  // If the default height already matched the chosen one, the later check on the untouched note
  // could not tell a changed font from a kept one.
  ASSERT_NE(untouchedHeight, TwentyPoints());
  canvas->Selection().add(*first);
  canvas->Selection().add(*second);
  Program* program = window->GetProgram();
  program->ClearModified();
  {
    D driver;
    driver.Then(ChooseFirstFaceAtTwenty());
    // The command is sent, not posted, so it returns only after the modal dialog has closed. The
    // step must therefore be queued before it.
    editor->Command(CM_CHANGE_TEXT_NOTE_FONT);
    EXPECT_EQ(driver.Captions().size(), 1u);
  }
  ASSERT_FALSE(chosenFace.empty());
  for (JXTextUI* note : {first, second}) {
    EXPECT_EQ(note->GetFont()->GetRequestedHeight(), TwentyPoints()) << note->GetText();
    EXPECT_EQ(note->GetFont()->GetFace(), chosenFace) << note->GetText();
    EXPECT_STREQ(note->GetFont()->GetName(), "");
    // The part that draws the text must hold the new font's handle, not the one from before the
    // change.
    EXPECT_EQ(note->TextPart().GetFontHandle(), note->GetFont()->GetFont());
  }
  EXPECT_NE(first->GetFont(), second->GetFont()) << "each note owns its copy";
  EXPECT_EQ(untouched->GetFont()->GetRequestedHeight(), untouchedHeight);
  EXPECT_TRUE(program->IsModified());

  ASSERT_EQ(SaveProgramFile(path.c_str(), *program, nullptr), 1);
  // The program is read back into a second object, so the checks below see what the file holds and
  // not the notes still in memory.
  std::unique_ptr<Program> loaded(LoadProgramFile(path.c_str(), nullptr));
  ASSERT_NE(loaded, nullptr);
  int changed = 0, kept = 0;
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
  // The counts show that the loop met all three notes, since an empty list would pass every check
  // inside it.
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(kept, 1);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(FrameTextNoteFont, WithoutASelectedNoteNoDialogOpensAndNothingChanges) {
  JXTextUI* note = AddNote("Opening hours", 40);
  const int height = note->GetFont()->GetRequestedHeight();
  Program* program = window->GetProgram();
  program->ClearModified();
  {
    D driver;
    editor->Command(CM_CHANGE_TEXT_NOTE_FONT);
    // A dialog opened by a posted message would appear only here, so the queue is drained before
    // the captions are checked.
    StartedEditor::Pump();
    EXPECT_TRUE(driver.Captions().empty());
  }
  EXPECT_EQ(note->GetFont()->GetRequestedHeight(), height);
  EXPECT_FALSE(program->IsModified());
}

TEST_F(FrameTextNoteFont, CancelLeavesTheNoteAsItWas) {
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
  // Comparing pointers shows that the note still has the very same font object, not an equal copy.
  EXPECT_EQ(note->GetFont(), before);
  EXPECT_FALSE(program->IsModified());
}

} // namespace
