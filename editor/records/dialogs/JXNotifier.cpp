/*
 * Turns messages of a dialog's host window into soft notifications and handles them before the
 * message returns. OnMessage reduces a message to a code, an item id and the lParam; Dispatch asks
 * Filter, lets TranslateNotification set the soft code and payload, then posts to the soft dialog
 * and drains its queue. During a drain m_bBusy makes Filter refuse further events, and m_bActive
 * remembers that the dialog or page is already initialized.
 */
#include "JXNotifier.h"

#include "JXNotification.h"
#include "JXSoftCtrl.h"
#include "JXSoftDlg.h"

#include <JXAssert.h>
#include <JXRecordsNew.h>
#include <JXWinAppServices.h>

#include <commctrl.h>

namespace {

constexpr int kCodeNotify = WM_NOTIFY;
constexpr int kCodeInitDialog = WM_INITDIALOG;
constexpr unsigned short kFileListItem = 2008;

} // namespace

void JXNotifier::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_COMMAND:
    Dispatch(HIWORD(wParam), LOWORD(wParam), lParam);
    break;
  case WM_NOTIFY: {
    const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (!pHeader)
      break;
    const int code = static_cast<int>(pHeader->code);
    // The sheet window passes OK and Cancel to its soft sheet itself, so a page ignores these.
    if (code == PSN_QUERYCANCEL || code == PSN_RESET || code == PSN_APPLY)
      break;
    if (code == PSN_HELP)
      ShowHelp();
    else if (code == PSN_KILLACTIVE || code == PSN_SETACTIVE)
      Dispatch(code, m_pSoftDlg->GetID(), 0);
    else
      Dispatch(kCodeNotify, static_cast<unsigned short>(pHeader->idFrom), lParam);
    break;
  }
  case WM_INITDIALOG:
    Dispatch(kCodeInitDialog, m_pSoftDlg->GetID(), 0);
    break;
  case JXWM_APPEVENT:
    if (AcceptsAppEvent(lParam))
      Dispatch(NOTIF_APPEVENT, kFileListItem, lParam);
    break;
  }
}

bool JXNotifier::AcceptsAppEvent(LPARAM firstRow) const {
  JXWinAppServices* pApp = JXSoftObj::GetApplication();
  if (!pApp || !pApp->HasAttachedView())
    return false;
  // InSendMessageEx answers ISMEX_NOSEND unless the message was sent by another thread or process.
  if (::InSendMessageEx(nullptr) != ISMEX_NOSEND)
    return false;
  HWND hDlg = m_pSoftDlg->GetDialogHWND();
  if (!hDlg || !pApp->IsFillingDataSource(hDlg))
    return false;
  HWND hList = ::GetDlgItem(hDlg, kFileListItem);
  if (!hList)
    return false;
  const LPARAM rows = ::SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0);
  // A row equal to the count is where an append starts: with 5 rows, 0 to 5 pass and 6 is refused.
  return firstRow >= 0 && firstRow <= rows;
}

int JXNotifier::Dispatch(int code, unsigned short itemId, LPARAM lParam) {
  if (!Filter(code, itemId, lParam))
    return 0;
  JXNotification* pNotification = JX_NEW(0, JXNotification);
  pNotification->SetCtrlID(itemId);
  TranslateNotification(code, *pNotification, lParam);
  // Transfers and reactions change controls, whose own messages come back here at once; without
  // the flag they would start a second drain inside this one.
  m_bBusy = 1;
  m_pSoftDlg->PostNotification(pNotification);
  m_pSoftDlg->ProcessNotifications();
  m_bBusy = 0;
  return 0;
}

bool JXNotifier::Filter(int code, unsigned short itemId, LPARAM lParam) {
  if (m_bBusy)
    return false;
  if (itemId == m_pSoftDlg->GetID()) {
    switch (code) {
    case static_cast<int>(PSN_KILLACTIVE):
      m_bActive = 0;
      return false;
    case static_cast<int>(PSN_SETACTIVE):
      // WM_INITDIALOG has already set the flag, so the PSN_SETACTIVE after it is refused; only
      // after a PSN_KILLACTIVE does the next one pass and initialize the page again.
      if (m_bActive)
        return false;
      m_bActive = 1;
      return true;
    case kCodeInitDialog:
      m_bActive = 1;
      return true;
    default:
      return false;
    }
  }
  // The group is asked first, and only an answer other than 1 or 0 leaves the decision to the
  // item's own control.
  if (JXSoftCtrl* pGroup = m_pSoftDlg->GetGroupCtrl(itemId)) {
    const int answer = pGroup->FilterMessage(itemId, code, lParam);
    if (answer == 1)
      return true;
    if (answer == 0)
      return false;
  }
  JXSoftCtrl* pCtrl = m_pSoftDlg->GetCtrl(itemId);
  return pCtrl && pCtrl->FilterMessage(itemId, code, lParam) == 1;
}

void JXNotifier::TranslateNotification(int code, JXNotification& notification, LPARAM lParam) {
  const unsigned short itemId = notification.GetCtrlID();
  if (itemId == m_pSoftDlg->GetID()) {
    if (code == PSN_SETACTIVE || code == kCodeInitDialog)
      notification.SetCode(NOTIF_INITIALIZED);
    else
      JX_ASSERT(0);
    return;
  }
  switch (code) {
  case BN_CLICKED:
    if (m_pSoftDlg->IsCheckBox(itemId)) {
      // The button has already switched itself when the click arrives, so this reads the new
      // state; an indeterminate three-state box counts as unchecked.
      const LRESULT state = ::SendMessageA(m_pSoftDlg->GetCtrlHWND(itemId), BM_GETCHECK, 0, 0);
      notification.SetCode(state == BST_CHECKED ? NOTIF_CHECKED : NOTIF_UNCHECKED);
    } else {
      notification.SetCode(NOTIF_CLICKED);
    }
    return;
  case CBN_SELCHANGE:
  case EN_CHANGE:
    notification.SetCode(NOTIF_CHANGED);
    return;
  case EN_SETFOCUS:
    notification.SetCode(NOTIF_SETFOCUS);
    return;
  case EN_KILLFOCUS:
    notification.SetCode(NOTIF_KILLFOCUS);
    return;
  case kCodeNotify: {
    NMHDR* pHeader = reinterpret_cast<NMHDR*>(lParam);
    switch (static_cast<int>(pHeader->code)) {
    case static_cast<int>(LVN_GETDISPINFOA):
      notification.SetCode(NOTIF_GETDISPTEXT);
      // The payload points to the sender's structure, which need only last until the message
      // returns; Dispatch drains the queue before that.
      notification.SetData(pHeader);
      break;
    case static_cast<int>(LVN_COLUMNCLICK):
      notification.SetCode(NOTIF_COLUMNCLICK);
      notification.SetData(pHeader);
      break;
    case static_cast<int>(LVN_ITEMCHANGED):
      if (reinterpret_cast<NMLISTVIEW*>(pHeader)->uChanged == LVIF_STATE)
        notification.SetCode(NOTIF_SELCHANGED);
      break;
    case static_cast<int>(NM_DBLCLK):
      notification.SetCode(NOTIF_DBLCLK);
      break;
    }
    return;
  }
  case NOTIF_APPEVENT:
    notification.SetCode(NOTIF_APPEVENT);
    notification.SetData(reinterpret_cast<void*>(lParam));
    return;
  default:
    notification.SetCode(static_cast<unsigned short>(code));
    return;
  }
}

void JXNotifier::ShowHelp() { m_pSoftDlg->ShowHelp(); }
