/*
 * Runs the main window: it lays out the bars, palette and MDI client, shows hints and menu marks,
 * and handles closing. SetupWindow turns the stored options into visible bars and marks. Later a
 * size change sends one relayout message, whose handler places the bars first and gives the client
 * what is left. Closing asks the windows first, then makes each open program active in turn and
 * has the session close it. The application and the session are reached through program-wide
 * getters that may return null.
 */
#include <ClipboardProgram.h>
#include "UIMDIFrame.h"
#include <Printing.h>

#include "FrameMessages.h"
#include "FrameStrings.h"
#include "IconBoxChild.h"
#include "JXContextMenus.h"
#include "ProgramWindows.h"
#include "SessionServices.h"
#include "StatusLineChild.h"
#include "TConflictResolveObj.h"
#include "UIApp.h"

#include <BitButton.h>
#include <ClassIds.h>
#include <EditChild.h>
#include <EditMDI.h>
#include <PaletteMDI.h>
#include <PowerBlock.h>
#include <JXAssert.h>
#include <JXMainFrame.h>
#include <JXPaletteManager.h>
#include <JXToolBar.h>
#include <MessageBoxSeam.h>
#include <frame_ids.h>

#include <algorithm>

namespace {

constexpr int kHintSize = 128;
// Lies between the 55 and 100 that InitInstance reports, so the splash goes 55, 80, 100.
constexpr int kSplashAtSetup = 80;
constexpr const char* kFrameIcon = "VOKICON";

UIApp* App() { return GetUIApp(); }

bool OptionOn(uint32_t option) { return App() && App()->IsOptionSet(option); }

// A popup's position in the menu bar, -1 when it is not in the bar.
int PopupPosition(HMENU bar, HMENU popup) {
  // For an invalid menu the count is -1, so the loop is skipped and the result is -1.
  int count = GetMenuItemCount(bar);
  for (int i = 0; i < count; ++i)
    if (GetSubMenu(bar, i) == popup)
      return i;
  return -1;
}

// The popup of the bar (or a nested one) that holds the command; null when none does.
HMENU FindCommandMenu(HMENU menu, UINT id) {
  // Searches depth first and returns the innermost menu that holds the command directly. An entry
  // with a submenu is searched, not compared, as it has no command number of its own.
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (HMENU sub = GetSubMenu(menu, i)) {
      if (HMENU found = FindCommandMenu(sub, id))
        return found;
    } else if (GetMenuItemID(menu, i) == id) {
      return menu;
    }
  }
  return nullptr;
}

} // namespace

UIMDIFrame::UIMDIFrame(TMDIClient& client, const FrameLayoutDescriptor* layout, TModule* module,
                       const PreferencesFile& preferences)
    : TMDIFrame(GetProductName()[0] ? GetProductName() : "Cadenzo", "MAINMENU", client, module), m_pLayout(layout),
      m_preferences(preferences), m_pFrameView(std::make_unique<JXMainFrame>()),
      m_pOwnWindows(std::make_unique<ProgramWindows>(*this)) {
  // m_pWindows is a plain pointer to the object that m_pOwnWindows owns, and is tested for null
  // where it is used.
  m_pWindows = m_pOwnWindows.get();
  m_pStatusLine = new StatusLineChild(this);
  m_pToolBar = new IconBoxChild(this, layout->toolBar);
  // Both bars start without a size; EvRelayout gives them their places.
  m_pStatusLine->Attr.W = m_pStatusLine->Attr.H = 0;
  m_pToolBar->Attr.W = m_pToolBar->Attr.H = 0;
  ReadRecentPrograms(m_preferences, m_recent);
  RegisterBitButtonClass();
}

UIMDIFrame::~UIMDIFrame() {
  m_bClosing = true;
  WriteRecentPrograms(m_preferences, m_recent);
  // The palette windows go first: the block palette they fill may be gone
  // already. The page windows go while the frame that they tell is whole.
  const std::vector<PaletteMDI*> palettes = m_paletteWindows;
  for (PaletteMDI* palette : palettes)
    delete palette;
  // The loop walks a copy and asks HoldsPageWindow before each delete, since deleting one window
  // may take others out of the member list.
  const std::vector<EditMDI*> windows = m_pageWindows;
  for (EditMDI* window : windows)
    if (HoldsPageWindow(window))
      delete window;
  m_pageWindows.clear();
  m_pActivePage = nullptr;
  m_pActiveProgram = nullptr;
  // The manager was given a pointer to m_pFrameView, so it is released here while that object
  // still exists.
  m_pPaletteManager.reset();
}

void UIMDIFrame::GetWindowClass(WNDCLASS& wndClass) {
  TMDIFrame::GetWindowClass(wndClass);
  if (GetModule())
    wndClass.hIcon = GetModule()->LoadIcon(kFrameIcon);
}

void UIMDIFrame::SetupWindow() {
  m_nGridCellWidth = m_nGridCellHeight = 0;
  SetSplashProgress(kSplashAtSetup);
  TMDIFrame::SetupWindow();
  JX_ASSERT(::IsWindow(HWindow));
  GetClipboard();
  if (GetModule()) {
    HICON icon = GetModule()->LoadIcon(kFrameIcon);
    ::SendMessageA(HWindow, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    ::SendMessageA(HWindow, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  }
  // Both handles are filled in before the palette manager is built on this frame view. The view's
  // pointer back to the manager does not own it.
  m_pFrameView->m_hWnd = HWindow;
  m_pFrameView->m_hWndMDIClient = GetClientWindow() ? GetClientWindow()->HWindow : nullptr;
  m_pPaletteManager = std::make_unique<JXTabPaletteMgr>(m_pFrameView.get());
  m_pFrameView->m_pPaletteManager = m_pPaletteManager.get();
  m_pPaletteManager->Show();

  // The menu mark and the bar are switched together, so that the menu tells what is on the screen.
  if (OptionOn(OPT_STATUS_LINE)) {
    CheckMenuCommand(CM_VIEW_STATUS_LINE, true);
    m_pStatusLine->Show(true);
  }
  if (OptionOn(OPT_TOOL_BAR)) {
    CheckMenuCommand(CM_VIEW_TOOL_BAR, true);
    m_pToolBar->Show(true);
  }
  // The loop below only adds marks. An option that is off relies on its menu entry starting
  // unchecked, which also holds for any entry added here.
  const struct {
    UINT id;
    uint32_t option;
  } marks[] = {
      {CM_OPT_SMART_ROUTING, OPT_SMART_ROUTING},
      {CM_OPT_LABEL_STUB_GOTOS, OPT_LABEL_STUB_GOTOS},
      {CM_OPT_CONFIRM_PASTE_DELETE, OPT_CONFIRM_DELETES},
      {CM_OPT_AUTO_NAME, OPT_AUTO_NAME},
      {CM_OPT_OLD_VARIABLE_TYPES, OPT_OLD_VARIABLE_TYPES},
      {CM_OPT_SNAP_TO_GRID, OPT_SNAP_TO_GRID},
      {CM_VIEW_PAGE_GRID, OPT_PRINT_GRID},
      {CM_OPT_PRINT_FRAME, OPT_PRINT_FRAME},
  };
  for (const auto& mark : marks)
    if (OptionOn(mark.option))
      CheckMenuCommand(mark.id, true);
  AddRecentProgram(nullptr);

  if (UISessionServices* session = GetSessionServices())
    session->UpdateCommandUI();
}

// Layout -------------------------------------------------------------------

void UIMDIFrame::EvSize(unsigned sizeType, TSize& size) {
  // No default processing: it would size the MDI client to the whole client
  // area before the relayout places it, one more repaint of its frame.
  if (sizeType == SIZE_RESTORED || sizeType == SIZE_MAXIMIZED) {
    // Other size types, such as minimized, leave Attr with the last real size.
    Attr.W = size.cx;
    Attr.H = size.cy;
  }
  SendMessage(WM_UI_RELAYOUT);
}

TResult UIMDIFrame::EvRelayout(TParam1, TParam2) {
  JX_ASSERT(::IsWindow(HWindow));
  if (!HWindow)
    return 0;
  ::LockWindowUpdate(HWindow);
  // rect is the area still free: the status line and tool bar are placed first, and the client
  // gets the rest. The order matters, because each step works on what the one before left.
  TRect rect = GetClientRect();
  m_pStatusLine->PlaceAtBottom(rect);
  m_pToolBar->PlaceAtTop(rect);
  TMDIClient* client = GetClientWindow();
  if (client && client->HWindow && !::IsIconic(client->HWindow)) {
    // Beside the docked palette at once, so that the palette manager finds
    // the client in place rather than moving it a second time.
    if (m_pPaletteManager && m_pPaletteManager->IsShown() && !m_pPaletteManager->IsFloating())
      rect.left = std::min<LONG>(rect.left + m_pPaletteManager->GetDockSize().cx, rect.right);
    // With a free area from 0 to 800 and a docked palette 200 wide, the client starts at 200. A
    // palette 900 wide is held at 800, so the client's width becomes 0 and not negative.
    client->SetWindowPos(nullptr, rect, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (m_pPaletteManager) {
    // The manager is told the size of the whole client area, not the part left in rect.
    TRect frameClient = GetClientRect();
    m_pPaletteManager->OnFrameSize(frameClient.Width(), frameClient.Height());
  }
  ::LockWindowUpdate(nullptr);
  // Drawing was held back while the windows moved, so the client is repainted at once after the
  // unlock.
  if (client && client->HWindow) {
    client->Invalidate(true);
    client->UpdateWindow();
  }
  return 0;
}

void UIMDIFrame::EvGetMinMaxInfo(MINMAXINFO& info) {
  DefaultProcessing();
  // Full screen is larger than the screen: the frame's borders and menu lie beyond it.
  if (m_pFrameView && m_pFrameView->IsFullScreen()) {
    const RECT& full = m_pFrameView->GetFullScreenRect();
    info.ptMaxSize = {full.right - full.left, full.bottom - full.top};
    // Windows limits a window by its tracking size as well, so both are raised. A rectangle from
    // -8 to 1928 gives a width of 1936.
    info.ptMaxTrackSize = info.ptMaxSize;
  }
}

void UIMDIFrame::EvTimer(unsigned timerId) {
  if (timerId == kAutoSaveTimer)
    if (UISessionServices* session = GetSessionServices())
      session->AutoSave();
}

bool UIMDIFrame::EvSetCursor(HWND hWndCursor, unsigned hitTest, unsigned mouseMsg) { return DefaultProcessing() != 0; }

void UIMDIFrame::EvActivateApp(bool active, DWORD) {
  // A drag still under way is given up when another application becomes active.
  if (!active)
    if (EditChild* canvas = GetActiveCanvas())
      canvas->CancelDrag();
  DefaultProcessing();
}

void UIMDIFrame::EvNCMouseMove(unsigned, TPoint&) {
  SetStatusText(nullptr, FALSE);
  DefaultProcessing();
}

// Closing -----------------------------------------------------------------

void UIMDIFrame::EvClose() {
  if (m_pPaletteManager)
    m_pPaletteManager->Close();
  // CloseWindow may destroy the window, so the handle is saved first and tested afterwards; no
  // member is used unless the window still exists.
  HWND self = HWindow;
  CloseWindow();
  // Closing was refused: the palette comes back.
  if (::IsWindow(self))
    ShowPalette();
}

void UIMDIFrame::EvDestroy() {
  // The page windows going with the frame change the command states while
  // the tool bar's buttons are already gone.
  if (m_pToolBar)
    m_pToolBar->GetToolBar()->SetWindow(nullptr);
  PrinterCleanup(HWindow);
  TMDIFrame::EvDestroy();
}

bool UIMDIFrame::IsPaletteShown() const { return m_pPaletteManager && m_pPaletteManager->IsShown(); }

// Does nothing when the palette is already shown. Otherwise the group tabs are filled again after
// showing, which EvClose relies on when closing was refused.
void UIMDIFrame::ShowPalette() {
  if (!m_pPaletteManager || m_pPaletteManager->IsShown())
    return;
  m_pPaletteManager->Show();
  if (m_pWindows)
    m_pWindows->FillGroupTabs();
}

bool UIMDIFrame::CanClose() {
  WINDOWPLACEMENT placement{};
  // GetWindowPlacement needs the length set beforehand. Placement and zoom are stored before the
  // question, so they are kept even if closing is then refused.
  placement.length = sizeof placement;
  if (HWindow && ::GetWindowPlacement(HWindow, &placement) && placement.showCmd != 0)
    WriteWindowPlacement(m_preferences, placement);
  if (EditMDI* active = GetActivePageWindow()) {
    if (EditChild* canvas = active->GetCanvas())
      WriteZoomLevel(m_preferences, canvas->GetZoom());
    else
      ReportMissingCanvas();
  } else if (!m_pWindows || !m_pWindows->HasActivePageWindow()) {
    SetStatusTextById(IDS_SELECT_PROGRAM_WINDOW, true);
    JXMessageBeep(MB_ICONEXCLAMATION);
  }
  // Set only while the base class asks whether the windows may close. It is false again before the
  // programs are closed, and a refusal leaves the frame in its normal state.
  m_bClosing = true;
  bool canClose = TMDIFrame::CanClose();
  m_bClosing = false;
  if (canClose)
    CloseEveryApplication();
  return canClose;
}

void UIMDIFrame::CloseEveryApplication() {
  UISessionServices* session = GetSessionServices();
  if (!session)
    return;
  // The programs are gathered first, each once, because closing them may change m_pageWindows:
  // windows on A, B and A give the list A, B.
  std::vector<Program*> programs;
  for (EditMDI* window : m_pageWindows)
    if (window->GetProgram() && std::find(programs.begin(), programs.end(), window->GetProgram()) == programs.end())
      programs.push_back(window->GetProgram());
  // Each close acts on the active application.
  for (Program* program : programs) {
    // The window is looked up afresh for each program, as earlier closes may have removed some.
    // The loop stops right after activating one, so a list changed by that is not walked further.
    for (EditMDI* window : m_pageWindows)
      if (window->GetProgram() == program) {
        ActivatePageWindow(window);
        break;
      }
    // FileClose names no program, so it is called only if the activation worked; otherwise it
    // would close a different one.
    if (GetActiveProgram() == program)
      session->FileClose();
  }
}

// Status line and menus ---------------------------------------------------

void UIMDIFrame::SetStatusText(const char* text, BOOL timed) {
  if (!m_pStatusLine)
    return;
  // Timed text has a priority of its own, apart from the normal hints.
  if (timed)
    m_pStatusLine->SetText(kStatusPriorityTimed, text, true);
  else
    m_pStatusLine->SetText(kStatusPriorityNormal, text, false);
}

void UIMDIFrame::SetStatusLineText(int priority, const char* text, bool updateNow) {
  if (m_pStatusLine)
    m_pStatusLine->SetText(priority, text, updateNow);
}

void UIMDIFrame::ClearStatusLine() {
  if (m_pStatusLine)
    m_pStatusLine->Clear();
}

void UIMDIFrame::SetStatusTextById(UINT id, bool timed) {
  char text[kHintSize] = "";
  HINSTANCE module = GetModule() ? GetModule()->GetInstance() : GetModuleHandleA(nullptr);
  // The active window's module is tried first, as it may hold the string for a window that is not
  // the frame's, and then the program itself. If neither has the string, the line stays as it is.
  if (HWND active = ::GetActiveWindow())
    module = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrA(active, GWLP_HINSTANCE));
  if (::LoadStringA(module, id, text, sizeof text) <= 0 &&
      ::LoadStringA(GetModuleHandleA(nullptr), id, text, sizeof text) <= 0)
    return;
  SetStatusText(text, timed);
}

void UIMDIFrame::CheckMenuCommand(UINT id, bool check) {
  HMENU bar = HWindow ? ::GetMenu(HWindow) : nullptr;
  if (HMENU menu = bar ? FindCommandMenu(bar, id) : nullptr)
    ::CheckMenuItem(menu, id, MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED));
}

bool UIMDIFrame::IsMenuCommandChecked(UINT id) {
  HMENU bar = HWindow ? ::GetMenu(HWindow) : nullptr;
  HMENU menu = bar ? FindCommandMenu(bar, id) : nullptr;
  // The menu is tested first because GetMenuState answers -1 for an unknown command, and that
  // value has the checked bit set.
  return menu && (::GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void UIMDIFrame::EvMenuSelect(unsigned item, unsigned flags, HMENU hMenu) {
  char text[kHintSize] = "";
  HINSTANCE module = GetApplication() ? GetApplication()->GetInstance() : GetModuleHandleA(nullptr);
  // Flags of 0xFFFF mean that the menu was closed. That value contains the MF_POPUP bit too, so it
  // has to be ruled out first. For a popup, item is a position and not a command.
  if (flags != 0xFFFF && (flags & MF_POPUP)) {
    HMENU bar = HWindow ? ::GetMenu(HWindow) : nullptr;
    // The hint goes by the popup's place in the bar alone; nested popups keep the line.
    if (bar && hMenu == bar) {
      HMENU popup = ::GetSubMenu(hMenu, static_cast<int>(item));
      int position = PopupPosition(bar, popup);
      // The hint strings must stay numbered in the order of the bar: the popup at position 2 takes
      // IDS_POPUP_HINT_FIRST + 2.
      if (position >= 0 && ::LoadStringA(module, IDS_POPUP_HINT_FIRST + position, text, sizeof text) > 0)
        SetStatusText(text, FALSE);
    }
    return;
  }
  // A separator, a closed menu or a command without a string empties the hint, so that no earlier
  // one is left standing.
  if (::LoadStringA(module, item, text, sizeof text) <= 0 || flags == 0xFFFF || (flags & MF_SEPARATOR))
    text[0] = '\0';
  SetStatusText(text, FALSE);
}

void UIMDIFrame::FillLevelPopup(HMENU hPopup, const UINT* ids, int count, bool (*checked)(UINT)) {
  // The popup is rebuilt at each opening, so its marks show the present level. Deleting at
  // position 0 works because the remaining entries move up.
  while (::GetMenuItemCount(hPopup) > 0)
    ::DeleteMenu(hPopup, 0, MF_BYPOSITION);
  for (int i = 0; i < count; ++i) {
    // The last label is the fallback: an id not named in the tests above it is shown as the high
    // level.
    UINT label = ids[i] == CM_DIAG_NONE                                  ? IDS_MENU_DIAG_NONE
                 : (ids[i] == CM_DIAG_LOW || ids[i] == CM_LOG_LOW)       ? IDS_MENU_LEVEL_LOW
                 : (ids[i] == CM_DIAG_MEDIUM || ids[i] == CM_LOG_MEDIUM) ? IDS_MENU_LEVEL_MEDIUM
                                                                         : IDS_MENU_LEVEL_HIGH;
    ::AppendMenuA(hPopup, MF_STRING | (checked(ids[i]) ? MF_CHECKED : MF_UNCHECKED), ids[i],
                  FrameString(label).c_str());
  }
}

// A filled outputs popup starts with the block's first optional output, or
// with no command at all: it is known again by its place in the menu bar.
bool UIMDIFrame::IsOutputsPopup(HMENU hPopup) const {
  HMENU bar = ::GetMenu(HWindow);
  const int count = bar ? ::GetMenuItemCount(bar) : 0;
  // Looks at the seventh entry, position 6, of each popup in the bar. This must agree with
  // kOutputsPosition in EvInitMenuPopup.
  for (int i = 0; i < count; ++i)
    if (HMENU sub = ::GetSubMenu(bar, i); sub && ::GetSubMenu(sub, 6) == hPopup)
      return true;
  return false;
}

void UIMDIFrame::EvInitMenuPopup(HMENU hPopup, unsigned index, bool sysMenu) {
  if (sysMenu || !hPopup || ::GetMenuItemCount(hPopup) <= 0)
    return;
  constexpr unsigned kOutputsPosition = 6;
  constexpr unsigned kDiagnosticsPosition = 4;
  constexpr unsigned kLogLevelPosition = 5;
  // The position alone does not identify a popup, since different menus can have one at the same
  // place. The first command is therefore checked as well.
  UINT first = ::GetMenuItemID(hPopup, 0);
  if (index == kOutputsPosition && (first == CM_OUTPUT_FIRST || IsOutputsPopup(hPopup))) {
    while (::GetMenuItemCount(hPopup) > 0)
      ::DeleteMenu(hPopup, 0, MF_BYPOSITION);
    EditChild* canvas = GetActiveCanvas();
    UIObject* selected = canvas ? canvas->FirstSelected() : nullptr;
    // The class is checked before the cast to PowerBlock, and the selection must be that one
    // object. Otherwise a grayed entry goes in, which also keeps the popup from being empty and
    // passed over at the next opening.
    if (selected && selected->ClassId() == kClassPowerBlock && canvas->SelectedCount() == 1) {
      // The popup belongs to the menu bar: the builder only fills it.
      JXGotoMenu outputs(static_cast<PowerBlock*>(selected));
      outputs.Attach(hPopup);
      outputs.Build();
      outputs.Detach();
    } else {
      ::AppendMenuA(hPopup, MF_STRING | MF_GRAYED, CM_OUTPUT_FIRST, FrameString(IDS_NO_BLOCK_SELECTED).c_str());
    }
  } else if (index == kDiagnosticsPosition && first == CM_DIAG_NONE) {
    static const UINT ids[] = {CM_DIAG_NONE, CM_DIAG_LOW, CM_DIAG_MEDIUM, CM_DIAG_HIGH};
    FillLevelPopup(hPopup, ids, 4, [](UINT id) {
      int32_t bit = id == CM_DIAG_NONE     ? DIAG_NONE
                    : id == CM_DIAG_LOW    ? DIAG_LOW
                    : id == CM_DIAG_MEDIUM ? DIAG_MEDIUM
                                           : DIAG_HIGH;
      // Tested as bits, so several entries can be marked: a level of 5 marks both none, 1, and
      // medium, 4.
      return App() && App()->DiagLevelHas(bit) != 0;
    });
  } else if (index == kLogLevelPosition && first == CM_LOG_LOW) {
    static const UINT ids[] = {CM_LOG_LOW, CM_LOG_MEDIUM, CM_LOG_HIGH};
    // The command's distance from CM_LOG_LOW gives the level, so the three commands must be
    // numbered in a row: the second gives 1 + 1 = 2, LOG_MEDIUM.
    FillLevelPopup(hPopup, ids, 3,
                   [](UINT id) { return App() && App()->IsLogLevel(static_cast<int32_t>(id - CM_LOG_LOW) + LOG_LOW); });
  }
}
