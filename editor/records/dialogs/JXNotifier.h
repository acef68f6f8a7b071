#pragma once

#include <JXObject.h>

#include <windows.h>

class JXNotification;
class JXSoftDlg;

// The dialog's own event of the session controller: a batch of rows has been
// appended to the data source of the list being filled (lParam: first row).
constexpr UINT JXWM_APPEVENT = WM_USER + 10001;

// Sits in every window that hosts a soft dialog and turns the window's
// notifications into soft notifications of the dialog.
class JXNotifier : public JXObject {
public:
  explicit JXNotifier(JXSoftDlg* pSoftDlg) : m_pSoftDlg(pSoftDlg) {}

  void OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Filters, translates, posts and drains one notification; always 0.
  int Dispatch(int code, unsigned short itemId, LPARAM lParam);
  bool Filter(int code, unsigned short itemId, LPARAM lParam);
  void TranslateNotification(int code, JXNotification& notification, LPARAM lParam);
  void ShowHelp();

  JXSoftDlg* GetSoftDlg() const { return m_pSoftDlg; }

private:
  // Whether an application event may be taken: only while the session
  // controller fills this dialog's list, sent from this thread, and for a row
  // the list can append at.
  bool AcceptsAppEvent(LPARAM firstRow) const;

  int m_bBusy = 0;
  JXSoftDlg* m_pSoftDlg;
  int m_bActive = 0;
};
