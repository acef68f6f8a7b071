#include "JXPropSheet.h"

#include "JXSoftPropSheet.h"

#include <AppMainWindow.h>
#include <JXAssert.h>

#include <algorithm>

namespace {

// The sheet's notification that the page does not pass to the dialog manager.
constexpr UINT kSwallowedPageNotification = 9;

// Over the window it belongs to (the main window when it has no owner), kept
// on the screen; the system would put it in the screen's corner.
void CentreOverOwner(HWND sheet) {
  HWND owner = ::GetWindow(sheet, GW_OWNER);
  if (!owner)
    owner = JXGetMainWindow();
  RECT own{}, area{};
  if (!owner || !::GetWindowRect(sheet, &own) || !::GetWindowRect(owner, &area))
    return;
  const int width = own.right - own.left, height = own.bottom - own.top;
  const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN), screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
  int x = area.left + (area.right - area.left - width) / 2;
  int y = area.top + (area.bottom - area.top - height) / 2;
  x = std::max(0, std::min(x, screenWidth - width));
  y = std::max(0, std::min(y, screenHeight - height));
  ::SetWindowPos(sheet, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

JXPropSheet::JXPropSheet(owl::TWindow* parent, JXSoftPropSheet* pSoftPropSheet, const char* caption)
    : owl::TPropertySheet(parent, nullptr, 0, false, PSH_HASHELP), m_caption(caption ? caption : ""),
      m_pSoftPropSheet(pSoftPropSheet) {
  SetCaption(m_caption.c_str());
}

void JXPropSheet::SetupWindow() {
  owl::TPropertySheet::SetupWindow();
  JX_ASSERT(::IsWindow(HWindow));
  ::SetWindowLongA(HWindow, GWL_EXSTYLE, ::GetWindowLongA(HWindow, GWL_EXSTYLE) & ~WS_EX_CONTEXTHELP);
  ::SetWindowLongA(HWindow, GWL_STYLE, ::GetWindowLongA(HWindow, GWL_STYLE) & ~DS_CONTEXTHELP);
  CentreOverOwner(HWindow);
}

owl::TResult JXPropSheet::WindowProc(owl::TMsgId msg, owl::TParam1 param1, owl::TParam2 param2) {
  switch (msg) {
  case WM_COMMAND:
    if (HIWORD(param1) == 0 && (LOWORD(param1) == IDOK || LOWORD(param1) == IDCANCEL) &&
        m_pSoftPropSheet->OnButton(LOWORD(param1)) == 0)
      return 0;
    break;
  case PSM_PRESSBUTTON:
    // A pressed button reaches the control without a command; the soft sheet decides first.
    if (param1 == PSBTN_OK && m_pSoftPropSheet->OnButton(IDOK) == 0)
      return 0;
    if (param1 == PSBTN_CANCEL)
      m_pSoftPropSheet->OnButton(IDCANCEL);
    break;
  case WM_DESTROY:
    // Whatever was not committed goes with the window; the control still cleans up.
    m_pSoftPropSheet->OnButton(IDCANCEL);
    break;
  }
  return owl::TPropertySheet::WindowProc(msg, param1, param2);
}

JXPropPage::JXPropPage(owl::TPropertySheet* sheet, unsigned short templateId, JXSoftDlg* pSoftDlg)
    : owl::TPropertyPage(sheet, owl::TResId(templateId)), JXNotifier(pSoftDlg) {
  SetFlags(GetFlags() | PSP_HASHELP);
}

owl::TResult JXPropPage::WindowProc(owl::TMsgId msg, owl::TParam1 param1, owl::TParam2 param2) {
  owl::TResult result = 0;
  const bool swallowed = msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(param2)->code == kSwallowedPageNotification;
  if (!swallowed)
    result = owl::TPropertyPage::WindowProc(msg, param1, param2);
  OnMessage(msg, param1, param2);
  return result;
}
