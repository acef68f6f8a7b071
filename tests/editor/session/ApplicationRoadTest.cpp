// The main road of the editor without a server: File New, draw, save with
// its runtime file, export, close, find it in Open and open it again, through
// the frame's commands and the client-server library.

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
#include <ProgramFolders.h>
#include <StatusLineChild.h>

#include <JXFieldValue.h>
#include <JXObArray.h>
#include <frame_ids.h>
#include <records_ids.h>
#include <vok/VokApi.h>
#include <vok/VokTypes.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ApplicationRoad : public EditorAloneRoad {
protected:
  ApplicationRoad() : EditorAloneRoad(true) {}
  std::string MenuText(UINT id) {
    char text[128] = "";
    GetMenuStringA(Frame().GetFileMenu(), id, text, sizeof text, MF_BYCOMMAND);
    return text;
  }

  // The selection dialogs answered as the user would fill them.
  void AnswerNewWith(const char* name) {
    JXWinApp::SetSelectionRunner([name](unsigned short dialog, int, JXServerRec& record) {
      EXPECT_EQ(dialog, SDLG_FILE_NEW);
      // The dialog opens with the proposed free ID and volume 1.
      JXObArray* rows = record.Applications();
      EXPECT_EQ(rows->GetSize(), 1);
      if (rows->GetSize() != 1)
        return 2;
      auto* proposed = static_cast<JXUserApp*>(rows->GetAt(0));
      EXPECT_EQ(proposed->GetAppID(), 1000);
      EXPECT_EQ(proposed->GetVolumeID(), 1);
      proposed->SetIdentity(name, proposed->GetAppID(), proposed->GetVolumeID());
      return 1;
    });
  }
  // Open picks the application from the list its control shows.
  void AnswerOpenWith(const char* name) { JXWinApp::SetSelectionRunner(PickFromList(SDLG_FILE_OPEN, name)); }
};

} // namespace

TEST_F(ApplicationRoad, NewDrawSaveExportCloseOpenAndReopen) {
  // File New: a copy of the default program under the new name, open in a page window.
  AnswerNewWith("Road");
  editor->Command(CM_FILE_NEW);
  const std::string local = programs.File("Road.ed");
  ASSERT_TRUE(FileExists(local));
  ASSERT_NE(ActiveProgram(), nullptr);
  EXPECT_EQ(std::string(ActiveProgram()->GetFileName()), local);
  ASSERT_EQ(Session().GetUserAppCount(), 1);
  JXUserApp* app = Session().GetActiveDocument();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(std::string(app->GetName().c_str()), "Road");
  EXPECT_EQ(app->GetAppID(), 1000);
  EXPECT_FALSE(ActiveProgram()->IsModified());
  EXPECT_EQ(MenuText(CM_RECENT_PROGRAM_1), "&1 Road");
  EXPECT_STREQ(Frame().RecentProgramPath(1), "Road|1000|1");

  // Draw: an End block after Begin.
  Page* main = ActiveProgram()->GetMainPage();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(DrawEndAfterBegin(*main), nullptr);
  ASSERT_TRUE(ActiveProgram()->IsModified());
  ASSERT_TRUE(app->IsComplete());

  // Save: the program file and the runtime file the build leaves beside it.
  editor->Command(CM_FILE_SAVE);
  EXPECT_FALSE(ActiveProgram()->IsModified());
  ASSERT_TRUE(FileExists(programs.File("Road.run")));
  EXPECT_FALSE(FileExists(programs.File("Road.rll")));
  EXPECT_TRUE(FileExists(programs.File("Road.BAK")) || FileExists(programs.File("Road.bak")));
  EXPECT_STREQ(Frame().GetStatusLine()->GetText(), "'Road' was built and saved.") << "the save is confirmed";

  // Export: the Continue block, and the library copy of the runtime file.
  editor->Command(CM_FILE_EXPORT);
  EXPECT_TRUE(app->IsExported());
  EXPECT_NE(main->FindPowerBlock("Continue"), nullptr);
  ASSERT_TRUE(FileExists(programs.File("Road.rll")));
  EXPECT_EQ(ReadFile(programs.File("Road.rll")), ReadFile(programs.File("Road.run")));
  EXPECT_FALSE(ActiveProgram()->IsModified());
  EXPECT_STREQ(Frame().GetStatusLine()->GetText(), "'Road' was built and exported.");

  // Close: the window and the document go; without a server the local file stays.
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();
  EXPECT_EQ(ActiveProgram(), nullptr);
  EXPECT_TRUE(Frame().GetPageWindows().empty());
  EXPECT_EQ(Session().GetUserAppCount(), 0);
  EXPECT_TRUE(FileExists(local));

  // Open: the application is in the Open dialog's list and opens with what was drawn.
  AnswerOpenWith("Road");
  editor->Command(CM_FILE_OPEN);
  ASSERT_NE(ActiveProgram(), nullptr);
  EXPECT_EQ(std::string(ActiveProgram()->GetFileName()), local);
  ASSERT_EQ(Session().GetUserAppCount(), 1);
  main = ActiveProgram()->GetMainPage();
  ASSERT_NE(main, nullptr);
  EXPECT_NE(main->FindPowerBlock("Begin"), nullptr);
  EXPECT_NE(main->FindPowerBlock("Goodbye"), nullptr);
  EXPECT_NE(main->FindPowerBlock("Continue"), nullptr);
  EXPECT_TRUE(Session().GetActiveDocument()->IsExported());
  EXPECT_FALSE(ActiveProgram()->IsModified());
  // The program keeps the ID its file holds, whichever road opened it.
  EXPECT_EQ(Session().GetActiveDocument()->GetAppID(), 1000);
  EXPECT_STREQ(Frame().RecentProgramPath(1), "Road|1000|1");
  EXPECT_EQ(Frame().RecentProgramPath(2), nullptr);

  // Close again, and reopen from the recent list.
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();
  ASSERT_EQ(Session().GetUserAppCount(), 0);
  editor->Command(CM_RECENT_PROGRAM_1);
  ASSERT_NE(ActiveProgram(), nullptr);
  EXPECT_EQ(std::string(ActiveProgram()->GetFileName()), local);
  EXPECT_EQ(Session().GetActiveDocument()->GetAppID(), 1000);
  EXPECT_STREQ(Frame().RecentProgramPath(1), "Road|1000|1");
  EXPECT_EQ(MenuText(CM_RECENT_PROGRAM_1), "&1 Road");
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Last().text;
}

TEST_F(ApplicationRoad, SaveAsRefusesAForbiddenOrOpenNameAndMovesTheApplicationToTheNewOne) {
  AnswerNewWith("Road");
  editor->Command(CM_FILE_NEW);
  ASSERT_NE(ActiveProgram(), nullptr);
  ASSERT_NE(DrawEndAfterBegin(*ActiveProgram()->GetMainPage()), nullptr);

  // The user's answers, pass after pass: a name with a slash, the open
  // application's own name, then a new name.
  const char* names[] = {"Bad/Name", "Road", "Road2"};
  int pass = 0;
  JXWinApp::SetSelectionRunner([&](unsigned short dialog, int, JXServerRec& record) {
    EXPECT_EQ(dialog, SDLG_FILE_SAVE_AS);
    if (pass >= 3 || record.Applications()->GetSize() != 1)
      return 2;
    static_cast<JXUserApp*>(record.Applications()->GetAt(0))->SetIdentity(names[pass++], 1001, 1);
    return 1;
  });
  boxes.Then(IDOK).Then(IDOK);
  editor->Command(CM_FILE_SAVE_AS);
  EXPECT_EQ(pass, 3);
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[0].text.substr(0, 58), "A filename cannot contain any of the following characters:");
  EXPECT_NE(boxes.Boxes()[0].text.find("\\ / : * ? \" < > |"), std::string::npos) << boxes.Boxes()[0].text;
  EXPECT_NE(boxes.Boxes()[1].text.find("This file is open for editing and cannot be overwritten."), std::string::npos);

  JXUserApp* app = Session().GetActiveDocument();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(std::string(app->GetName().c_str()), "Road2");
  EXPECT_EQ(app->GetAppID(), 1001);
  EXPECT_EQ(std::string(ActiveProgram()->GetFileName()), programs.File("Road2.ed"));
  EXPECT_TRUE(FileExists(programs.File("Road2.ed")));
  EXPECT_TRUE(FileExists(programs.File("Road2.run")));
  // Without a server the old local file stays.
  EXPECT_TRUE(FileExists(programs.File("Road.ed")));
  EXPECT_FALSE(ActiveProgram()->IsModified());
  EXPECT_STREQ(Frame().RecentProgramPath(1), "Road2|1001|1");
  EXPECT_STREQ(Frame().RecentProgramPath(2), "Road|1000|1");
}

TEST_F(ApplicationRoad, CancelledNewLeavesNoDocumentAndNoFile) {
  JXWinApp::SetSelectionRunner([](unsigned short, int, JXServerRec&) { return 2; });
  editor->Command(CM_FILE_NEW);
  EXPECT_EQ(Session().GetUserAppCount(), 0);
  EXPECT_EQ(ActiveProgram(), nullptr);
  EXPECT_EQ(Frame().RecentProgramPath(1), nullptr);
  EXPECT_TRUE(boxes.Boxes().empty());
}
