// Auto-save and recovery through the real frame and the client-server
// library: the timer writes the program file, the editor goes away without
// closing, and the next start offers the file back.

#include "FrameProgramSample.h"
#include "FrameTestSupport.h"
#include "RoadSupport.h"

#include <FrameMessages.h>
#include <InterfaceUtilities.h>
#include <MessageBoxSeam.h>
#include <JXServerRec.h>
#include <JXUserApp.h>
#include <Page.h>
#include <PowerBlock.h>
#include <Program.h>
#include <ProgramFile.h>

#include <JXObArray.h>
#include <frame_ids.h>
#include <records_ids.h>
#include <vok/VokTypes.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Long enough for one save to end before the next tick is due.
constexpr UINT kShortMinute = 200;
// The question as the box shows it.
std::string Question(const char* name) {
  // The name is that of the program file without its extension, so \"Road.ed\" is asked for as
  // 'Road'.
  return std::string("A recovery version of the application '") + name +
         "' was found.\r\nDo you wish to restore the application now?";
}

// Runs a started editor on temporary preference and program folders. The folders belong to the
// fixture and not to the editor, so a test can call Stop and Start and the second editor finds the
// files the first one left.
class Recovery : public testing::Test {
protected:
  void SetUp() override {
    WritePreferences("TRUE", "1");
    // Shortens the minute that the interval is counted in. With an interval of 1 a tick is due
    // about every 200 milliseconds, and the old length is kept for TearDown.
    previousMinute = JXWinApp::SetAutoSaveMinute(kShortMinute);
    Start();
    ASSERT_TRUE(WriteDefaultProgram(programs.Path()));
  }
  void TearDown() override {
    JXWinApp::SetSelectionRunner(nullptr);
    // The editor goes before the real minute is put back, so no timer of this test is started with
    // the restored length.
    Stop();
    JXWinApp::SetAutoSaveMinute(previousMinute);
  }

  void WritePreferences(const char* enabled, const char* interval) {
    const PreferencesFile file(prefs.File("MERANDOL.INI"));
    file.WriteText("Main", "Auto Save Enabled", enabled);
    file.WriteText("Main", "Auto Save Interval", interval);
  }
  std::string Preference(const char* key) { return PreferencesFile(prefs.File("MERANDOL.INI")).ReadText("Main", key); }
  void Start() {
    editor = std::make_unique<StartedEditor>(prefs.File("MERANDOL.INI"));
    settings = std::make_unique<EveryBlockSet>();
  }
  // The editor goes as a killed process does: no close, no save.
  void Stop() {
    // Takes down in the reverse order of Start.
    settings.reset();
    editor.reset();
  }

  // Valid only between Start and Stop, since it goes through the editor pointer that Stop clears.
  UIMDIFrame& Frame() { return editor->Frame(); }
  JXWinApp& Session() { return *JXWinApp::Instance(); }
  Program* ActiveProgram() { return Frame().GetActiveProgram(); }
  // Kills timer 7 of the frame; true when it was running.
  bool TimerWasRunning() { return ::KillTimer(Frame().HWindow, kAutoSaveTimer) != 0; }

  void NewApplication(const char* name) { NewApplicationNamed(*editor, name); }
  // The change of the tests: an End block after Begin.
  PowerBlock* DrawGoodbye() {
    // Each step depends on the one before, and a missing program, page or Begin block ends in a
    // null result. Callers must therefore assert on the result before they rely on the change.
    Page* main = ActiveProgram() ? ActiveProgram()->GetMainPage() : nullptr;
    PowerBlock* begin = main ? main->FindPowerBlock("Begin") : nullptr;
    PowerBlock* end = begin ? PlaceBlock(*main, vok::kBlockEnd, "Goodbye", 340, 119) : nullptr;
    if (end)
      begin->ConnectOutput(end, "Start", false);
    return end;
  }
  // Runs the message loop until the file holds the text (the timer's save), at most ten seconds.
  bool PumpUntilFileHolds(const std::string& path, const char* text) {
    const DWORD start = ::GetTickCount();
    // The unsigned difference stays right even when the tick counter wraps round to zero during
    // the wait.
    while (::GetTickCount() - start < 10000) {
      MSG msg;
      // With an empty queue the loop sleeps until input arrives or 100 milliseconds pass, so it
      // neither spins nor misses its deadline for long.
      if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        continue;
      }
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
      // The file is read only after a timer message has been dispatched. Text that was there
      // before the call does not end the wait by itself; another timer message has to come first.
      if (msg.message == WM_TIMER && ReadTextFile(path).find(text) != std::string::npos)
        return true;
    }
    return false;
  }
  void CopyDefaultTo(const char* name) {
    // A failed assertion here leaves only this helper, not the test that called it. An existing
    // file of that name is overwritten.
    ASSERT_TRUE(::CopyFileA(programs.File("default\\default.ed").c_str(), programs.File(name).c_str(), FALSE));
  }

  TempFolder prefs;
  TempFolder programs;
  // Needs the path of the folder declared above it, so the order of these members matters.
  ProgramFolderValue folderValue{programs.Path()};
  MessageBoxScript boxes;
  UINT previousMinute = 0;
  std::unique_ptr<StartedEditor> editor;
  std::unique_ptr<EveryBlockSet> settings;
};

TEST_F(Recovery, TheTimersCopyComesBackThroughTheQuestionAfterTheEditorWentWithoutClosing) {
  NewApplication("Road");
  const std::string local = programs.File("Road.ed");
  const std::string backup = programs.File("Road.BAK");
  const std::string copy = programs.File("Recovery\\Road.ed");
  ASSERT_NE(ActiveProgram(), nullptr);
  ASSERT_NE(DrawGoodbye(), nullptr);
  ASSERT_TRUE(ActiveProgram()->IsModified());
  const std::string saved = ReadTextFile(local);
  const std::string savedBackup = ReadTextFile(backup);
  // The saved file must not hold the new block's name yet, or finding it in the copy later would
  // prove nothing about the timer.
  ASSERT_EQ(saved.find("Goodbye"), std::string::npos);

  // Without a server the program file is the person's own: the timer writes a copy beside it.
  ASSERT_TRUE(PumpUntilFileHolds(copy, "Goodbye")) << "timer 7 saves the recovery copy";
  // The copy already holds the text, so this second wait succeeds only after a further timer
  // message.
  ASSERT_TRUE(PumpUntilFileHolds(copy, "Goodbye")) << "and again at the next tick";
  EXPECT_TRUE(ActiveProgram()->IsModified()) << "the change is still not saved";
  EXPECT_EQ(ReadTextFile(local), saved) << "what was saved is not written over";
  EXPECT_EQ(ReadTextFile(backup), savedBackup) << "the backup still holds the version before the last save";

  Stop();
  // Shows that taking the editor down did not save either, so the change now exists only in the
  // recovery copy.
  ASSERT_EQ(ReadTextFile(local), saved);
  // The next start offers the copy back.
  boxes.Then(IDYES);
  // The answer has to be planned before this call, because the question comes up during the start
  // itself.
  Start();
  ASSERT_TRUE(Session().IsStandalone());
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, Question("Road"));
  ASSERT_EQ(Session().GetUserAppCount(), 1);
  JXUserApp* app = Session().GetActiveDocument();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(std::string(app->GetName().c_str()), "Road");
  ASSERT_NE(ActiveProgram(), nullptr);
  EXPECT_EQ(std::string(ActiveProgram()->GetFileName()), local) << "the saves write the person's own file";
  EXPECT_NE(ActiveProgram()->GetMainPage()->FindPowerBlock("Goodbye"), nullptr) << "the change is back";
  EXPECT_TRUE(ActiveProgram()->IsModified()) << "a recovered program still has to be saved";
  // The question also kills the timer, so from here on only the save command below can write.
  EXPECT_TRUE(TimerWasRunning()) << "the recovered application is auto-saved too";
  EXPECT_EQ(ReadTextFile(local), saved) << "only a save replaces what was saved";

  // Saved now: the program file holds the change, and no copy is offered any more.
  editor->Command(CM_FILE_SAVE);
  EXPECT_NE(ReadTextFile(local).find("Goodbye"), std::string::npos);
  EXPECT_FALSE(FileExists(copy));
}

// The ticks that come while goto lines are routed, through the routing's own
// message pump, save nothing; the first tick after the routing does.
TEST_F(Recovery, TicksDuringALongComputationWaitForItsEnd) {
  NewApplication("Road");
  const std::string copy = programs.File("Recovery\\Road.ed");
  ASSERT_NE(DrawGoodbye(), nullptr);
  {
    // While this object lives a long computation counts as running. The loop pumps messages for
    // 800 milliseconds, about four ticks, and the copy is checked before the object goes.
    LongComputation routing;
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < 4 * kShortMinute) {
      PumpAndCheckEscape();
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    EXPECT_EQ(ReadTextFile(copy).find("Goodbye"), std::string::npos);
  }
  EXPECT_TRUE(PumpUntilFileHolds(copy, "Goodbye"));
}

TEST_F(Recovery, CloseWithoutSavingKeepsWhatWasSavedAndLeavesNoCopy) {
  NewApplication("Road");
  const std::string local = programs.File("Road.ed");
  const std::string copy = programs.File("Recovery\\Road.ed");
  ASSERT_NE(DrawGoodbye(), nullptr);
  const std::string saved = ReadTextFile(local);
  // Calls the save directly instead of waiting for a tick, which makes the moment of the copy
  // certain.
  Session().AutoSave();
  ASSERT_NE(ReadTextFile(copy).find("Goodbye"), std::string::npos);

  boxes.Then(IDNO);
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(Session().GetUserAppCount(), 0);
  EXPECT_EQ(ReadTextFile(local), saved) << "No keeps the edits out of the program file";
  EXPECT_FALSE(FileExists(copy)) << "a normal close removes the copy";

  Stop();
  Start();
  Session().RecoverApplications();
  // The script keeps the box from the close above, so a count that is still 1 means no new
  // question.
  EXPECT_EQ(boxes.Boxes().size(), 1u) << "nothing is offered at the next start";
  EXPECT_EQ(Session().GetUserAppCount(), 0);
}

TEST_F(Recovery, ATickSavesOnlyAModifiedApplication) {
  NewApplication("Road");
  ASSERT_NE(ActiveProgram(), nullptr);
  const std::string local = programs.File("Road.ed");
  const std::string copy = programs.File("Recovery\\Road.ed");
  // Asking kills the timer, so the direct AutoSave calls below are the only automatic saves and
  // the missing copy can be checked without a race.
  ASSERT_TRUE(TimerWasRunning()) << "a successful open starts the timer";
  const std::string before = ReadTextFile(local);
  Session().AutoSave();
  EXPECT_FALSE(FileExists(copy)) << "nothing changed, nothing written";
  ASSERT_NE(DrawGoodbye(), nullptr);
  Session().AutoSave();
  EXPECT_NE(ReadTextFile(copy).find("Goodbye"), std::string::npos);
  EXPECT_EQ(ReadTextFile(local), before);
  EXPECT_TRUE(ActiveProgram()->IsModified());
  // The streamed text is evaluated only when the check fails, so the last box is not asked for
  // while there is none.
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Last().text;
}

// Answers each box at once; the first box's answer waits for the next tick,
// as a box a person has not read yet does.
class TickInsideTheBox : public JXMessageBoxAnswerer {
public:
  // Takes over the answering of message boxes for the object's lifetime and remembers the earlier
  // answerer, which the destructor puts back.
  TickInsideTheBox() : m_previous(JXSetMessageBoxAnswerer(this)) {}
  ~TickInsideTheBox() override { JXSetMessageBoxAnswerer(m_previous); }
  int Answer(const JXMessageBoxRequest& request) override {
    texts.push_back(request.text ? request.text : "");
    // The text is stored before this test, so a box raised from inside the nested save would make
    // the size 2. It would be recorded but would not start yet another save.
    if (texts.size() == 1)
      JXWinApp::Instance()->AutoSave();
    return IDOK;
  }
  std::vector<std::string> texts;

private:
  JXMessageBoxAnswerer* m_previous;
};

TEST_F(Recovery, ATickWhileTheMessageOfAFailedSaveWaitsAddsNoSecondMessage) {
  NewApplication("Road");
  ASSERT_NE(DrawGoodbye(), nullptr);
  const std::string copy = programs.File("Recovery\\Road.ed");
  // A file where the folder of the copies belongs: the copy cannot be written.
  WriteTextFile(programs.File("Recovery"), "in the way");
  {
    TickInsideTheBox answerer;
    Session().AutoSave();
    // The outer save shows its message and the nested one adds nothing; a second entry would mean
    // that every tick piles up another box.
    EXPECT_EQ(answerer.texts.size(), 1u);
  }
  // With the blocking file gone the folder for the copies can be made, and the same unsaved change
  // is written at the next save.
  ASSERT_TRUE(::DeleteFileA(programs.File("Recovery").c_str()));
  EXPECT_TRUE(ActiveProgram()->IsModified());
  Session().AutoSave();
  EXPECT_NE(ReadTextFile(copy).find("Goodbye"), std::string::npos) << "the next tick saves";
}

TEST_F(Recovery, TheFilesOwnNameStaysTheApplicationsWhateverItsHeaderSays) {
  CopyDefaultTo("Road.ed");
  {
    // Loads the file, changes the name and ID in its header and saves it under the old file name,
    // so file name and header disagree. The block frees this program before recovery loads the
    // file again.
    std::unique_ptr<Program> left(LoadProgramFile(programs.File("Road.ed").c_str(), nullptr));
    ASSERT_NE(left, nullptr);
    std::strcpy(left->Properties().name, "Other");
    left->Properties().appID = 1234;
    ASSERT_EQ(SaveProgramFile(programs.File("Road.ed").c_str(), *left, nullptr), 1);
  }
  boxes.Then(IDYES);
  // Asks for the program files in the folder directly. RecoverApplications offers none of them in
  // a standalone session, as a later test shows.
  Session().RecoverProgramFolder();
  ASSERT_EQ(Session().GetUserAppCount(), 1);
  JXUserApp* app = Session().GetActiveDocument();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(std::string(app->GetName().c_str()), "Road");
  EXPECT_EQ(app->GetAppID(), 1234) << "the rest of the header is the recovered work";
  EXPECT_EQ(std::string(ActiveProgram()->GetFileName()), programs.File("Road.ed"));
  ASSERT_NE(DrawGoodbye(), nullptr);
  Session().AutoSave();
  // Saving after recovery must follow the file's name as well; using the header's \"Other\" would
  // create a second file in either folder.
  EXPECT_FALSE(FileExists(programs.File("Other.ed")));
  EXPECT_FALSE(FileExists(programs.File("Recovery\\Other.ed")));
  EXPECT_NE(ReadTextFile(programs.File("Recovery\\Road.ed")).find("Goodbye"), std::string::npos);
}

TEST_F(Recovery, ADamagedFileIsReportedAndLeftAsItWas) {
  const std::string damaged = "Kestrane program\r\n\x01\x02 not a record\r\nPage|\r\n";
  WriteTextFile(programs.File("Broken.ed"), damaged);
  // Yes answers the question, and OK is allowed for whatever error boxes follow. Their number is
  // left open, so only the first two texts are checked.
  boxes.Then(IDYES).AllowUnplanned(IDOK);
  Session().RecoverProgramFolder();
  ASSERT_GE(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[0].text, Question("Broken"));
  EXPECT_EQ(boxes.Boxes()[1].text, "Error reading file or unexpected end of file");
  EXPECT_EQ(Session().GetUserAppCount(), 0);
  EXPECT_EQ(ActiveProgram(), nullptr);
  EXPECT_EQ(ReadTextFile(programs.File("Broken.ed")), damaged) << "nothing is lost";
  EXPECT_FALSE(TimerWasRunning());
}

TEST_F(Recovery, EachFileIsAskedForAndNoLeavesItForTheNextStart) {
  CopyDefaultTo("First.ed");
  CopyDefaultTo("Second.ed");
  // One No and one Yes must open exactly one application. The checks do not depend on which of the
  // two files is asked for first.
  boxes.Then(IDNO).Then(IDYES);
  Session().RecoverProgramFolder();
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(Session().GetUserAppCount(), 1);
  EXPECT_TRUE(FileExists(programs.File("First.ed")));
  EXPECT_TRUE(FileExists(programs.File("Second.ed")));

  Stop();
  Start();
  boxes.Then(IDNO).Then(IDNO);
  Session().RecoverProgramFolder();
  // The script counts over both starts: two questions before the restart and two after it.
  EXPECT_EQ(boxes.Boxes().size(), 4u) << "both are offered again";
  EXPECT_EQ(Session().GetUserAppCount(), 0);
}

TEST_F(Recovery, ASessionWithoutAServerOffersNothing) {
  CopyDefaultTo("Road.ed");
  ASSERT_TRUE(Session().IsStandalone());
  Session().RecoverApplications();
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(Session().GetUserAppCount(), 0);
}

TEST_F(Recovery, ClosingTheLastApplicationStopsTheTimerAndClosingOneOfTwoDoesNot) {
  NewApplication("First");
  NewApplication("Second");
  ASSERT_EQ(Session().GetUserAppCount(), 2);
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();
  ASSERT_EQ(Session().GetUserAppCount(), 1);
  EXPECT_TRUE(TimerWasRunning());
  // The check above has just killed the timer. Without this restart the last check would pass even
  // if closing the last application stopped nothing.
  JXWinApp::StartAutoSaveTimer();
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();
  ASSERT_EQ(Session().GetUserAppCount(), 0);
  EXPECT_FALSE(TimerWasRunning());
}

TEST_F(Recovery, TurnedOffTheTimerStartsNotAtOpen) {
  // A present value other than TRUE means off. The editor is already running with auto-save on, so
  // the test also shows that the preferences are read after the start.
  WritePreferences("YES", "1");
  NewApplication("Road");
  ASSERT_NE(ActiveProgram(), nullptr);
  EXPECT_FALSE(TimerWasRunning());
}

TEST_F(Recovery, TheOptionsDialogWritesTheSettingsAndTurnsTheTimerOff) {
  NewApplication("Road");
  ASSERT_NE(ActiveProgram(), nullptr);
  // The clicks are arranged before the command that opens the dialog, because the checks right
  // after the command expect its work to be done. The click on the box switches the flag that
  // SetUp wrote from on to off.
  WhenDialogRuns([](HWND dialog) {
    ASSERT_NE(dialog, nullptr);
    ::SendMessageA(::GetDlgItem(dialog, IDC_AUTOSAVE_ENABLED), BM_CLICK, 0, 0);
    ::SendMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  });
  editor->Command(CM_AUTO_SAVE_OPTIONS);
  EXPECT_EQ(Preference("Auto Save Enabled"), "FALSE");
  EXPECT_EQ(Preference("Auto Save Interval"), "1");
  EXPECT_FALSE(TimerWasRunning());
}

TEST_F(Recovery, CancelInTheOptionsDialogWritesBackWhatWasReadAndRestartsTheTimer) {
  // Both values need tidying: reading turns \"true\" into on and 75 into 60. Cancel then writes
  // them back as \"TRUE\" and \"60\", so the file changes although the person changed nothing.
  WritePreferences("true", "75");
  NewApplication("Road");
  ASSERT_NE(ActiveProgram(), nullptr);
  // This kills the timer, so finding it running after the dialog proves that Cancel started it
  // again.
  ASSERT_TRUE(TimerWasRunning());
  WhenDialogRuns([](HWND dialog) {
    ASSERT_NE(dialog, nullptr);
    ::SendMessageA(::GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
  });
  editor->Command(CM_AUTO_SAVE_OPTIONS);
  EXPECT_EQ(Preference("Auto Save Enabled"), "TRUE");
  EXPECT_EQ(Preference("Auto Save Interval"), "60");
  EXPECT_TRUE(TimerWasRunning());
}

TEST_F(Recovery, TurningAutoSaveOnWithNothingOpenStartsNoTimer) {
  WritePreferences("FALSE", "5");
  WhenDialogRuns([](HWND dialog) {
    ASSERT_NE(dialog, nullptr);
    ::SendMessageA(::GetDlgItem(dialog, IDC_AUTOSAVE_ENABLED), BM_CLICK, 0, 0);
    ::SendMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  });
  editor->Command(CM_AUTO_SAVE_OPTIONS);
  EXPECT_EQ(Preference("Auto Save Enabled"), "TRUE");
  EXPECT_EQ(Preference("Auto Save Interval"), "5");
  // The settings are written all the same, but with no application open there is nothing to save
  // and no timer may run.
  EXPECT_FALSE(TimerWasRunning());
}

} // namespace
