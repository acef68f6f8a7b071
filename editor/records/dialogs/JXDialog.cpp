/*
 * Shows a soft dialog as an OWL window, centres it and passes its messages on. OK and Cancel go to
 * the soft dialog first, which decides whether OWL may act on them.
 */
#include "JXDialog.h"

#include "JXSoftDlg.h"

JXDialog::JXDialog(unsigned short templateId, JXSoftDlg* pSoftDlg)
    : owl::TDialog(nullptr, owl::TResId(templateId)), JXNotifier(pSoftDlg) {}

void JXDialog::SetupWindow() {
  owl::TDialog::SetupWindow();
  RECT dialog;
  ::GetWindowRect(HWindow, &dialog);
  // On a screen 1024 wide, a dialog 400 wide gets x = 512 - 200 = 312.
  const int x = ::MulDiv(::GetSystemMetrics(SM_CXSCREEN), 1, 2) - ::MulDiv(dialog.right - dialog.left, 1, 2);
  const int y = ::MulDiv(::GetSystemMetrics(SM_CYSCREEN), 1, 2) - ::MulDiv(dialog.bottom - dialog.top, 1, 2);
  ::SetWindowPos(HWindow, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

owl::TResult JXDialog::WindowProc(owl::TMsgId msg, owl::TParam1 param1, owl::TParam2 param2) {
  if (msg == WM_COMMAND && HIWORD(param1) == 0) {
    const int item = LOWORD(param1);
    if (item == IDOK || item == IDCANCEL) {
      // A result of 0 swallows the click, so the dialog stays open.
      if (GetSoftDlg()->OnButton(item) == 0)
        return 0;
      return owl::TDialog::WindowProc(msg, param1, param2);
    }
    if (item == IDHELP)
      ShowHelp();
  }
  const owl::TResult result = owl::TDialog::WindowProc(msg, param1, param2);
  // The notifier sees a message only after OWL has handled it.
  OnMessage(msg, param1, param2);
  return result;
}
