/*
 * Runs cases in which a started editor opens program files from a temporary folder, selects
 * objects on a page's canvas, sends edit commands and checks the pages, blocks, notes and icons
 * that result. SetUp writes two sample programs with the same content and opens the first; a test
 * opens the second when it needs another paste target. The helpers activate a window and pump
 * messages before they send a command meant for it. Paste takes two steps: the command puts the
 * canvas in paste-point mode, then a call names the point. Message boxes go through one script,
 * whose empty list shows that none came up.
 */
#include "DeleteQuarantine.h"
#include "FrameProgramSample.h"
#include "FrameTestSupport.h"
#include "ModalDialogDriver.h"

#include <ClipboardProgram.h>
#include <EditChild.h>
#include <EditMDI.h>
#include <FrameMessages.h>
#include <GroupIcon.h>
#include <JXTextUI.h>
#include <ListWalk.h>
#include <Page.h>
#include <PaletteIconTable.h>
#include <PowerBlock.h>
#include <PowerBlockIcon.h>
#include <Program.h>
#include <blockdialogs_ids.h>
#include <conflict_ids.h>
#include <frame_ids.h>
#include <pages_ids.h>
#include <vok/VokApi.h>

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using D = ModalDialogDriver;

// Cut, copy and paste through the frame's commands between the page windows
// of two programs, over the real model.
class ClipboardRoadTest : public testing::Test {
protected:
  // A fatal failure here makes gtest skip the test body, so the tests use first without checking
  // it again.
  void SetUp() override {
    editor = std::make_unique<StartedEditor>(folder.File("MERANDOL.INI"));
    holidays = folder.File("Holidays.ed");
    other = folder.File("Other.ed");
    ASSERT_TRUE(WriteSampleProgram(holidays));
    ASSERT_TRUE(WriteSampleProgram(other));
    first = Open(holidays);
    ASSERT_NE(first, nullptr);
  }
  // The editor goes while the folder with its files and the message box script still exist,
  // because gtest calls TearDown before it destroys the fixture's members.
  void TearDown() override { editor.reset(); }
  UIMDIFrame& Frame() { return editor->Frame(); }
  // ASSERT macros need a function that returns void, so a failed open is recorded with EXPECT and
  // the window active at that moment is still returned. Callers add their own null check.
  EditMDI* Open(const std::string& path) {
    EXPECT_EQ(Frame().OpenProgramFile(path.c_str()), 0) << path;
    StartedEditor::Pump();
    return Frame().GetActivePageWindow();
  }
  // Clears first, so that the selection holds just the listed objects and nothing left from an
  // earlier step.
  static void Select(EditChild& canvas, std::initializer_list<UIObject*> objects) {
    canvas.ClearSelection();
    for (UIObject* object : objects)
      canvas.Selection().add(*object);
  }
  // The mode check stops this helper before PasteAt if the command did not ask for a point. It
  // ends only the helper: the calling test goes on and its own checks run.
  void Paste(EditMDI& window, int x, int y) {
    Frame().ActivatePageWindow(&window);
    StartedEditor::Pump();
    editor->Command(CM_EDIT_PASTE);
    ASSERT_EQ(window.GetCanvas()->GetMode(), kModePastePoint);
    window.GetCanvas()->PasteAt(x, y, ObjectChild::kPaste);
    StartedEditor::Pump();
  }
  // The rectangle goes in as left, right, top, bottom: a note at 500, 300 spans 500 to 700 across
  // and 300 to 340 down.
  JXTextUI* AddNote(Page& page, const char* text, int left, int top) {
    auto* note = new JXTextUI(&page, left, left + 200, top, top + 40, nullptr);
    note->SetText(text);
    page.AddTextNote(*note);
    return note;
  }
  // Copies the texts in list order, duplicates included, so a comparison with the result checks
  // the number of notes as well as their wording.
  static std::vector<std::string> NoteTexts(const Page& page) {
    std::vector<std::string> texts;
    for (JXTextUI* note : ElementsOf<JXTextUI>(page.TextNotes()))
      texts.emplace_back(note->GetText());
    return texts;
  }
  // Answer: to the save question, 0 when none is asked.
  void CloseProgram(EditMDI* window, int answer) {
    Frame().ActivatePageWindow(window);
    // The answer has to be queued before the command, since the question comes up while the
    // command runs.
    if (answer != 0)
      boxes.Then(answer);
    editor->Command(CM_FILE_CLOSE);
    StartedEditor::Pump();
  }

  TempFolder folder;
  MessageBoxScript boxes;
  std::unique_ptr<StartedEditor> editor;
  std::string holidays;
  std::string other;
  // Set by SetUp. Once a test has closed this window, the pointer must not be used again.
  EditMDI* first = nullptr;
};

// A reference copied with its page into a second program, then other copies
// and an empty clipboard: every page and block is deleted once.
TEST_F(ClipboardRoadTest, CopiesAfterACopiedSuperBlockPageDeleteEachPageOnce) {
  Program* program = first->GetProgram();
  Page* main = first->GetPage();
  auto* sub = new Page(program, "Greeting", Page::kSuperBlockPage, Page::kProgramPage);
  program->AddPage(*sub);
  ASSERT_TRUE(sub->CreateSuperDefaultBlocks(Page::kSuperBlockPage));
  sub->Activate();
  // This block is the new page's one exit, which the check of numOutputs expects to find again
  // after the paste.
  ASSERT_NE(PlaceBlock(*sub, vok::kBlockVerificationEnd, "Done", 400, 100), nullptr);
  // The icon for the new page is looked up by the page's name, so the palette is rebuilt after the
  // page is added and before the search.
  program->RebuildPaletteIcons();
  PowerBlockIcon* icon = program->GetSuperBlockGroup()->FindIconByName("Greeting");
  ASSERT_NE(icon, nullptr);
  main->Activate();
  // Whether the model accepted the block is judged by its handle below; the value written here is
  // not read.
  int32_t refused = 0;
  auto* reference = new PowerBlock(main, "Hello", icon->GetInfo(), icon, 100, 400, &refused);
  ASSERT_NE(reference->GetHandle(), nullptr);
  reference->UpdateFromModel(true);
  reference->RebuildGotoBlocks();
  main->AddPowerBlock(*reference);
  PowerBlock* menu = main->FindPowerBlock("MainMenu");
  ASSERT_NE(menu, nullptr);

  // Starts after the objects are built and ends with the test body, before TearDown destroys the
  // editor, so it spans the copies, the paste, the cut and the emptying.
  DeleteQuarantine quarantine;
  Select(*first->GetCanvas(), {reference});
  editor->Command(CM_EDIT_COPY);
  ASSERT_NE(Frame().GetClipboard()->FindPage("Greeting"), nullptr) << "the page travels with its reference";
  EditMDI* second = Open(other);
  ASSERT_NE(second, nullptr);
  // "Greeting" and "Hello" were added only to the first program in memory, not to its file or the
  // other one. Neither name is taken in the target, so no conflict dialog has to be driven here.
  Paste(*second, 300, 300);
  Program* target = second->GetProgram();
  ASSERT_NE(target->FindPage("Greeting"), nullptr);
  PowerBlock* pasted = second->GetPage()->FindPowerBlock("Hello");
  ASSERT_NE(pasted, nullptr);
  EXPECT_STREQ(pasted->GetCustomTypeName(), "Greeting");
  ASSERT_NE(pasted->GetInfo(), nullptr);
  EXPECT_EQ(pasted->GetInfo()->numOutputs, 1) << "the pasted page's exit";

  Frame().ActivatePageWindow(first);
  StartedEditor::Pump();
  Select(*first->GetCanvas(), {menu});
  // Copy and cut each meet a clipboard that already holds something, while the second program
  // keeps the page pasted from the earlier content.
  editor->Command(CM_EDIT_COPY);
  editor->Command(CM_EDIT_CUT);
  Frame().GetClipboard()->Empty();
  EXPECT_EQ(quarantine.DoubleDeletes(), 0u);
  // Without this check, zero double deletes would also pass if the quarantine had caught no delete
  // at all.
  EXPECT_GT(quarantine.Kept(), 0u);
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Last().text;
}

// A cut note goes to the clipboard and comes back with Paste, without
// "The clipboard is empty!".
TEST_F(ClipboardRoadTest, ACutNoteComesBackWithPaste) {
  Page* main = first->GetPage();
  JXTextUI* note = AddNote(*main, "Open on Sundays", 500, 300);
  Select(*first->GetCanvas(), {note});
  editor->Command(CM_EDIT_CUT);
  EXPECT_TRUE(NoteTexts(*main).empty()) << "the cut takes the note off the page";

  Paste(*first, 40, 40);
  EXPECT_EQ(NoteTexts(*main), (std::vector<std::string>{"Open on Sundays"}));
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Last().text;

  // The clipboard keeps the note for another paste.
  Paste(*first, 400, 40);
  EXPECT_EQ(NoteTexts(*main), (std::vector<std::string>{"Open on Sundays", "Open on Sundays"}));
}

// Blocks copied with a note land in another program with the note beside them.
TEST_F(ClipboardRoadTest, BlocksCopiedWithANoteLandInAnotherProgramTogether) {
  Page* main = first->GetPage();
  JXTextUI* note = AddNote(*main, "Holiday menu", 240, 60);
  PowerBlock* menu = main->FindPowerBlock("MainMenu");
  ASSERT_NE(menu, nullptr);
  Select(*first->GetCanvas(), {menu, note});
  editor->Command(CM_EDIT_COPY);
  EditMDI* second = Open(other);
  ASSERT_NE(second, nullptr);
  Page* target = second->GetPage();
  // The sample page already has blocks, so the result is compared with this count plus one.
  const std::size_t before = ElementsOf<PowerBlock>(target->PowerBlocks()).size();
  // The same names are taken there: the conflict dialog renames them all.
  D driver;
  // Queued before the paste, because a modal dialog holds up the paste call until something closes
  // it.
  driver.Then([](HWND dialog) { D::Press(dialog, IDC_CONFLICT_APPLY_ALL); });
  Paste(*second, 600, 500);
  EXPECT_EQ(ElementsOf<PowerBlock>(target->PowerBlocks()).size(), before + 1);
  EXPECT_EQ(NoteTexts(*target), (std::vector<std::string>{"Holiday menu"}));
  EXPECT_EQ(NoteTexts(*main), (std::vector<std::string>{"Holiday menu"})) << "a copy leaves the note";
  // Saving first leaves nothing to ask on closing, hence the answer 0. The reopened program is
  // then read from the file, which shows that the pasted note was stored.
  ASSERT_EQ(Frame().SaveActiveProgram(), 1);
  CloseProgram(second, 0);
  EditMDI* reopened = Open(other);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(NoteTexts(*reopened->GetPage()), (std::vector<std::string>{"Holiday menu"}));
}

// An Imported Application block copied out of a program that then closes is
// pasted into another one with an icon of the program it lands in.
TEST_F(ClipboardRoadTest, AnImportCopiedFromAClosedProgramPastesWithAnIconOfItsNewProgram) {
  Program* program = first->GetProgram();
  program->Activate();
  program->OnLibraryImported(vokImportRLL(program->GetHandle(), "SALES.12", nullptr));
  ASSERT_FALSE(program->LibraryGroups().isEmpty());
  PowerBlockIcon* library = static_cast<GroupIcon&>(program->LibraryGroups().peekHead()).FindIconByName("SALES.12");
  ASSERT_NE(library, nullptr);
  D driver;
  // Placing the block asks for its name in a dialog, so the reply must be ready before
  // AddBlockFromPaletteIcon is called.
  driver.Then([](HWND dialog) {
    D::Type(dialog, IDC_NAMEPB_NAME, "Sales");
    D::Press(dialog, IDOK);
  });
  PowerBlock* import = first->GetCanvas()->AddBlockFromPaletteIcon(library, TPoint(300, 400));
  StartedEditor::Pump();
  ASSERT_NE(import, nullptr);
  // The block uses an icon from the first program's own library group. That program closes before
  // the paste, so the pasted block must not depend on this icon.
  ASSERT_EQ(import->GetIcon(), library);
  Select(*first->GetCanvas(), {import});
  editor->Command(CM_EDIT_COPY);
  // The import and the new block are unsaved changes, so the save question comes up and is
  // answered with No.
  CloseProgram(first, IDNO);
  ASSERT_TRUE(Frame().GetPageWindows().empty());

  EditMDI* second = Open(other);
  ASSERT_NE(second, nullptr);
  Paste(*second, 100, 500);
  PowerBlock* pasted = second->GetPage()->FindPowerBlock("Sales");
  ASSERT_NE(pasted, nullptr);
  EXPECT_STREQ(pasted->GetCustomTypeName(), "SALES.12");
  Program* target = second->GetProgram();
  PowerBlockIcon* own = target->LibraryGroups().isEmpty()
                            ? nullptr
                            : static_cast<GroupIcon&>(target->LibraryGroups().peekHead()).FindIconByName("SALES.12");
  PowerBlockIcon* catalogue = editor->App().GetCurrentIconTable()->FindIconByType(vok::kBlockImportedApplication);
  // Either source is accepted. If the target has no library group, own is null and a null icon
  // would pass this comparison, so the next assertion rules that out.
  EXPECT_TRUE(pasted->GetIcon() == own || pasted->GetIcon() == catalogue);
  ASSERT_NE(pasted->GetIcon(), nullptr);
  EXPECT_EQ(pasted->GetIcon()->GetInfo()->blockType, vok::kBlockImportedApplication);
  // It draws.
  ::RedrawWindow(second->GetCanvas()->HWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  StartedEditor::Pump();
  EXPECT_FALSE(pasted->DisplayObjects().isEmpty());
}

// The model tells the frame of palette groups and imported libraries that
// changed in the clipboard program as in any other: the clipboard program has
// no window, yet its groups follow.
TEST_F(ClipboardRoadTest, TheClipboardProgramHearsOfItsPaletteGroupsAndLibraries) {
  PowerBlock* menu = first->GetPage()->FindPowerBlock("MainMenu");
  ASSERT_NE(menu, nullptr);
  Select(*first->GetCanvas(), {menu});
  editor->Command(CM_EDIT_COPY);
  // The copy above is what brings the clipboard program into being; this getter is then expected
  // to find it.
  ClipboardProgram* clipboard = Frame().ExistingClipboard();
  ASSERT_NE(clipboard, nullptr);
  ASSERT_NE(clipboard->GetHandle(), nullptr);
  // Hands the notification straight to the frame. The call is synchronous, so the data may live on
  // the test's stack.
  auto notify = [this](WPARAM code, const void* data) {
    Frame().HandleMessage(WM_UI_MODELNOTIFY, code, reinterpret_cast<LPARAM>(data));
  };

  auto* page = new Page(clipboard, "Greeting", Page::kSuperBlockPage, Page::kProgramPage);
  clipboard->AddPage(*page);
  // The notification names its program by model handle, so the frame has to find the clipboard
  // program by that handle. The test does not call RebuildPaletteIcons itself: the icon must come
  // from the notification.
  vokPaletteNotifyData palette{clipboard->GetHandle(), {}, 1};
  notify(vok::kNotifyPaletteGroups, &palette);
  ASSERT_NE(clipboard->GetSuperBlockGroup(), nullptr);
  EXPECT_NE(clipboard->GetSuperBlockGroup()->FindIconByName("Greeting"), nullptr);

  ASSERT_NE(vokImportRLL(clipboard->GetHandle(), "Sales.12", nullptr), nullptr);
  vokProgramNotifyData libraries{clipboard->GetHandle()};
  notify(vok::kNotifyLibraries, &libraries);
  EXPECT_NE(clipboard->FindLibraryGroup("Imported Applications"), nullptr);
  EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
