/*
 * Tests the main frame around its page windows: menu, tool bar, status line, keys, layout, options
 * and the decoding of messages into calls. A recording session or a window link double, put in
 * place inside a test once the editor runs, notes which call an action ends in; status text, check
 * marks and window rectangles show the rest. The fixture gives a test a fresh editor on temporary
 * preferences. Some tests start their own, because they need a prepared preferences file or a
 * frame whose messages have not been pumped.
 */
#include "FrameTestSupport.h"

#include <BitButton.h>
#include <FrameMessages.h>
#include <IconBoxChild.h>
#include <JXDragWnd.h>
#include <JXPaletteManager.h>
#include <JXToolBar.h>
#include <PaletteMDI.h>
#include <ProgramWindowLink.h>
#include <StatusLineChild.h>
#include <frame_ids.h>
#include <vok/VokRecords.h>

#include <gmock/gmock.h>

#include <cstring>
#include <functional>

namespace {

class FrameTest : public testing::Test {
protected:
  void SetUp() override { editor = std::make_unique<StartedEditor>(prefs.File("MERANDOL.INI")); }
  void TearDown() override { editor.reset(); }
  UIMDIFrame& Frame() { return editor->Frame(); }
  std::string StatusText() { return Frame().GetStatusLine()->GetText(); }
  HMENU Bar() { return GetMenu(Frame().HWindow); }
  // For an id that is not in the menu GetMenuState answers -1, which has the grey bit set too. A
  // missing item therefore counts as grey, and a false result also proves that the item exists.
  bool Grayed(UINT id) { return (GetMenuState(Bar(), id, MF_BYCOMMAND) & MF_GRAYED) != 0; }

  TempFolder prefs;
  MessageBoxScript boxes;
  std::unique_ptr<StartedEditor> editor;
};

TEST_F(FrameTest, TheFrameHasTheProductCaptionMenuToolBarAndStatusLine) {
  char caption[80] = "";
  GetWindowTextA(Frame().HWindow, caption, sizeof caption);
  EXPECT_STREQ(caption, "Cadenzo");
  char name[32] = "";
  GetClassNameA(Frame().HWindow, name, sizeof name);
  EXPECT_STREQ(name, "UIFRAME");
  EXPECT_EQ(GetMenuItemCount(Bar()), 7);
  EXPECT_TRUE(Frame().GetToolBarWindow()->IsShown());
  EXPECT_TRUE(Frame().GetStatusLine()->IsShown());
  EXPECT_TRUE(Frame().IsMenuCommandChecked(CM_VIEW_TOOL_BAR));
  EXPECT_EQ(Frame().HandleMessage(WM_UI_KIND), kFrameWindowKind);
}

TEST_F(FrameTest, TheToolBarHasFifteenButtonsAtTheirPlaces) {
  HWND bar = Frame().GetToolBarWindow()->HWindow;
  // The places follow from the width of 23 pixels: neighbours in a group lie 23 apart, and 8 more
  // pixels separate the groups. CM_FILE_SAVE at 54 ends at 77, so CM_PRINT_FLOW starts at 85.
  struct {
    int id;
    int x;
  } buttons[] = {{CM_FILE_NEW, 8},
                 {CM_FILE_OPEN, 31},
                 {CM_FILE_SAVE, 54},
                 {CM_PRINT_FLOW, 85},
                 {CM_ZOOM_IN, 108},
                 {CM_ZOOM_OUT, 131},
                 {CM_ZOOM_NORMAL, 154},
                 {CM_EDIT_CUT, 185},
                 {CM_EDIT_COPY, 208},
                 {CM_EDIT_PASTE, 231},
                 {CM_EDIT_DELETE, 262},
                 {CM_BLOCK_PROPERTIES, 285},
                 {CM_STUB_RESTORE_LINE, 316},
                 {CM_CREATE_TEXT_NOTE, 339},
                 {CM_HELP_TOPICS, 370}};
  for (auto& b : buttons) {
    // A button is a child window whose control id is its command id, so it is found by the
    // command.
    HWND button = GetDlgItem(bar, b.id);
    ASSERT_TRUE(IsWindow(button)) << b.id;
    RECT r;
    GetWindowRect(button, &r);
    MapWindowPoints(nullptr, bar, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, b.x) << b.id;
    EXPECT_EQ(r.top, 5) << b.id;
    EXPECT_EQ(r.right - r.left, 23) << b.id;
  }
}

TEST_F(FrameTest, WithNoApplicationTheMenuAndToolBarLeaveOnlyWhatNeedsNone) {
  EXPECT_TRUE(Grayed(CM_FILE_SAVE));
  EXPECT_TRUE(Grayed(CM_EDIT_PASTE));
  EXPECT_TRUE(Grayed(CM_ZOOM_IN));
  EXPECT_FALSE(Grayed(CM_VIEW_PALETTE));
  EXPECT_FALSE(Grayed(CM_FILE_NEW));
  // The buttons keep their own state bits, separate from the menu's grey flags, so both have to be
  // read to see that they agree.
  HWND bar = Frame().GetToolBarWindow()->HWindow;
  for (int id : {CM_FILE_NEW, CM_FILE_OPEN, CM_HELP_TOPICS})
    EXPECT_EQ(GetBitButtonState(GetDlgItem(bar, id)) & BBF_DISABLED, 0u) << id;
  for (int id : {CM_FILE_SAVE, CM_EDIT_CUT, CM_ZOOM_NORMAL, CM_CREATE_TEXT_NOTE})
    EXPECT_NE(GetBitButtonState(GetDlgItem(bar, id)) & BBF_DISABLED, 0u) << id;
}

TEST_F(FrameTest, MenuAndToolBarFollowTheActiveApplication) {
  RecordingSession& session = editor->UseRecordingSession();
  ActiveAppDouble app;
  app.kind = 1;
  app.count = 1;
  session.activeApp = &app;
  // Filling in the double changes nothing on the screen; UpdateCommandUI reads it and renews menu
  // and buttons. With this selection the properties command becomes usable, while the two line
  // commands stay grey.
  session.UpdateCommandUI();
  EXPECT_FALSE(Grayed(CM_FILE_SAVE));
  EXPECT_FALSE(Grayed(CM_BLOCK_PROPERTIES));
  EXPECT_TRUE(Grayed(CM_REROUTE_LINE));
  HWND bar = Frame().GetToolBarWindow()->HWindow;
  EXPECT_EQ(GetBitButtonState(GetDlgItem(bar, CM_BLOCK_PROPERTIES)) & BBF_DISABLED, 0u);
  EXPECT_NE(GetBitButtonState(GetDlgItem(bar, CM_STUB_RESTORE_LINE)) & BBF_DISABLED, 0u);
  session.paletteShown = true;
  session.UpdateCommandUI();
  EXPECT_NE(GetMenuState(Bar(), CM_VIEW_PALETTE, MF_BYCOMMAND) & MF_CHECKED, 0u);
}

TEST_F(FrameTest, ApplicationCommandsReachTheSessionController) {
  RecordingSession& session = editor->UseRecordingSession();
  struct {
    unsigned id;
    const char* call;
  } cases[] = {{CM_FILE_NEW, "FileNew"},
               {CM_FILE_OPEN, "FileOpen"},
               {CM_FILE_SAVE, "FileSave"},
               {CM_FILE_SAVE_AS, "FileSaveAs"},
               {CM_FILE_IMPORT, "FileImport"},
               {CM_FILE_REMOVE_IMPORT, "FileRemoveImport"},
               {CM_FILE_EXPORT, "FileExport"},
               {CM_FILE_UNDO_EXPORT, "FileUndoExport"},
               {CM_FILE_DELETE, "FileDelete"},
               {CM_FILE_LOCKS, "FileLocks"},
               {CM_FILE_PROPERTIES, "FileProperties"},
               {CM_AUTO_SAVE_OPTIONS, "AutoSaveOptions"},
               {CM_ABOUT, "ShowAboutDialog"}};
  for (auto& c : cases) {
    // Emptied before each command, so that ElementsAre proves exactly one call for this command
    // and not a leftover from an earlier one.
    session.calls.clear();
    editor->Command(c.id);
    EXPECT_THAT(session.calls, testing::ElementsAre(c.call)) << c.id;
  }
  session.calls.clear();
  // Auto save enters as a timer message, not as a command, and has to reach the same controller.
  Frame().HandleMessage(WM_TIMER, kAutoSaveTimer);
  EXPECT_THAT(session.calls, testing::ElementsAre("AutoSave"));
}

TEST_F(FrameTest, PageCommandsWithoutAPageWindowAskForOneAndBeep) {
  RecordingSession& session = editor->UseRecordingSession();
  const unsigned ids[] = {CM_EDIT_CUT,
                          CM_EDIT_COPY,
                          CM_EDIT_PASTE,
                          CM_EDIT_DELETE,
                          CM_EDIT_RENAME,
                          CM_BLOCK_PROPERTIES,
                          CM_REROUTE_LINE,
                          CM_STUB_RESTORE_LINE,
                          CM_CREATE_TEXT_NOTE,
                          CM_EDIT_TEXT_NOTE,
                          CM_ZOOM_IN,
                          CM_ZOOM_OUT,
                          CM_ZOOM_NORMAL,
                          CM_SET_ZOOM,
                          CM_PAGE_UP,
                          CM_KEY_DOWN,
                          CM_KEY_CTRL_HOME,
                          CM_PRINT_FLOW,
                          CM_NEW_SUPERBLOCK,
                          CM_FIND_POWERBLOCKS,
                          CM_DEFINE_VOICE_ITEMS,
                          CM_DEFINE_FAX_ITEMS,
                          4100};
  for (unsigned id : ids) {
    // Clears the line from the round before. The message left there has the timed priority, so an
    // empty normal text does not show until the timer message has ended its time. Without both
    // steps a command that does nothing would pass on the old text.
    Frame().GetStatusLine()->SetText(kStatusPriorityNormal, "", false);
    Frame().GetStatusLine()->HandleMessage(WM_TIMER, StatusLineChild::kTimerId);
    // The text is the same in each round, so the beep is recognised by one more event than before
    // the command.
    size_t beeps = boxes.Events().size();
    editor->Command(id);
    EXPECT_EQ(StatusText(), "Select window containing a program before executing this command.") << id;
    EXPECT_EQ(Frame().GetStatusLine()->GetPriority(), kStatusPriorityTimed) << id;
    EXPECT_EQ(boxes.Events().size(), beeps + 1) << id;
  }
  EXPECT_TRUE(session.calls.empty()) << "the voice and fax item commands need a page window first";
}

TEST_F(FrameTest, EveryCommandOfTheMenuIsBoundInTheFramesTable) {
  // Loaded afresh from the resources, so the walk sees the items as they are defined and not as
  // the running frame has altered them.
  HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), "MAINMENU");
  std::vector<UINT> ids;
  // A std::function, so that the lambda can call itself for submenus. Separators have the id 0 and
  // are passed over, as is -1, which GetMenuItemID gives for an item that opens a popup.
  std::function<void(HMENU)> walk = [&](HMENU m) {
    for (int i = 0; i < GetMenuItemCount(m); ++i) {
      if (HMENU sub = GetSubMenu(m, i))
        walk(sub);
      else if (UINT id = GetMenuItemID(m, i); id != 0 && id != static_cast<UINT>(-1))
        ids.push_back(id);
    }
  };
  walk(menu);
  DestroyMenu(menu);
  // Checked in addition to the menu's own ids; one that occurs in both lists is merely looked up
  // twice.
  for (UINT id : {102u,  4147u, 4157u, 4158u, 4163u, 4166u, 4168u, 4169u, 4170u, 4171u, 4172u, 4173u, 4175u, 4176u,
                  4177u, 4179u, 4200u, 4201u, 4211u, 4220u, 4224u, 4225u, 4226u, 4241u, 4246u, 4124u, 4125u})
    ids.push_back(id);
  for (UINT id : ids) {
    // Find looks the id up in the response table without running its handler, so commands that
    // open dialogs can be checked too. The ids 24361 and 24362 pass without an entry.
    TEventInfo event(WM_COMMAND, id);
    bool bound = Frame().Find(event) || (id >= 24361 && id <= 24362);
    EXPECT_TRUE(bound) << id;
  }
}

TEST_F(FrameTest, TheAcceleratorTableHasItsTwentyEightKeysAndNoCtrlR) {
  HACCEL keys = editor->App().HAccTable;
  ASSERT_NE(keys, nullptr);
  // Room for more keys than expected: an array of exactly 28 would cut off an extra key and hide
  // it from the count.
  ACCEL table[64];
  int count = CopyAcceleratorTableA(keys, table, 64);
  EXPECT_EQ(count, 28);
  for (int i = 0; i < count; ++i)
    EXPECT_FALSE(table[i].key == 'R' && (table[i].fVirt & FCONTROL)) << "Reroute Line has no key";
  int pageUps = 0;
  for (int i = 0; i < count; ++i)
    pageUps += table[i].cmd == CM_PAGE_UP;
  EXPECT_EQ(pageUps, 2) << "PgUp and Ctrl+Up";
}

TEST_F(FrameTest, TheToolBarAndStatusLineTogglesGiveTheirSpaceToTheClient) {
  TMDIClient* client = Frame().GetClientWindow();
  // The frame's client area does not depend on the bars inside it, so this height, taken at the
  // start, is what the MDI client has to fill once both bars are gone.
  TRect frameClient = Frame().GetClientRect();
  TRect before = client->GetWindowRect();
  editor->Command(CM_VIEW_TOOL_BAR);
  EXPECT_FALSE(Frame().GetToolBarWindow()->IsShown());
  EXPECT_FALSE(editor->App().IsOptionSet(OPT_TOOL_BAR));
  EXPECT_FALSE(Frame().IsMenuCommandChecked(CM_VIEW_TOOL_BAR));
  TRect after = client->GetWindowRect();
  // The status line is untouched between the two measurements, so the 31 pixels come from the tool
  // bar alone.
  EXPECT_EQ(after.Height() - before.Height(), 31);
  // Without a menu item the option holds the line's state: it goes and comes back.
  const bool shown = Frame().GetStatusLine()->IsShown();
  // The command flips whatever state it finds, and the option has to agree with the window. Should
  // the line be shown after it, a second command hides it for the height check below.
  editor->Command(CM_VIEW_STATUS_LINE);
  EXPECT_NE(Frame().GetStatusLine()->IsShown(), shown);
  EXPECT_EQ(editor->App().IsOptionSet(OPT_STATUS_LINE), !shown);
  if (Frame().GetStatusLine()->IsShown())
    editor->Command(CM_VIEW_STATUS_LINE);
  EXPECT_FALSE(Frame().GetStatusLine()->IsShown());
  EXPECT_EQ(client->GetWindowRect().Height(), frameClient.Height());
  editor->Command(CM_VIEW_TOOL_BAR);
  EXPECT_TRUE(Frame().GetToolBarWindow()->IsShown());
  EXPECT_TRUE(editor->App().IsOptionSet(OPT_TOOL_BAR));
}

// A child window's rectangle in the frame's client coordinates.
RECT RectInFrame(HWND window, HWND frame) {
  RECT rect{};
  GetWindowRect(window, &rect);
  MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// As when the person drags the frame's border.
TEST_F(FrameTest, ASizedFrameHasItsClientBetweenTheBarsBesideTheDockedPalette) {
  // The steps both grow and shrink the frame, so its windows have to be placed anew each time:
  // from 640 x 480 to 1000 x 520 it gains 360 in width and 40 in height.
  const SIZE sizes[] = {{900, 700}, {640, 480}, {1000, 520}, {768, 576}};
  for (const SIZE& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
    Frame().SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    StartedEditor::Pump();
    HWND frame = Frame().HWindow;
    ASSERT_NE(Frame().GetPaletteManager()->GetPaletteWindow(), nullptr);
    const RECT client = RectInFrame(Frame().GetClientWindow()->HWindow, frame);
    const RECT tools = RectInFrame(Frame().GetToolBarWindow()->HWindow, frame);
    const RECT status = RectInFrame(Frame().GetStatusLine()->HWindow, frame);
    const RECT palette = RectInFrame(Frame().GetPaletteManager()->GetPaletteWindow()->m_hWnd, frame);
    const TRect frameClient = Frame().GetClientRect();
    // Edges are compared with each other, not with fixed sizes: a gap or an overlap between
    // palette, tool bar, client and status line breaks one of these equalities at any frame size.
    EXPECT_EQ(palette.left, 0);
    EXPECT_EQ(client.left, palette.right);
    EXPECT_EQ(client.right, frameClient.right);
    EXPECT_EQ(client.top, tools.bottom);
    EXPECT_EQ(client.bottom, status.top);
    EXPECT_EQ(palette.top, client.top);
    EXPECT_EQ(palette.bottom, client.bottom);
    EXPECT_EQ(status.bottom, frameClient.bottom);
  }
}

// The client's scroll bars come with a child beyond its edge; at the start
// there is none, and the frame is shown and repainted without them.
TEST(FrameStart, TheClientHasNoScrollBarsBeforeTheMessageLoopRuns) {
  TempFolder prefs;
  MessageBoxScript boxes;
  // Started without pumping, so that the client is seen as it is before queued messages could
  // still change it.
  StartedEditor editor(prefs.File("MERANDOL.INI"), "", StartedEditor::kNoPump);
  HWND client = editor.Frame().GetClientWindow()->HWindow;
  ASSERT_TRUE(IsWindowVisible(editor.Frame().HWindow));
  // The style tells that the client has no bars, the state below that none is visible.
  // GetScrollBarInfo needs cbSize set first and puts the state of the bar as a whole into the
  // first entry of rgstate.
  EXPECT_EQ(GetWindowLongA(client, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);
  SCROLLBARINFO bar{};
  bar.cbSize = sizeof bar;
  ASSERT_TRUE(GetScrollBarInfo(client, OBJID_VSCROLL, &bar));
  EXPECT_NE(bar.rgstate[0] & STATE_SYSTEM_INVISIBLE, 0u);
}

TEST_F(FrameTest, OptionTogglesFlipTheirCheckMarkAndOption) {
  EXPECT_TRUE(Frame().IsMenuCommandChecked(CM_OPT_PRINT_FRAME));
  editor->Command(CM_OPT_PRINT_FRAME);
  EXPECT_FALSE(Frame().IsMenuCommandChecked(CM_OPT_PRINT_FRAME));
  EXPECT_FALSE(editor->App().IsOptionSet(OPT_PRINT_FRAME));
  // This option goes on with one command and the one above goes off, so both directions of a
  // toggle are covered.
  editor->Command(CM_OPT_CONFIRM_PASTE_DELETE);
  EXPECT_TRUE(editor->App().IsOptionSet(OPT_CONFIRM_DELETES));
  // Without a menu item the option's own value decides, so it switches both ways.
  editor->App().SetOption(OPT_SMART_ROUTING, 0);
  editor->Command(CM_OPT_SMART_ROUTING);
  EXPECT_TRUE(editor->App().IsOptionSet(OPT_SMART_ROUTING));
  editor->Command(CM_OPT_SMART_ROUTING);
  EXPECT_FALSE(editor->App().IsOptionSet(OPT_SMART_ROUTING));
}

TEST_F(FrameTest, MenuSelectionShowsTheHintByPopupPositionOrItemId) {
  HMENU bar = Bar();
  // For a popup the low word is its position in the parent menu, for a plain item its command id;
  // MF_POPUP tells them apart. Position 3 is the fourth popup of the bar.
  Frame().HandleMessage(WM_MENUSELECT, MAKEWPARAM(3, MF_POPUP), reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ(StatusText(), "Define program elements.");
  HMENU options = GetSubMenu(bar, 3);
  HMENU diagnostics = GetSubMenu(options, 4);
  // Here position 4 counts within the options popup, so it must not be taken for the fifth popup
  // of the bar.
  Frame().HandleMessage(WM_MENUSELECT, MAKEWPARAM(4, MF_POPUP), reinterpret_cast<LPARAM>(options));
  EXPECT_EQ(StatusText(), "Define program elements.") << "a nested popup leaves the line";
  Frame().HandleMessage(WM_MENUSELECT, MAKEWPARAM(CM_DIAG_LOW, 0), reinterpret_cast<LPARAM>(diagnostics));
  EXPECT_EQ(StatusText(), "If checked, program diagnostic level will be set to low.");
  // Flags of 0xFFFF with a null menu are how Windows reports that the menu was closed, and the
  // hint has to go then.
  Frame().HandleMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  EXPECT_EQ(StatusText(), "");
}

TEST_F(FrameTest, TheDiagnosticsPopupIsCheckedByBitAndTheLogPopupByLevel) {
  HMENU options = GetSubMenu(Bar(), 3);
  HMENU diagnostics = GetSubMenu(options, 4);
  HMENU log = GetSubMenu(options, 5);
  auto checked = [](HMENU m, UINT id) { return (GetMenuState(m, id, MF_BYCOMMAND) & MF_CHECKED) != 0; };
  // The level is a set of bits: 6 is 2 + 4, so Low and Medium are checked together.
  editor->App().SetDiagLevel(6);
  Frame().HandleMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(diagnostics), MAKELPARAM(4, 0));
  EXPECT_TRUE(checked(diagnostics, CM_DIAG_LOW));
  EXPECT_TRUE(checked(diagnostics, CM_DIAG_MEDIUM));
  EXPECT_FALSE(checked(diagnostics, CM_DIAG_NONE));
  // 16 matches none of the items' bits, and as it is not 0, None stays unchecked as well.
  editor->App().SetDiagLevel(16);
  Frame().HandleMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(diagnostics), MAKELPARAM(4, 0));
  for (UINT id : {CM_DIAG_NONE, CM_DIAG_LOW, CM_DIAG_MEDIUM, CM_DIAG_HIGH})
    EXPECT_FALSE(checked(diagnostics, id)) << id;
  EXPECT_EQ(GetMenuItemID(diagnostics, 0), static_cast<UINT>(CM_DIAG_NONE));

  // The log level is compared as a plain number: 2 checks Medium and not High.
  editor->Command(CM_LOG_MEDIUM);
  EXPECT_EQ(editor->App().GetLogLevel(), 2);
  Frame().HandleMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(log), MAKELPARAM(5, 0));
  EXPECT_TRUE(checked(log, CM_LOG_MEDIUM));
  EXPECT_FALSE(checked(log, CM_LOG_HIGH));
  // Choosing an item replaces the level: the result is 8, not the 24 that adding the bit to the 16
  // from above would give.
  editor->Command(CM_DIAG_HIGH);
  EXPECT_EQ(editor->App().GetDiagLevel(), 8);
}

TEST_F(FrameTest, TheOutputsPopupShowsOnlyTheGreyedNoBlockItem) {
  HMENU edit = GetSubMenu(Bar(), 1);
  HMENU outputs = GetSubMenu(edit, 6);
  // The popup's content is settled when it is about to open, so the message has to come before the
  // items are counted.
  Frame().HandleMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(outputs), MAKELPARAM(6, 0));
  ASSERT_EQ(GetMenuItemCount(outputs), 1);
  char text[64] = "";
  GetMenuStringA(outputs, 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "(No block selected)");
  EXPECT_NE(GetMenuState(outputs, 0, MF_BYPOSITION) & MF_GRAYED, 0u);
}

TEST_F(FrameTest, HoveringAButtonShowsItsHintAndMovingOverTheBarClearsIt) {
  HWND bar = Frame().GetToolBarWindow()->HWindow;
  SendMessageA(GetDlgItem(bar, CM_FILE_OPEN), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  EXPECT_EQ(StatusText(), "Open an existing application.");
  // x = 400 is on the bar to the right of the last button, which starts at 370 and ends at 393.
  SendMessageA(bar, WM_MOUSEMOVE, 0, MAKELPARAM(400, 10));
  EXPECT_EQ(StatusText(), "");
}

// Greyed buttons, the Stub button among them while no line is chosen, say
// what they are for; a hint never stays behind on the next button.
TEST_F(FrameTest, EveryButtonReplacesTheHintOfTheButtonBefore) {
  HWND bar = Frame().GetToolBarWindow()->HWindow;
  HWND stub = GetDlgItem(bar, CM_STUB_RESTORE_LINE);
  // The greyed state is the case in question, so it is made sure of before the button is hovered.
  ASSERT_NE(GetBitButtonState(stub) & BBF_DISABLED, 0u);
  SendMessageA(GetDlgItem(bar, CM_FILE_OPEN), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  EXPECT_EQ(StatusText(), "Open an existing application.");
  SendMessageA(stub, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  EXPECT_EQ(StatusText(), "Replace a line with a label or redraw a full line from a label.");
  SendMessageA(GetDlgItem(bar, CM_EDIT_CUT), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  EXPECT_NE(StatusText(), "Replace a line with a label or redraw a full line from a label.");
  EXPECT_FALSE(StatusText().empty());
}

TEST_F(FrameTest, AButtonClickBecomesTheFramesCommand) {
  RecordingSession& session = editor->UseRecordingSession();
  HWND button = GetDlgItem(Frame().GetToolBarWindow()->HWindow, CM_FILE_NEW);
  // Press and release inside the button make one click, which must leave exactly one call in the
  // record.
  SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  EXPECT_THAT(session.calls, testing::ElementsAre("FileNew"));
}

// Records what the frame hands the diagram's windows.
struct WindowLinkDouble : ProgramWindowLink {
  // Entries stand in order of arrival, each with the name of the call and then the program and
  // block handles as decimal numbers. A call that carries no block shows 0 in its place.
  std::vector<std::string> calls;
  void BlockOutputsChanged(vokHandleType p, vokHandleType b) override { Add("outputs", p, b); }
  void BlockDefinitionChanged(vokHandleType p, vokHandleType b) override { Add("definition", p, b); }
  void PaletteGroupsChanged(vokHandleType p, int16_t v) override { Add("palette " + std::to_string(v), p, nullptr); }
  void RepaintProgram(vokHandleType p) override { Add("repaint", p, nullptr); }
  void ShowPage(vokHandleType p, const char* page) override { Add(std::string("show ") + page, p, nullptr); }
  void LibrariesChanged(vokHandleType p) override { Add("libraries", p, nullptr); }
  // The requests and questions from here on are not recorded; they do nothing or answer that there
  // is no window and no program.
  void OpenPageRequest(long long, const void*) override {}
  void OpenProgramRequest(const char*) override {}
  void* GetActiveCanvas() override { return nullptr; }
  bool HasActivePageWindow() override { return false; }
  bool HasActiveProgram() override { return false; }
  void Add(const std::string& what, vokHandleType p, vokHandleType b) {
    calls.push_back(what + " " + std::to_string(reinterpret_cast<uintptr_t>(p)) + " " +
                    std::to_string(reinterpret_cast<uintptr_t>(b)));
  }
};

TEST_F(FrameTest, ModelNotificationsAreDecodedAndUnknownCodesIgnored) {
  WindowLinkDouble link;
  Frame().SetProgramWindowLink(&link);
  // The handles are only passed along to the double, so plain numbers serve: 0x51 comes out as 81
  // in the record and 0x77 as 119.
  auto program = reinterpret_cast<vokHandleType>(static_cast<uintptr_t>(0x51));
  auto block = reinterpret_cast<vokHandleType>(static_cast<uintptr_t>(0x77));
  vokBlockNotifyData blockData{program, block};
  vokPaletteNotifyData paletteData{program, {}, 9};
  vokPageNotifyData pageData{program, "Billing"};
  vokProgramNotifyData programData{program};
  auto send = [&](WPARAM code, const void* data) {
    EXPECT_EQ(Frame().HandleMessage(WM_UI_MODELNOTIFY, code, reinterpret_cast<LPARAM>(data)), 0);
  };
  // What lParam holds depends on the code: 1, 6, 8, 10 and 11 point to a record, while 7 and 9
  // carry the program handle itself. Code 9 names no page and is passed on as a request for Main.
  send(1, &blockData);
  send(8, &blockData);
  send(6, &paletteData);
  send(7, program);
  send(9, program);
  send(10, &pageData);
  send(11, &programData);
  // These codes come with a valid record, so that only the code can be the reason why no call is
  // noted.
  send(0, &blockData);
  send(2, &blockData);
  send(12, &blockData);
  EXPECT_THAT(link.calls, testing::ElementsAre("outputs 81 119", "definition 81 119", "palette 9 81 0", "repaint 81 0",
                                               "show Main 81 0", "show Billing 81 0", "libraries 81 0"));
  // Code 5 carries a text, which goes to the status line.
  send(5, "Building program...");
  EXPECT_EQ(StatusText(), "Building program...");
  // Codes 3 and 4 come without data here, so a null pointer has to be accepted.
  send(3, nullptr);
  send(4, nullptr);
  // The double lives on this function's stack and the editor outlives it, so the frame has to let
  // go of it before the test returns.
  Frame().SetProgramWindowLink(nullptr);
}

TEST_F(FrameTest, ClosingWithoutAPageWindowWritesThePlacementAndAsksForAProgramWindow) {
  boxes.AllowUnplanned(IDOK);
  // The frame agrees to close although it also reports the missing window. The placement is
  // written during this call, so the file can be read while the editor is still running.
  EXPECT_TRUE(Frame().CanClose());
  PreferencesFile file(prefs.File("MERANDOL.INI"));
  EXPECT_TRUE(file.HasKey("Main", "WinState"));
  EXPECT_TRUE(file.HasKey("Main", "right"));
  EXPECT_EQ(StatusText(), "Select window containing a program before executing this command.");
  EXPECT_FALSE(boxes.Events().empty());
}

TEST(FrameStart, OptionsOfThePreferencesAreAppliedAndWrittenBackAtTheEnd) {
  TempFolder prefs;
  PreferencesFile file(prefs.File("MERANDOL.INI"));
  WriteTextFile(file.Path(), "[Main]\r\nTool Bar=FALSE\r\nAuto Name=true\r\nDiag Level=2\r\nWinState=2\r\n");
  {
    // The inner block ends the editor's life before the file is read back, because the options are
    // written when the editor goes.
    StartedEditor editor(file.Path());
    EXPECT_FALSE(editor.Frame().GetToolBarWindow()->IsShown());
    EXPECT_FALSE(editor.Frame().IsMenuCommandChecked(CM_VIEW_TOOL_BAR));
    EXPECT_TRUE(editor.Frame().IsMenuCommandChecked(CM_OPT_AUTO_NAME));
    EXPECT_TRUE(editor.App().IsOptionSet(OPT_AUTO_NAME));
    EXPECT_EQ(editor.App().GetDiagLevel(), 2);
    EXPECT_TRUE(IsZoomed(editor.Frame().HWindow)) << "a stored minimised state opens maximised";
    editor.App().SetLogLevel(1);
  }
  EXPECT_EQ(file.ReadText("Main", "Tool Bar"), "FALSE");
  // The file held true in small letters; it was read as on and is written back in capitals.
  EXPECT_EQ(file.ReadText("Main", "Auto Name"), "TRUE");
  EXPECT_EQ(file.ReadInt("Main", "Log Level", 0), 1);
  // This key was not in the prepared file, so its value comes from the editor.
  EXPECT_EQ(file.ReadText("Edit", "Font Typeface").empty(), false);
  EXPECT_EQ(file.ReadText("User Defined Multimedia Sentence Types", "User Defined Media 1"), "Voice");
}

} // namespace

namespace {

TEST_F(FrameTest, TheProgramObjectsReachTheApplicationAndFrameThroughTheirServices) {
  DiagramServices& services = GetDiagramServices();
  EXPECT_EQ(&services, static_cast<DiagramServices*>(&editor->App()));
  EXPECT_EQ(services.GetGridStep(), 34);
  // Set to both values in turn, so that the option's starting value cannot make the check pass.
  editor->App().SetOption(OPT_SNAP_TO_GRID, 1);
  EXPECT_TRUE(services.IsOptionSet(OPT_SNAP_TO_GRID));
  editor->App().SetOption(OPT_SNAP_TO_GRID, 0);
  EXPECT_FALSE(services.IsOptionSet(OPT_SNAP_TO_GRID));
  ASSERT_EQ(services.GetMainFrame(), static_cast<DiagramFrameServices*>(&Frame()));
  // The progress text outranks an ordinary hint, so the hint sent next does not replace it.
  // ClearStatusLine then empties the line and takes it back to normal priority; otherwise later
  // hints would stay hidden.
  services.GetMainFrame()->SetStatusLineText(DiagramFrameServices::kProgressPriority, "Routing...", false);
  Frame().SetStatusText("a hint", FALSE);
  EXPECT_EQ(StatusText(), "Routing...");
  services.GetMainFrame()->ClearStatusLine();
  EXPECT_EQ(StatusText(), "");
  EXPECT_EQ(Frame().GetStatusLine()->GetPriority(), kStatusPriorityNormal);
}

} // namespace

namespace {

TEST_F(FrameTest, AGoneToolBarWindowIsNoLongerUpdated) {
  // Fetched before the destruction: Destroy takes down the windows, while the tool bar object
  // stays and has to forget its handle.
  JXToolBar* toolBar = Frame().GetToolBarWindow()->GetToolBar();
  ASSERT_TRUE(IsWindow(toolBar->GetWindow()));
  Frame().Destroy();
  EXPECT_EQ(toolBar->GetWindow(), nullptr) << "its handle may soon name another window";
  // Runs with the tool bar's window gone, so the update has to get by without it.
  editor->App().UpdateCommandUI();
}

} // namespace
