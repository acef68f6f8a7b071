// Response tables: commands, notifications, EV_MESSAGE and the EV_WM_ crackers,
// chaining to the base table, with and without a screen window.
#include "OwlTestSupport.h"

#include <owl/owl.h>

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Messages from WM_APP upwards are free for applications, so these do not collide with the
// system's.
constexpr UINT WM_TEST_CUSTOM = WM_APP + 1;
constexpr UINT WM_TEST_THROW = WM_APP + 2;
// This command is only in the base table, while CM_SHARED is in both, to test inheriting against
// hiding.
constexpr unsigned CM_BASE_ONLY = 100;
constexpr unsigned CM_SHARED = 101;
constexpr unsigned CM_OUTPUT_FIRST = 4096;
constexpr int IDC_BUTTON = 201;
constexpr int IDC_EDIT = 202;
constexpr int IDC_LIST = 203;
constexpr int IDC_COMBO = 204;

std::string Point(const TPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// Each recording handler appends its name and decoded arguments to Calls, so a test can compare
// plain text. The tests create the probe on the stack, with or without a window.
class TBaseProbe : public TWindow {
public:
  // The caption's five letters are what the WM_GETTEXTLENGTH test counts.
  TBaseProbe() : TWindow(static_cast<TWindow*>(nullptr), "probe") {}
  std::vector<std::string> Calls;

  void CmBaseOnly() { Calls.push_back("CmBaseOnly"); }
  void CmShared() { Calls.push_back("Base::CmShared"); }
  // The answer 42 differs from the 0 of an unhandled message, so a test can see that the handler's
  // result comes back to the sender.
  TResult EvCustom(TParam1 p1, TParam2 p2) {
    Calls.push_back("EvCustom " + std::to_string(p1) + " " + std::to_string(p2));
    return 42;
  }
  TResult EvThrow(TParam1, TParam2) { throw std::runtime_error("handler failed"); }

  DECLARE_RESPONSE_TABLE(TBaseProbe);
};

DEFINE_RESPONSE_TABLE1(TBaseProbe, TWindow)
EV_COMMAND(CM_BASE_ONLY, CmBaseOnly), EV_COMMAND(CM_SHARED, CmShared), EV_MESSAGE(WM_TEST_CUSTOM, EvCustom),
    EV_MESSAGE(WM_TEST_THROW, EvThrow), END_RESPONSE_TABLE;

// Adds a table over the base probe's with one handler for each kind of entry under test. The
// handlers get arguments already unpacked from wParam and lParam, so the recorded text checks the
// unpacking as well as the lookup.
class TDerivedProbe : public TBaseProbe {
public:
  // Counts setups, to catch a creation handler that runs twice.
  int SetUps = 0;
  void SetupWindow() override {
    ++SetUps;
    TBaseProbe::SetupWindow();
  }

  // Not virtual: the base version is hidden because the derived table is searched first, not
  // through overriding.
  void CmShared() { Calls.push_back("Derived::CmShared"); }
  // One handler serves two consecutive commands and learns from its argument which was sent.
  void CmOutput(unsigned id) { Calls.push_back("CmOutput " + std::to_string(id)); }
  void BnButton() { Calls.push_back("BnButton"); }
  void EnChange() { Calls.push_back("EnChange"); }
  void LbnDblClk() { Calls.push_back("LbnDblClk"); }
  void LbnSelChange() { Calls.push_back("LbnSelChange"); }
  void CbnSelChange() { Calls.push_back("CbnSelChange"); }

  void Record(const char* name, unsigned number, const TPoint& p) {
    Calls.push_back(std::string(name) + " " + std::to_string(number) + " " + Point(p));
  }
  void EvSize(unsigned type, TSize& size) {
    Calls.push_back("EvSize " + std::to_string(type) + " " + std::to_string(size.cx) + "x" + std::to_string(size.cy));
  }
  void EvMove(TPoint& origin) { Calls.push_back("EvMove " + Point(origin)); }
  // The base handler is not called, so WM_CLOSE is only recorded and the window stays open.
  void EvClose() { Calls.push_back("EvClose"); }
  void EvTimer(unsigned id) { Calls.push_back("EvTimer " + std::to_string(id)); }
  // Returning true must reach the sender as the message's result, TRUE.
  bool EvSetCursor(HWND, unsigned hitTest, unsigned mouseMsg) {
    Calls.push_back("EvSetCursor " + std::to_string(hitTest) + " " + std::to_string(mouseMsg));
    return true;
  }
  void EvNCMouseMove(unsigned hitTest, TPoint& p) { Record("EvNCMouseMove", hitTest, p); }
  void EvMouseMove(unsigned keys, TPoint& p) { Record("EvMouseMove", keys, p); }
  void EvLButtonDown(unsigned keys, TPoint& p) { Record("EvLButtonDown", keys, p); }
  void EvLButtonUp(unsigned keys, TPoint& p) { Record("EvLButtonUp", keys, p); }
  void EvLButtonDblClk(unsigned keys, TPoint& p) { Record("EvLButtonDblClk", keys, p); }
  void EvRButtonDown(unsigned keys, TPoint& p) { Record("EvRButtonDown", keys, p); }
  void EvRButtonDblClk(unsigned keys, TPoint& p) { Record("EvRButtonDblClk", keys, p); }
  void EvHScroll(unsigned code, unsigned pos, HWND) {
    Calls.push_back("EvHScroll " + std::to_string(code) + " " + std::to_string(pos));
  }
  void EvVScroll(unsigned code, unsigned pos, HWND) {
    Calls.push_back("EvVScroll " + std::to_string(code) + " " + std::to_string(pos));
  }
  // The handles are recorded as numbers, so swapped arguments would show in the text.
  void EvMDIActivate(HWND activated, HWND deactivated) {
    Calls.push_back("EvMDIActivate " + std::to_string(reinterpret_cast<INT_PTR>(activated)) + " " +
                    std::to_string(reinterpret_cast<INT_PTR>(deactivated)));
  }
  void EvChildActivate() { Calls.push_back("EvChildActivate"); }
  // The reference is to the sender's own record, so this write must be visible to the sender
  // afterwards.
  void EvGetMinMaxInfo(MINMAXINFO& info) {
    info.ptMaxSize.x = 1234;
    Calls.push_back("EvGetMinMaxInfo");
  }
  void EvMenuSelect(unsigned item, unsigned flags, HMENU) {
    Calls.push_back("EvMenuSelect " + std::to_string(item) + " " + std::to_string(flags));
  }
  void EvInitMenuPopup(HMENU, unsigned index, bool sysMenu) {
    Calls.push_back("EvInitMenuPopup " + std::to_string(index) + (sysMenu ? " sys" : " bar"));
  }
  void EvActivateApp(bool active, DWORD thread) {
    Calls.push_back(std::string("EvActivateApp ") + (active ? "on " : "off ") + std::to_string(thread));
  }

  DECLARE_RESPONSE_TABLE(TDerivedProbe);
};

// EV_WM_CREATE is listed although this class defines no handler for it; the entry resolves to the
// inherited one. Whatever is missing here is looked up in TBaseProbe's table.
DEFINE_RESPONSE_TABLE1(TDerivedProbe, TBaseProbe)
EV_COMMAND(CM_SHARED, CmShared), EV_COMMAND_AND_ID(CM_OUTPUT_FIRST, CmOutput),
    EV_COMMAND_AND_ID(CM_OUTPUT_FIRST + 1, CmOutput), EV_BN_CLICKED(IDC_BUTTON, BnButton),
    EV_EN_CHANGE(IDC_EDIT, EnChange), EV_LBN_DBLCLK(IDC_LIST, LbnDblClk), EV_LBN_SELCHANGE(IDC_LIST, LbnSelChange),
    EV_CBN_SELCHANGE(IDC_COMBO, CbnSelChange), EV_WM_CREATE, EV_WM_SIZE, EV_WM_MOVE, EV_WM_CLOSE, EV_WM_TIMER,
    EV_WM_SETCURSOR, EV_WM_NCMOUSEMOVE, EV_WM_MOUSEMOVE, EV_WM_LBUTTONDOWN, EV_WM_LBUTTONUP, EV_WM_LBUTTONDBLCLK,
    EV_WM_RBUTTONDOWN, EV_WM_RBUTTONDBLCLK, EV_WM_HSCROLL, EV_WM_VSCROLL, EV_WM_MDIACTIVATE, EV_WM_CHILDACTIVATE,
    EV_WM_GETMINMAXINFO, EV_WM_MENUSELECT, EV_WM_INITMENUPOPUP, EV_WM_ACTIVATEAPP, END_RESPONSE_TABLE;

// A control's notification differs from a menu command by a nonzero lParam. The value only has to
// be nonzero; no such window is made.
const HWND kFakeControl = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1230));
// The case table stores this record's address, so it needs static storage to be valid whenever the
// tests run.
MINMAXINFO g_minMax{};

// One message with the exact text it must leave in Calls and the result it must give. The name
// labels the test and its failures.
struct DispatchCase {
  const char* name;
  UINT msg;
  WPARAM p1;
  LPARAM p2;
  const char* expected;
  LRESULT result;
};

// Coordinates are signed 16-bit halves of lParam: -5 is packed as 0xFFFB and must come back as -5,
// not 65531. Key flags add up, so MK_LBUTTON | MK_SHIFT is 1 + 4 = 5. For WM_MDIACTIVATE wParam
// holds the deactivated window and lParam the activated one, so 0x20 and 0x10 are recorded as "16
// 32". WM_SETCURSOR packs hit test 1 and message 0x200, giving "1 512".
const DispatchCase kCases[] = {
    {"command of the base table", WM_COMMAND, CM_BASE_ONLY, 0, "CmBaseOnly", 0},
    {"accelerator's code 1 is a command", WM_COMMAND, MAKEWPARAM(CM_BASE_ONLY, 1), 0, "CmBaseOnly", 0},
    {"derived entry hides the base's", WM_COMMAND, CM_SHARED, 0, "Derived::CmShared", 0},
    {"command and id", WM_COMMAND, CM_OUTPUT_FIRST + 1, 0, "CmOutput 4097", 0},
    {"message of the base table", WM_TEST_CUSTOM, 7, 9, "EvCustom 7 9", 42},
    {"button click", WM_COMMAND, MAKEWPARAM(IDC_BUTTON, BN_CLICKED), reinterpret_cast<LPARAM>(kFakeControl), "BnButton",
     0},
    {"edit change", WM_COMMAND, MAKEWPARAM(IDC_EDIT, EN_CHANGE), reinterpret_cast<LPARAM>(kFakeControl), "EnChange", 0},
    {"list double click", WM_COMMAND, MAKEWPARAM(IDC_LIST, LBN_DBLCLK), reinterpret_cast<LPARAM>(kFakeControl),
     "LbnDblClk", 0},
    {"list selection", WM_COMMAND, MAKEWPARAM(IDC_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(kFakeControl),
     "LbnSelChange", 0},
    {"combo selection", WM_COMMAND, MAKEWPARAM(IDC_COMBO, CBN_SELCHANGE), reinterpret_cast<LPARAM>(kFakeControl),
     "CbnSelChange", 0},
    {"size", WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(300, 200), "EvSize 2 300x200", 0},
    {"move with a negative origin", WM_MOVE, 0, MAKELPARAM(-5, 7), "EvMove -5,7", 0},
    {"close", WM_CLOSE, 0, 0, "EvClose", 0},
    {"timer", WM_TIMER, 7, 0, "EvTimer 7", 0},
    {"set cursor", WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), "EvSetCursor 1 512", TRUE},
    {"non-client mouse move", WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(10, 20), "EvNCMouseMove 2 10,20", 0},
    {"mouse move", WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(3, 4), "EvMouseMove 1 3,4", 0},
    {"left button down", WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-2, 5), "EvLButtonDown 5 -2,5", 0},
    {"left button up", WM_LBUTTONUP, 0, MAKELPARAM(6, 7), "EvLButtonUp 0 6,7", 0},
    {"left double click", WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(8, 9), "EvLButtonDblClk 1 8,9", 0},
    {"right button down", WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(1, 2), "EvRButtonDown 2 1,2", 0},
    {"right double click", WM_RBUTTONDBLCLK, MK_RBUTTON, MAKELPARAM(3, 1), "EvRButtonDblClk 2 3,1", 0},
    {"horizontal scroll", WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0, "EvHScroll 1 0", 0},
    {"vertical scroll", WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 33), 0, "EvVScroll 4 33", 0},
    {"MDI activation: activated from lParam", WM_MDIACTIVATE, 0x20, 0x10, "EvMDIActivate 16 32", 0},
    {"child activation", WM_CHILDACTIVATE, 0, 0, "EvChildActivate", 0},
    {"min-max info", WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&g_minMax), "EvGetMinMaxInfo", 0},
    {"menu select", WM_MENUSELECT, MAKEWPARAM(4129, MF_HILITE), 0, "EvMenuSelect 4129 128", 0},
    {"menu popup", WM_INITMENUPOPUP, 0, MAKELPARAM(3, 1), "EvInitMenuPopup 3 sys", 0},
    {"application activation", WM_ACTIVATEAPP, FALSE, 1234, "EvActivateApp off 1234", 0},
};

// Found by argument-dependent lookup, so a failure shows the case's name instead of its raw bytes.
void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.name; }

class ResponseTable : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(ResponseTable, DispatchesWithoutAScreenWindow) {
  const DispatchCase& c = GetParam();
  TDerivedProbe probe;
  // Makes sure that the table alone answers, with no window procedure involved.
  ASSERT_EQ(probe.HWindow, nullptr);
  EXPECT_EQ(probe.HandleMessage(c.msg, c.p1, c.p2), c.result);
  // Comparing the whole list also fails if a second handler ran or the same one ran twice.
  EXPECT_EQ(probe.Calls, std::vector<std::string>{c.expected});
}

TEST_P(ResponseTable, DispatchesThroughTheWindowProcedure) {
  const DispatchCase& c = GetParam();
  TDerivedProbe probe;
  ASSERT_TRUE(probe.Create());
  // Creating the window sends messages such as WM_SIZE and WM_MOVE, which the probe records too;
  // only the case's own message may remain.
  probe.Calls.clear();
  EXPECT_EQ(::SendMessageA(probe.HWindow, c.msg, c.p1, c.p2), c.result);
  EXPECT_EQ(probe.Calls, std::vector<std::string>{c.expected});
}

INSTANTIATE_TEST_SUITE_P(Entries, ResponseTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DispatchCase>& info) {
                           std::string name;
                           // Test names may hold only letters, digits and underscores, so "command
                           // and id" becomes "command_and_id". Case names must still differ after
                           // this replacement.
                           for (const char* p = info.param.name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

TEST(ResponseTableLookup, FindsOwnThenBaseEntriesAndNothingElse) {
  TDerivedProbe probe;
  TEventInfo own(WM_COMMAND, CM_SHARED);
  // Find stores the matching entry in the event, and Dispatch then calls it, so the test must stop
  // here if nothing was found.
  ASSERT_TRUE(probe.Find(own));
  own.Dispatch(CM_SHARED, 0);
  TEventInfo inherited(WM_TEST_CUSTOM);
  ASSERT_TRUE(probe.Find(inherited));
  EXPECT_EQ(inherited.Dispatch(1, 2), 42);
  // The id is in neither probe's table. The final comparison also shows that the failed lookup
  // called nothing.
  TEventInfo missing(WM_COMMAND, 9999);
  EXPECT_FALSE(probe.Find(missing));
  EXPECT_EQ(probe.Calls, (std::vector<std::string>{"Derived::CmShared", "EvCustom 1 2"}));
}

TEST(ResponseTableLookup, ADerivedTableNamingTheInheritedCreationHandlerStillSetsUpOnce) {
  TDerivedProbe probe;
  ASSERT_TRUE(probe.Create());
  // Base and derived tables both lead to the creation handler; running it once for each would
  // count 2.
  EXPECT_EQ(probe.SetUps, 1);
}

TEST(ResponseTableLookup, NotificationCodesMustMatch) {
  TDerivedProbe probe;
  // EN_UPDATE from the edit has no entry; neither has a button's other notifications.
  probe.HandleMessage(WM_COMMAND, MAKEWPARAM(IDC_EDIT, EN_UPDATE), reinterpret_cast<LPARAM>(kFakeControl));
  probe.HandleMessage(WM_COMMAND, MAKEWPARAM(IDC_BUTTON, BN_DOUBLECLICKED), reinterpret_cast<LPARAM>(kFakeControl));
  // Both control ids have entries for other codes, so the empty list shows that the id alone is
  // not enough for a match.
  EXPECT_TRUE(probe.Calls.empty());
}

TEST(ResponseTableLookup, MinMaxHandlerWritesTheCallersRecord) {
  TDerivedProbe probe;
  // A local record, apart from the one in the case table, so the value found here can come only
  // from this call.
  MINMAXINFO info{};
  probe.HandleMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMaxSize.x, 1234);
}

TEST(ResponseTableLookup, UnhandledMessagesGetDefaultProcessing) {
  TDerivedProbe probe;
  // Without a screen window there is nothing to default to.
  EXPECT_EQ(probe.HandleMessage(WM_GETTEXTLENGTH), 0);
  // The same object gets a window now, so the same message can fall through to the system's
  // default.
  ASSERT_TRUE(probe.Create());
  // DefWindowProc answers the caption's length.
  EXPECT_EQ(::SendMessageA(probe.HWindow, WM_GETTEXTLENGTH, 0, 0), 5);
}

TEST(ResponseTableLookup, AHandlersExceptionReachesTheSender) {
  TDerivedProbe probe;
  ASSERT_TRUE(probe.Create());
  // This uses the probe's own SendMessage, not ::SendMessageA, and it is this call that must let
  // the handler's exception through to its caller.
  EXPECT_THROW(probe.SendMessage(WM_TEST_THROW), std::runtime_error);
  // The window is intact and goes on answering.
  EXPECT_EQ(probe.SendMessage(WM_TEST_CUSTOM, 1, 1), 42);
}

} // namespace
