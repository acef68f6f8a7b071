// The application object: start and main window, the message loop's status,
// idle time and accelerators, closing, the framework message boxes, and
// modules and resource ids.
#include "OwlTestIds.h"
#include "OwlTestSupport.h"

#include <bwcc/bwcc.h>
#include <owl/owl.h>

#include <TestSeams.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Private messages that the frame's response table turns into a quit with a given status, a thrown
// std::runtime_error and a thrown int.
constexpr UINT WM_TEST_QUIT_WITH = WM_APP + 7;
constexpr UINT WM_TEST_THROW = WM_APP + 8;
constexpr UINT WM_TEST_THROW_OTHER = WM_APP + 9;

// Log of the calls in the order they came. It is global because the frame's destructor still
// writes to it, after which a test may want to read it.
std::vector<std::string> g_calls;

// Main window that logs what the framework asks of it. PostOnSetup, QuitFromIdle and AllowClose
// steer its answers.
class TTestFrame : public TFrameWindow {
public:
  TTestFrame() : TFrameWindow(nullptr, "Main") {}
  ~TTestFrame() override { g_calls.push_back("frame deleted"); }
  void SetupWindow() override {
    TFrameWindow::SetupWindow();
    g_calls.push_back("frame set up");
    // Posted, not sent, so these messages wait in the queue until the message loop runs.
    for (UINT msg : PostOnSetup)
      PostMessage(msg);
  }
  bool IdleAction(long idleCount) override {
    g_calls.push_back("idle " + std::to_string(idleCount));
    // Ends the loop with status 3 from within idle time; with an empty queue no message would come
    // to end it.
    if (QuitFromIdle) {
      ::PostQuitMessage(3);
      return true;
    }
    return TFrameWindow::IdleAction(idleCount);
  }
  bool CanClose() override {
    g_calls.push_back("frame canclose");
    return AllowClose;
  }
  void CmOpen() { g_calls.push_back("open"); }
  TResult EvQuitWith(TParam1 status, TParam2) {
    ::PostQuitMessage(static_cast<int>(status));
    return 0;
  }
  // The message's first parameter goes into the text, so a test can tell which message threw: 1
  // gives "thrown 1".
  TResult EvThrow(TParam1 serial, TParam2) { throw std::runtime_error("thrown " + std::to_string(serial)); }
  // An int has no text, which UnexpectedException below logs as "(no text)".
  TResult EvThrowOther(TParam1, TParam2) { throw 5; }

  std::vector<UINT> PostOnSetup;
  bool QuitFromIdle = false;
  bool AllowClose = true;
  DECLARE_RESPONSE_TABLE(TTestFrame);
};

DEFINE_RESPONSE_TABLE1(TTestFrame, TFrameWindow)
EV_COMMAND(CM_TEST_OPEN, CmOpen), EV_MESSAGE(WM_TEST_QUIT_WITH, EvQuitWith), EV_MESSAGE(WM_TEST_THROW, EvThrow),
    EV_MESSAGE(WM_TEST_THROW_OTHER, EvThrowOther), END_RESPONSE_TABLE;

class TTestApp : public TApplication {
public:
  TTestApp() : TApplication("Test App", ::GetModuleHandleA(nullptr), nullptr, "a b", SW_SHOWNORMAL) {}
  // Runs during InitInstance and copies the settings to the new frame. They must therefore be set
  // on the application before Run or InitInstance; later changes have to go to Frame itself. After
  // SetMainWindow the application deletes the frame.
  void InitMainWindow() override {
    if (MakeFrame) {
      Frame = new TTestFrame;
      Frame->PostOnSetup = PostOnSetup;
      Frame->QuitFromIdle = QuitFromIdle;
      SetMainWindow(Frame);
    }
  }
  void UnexpectedException(const char* what) override { g_calls.push_back(what ? what : "(no text)"); }
  bool MakeFrame = true;
  std::vector<UINT> PostOnSetup;
  bool QuitFromIdle = false;
  TTestFrame* Frame = nullptr;
};

// Pumps the queue before and after each test, so that messages left over by one do not reach the
// next.
struct Application : ::testing::Test {
  void SetUp() override {
    g_calls.clear();
    PumpMessages();
  }
  void TearDown() override { PumpMessages(); }
};

TEST_F(Application, RunCreatesTheMainWindowAndEndsWhenItCloses) {
  TTestApp app;
  EXPECT_EQ(GetApplicationObject(), &app);
  // The close request is posted during setup, so the loop finds it waiting: the frame is asked
  // once, closes, and the status is 0.
  app.PostOnSetup = {WM_CLOSE};
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.GetMainWindow(), app.Frame);
  EXPECT_TRUE(app.Frame->IsFlagSet(wfMainWindow));
  // Only the screen window is gone. The frame object lives as long as the application, which is
  // why the log below has no "frame deleted" yet.
  EXPECT_EQ(app.Frame->HWindow, nullptr);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"frame set up", "frame canclose"}));
  EXPECT_STREQ(app.GetCmdLine(), "a b");
}

TEST_F(Application, TheLoopsStatusIsTheQuitMessagesValue) {
  TTestApp app;
  // InitInstance creates the main window without entering the loop, so a test can post to the
  // window first and then run the loop itself.
  app.InitInstance();
  app.Frame->PostMessage(WM_TEST_QUIT_WITH, 7);
  EXPECT_EQ(app.MessageLoop(), 7);
}

TEST_F(Application, ARefusingMainWindowKeepsTheApplicationRunning) {
  TTestApp app;
  app.InitInstance();
  app.Frame->AllowClose = false;
  app.Frame->PostMessage(WM_CLOSE);
  // Queued behind WM_CLOSE. Had the close gone through, the window would be gone before this
  // message could set the status 4.
  app.Frame->PostMessage(WM_TEST_QUIT_WITH, 4);
  EXPECT_EQ(app.MessageLoop(), 4);
  EXPECT_TRUE(app.Frame->IsWindow());
  EXPECT_FALSE(app.CanClose());
}

// Neither ends the program through std::terminate: the application hears
// of it and the loop ends with -1.
TEST_F(Application, AnExceptionThrownInAHandlerEndsTheLoopThroughUnexpectedException) {
  for (UINT message : {WM_TEST_THROW, WM_TEST_THROW_OTHER}) {
    // SetUp clears the log only once per test, and the first pass ends with its frame's deletion
    // being logged.
    g_calls.clear();
    TTestApp app;
    app.PostOnSetup = {message};
    EXPECT_EQ(app.Run(), -1);
    ASSERT_GE(g_calls.size(), 2u);
    // Entry 0 is "frame set up", so the report is entry 1. The message was posted without
    // parameters, hence the 0 in "thrown 0".
    EXPECT_EQ(g_calls[1], message == WM_TEST_THROW ? "thrown 0" : "(no text)");
  }
}

// Two exceptions parked before the framework resumed: both come out, in the
// order they were thrown.
TEST_F(Application, ASecondExceptionParkedInAWindowWaitsItsTurn) {
  TTestApp app;
  app.InitInstance();
  ::SendMessageA(app.Frame->HWindow, WM_TEST_THROW, 1, 0);
  ::SendMessageA(app.Frame->HWindow, WM_TEST_THROW, 2, 0);
  // SendMessage runs the handler at once and outside the message loop, so nothing has resumed the
  // exceptions in between and both are still parked.
  ASSERT_EQ(owl::detail::PendingThrowCount(), 2u);
  for (const char* expected : {"thrown 1", "thrown 2"}) {
    try {
      owl::detail::ResumeThrow();
      ADD_FAILURE() << "nothing thrown";
    } catch (const std::runtime_error& thrown) {
      EXPECT_STREQ(thrown.what(), expected);
    }
  }
  // With nothing parked the call does nothing, and the loop below ends normally.
  EXPECT_NO_THROW(owl::detail::ResumeThrow());
  app.Frame->PostMessage(WM_TEST_QUIT_WITH, 0);
  EXPECT_EQ(app.MessageLoop(), 0);
}

TEST_F(Application, WithoutAMainWindowTheStartFails) {
  TTestApp app;
  app.MakeFrame = false;
  // InitInstance lets the exception out to its caller, while Run turns the same failure into the
  // status -1.
  EXPECT_THROW(app.InitInstance(), TXInvalidMainWindow);
  EXPECT_EQ(app.Run(), -1);
}

TEST_F(Application, IdleTimeComesWhenTheQueueIsEmpty) {
  TTestApp app;
  app.QuitFromIdle = true;
  EXPECT_EQ(app.Run(), 3);
  ASSERT_FALSE(g_calls.empty());
  // The frame quits at idle count 0, so no "idle 1" follows.
  EXPECT_EQ(g_calls.back(), "idle 0");
}

TEST_F(Application, TheApplicationsAcceleratorsBecomeCommandsOfTheMainWindow) {
  TTestApp app;
  app.InitInstance();
  app.HAccTable = app.LoadAccelerators("TESTKEYS");
  ASSERT_NE(app.HAccTable, nullptr);
  ::PostMessageA(app.Frame->HWindow, WM_KEYDOWN, VK_F5, 1);
  // The quit waits behind the key, so the loop has turned F5 into the frame's command, logged as
  // "open", before it ends.
  app.Frame->PostMessage(WM_TEST_QUIT_WITH, 0);
  app.MessageLoop();
  EXPECT_EQ(g_calls.back(), "open");
}

TEST_F(Application, DeletesItsMainWindowAndForgetsItself) {
  {
    // The inner block ends the application's life while the test goes on to look at what is left.
    TTestApp app;
    app.InitInstance();
    EXPECT_EQ(app.Frame->GetApplication(), &app);
    EXPECT_EQ(app.Frame->GetModule(), &app);
  }
  EXPECT_EQ(g_calls.back(), "frame deleted");
  EXPECT_EQ(GetApplicationObject(), nullptr);
  // The main window's screen window went without ending a later loop.
  int status = -1;
  EXPECT_FALSE(PumpMessages(&status));
}

TEST_F(Application, FrameworkBoxesAreBwccBoxesWhileBwccIsEnabled) {
  FrameworkBoxesThroughSeam seam;
  MessageBoxScript boxes;
  // Two answers are scripted but only the first is used: once BWCC is enabled the second box goes
  // to the hook, which answers IDYES instead.
  boxes.Then(IDOK).Then(IDOK);
  TTestApp app;
  BWCCMessageBoxHook previousBwcc = BWCCSetMessageBoxHook([](HWND, const char*, const char*, UINT) {
    g_calls.push_back("bwcc box");
    return IDYES;
  });
  EXPECT_EQ(app.MessageBox(nullptr, "Unable to load application dialog module.", "Error", MB_ICONERROR), IDOK);
  app.EnableBWCC();
  EXPECT_EQ(app.MessageBox(nullptr, "text", "caption", MB_YESNO), IDYES);
  // The earlier hook is put back so that other tests do not get this one.
  BWCCSetMessageBoxHook(previousBwcc);

  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "Unable to load application dialog module.");
  EXPECT_EQ(boxes.Last().caption, "Error");
  EXPECT_EQ(boxes.Last().style, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(g_calls, std::vector<std::string>{"bwcc box"});
}

TEST_F(Application, AWindowsMessageBoxIsCaptionedWithItsModulesName) {
  FrameworkBoxesThroughSeam seam;
  MessageBoxScript boxes;
  boxes.Then(IDOK);
  TTestApp app;
  app.InitInstance();
  app.Frame->MessageBox("Hello");
  // The call names no caption, so it gets the name that TTestApp passed to its base class.
  EXPECT_EQ(boxes.Last().caption, "Test App");
  EXPECT_EQ(boxes.Last().owner, app.Frame->HWindow);
}

TEST(Module, FindsTheResourcesOfItsOwnHandleOnly) {
  TModule program("program", ::GetModuleHandleA(nullptr));
  char text[64];
  EXPECT_GT(program.LoadString(IDS_TEST_HELLO, text, sizeof(text)), 0);
  EXPECT_STREQ(text, "Hello from the test module");
  EXPECT_NE(program.FindResource("BWCCDIALOG", RT_DIALOG), nullptr);
  EXPECT_NE(program.LoadMenu("TESTMENU"), nullptr);

  // Windows takes a null module handle for the program itself when it looks up resources. Without
  // a check in TModule, the lookups below would find the program's own.
  TModule missing("jxbmp.dll", nullptr);
  EXPECT_EQ(missing.GetInstance(), nullptr);
  EXPECT_STREQ(missing.GetName(), "jxbmp.dll");
  EXPECT_EQ(missing.LoadString(IDS_TEST_HELLO, text, sizeof(text)), 0);
  // The failed load empties the buffer, which still held the text loaded above.
  EXPECT_STREQ(text, "");
  EXPECT_EQ(missing.FindResource("BWCCDIALOG", RT_DIALOG), nullptr);
  EXPECT_EQ(missing.LoadMenu("TESTMENU"), nullptr);
  EXPECT_EQ(missing.LoadBitmap(1), nullptr);
  EXPECT_EQ(missing.LoadIcon("VOKICON"), nullptr);
}

TEST(Module, WithoutAnApplicationTheDefaultModuleIsTheProgram) {
  // A precondition: an application left alive by another test would make this one meaningless.
  ASSERT_EQ(GetApplicationObject(), nullptr);
  EXPECT_EQ(GetDefaultModule()->GetInstance(), ::GetModuleHandleA(nullptr));
}

TEST(ResId, KeepsANameOrANumber) {
  TResId byNumber(IDD_NUMBERED);
  EXPECT_FALSE(byNumber.IsString());
  EXPECT_EQ(static_cast<LPCSTR>(byNumber), MAKEINTRESOURCEA(IDD_NUMBERED));
  EXPECT_EQ(byNumber.GetInt(), IDD_NUMBERED);

  std::string name = "BWCCDIALOG";
  TResId byName(name.c_str());
  // Overwriting the string afterwards shows that TResId keeps its own text and not the caller's
  // pointer.
  name = "changed";
  TResId copy = byName;
  EXPECT_TRUE(copy.IsString());
  EXPECT_STREQ(static_cast<LPCSTR>(copy), "BWCCDIALOG");

  // MAKEINTRESOURCE packs a number into a pointer, so such a value must be taken as a number and
  // never read as text.
  TResId fromIntResource(MAKEINTRESOURCEA(5));
  EXPECT_FALSE(fromIntResource.IsString());
  EXPECT_EQ(fromIntResource.GetInt(), 5);
  EXPECT_TRUE(TResId().IsNull());
}

} // namespace
