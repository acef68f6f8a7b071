// What a person saved stays saved, in the editor without a server: one
// document per program whatever road opens it, the ID a program file holds,
// Save As onto another program's name, the program's own name in any case,
// several applications chosen at once, the read-only identity in File >
// Properties, and an Exit cancelled at a later program's question.

#include "FrameProgramSample.h"
#include "FrameTestSupport.h"
#include "EditorAloneRoad.h"
#include "RoadSupport.h"
#include "ServerEditor.h"

#include <EditMDI.h>
#include <JXServerRec.h>
#include <JXUserApp.h>
#include <Page.h>
#include <PowerBlock.h>
#include <Program.h>
#include <ProgramFile.h>

#include <JXFieldValue.h>
#include <JXObArray.h>
#include <frame_ids.h>
#include <records_ids.h>

#include <gtest/gtest.h>

#include <commctrl.h>
#include <prsht.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The tests act through the editor's own commands. Selection dialogs are answered by a runner set
// beforehand, and message boxes by answers queued in boxes. The boxes seen add up over a whole
// test, so a later count includes the earlier questions, and an empty list at the end shows that
// no step raised a message.
class SavedWork : public EditorAloneRoad {
protected:
  SavedWork() : EditorAloneRoad(true) {}
  void New(const char* name) { NewApplicationNamed(*editor, name); }
  // File Save As as the user fills the dialog: each pass takes the next name.
  void AnswerSaveAsWith(std::vector<std::string> names, int32_t id) {
    // The runner stays set after this function returns, so it keeps its own copy of the names. The
    // counter is shared through a pointer because the lambda cannot change what it captured by
    // value, and because copies of the runner must go on from the same pass.
    auto pass = std::make_shared<size_t>(0);
    JXWinApp::SetSelectionRunner([names, id, pass](unsigned short dialog, int, JXServerRec& record) {
      EXPECT_EQ(dialog, SDLG_FILE_SAVE_AS);
      // The results 1 and 2 have the values of IDOK and IDCANCEL. With {"ROAD"} the first pass
      // fills in ROAD and a second pass is cancelled. A record without exactly one application is
      // cancelled too, so GetAt(0) has a row to work on.
      if (*pass >= names.size() || record.Applications()->GetSize() != 1)
        return 2;
      // Save As changes the row already in the record, where the Open runners add rows of their
      // own. The increment moves on to the next name for a further pass.
      static_cast<JXUserApp*>(record.Applications()->GetAt(0))->SetIdentity(names[(*pass)++].c_str(), id, 1);
      return 1;
    });
  }
  // Picks the recent list's entry as the File menu does.
  void OpenRecent(const char* entry) {
    // Entries count from 1 while the command IDs count up from CM_RECENT_PROGRAM_1, so entry 3
    // runs CM_RECENT_PROGRAM_1 + 2. A position without a path is skipped, and the return after the
    // command keeps one call from opening twice.
    for (int i = 1; i <= 9; ++i)
      if (const char* path = Frame().RecentProgramPath(i))
        if (std::string(path) == entry) {
          editor->Command(CM_RECENT_PROGRAM_1 + i - 1);
          return;
        }
    // The failure is not fatal: the calling test goes on, and its own checks then run against
    // whatever was active before.
    ADD_FAILURE() << entry << " is not on the recent list";
  }
  // Windows are matched by the address of their program, so two documents of the same name would
  // not be taken for one. The result is empty when the program has no window, and callers that use
  // front() rely on there being one.
  std::vector<EditMDI*> WindowsOf(Program* program) {
    std::vector<EditMDI*> windows;
    for (EditMDI* window : Frame().GetPageWindows())
      if (window->GetProgram() == program)
        windows.push_back(window);
    return windows;
  }
};

} // namespace

TEST_F(SavedWork, OpeningAnOpenProgramAgainBringsItsWindowForwardAndMakesNoSecondDocument) {
  New("Road");
  Program* road = ActiveProgram();
  ASSERT_NE(road, nullptr);
  // The drawing is left unsaved on purpose. Reading Road from disk again would lose it and clear
  // the modified state, which is what the check after both opens looks for.
  ASSERT_NE(DrawEndAfterBegin(*road->GetMainPage()), nullptr);
  New("Other");
  ASSERT_NE(ActiveProgram(), road);
  ASSERT_EQ(Session().GetUserAppCount(), 2);

  // The recent list's entry of the open program, then File > Open of it.
  OpenRecent("Road|1000|1");
  EXPECT_EQ(ActiveProgram(), road);
  EXPECT_EQ(Session().GetUserAppCount(), 2);
  // Other is brought forward again first. Without this step Road would still be active from the
  // recent list, and File > Open could do nothing and yet pass.
  Frame().ActivatePageWindow(WindowsOf(Session().FindUserAppByName("Other")->GetProgram()).front());
  ASSERT_NE(ActiveProgram(), road);
  JXWinApp::SetSelectionRunner(PickFromList(SDLG_FILE_OPEN, "Road"));
  editor->Command(CM_FILE_OPEN);
  EXPECT_EQ(ActiveProgram(), road);
  EXPECT_EQ(Session().GetUserAppCount(), 2);
  EXPECT_TRUE(road->IsModified()) << "the program was not read again over the drawing";
  EXPECT_EQ(WindowsOf(road).size(), 1u);

  // Closed and opened again, the program has one document, and the commands find it.
  boxes.Then(IDNO);
  // Road still holds the unsaved drawing, so closing it asks one question, and No drops the
  // drawing. Other stays open, which gives the count of 1.
  Close();
  ASSERT_EQ(Session().GetUserAppCount(), 1);
  OpenRecent("Road|1000|1");
  ASSERT_NE(ActiveProgram(), nullptr);
  ASSERT_EQ(Session().GetUserAppCount(), 2);
  JXUserApp* reopened = Session().GetActiveDocument();
  ASSERT_NE(reopened, nullptr);
  // The session's active document and the frame's active window are found by separate ways.
  // Commands such as Save need both to lead to the same program after the reopen.
  EXPECT_EQ(reopened->GetProgram(), ActiveProgram());
  EXPECT_EQ(std::string(reopened->GetName().c_str()), "Road");
  // The enabled states are brought up to date before they are read, as the check would otherwise
  // see those from before the reopen.
  Session().UpdateCommandUI();
  EXPECT_TRUE(Session().GetCommandHandler()->IsEnabled(CM_FILE_SAVE));
  editor->Command(CM_FILE_SAVE);
  EXPECT_FALSE(ActiveProgram()->IsModified());
  // The one box is the question from Close. A save that failed with a message would make it two.
  ASSERT_EQ(boxes.Boxes().size(), 1u) << boxes.Last().text;
}

TEST_F(SavedWork, FileOpenKeepsTheIDTheProgramFileHolds) {
  New("Road");
  ASSERT_NE(ActiveProgram(), nullptr);
  // Nothing was drawn, so no answer is planned for this Close, and a question here would show in
  // the empty list checked at the end.
  Close();
  JXWinApp::SetSelectionRunner(PickFromList(SDLG_FILE_OPEN, "Road"));
  editor->Command(CM_FILE_OPEN);
  ASSERT_NE(Session().GetActiveDocument(), nullptr);
  EXPECT_EQ(Session().GetActiveDocument()->GetAppID(), 1000);
  EXPECT_STREQ(Frame().RecentProgramPath(1), "Road|1000|1");
  // A change gives the save something to write, so the ID found in the file afterwards comes from
  // this save and not from New.
  ASSERT_NE(DrawEndAfterBegin(*ActiveProgram()->GetMainPage()), nullptr);
  editor->Command(CM_FILE_SAVE);
  // The file is loaded directly and not through the session, so the ID checked is the one on disk
  // and not one held by the open document.
  std::unique_ptr<Program> saved(LoadProgramFile(programs.File("Road.ed").c_str(), nullptr));
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->Properties().appID, 1000) << "the save writes the file's own ID back";
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Last().text;
}

TEST_F(SavedWork, SaveAsOntoAnotherProgramOfTheFolderAsksFirst) {
  New("Road");
  ASSERT_NE(DrawEndAfterBegin(*ActiveProgram()->GetMainPage()), nullptr);
  editor->Command(CM_FILE_SAVE);
  Close();
  const std::string road = ReadTextFile(programs.File("Road.ed"));
  // "Goodbye" reaches the file through the drawn End block and so marks Road's content. Second
  // gets no such drawing, which lets the last check tell a replaced file from a kept one.
  ASSERT_NE(road.find("Goodbye"), std::string::npos);
  New("Second");
  ASSERT_NE(ActiveProgram(), nullptr);
  ASSERT_EQ(std::string(Session().GetActiveDocument()->GetName().c_str()), "Second");

  // No keeps the other program as it was, and this one under its own name.
  AnswerSaveAsWith({"Road"}, 1001);
  // Only one name is supplied, so a Save As dialog that came back after the No would be cancelled
  // by the runner.
  boxes.Then(IDNO);
  editor->Command(CM_FILE_SAVE_AS);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text,
            "An application named 'Road' already exists in the program folder.\r\nDo you want to replace it?");
  // The whole text is compared with the copy taken earlier, so even a partial write before the
  // question would be noticed.
  EXPECT_EQ(ReadTextFile(programs.File("Road.ed")), road);
  EXPECT_EQ(std::string(Session().GetActiveDocument()->GetName().c_str()), "Second");
  EXPECT_EQ(std::string(ActiveProgram()->GetFileName()), programs.File("Second.ed"));

  // Yes replaces it.
  AnswerSaveAsWith({"Road"}, 1001);
  boxes.Then(IDYES);
  editor->Command(CM_FILE_SAVE_AS);
  // The count covers the whole test: one question answered No and one answered Yes.
  EXPECT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(std::string(Session().GetActiveDocument()->GetName().c_str()), "Road");
  EXPECT_EQ(ReadTextFile(programs.File("Road.ed")).find("Goodbye"), std::string::npos);
}

TEST_F(SavedWork, TheOpenProgramsNameInOtherLettersIsTheOpenProgram) {
  New("Road");
  ASSERT_NE(DrawEndAfterBegin(*ActiveProgram()->GetMainPage()), nullptr);
  editor->Command(CM_FILE_SAVE);
  const std::string saved = ReadTextFile(programs.File("Road.ed"));
  AnswerSaveAsWith({"ROAD"}, 1001);
  boxes.Then(IDCANCEL);
  editor->Command(CM_FILE_SAVE_AS);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  // Only part of the text is looked for, as the message may carry more around this sentence.
  EXPECT_NE(boxes.Last().text.find("This file is open for editing and cannot be overwritten."), std::string::npos);
  EXPECT_EQ(ReadTextFile(programs.File("Road.ed")), saved);
  // The .run file beside the program must also survive the refused Save As, not just the .ed file.
  EXPECT_TRUE(FileExists(programs.File("Road.run")));
  // A third spelling, matching neither the saved name nor the one typed, shows that the lookup
  // ignores case.
  EXPECT_EQ(Session().FindUserAppByName("rOaD"), Session().GetActiveDocument());
}

TEST_F(SavedWork, OpenActsOnEveryChosenApplication) {
  for (const char* name : {"First", "Second", "Third"}) {
    New(name);
    // Each program is closed before the next is made, so the open that follows starts from files
    // alone and the count of 2 comes from the chosen rows.
    Close();
  }
  ASSERT_EQ(Session().GetUserAppCount(), 0);
  // The list control writes one row per chosen application.
  JXWinApp::SetSelectionRunner([](unsigned short dialog, int, JXServerRec& record) {
    EXPECT_EQ(dialog, SDLG_FILE_OPEN);
    for (const char* name : {"First", "Third"}) {
      auto* row = new JXUserApp("");
      // The rows carry ID 1 although the programs hold 1000. The recent list must later show 1000,
      // which proves that the ID is taken from the file and not from the chosen row.
      row->SetIdentity(name, 1, 1);
      record.Applications()->Add(row);
    }
    return 1;
  });
  editor->Command(CM_FILE_OPEN);
  ASSERT_EQ(Session().GetUserAppCount(), 2);
  EXPECT_NE(Session().FindUserAppByName("First"), nullptr);
  EXPECT_NE(Session().FindUserAppByName("Third"), nullptr);
  EXPECT_EQ(Session().FindUserAppByName("Second"), nullptr);
  // The newest entry comes first. First is opened before Third, so Third stands at position 1 and
  // First at 2.
  EXPECT_STREQ(Frame().RecentProgramPath(1), "Third|1000|1");
  EXPECT_STREQ(Frame().RecentProgramPath(2), "First|1000|1");
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Last().text;
}

TEST_F(SavedWork, PropertiesShowTheNameAndIDWithoutLettingThemChange) {
  New("Road");
  ASSERT_NE(ActiveProgram(), nullptr);
  std::vector<bool> readOnly;
  std::string shownName, nameAfterKeys;
  // The callback runs while the command below is still inside the dialog. Its findings go into
  // locals captured by reference and are checked once the sheet has closed; a failed ASSERT in
  // here leaves only the callback.
  WhenDialogRuns([&](HWND sheet) {
    ASSERT_NE(sheet, nullptr);
    // The edit fields are children of the page and not of the sheet, so GetDlgItem needs the
    // page's window.
    HWND general = reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    for (int id : {IDC_GENERAL_NAME, IDC_GENERAL_ID, IDC_GENERAL_VOLUME})
      readOnly.push_back((::GetWindowLongA(::GetDlgItem(general, id), GWL_STYLE) & ES_READONLY) != 0);
    HWND name = ::GetDlgItem(general, IDC_GENERAL_NAME);
    char text[64] = "";
    ::GetWindowTextA(name, text, sizeof text);
    shownName = text;
    ::SetFocus(name);
    // Characters are sent as typed keys because an edit control with ES_READONLY refuses those,
    // whereas setting its text from code would succeed and prove nothing.
    for (char key : std::string("Renamed"))
      ::SendMessageA(name, WM_CHAR, static_cast<WPARAM>(key), 1);
    ::GetWindowTextA(name, text, sizeof text);
    nameAfterKeys = text;
    ::SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
  });
  editor->Command(CM_FILE_PROPERTIES);
  EXPECT_EQ(readOnly, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(shownName, "Road");
  EXPECT_EQ(nameAfterKeys, "Road");
  JXUserApp* app = Session().GetActiveDocument();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(std::string(app->GetName().c_str()), "Road");
  EXPECT_EQ(std::string(ActiveProgram()->GetFileName()), programs.File("Road.ed"));
  // The later saves write the program's own file.
  ASSERT_NE(DrawEndAfterBegin(*ActiveProgram()->GetMainPage()), nullptr);
  editor->Command(CM_FILE_SAVE);
  EXPECT_NE(ReadTextFile(programs.File("Road.ed")).find("Goodbye"), std::string::npos);
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Last().text;
}

TEST_F(SavedWork, AnExitCancelledAtALaterProgramLeavesEveryProgramWithItsApplication) {
  New("First");
  Program* first = ActiveProgram();
  ASSERT_NE(DrawEndAfterBegin(*first->GetMainPage()), nullptr);
  New("Second");
  Program* second = ActiveProgram();
  ASSERT_NE(DrawEndAfterBegin(*second->GetMainPage()), nullptr);

  // The first question answered No, the second Cancel: nothing closes.
  boxes.Then(IDNO).Then(IDCANCEL);
  // CanClose is called directly, so the outcome of the questions can be checked while the frame
  // still exists.
  EXPECT_FALSE(Frame().CanClose());
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  // The No for the first program must not take effect before the later question is answered;
  // otherwise First would already be gone here.
  EXPECT_EQ(Session().GetUserAppCount(), 2);
  EXPECT_EQ(WindowsOf(first).size(), 1u);
  EXPECT_EQ(WindowsOf(second).size(), 1u);
  // Each program can still be saved, whichever was asked first.
  for (Program* program : {first, second}) {
    // Save acts on the active program, so each window is brought forward in turn.
    Frame().ActivatePageWindow(WindowsOf(program).front());
    ASSERT_EQ(ActiveProgram(), program);
    ASSERT_NE(Session().GetActiveDocument(), nullptr);
    EXPECT_EQ(Session().GetActiveDocument()->GetProgram(), program);
    editor->Command(CM_FILE_SAVE);
    EXPECT_FALSE(program->IsModified());
  }
  EXPECT_NE(ReadTextFile(programs.File("First.ed")).find("Goodbye"), std::string::npos);
  EXPECT_NE(ReadTextFile(programs.File("Second.ed")).find("Goodbye"), std::string::npos);
  EXPECT_EQ(boxes.Boxes().size(), 2u) << boxes.Last().text;

  // No Cancel: every application is closed.
  ASSERT_NE(PlaceBlock(*first->GetMainPage(), vok::kBlockEnd, "Later", 340, 219), nullptr);
  // Both programs were just saved and only First was changed since, so one question is asked, the
  // third of the test.
  boxes.Then(IDNO);
  EXPECT_TRUE(Frame().CanClose());
  EXPECT_EQ(boxes.Boxes().size(), 3u);
  EXPECT_EQ(Session().GetUserAppCount(), 0);
  EXPECT_EQ(ReadTextFile(programs.File("First.ed")).find("Later"), std::string::npos) << "No saves nothing";
}

TEST_F(SavedWork, AnImportOfANameWithPointsKeepsItsIDAcrossASaveAndCanBeRemoved) {
  New("Main");
  ASSERT_NE(ActiveProgram(), nullptr);
  // Import and its removal are answered with the same row, and only the expected dialog differs.
  // Each call makes a new row, because the record's array receives it.
  auto choose = [](unsigned short expected) {
    return [expected](unsigned short dialog, int, JXServerRec& record) {
      EXPECT_EQ(dialog, expected);
      auto* row = new JXUserApp("");
      // The name has a point of its own. Splitting at the first point would meet "EU" where the ID
      // 1234 is expected.
      row->SetIdentity("Sales.EU", 1234, 1);
      record.Applications()->Add(row);
      return 1;
    };
  };
  JXWinApp::SetSelectionRunner(choose(SDLG_FILE_IMPORT));
  editor->Command(CM_FILE_IMPORT);
  JXUserApp* app = Session().GetActiveDocument();
  ASSERT_NE(app, nullptr);
  ASSERT_EQ(app->GetImportCount(), 1);
  // Saving, closing and opening again makes the import list come from the file and not from
  // memory.
  editor->Command(CM_FILE_SAVE);
  Close();

  JXWinApp::SetSelectionRunner(PickFromList(SDLG_FILE_OPEN, "Main"));
  editor->Command(CM_FILE_OPEN);
  // The document is fetched again, as the earlier pointer belonged to the closed one.
  app = Session().GetActiveDocument();
  ASSERT_NE(app, nullptr);
  ASSERT_EQ(app->GetImportCount(), 1);
  // FindImport gives a position, so 0 means the first import and not a failure.
  EXPECT_EQ(app->FindImport(1234), 0) << "the ID follows the name's last point";
  auto* import = static_cast<JXUserApp*>(app->Imports()->GetAt(0));
  EXPECT_EQ(_stricmp(import->GetName().c_str(), "Sales.EU"), 0) << import->GetName().c_str();

  JXWinApp::SetSelectionRunner(choose(SDLG_FILE_UNDO_IMPORT));
  editor->Command(CM_FILE_REMOVE_IMPORT);
  EXPECT_EQ(app->GetImportCount(), 0);
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Last().text;
}

TEST_F(SavedWork, NewUnderTheNameOfAnOpenProgramLeavesItsFileAndWindow) {
  New("Road");
  Program* road = ActiveProgram();
  ASSERT_NE(DrawEndAfterBegin(*road->GetMainPage()), nullptr);
  editor->Command(CM_FILE_SAVE);
  const std::string saved = ReadTextFile(programs.File("Road.ed"));
  boxes.Then(IDOK);
  // The name differs from the open program's only in case, and the refusal must still come.
  New("road");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text,
            "The application could not be created because the specified\r\napplication name and ID are "
            "currently in use.");
  EXPECT_EQ(Session().GetUserAppCount(), 1);
  EXPECT_EQ(ActiveProgram(), road);
  // An equal text shows that the refused New did not put an empty program over the saved one.
  EXPECT_EQ(ReadTextFile(programs.File("Road.ed")), saved);
}
