// The MDI frame: its client and window menu, children that are created,
// activated, tiled, cascaded and closed, command routing from the frame to
// the active child and the client, and a child without a screen window.
#include "OwlTestIds.h"
#include "OwlTestSupport.h"

#include <owl/owl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Filled by children and frame in the order things happen. It outlives each fixture, so SetUp has
// to empty it.
std::vector<std::string> g_log;
// Set once the system's own client procedure has had WM_DESTROY.
bool g_systemClientDestroyed = false;

class TRecordingClient : public TMDIClient {
public:
  // DestroyWindow sends WM_DESTROY to a parent before its children, so children are early only if
  // something destroys them ahead of the client's default handling. The flag goes up before the
  // message is passed on, so a child destroyed during that handling already counts as late.
  TResult DefWindowProc(TMsgId msg, TParam1 param1, TParam2 param2) override {
    if (msg == WM_DESTROY)
      g_systemClientDestroyed = true;
    return TMDIClient::DefWindowProc(msg, param1, param2);
  }
};

class TLoggingChild : public TMDIChild {
public:
  // The destructor writes through the flag pointer, so the flag must outlive the child; null means
  // nobody is watching.
  TLoggingChild(TMDIClient& client, const char* title, bool* deleted = nullptr)
      : TMDIChild(client, title), Deleted(deleted) {}
  ~TLoggingChild() override {
    if (Deleted != nullptr)
      *Deleted = true;
  }
  // WM_MDIACTIVATE goes both to the child losing activation and to the one gaining it. Only the
  // gaining child logs, so one switch gives one entry.
  void EvMDIActivate(HWND activated, HWND deactivated) {
    if (activated == HWindow)
      g_log.push_back(std::string("activate ") + GetCaption());
    TMDIChild::EvMDIActivate(activated, deactivated);
  }
  void CmSave() { g_log.push_back(std::string("save in ") + GetCaption()); }
  bool CanClose() override { return AllowClose; }
  // A nonzero answer tells a table hit from an unhandled message, which answers 0 on an object
  // without a window.
  TResult EvKind(TParam1, TParam2) { return 2; }
  // The caption is logged before the base handler runs, and the prefix records whether the client
  // had its WM_DESTROY first.
  void EvDestroy() {
    g_log.push_back(std::string(g_systemClientDestroyed ? "destroyed after the client: " : "destroyed: ") +
                    GetCaption());
    TMDIChild::EvDestroy();
  }

  bool* Deleted;
  bool AllowClose = true;
  DECLARE_RESPONSE_TABLE(TLoggingChild);
};

// CM_TEST_SAVE is also in the frame's table, so the log shows which of the two was asked first.
DEFINE_RESPONSE_TABLE1(TLoggingChild, TMDIChild)
EV_WM_MDIACTIVATE, EV_COMMAND(CM_TEST_SAVE, CmSave), EV_MESSAGE(WM_APP + 26, EvKind), EV_WM_DESTROY, END_RESPONSE_TABLE;

class TLoggingFrame : public TMDIFrame {
public:
  TLoggingFrame(TMDIClient& client) : TMDIFrame("Frame", "TESTMENU", client) {
    Attr.X = 0;
    Attr.Y = 0;
    Attr.W = 800;
    Attr.H = 600;
  }
  void CmOpen() { g_log.push_back("open in frame"); }
  void CmSave() { g_log.push_back("save in frame"); }
  DECLARE_RESPONSE_TABLE(TLoggingFrame);
};

DEFINE_RESPONSE_TABLE1(TLoggingFrame, TMDIFrame)
EV_COMMAND(CM_TEST_OPEN, CmOpen), EV_COMMAND(CM_TEST_SAVE, CmSave), END_RESPONSE_TABLE;

struct MdiFrame : ::testing::Test {
  void SetUp() override {
    g_log.clear();
    g_systemClientDestroyed = false;
    // TearDown deletes only the frame; the client is left to it.
    client = new TRecordingClient;
    frame = new TLoggingFrame(*client);
    ASSERT_TRUE(frame->Create());
    frame->Show(SW_SHOW);
  }
  // The frame object must survive the loss of its window, since one test destroys that window
  // before this delete.
  void TearDown() override { delete frame; }

  // Position and size are set before Create, which makes the window from them. The check is an
  // EXPECT because ASSERT cannot be used in a function that returns a value.
  TLoggingChild* NewChild(const char* title, bool* deleted = nullptr) {
    auto* child = new TLoggingChild(*client, title, deleted);
    child->Attr.X = 0;
    child->Attr.Y = 0;
    child->Attr.W = 300;
    child->Attr.H = 200;
    EXPECT_TRUE(child->Create());
    return child;
  }
  // Sent, not posted, so the handlers have finished when this returns. A zero high word and lParam
  // mark a menu command.
  void Command(unsigned id) { ::SendMessageA(frame->HWindow, WM_COMMAND, id, 0); }

  TMDIClient* client = nullptr;
  TLoggingFrame* frame = nullptr;
};

TEST_F(MdiFrame, CreatesItsClientWithTheWindowMenuFromTheFramesMenu) {
  ASSERT_NE(client->HWindow, nullptr);
  EXPECT_EQ(ClassNameOf(client->HWindow), "MDIClient");
  EXPECT_EQ(::GetParent(client->HWindow), frame->HWindow);
  EXPECT_EQ(frame->GetClientWindow(), client);
  HMENU menu = ::GetMenu(frame->HWindow);
  ASSERT_NE(menu, nullptr);
  // Positions count from zero, so this is the second popup of the menu bar.
  EXPECT_EQ(client->ClientAttr.hWindowMenu, ::GetSubMenu(menu, 1));
  // The client's recorded size is its client area.
  TRect area = client->GetClientRect();
  EXPECT_EQ(client->Attr.W, area.Width());
  EXPECT_EQ(client->Attr.H, area.Height());
  // Without this, the two comparisons above would also hold for a client that was never sized, as
  // 0 == 0.
  EXPECT_GT(client->Attr.W, 0);
}

TEST_F(MdiFrame, ChildrenAreCreatedInTheClientAndTheNewestIsActive) {
  EXPECT_EQ(client->GetActiveMDIChild(), nullptr);
  TLoggingChild* first = NewChild("first");
  TLoggingChild* second = NewChild("second");
  EXPECT_EQ(::GetParent(first->HWindow), client->HWindow);
  EXPECT_TRUE(::GetWindowLongA(first->HWindow, GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(client->GetActiveMDIChild(), second);
  EXPECT_EQ(g_log, (std::vector<std::string>{"activate first", "activate second"}));

  ::SendMessageA(client->HWindow, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(first->HWindow), 0);
  EXPECT_EQ(client->GetActiveMDIChild(), first);
  EXPECT_EQ(g_log.back(), "activate first");
}

TEST_F(MdiFrame, TileAndCascadeCommandsReachTheClient) {
  TLoggingChild* first = NewChild("first");
  TLoggingChild* second = NewChild("second");

  Command(CM_TILECHILDREN);
  TRect a = first->GetWindowRect();
  TRect b = second->GetWindowRect();
  EXPECT_FALSE(a.Touches(b));
  // This sum holds only for tiles side by side; stacked tiles would each span the client and add
  // up to twice its width.
  EXPECT_EQ(a.Width() + b.Width(), client->Attr.W);

  Command(CM_CASCADECHILDREN);
  a = first->GetWindowRect();
  b = second->GetWindowRect();
  // Cascaded: overlapping, each one step further down and right.
  EXPECT_TRUE(a.Touches(b));
  EXPECT_NE(a.top, b.top);
  // Which child comes first in the cascade is left open: whichever is higher must also be further
  // left.
  EXPECT_EQ(a.top < b.top, a.left < b.left);
}

TEST_F(MdiFrame, CommandsGoToTheActiveChildFirstThenToTheFrame) {
  NewChild("first");
  NewChild("second");
  Command(CM_TEST_SAVE);
  Command(CM_TEST_OPEN);
  // Creating the children has logged activations too, so the two commands are read from the end of
  // the log.
  EXPECT_EQ(g_log.back(), "open in frame");
  EXPECT_EQ(g_log[g_log.size() - 2], "save in second");
  // Accelerator commands (code 1) take the same way, and so do commands that a
  // child such as a tool bar relays with a control value that is no window.
  ::SendMessageA(frame->HWindow, WM_COMMAND, MAKEWPARAM(CM_TEST_SAVE, 1), 0);
  EXPECT_EQ(g_log.back(), "save in second");
  // The last entry is already the expected one, so a lost command would go unnoticed without
  // clearing. The full comparison below also shows that the frame did not handle it as well.
  g_log.clear();
  ::SendMessageA(frame->HWindow, WM_COMMAND, CM_TEST_SAVE, 1);
  EXPECT_EQ(g_log, std::vector<std::string>{"save in second"});
}

TEST_F(MdiFrame, WithoutChildrenTheFrameHandlesItsCommands) {
  Command(CM_TEST_SAVE);
  EXPECT_EQ(g_log, std::vector<std::string>{"save in frame"});
}

TEST_F(MdiFrame, ClosingAChildDeletesItAndActivatesAnother) {
  bool deleted = false;
  TLoggingChild* first = NewChild("first");
  TLoggingChild* second = NewChild("second", &deleted);
  // Closing deletes the object, so the handle is copied while it can still be read.
  HWND hWnd = second->HWindow;
  ::SendMessageA(hWnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(deleted);
  EXPECT_FALSE(::IsWindow(hWnd));
  EXPECT_EQ(client->GetActiveMDIChild(), first);
  EXPECT_EQ(client->NumChildren(), 1u);
}

TEST_F(MdiFrame, TheFrameCanCloseOnlyWhenEveryChildCan) {
  TLoggingChild* first = NewChild("first");
  NewChild("second");
  EXPECT_TRUE(frame->CanClose());
  // The refusing child is not the active one, so asking only the active child would wrongly answer
  // true.
  first->AllowClose = false;
  EXPECT_FALSE(frame->CanClose());
}

TEST_F(MdiFrame, AChildMayDropItsCaptionBeforeItIsCreated) {
  auto* child = new TLoggingChild(*client, "Blocks");
  child->Attr.Style &= ~(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  ASSERT_TRUE(child->Create());
  const LONG style = ::GetWindowLongA(child->HWindow, GWL_STYLE);
  // Windows gives MDI children a caption and sizing frame unless the client allows all styles, so
  // the real window is checked, not Attr. WS_CAPTION is two bits, and either one left set fails
  // this.
  EXPECT_FALSE(style & WS_CAPTION);
  EXPECT_FALSE(style & WS_THICKFRAME);
}

TEST_F(MdiFrame, AChildWithoutAScreenWindowStillAnswersThroughItsTable) {
  auto* palette = new TLoggingChild(*client, "Blocks");
  // Not created with the client, and never made: only its table serves.
  EXPECT_EQ(palette->HWindow, nullptr);
  EXPECT_EQ(palette->HandleMessage(WM_APP + 26), 2);
  palette->HandleMessage(WM_COMMAND, CM_TEST_SAVE, 0);
  EXPECT_EQ(g_log, std::vector<std::string>{"save in Blocks"});
  EXPECT_EQ(client->GetActiveMDIChild(), nullptr);
  // A windowless child does not hold up closing.
  palette->AllowClose = false;
  EXPECT_TRUE(frame->CanClose());
}

// Destroyed after the system's client, a child refreshes the window menu from
// the client's freed list of children and renumbers the windows it names.
TEST_F(MdiFrame, ChildrenAreDestroyedBeforeTheSystemClient) {
  NewChild("first");
  NewChild("second");
  g_log.clear();
  ::DestroyWindow(frame->HWindow);
  // If the client had never seen WM_DESTROY, the plain "destroyed: " prefix would prove nothing.
  ASSERT_TRUE(g_systemClientDestroyed);
  std::vector<std::string> destroyed = g_log;
  // The order among the children is not part of the rule, so it is sorted away.
  std::sort(destroyed.begin(), destroyed.end());
  EXPECT_EQ(destroyed, (std::vector<std::string>{"destroyed: first", "destroyed: second"}));
}

} // namespace
