// The error report: its log entries, the states that answer without asking,
// and the question dialog with its check box, driven for real.
#include "LSQuestionScript.h"
#include "LSReportError.h"
#include "ProgramFileServices.h"
#include "TLSMsg.h"

#include <TestSeams.h>
#include <diagram_ids.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// The log is written to the current folder: each test gets its own.
class LSReportErrorTest : public ::testing::Test {
protected:
  // Remembers the current folder and moves into the test's own one, where the report then creates
  // its log.
  void SetUp() override {
    char previous[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, previous);
    m_previous = previous;
    ASSERT_TRUE(::SetCurrentDirectoryA(m_folder.Path().c_str()));
  }
  // Windows does not remove a folder that is a process's current one, so the test steps out of it
  // before m_folder is destroyed.
  void TearDown() override { ::SetCurrentDirectoryA(m_previous.c_str()); }

  // A log that does not exist reads as empty text, so a check for a missing entry also holds when
  // nothing was written.
  std::string Log() const {
    return FileExists(m_folder.File("voklslog.txt")) ? ReadTextFile(m_folder.File("voklslog.txt")) : "";
  }

  TempFolder m_folder;
  std::string m_previous;
};

TEST_F(LSReportErrorTest, AnEntryHoldsDateTimeCodeAndMessageAndMaySpanLines) {
  uint16_t state = kLSGoOn;
  EXPECT_EQ(LSReportError(&state, "MainSave Error.\nContinue?", 4), 1);
  // The line feed inside the message and the one that ends the entry both reach the file as
  // carriage return and line feed, hence the two \r\n in the pattern.
  const std::regex entry(R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d 4 MainSave Error\.\r\nContinue\?\r\n)");
  EXPECT_TRUE(std::regex_match(Log(), entry)) << Log();
}

TEST_F(LSReportErrorTest, StatesOneAndThreeAnswerWithoutAsking) {
  LSQuestionScript questions; // any dialog would be unplanned
  uint16_t goOn = kLSGoOn;
  uint16_t stop = kLSStop;
  EXPECT_EQ(LSReportError(&goOn, "first", 3), 1);
  EXPECT_EQ(LSReportError(&stop, "second", 3), 0);
  EXPECT_TRUE(questions.Questions().empty());
  // Reports answered without a question leave the caller's state as it was, and both still reach
  // the log.
  EXPECT_EQ(goOn, kLSGoOn);
  EXPECT_EQ(stop, kLSStop);
  EXPECT_NE(Log().find("3 first"), std::string::npos);
  EXPECT_NE(Log().find("3 second"), std::string::npos);
}

TEST_F(LSReportErrorTest, TheQuestionShowsTheMessageAndContinueGoesOn) {
  LSQuestionScript questions;
  questions.Then(LSQuestionScript::Continue).Then(LSQuestionScript::Abort);
  uint16_t state = kLSAsk;
  EXPECT_EQ(LSReportError(&state, "Could not connect two blocks properly. \n Continue Loading?", 1), 1);
  EXPECT_EQ(state, kLSAsk);
  EXPECT_EQ(LSReportError(&state, "again", 1), 0);
  ASSERT_EQ(questions.Questions().size(), 2u);
  EXPECT_EQ(questions.Questions()[0], "Could not connect two blocks properly. \n Continue Loading?");
  EXPECT_EQ(questions.Captions()[0], "LOAD AND SAVE ERROR");
  EXPECT_FALSE(questions.CheckedAtOpen()[0]);
}

// The answer and the state part ways here: the first call returns 0 for the abort, but the checked
// box turns the state to kLSGoOn, so the second call returns 1 without a dialog.
TEST_F(LSReportErrorTest, NoFurtherWarningsWithAbortStopsNowAndLetsLaterReportsGoOnSilently) {
  LSQuestionScript questions;
  questions.Then(LSQuestionScript::CheckAndAbort);
  uint16_t state = kLSAsk;
  EXPECT_EQ(LSReportError(&state, "first", 2), 0);
  EXPECT_EQ(state, kLSGoOn);
  EXPECT_EQ(LSReportError(&state, "second", 2), 1);
  EXPECT_EQ(questions.Questions().size(), 1u);
}

// The second click clears the box again, so the dialog closes unchecked and the state must stay at
// kLSAsk.
TEST_F(LSReportErrorTest, CheckingTheBoxTwiceLeavesTheStateAsking) {
  LSQuestionScript questions;
  questions.Then(LSQuestionScript::CheckTwiceAndContinue);
  uint16_t state = kLSAsk;
  EXPECT_EQ(LSReportError(&state, "twice", 2), 1);
  EXPECT_EQ(state, kLSAsk);
}

TEST_F(LSReportErrorTest, TheFortyNinthReportOfARunIsLoggedAndTheFiftiethIsNot) {
  uint16_t state = kLSGoOn;
  // The count runs on across reports, including those of tests that ran earlier in the same
  // process, so the loop fills up from wherever it stands. It stops at kLSLogLimit - 2, which
  // leaves room for exactly one more logged entry. The test needs a count no higher than that when
  // it starts.
  while (LSLogCount() < kLSLogLimit - 2)
    LSReportError(&state, "filler", 0);
  EXPECT_EQ(LSReportError(&state, "forty-ninth", 7), 1);
  // Beyond the limit just the log entry is dropped; the answer still follows the state.
  EXPECT_EQ(LSReportError(&state, "fiftieth", 7), 1);
  EXPECT_NE(Log().find("7 forty-ninth"), std::string::npos);
  EXPECT_EQ(Log().find("fiftieth"), std::string::npos);
}

TEST_F(LSReportErrorTest, ALogThatCannotBeOpenedDropsTheEntryButTheQuestionIsStillAsked) {
  // A folder that bears the log's name makes opening the file fail.
  ASSERT_TRUE(::CreateDirectoryA(m_folder.File("voklslog.txt").c_str(), nullptr));
  LSQuestionScript questions;
  questions.Then(LSQuestionScript::Continue);
  uint16_t state = kLSAsk;
  EXPECT_EQ(LSReportError(&state, "unlogged", 5), 1);
  EXPECT_EQ(questions.Questions().size(), 1u);
}

// Stands in for the program's services and keeps the title of each help request; the other calls
// do nothing or return empty results.
class RecordingServices : public ProgramFileServices {
public:
  void SetBatchErrorFlag() override {}
  const char* GetServerReleaseText() override { return ""; }
  void ShowDialogHelp(const char* title) override { helpTitles.push_back(title); }
  PaletteIconTable* GetObsoleteIconTable() override { return nullptr; }
  std::vector<std::string> helpTitles;
};

std::string ClassOf(HWND window) {
  char name[64] = {};
  ::GetClassNameA(window, name, sizeof name);
  return name;
}

std::string TextOf(HWND window) {
  char text[256] = {};
  ::GetWindowTextA(window, text, sizeof text);
  return text;
}

// Reads the open dialog from its own set-up, then asks for help and aborts.
class InspectedLSMsg : public TLSMsg {
public:
  using TLSMsg::TLSMsg;
  // The base class must set up the window first, because the controls are read right after it. The
  // two commands are posted, so they wait until the dialog handles its messages: help comes first
  // and leaves the dialog open, then cancel ends Execute with IDCANCEL.
  void SetupWindow() override {
    TLSMsg::SetupWindow();
    caption = TextOf(HWindow);
    dialogClass = ClassOf(HWindow);
    for (int id : {IDC_LS_FRAME, IDC_LS_MESSAGE, IDC_LS_NO_WARNINGS, IDOK, IDCANCEL, IDHELP})
      controls.push_back(ClassOf(GetDlgItem(id)) + ":" + TextOf(GetDlgItem(id)));
    checked = IsDlgButtonChecked(IDC_LS_NO_WARNINGS) == BST_CHECKED;
    ::PostMessageA(HWindow, WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED), 0);
    ::PostMessageA(HWindow, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  }
  std::string caption;
  std::string dialogClass;
  std::vector<std::string> controls;
  // Starts as true, so the later check for false also proves that SetupWindow has read the box.
  bool checked = true;
};

TEST(TLSMsg, TheTemplateHasItsControlsAndHelpAsksForTheDialogsTopic) {
  RecordingServices services;
  ProgramFileServices* previous = SetProgramFileServices(&services);
  // An arbitrary value that the dialog's constructor must replace with kLSAsk.
  uint16_t state = 7;
  InspectedLSMsg dialog(&state, "the message");
  EXPECT_EQ(state, kLSAsk);
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_EQ(dialog.caption, "LOAD AND SAVE ERROR");
  EXPECT_EQ(dialog.dialogClass, "BORDLG");
  EXPECT_EQ(dialog.controls,
            (std::vector<std::string>{"BorShade:", "BorStatic:the message", "BorCheck:Do not display further warnings",
                                      "BorBtn:Continue", "BorBtn:Abort", "BorBtn:Help"}));
  EXPECT_FALSE(dialog.checked);
  EXPECT_EQ(services.helpTitles, std::vector<std::string>{"LOAD AND SAVE ERROR"});
  // The recording services are a local object, so the previous ones are put back before it goes
  // out of scope.
  SetProgramFileServices(previous);
}

} // namespace
