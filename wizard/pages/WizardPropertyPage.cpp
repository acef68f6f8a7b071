/*
 * Gives the wizard's pages their shared behaviour: banner painting, help, the visited flag and the
 * refusal of bad input. Help arrives either as a command or as a sheet notification, and both end
 * in OnHelpPressed. It also holds the check for dotted addresses.
 */
#include "WizardPages.h"

#include "wizard_ids.h"

BEGIN_MESSAGE_MAP(CWizardPropertyPage, CPropertyPage)
ON_COMMAND(ID_HELP, &CWizardPropertyPage::OnHelpPressed)
END_MESSAGE_MAP()

CWizardPropertyPage::CWizardPropertyPage(UINT templateId, UINT bannerFrame, int helpContext)
    : CPropertyPage(templateId), m_bannerFrame(bannerFrame), m_helpContext(helpContext) {
  m_hasHelp = true;
}

void CWizardPropertyPage::Activated(DWORD buttons) {
  GetSheet()->SetWizardButtons(buttons);
  m_visited = true;
}

bool CWizardPropertyPage::Refuse(UINT textId, int fieldId, UINT icon) {
  WizardMessage(textId, icon);
  // Recorded even when the page has no window, so the sheet can focus the field after opening the
  // page.
  m_failedField = fieldId;
  if (HasWindow())
    ::SetFocus(GetDlgItem(fieldId)->m_hWnd);
  return false;
}

BOOL CWizardPropertyPage::OnMessage(UINT message, WPARAM w, LPARAM l, LRESULT& result) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    // BeginPaint and EndPaint validate the update region; without them Windows would keep sending
    // WM_PAINT.
    HDC dc = BeginPaint(m_hWnd, &paint);
    DrawBanner(this, dc, IDB_WIZARD_BANNER, m_bannerFrame);
    EndPaint(m_hWnd, &paint);
    result = 0;
    return TRUE;
  }
  if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(l)->code == PSN_HELP) {
    OnHelpPressed();
    return TRUE;
  }
  return CPropertyPage::OnMessage(message, w, l, result);
}

void CWizardPropertyPage::OnHelpPressed() { OpenWizardHelp(m_helpContext); }

bool IsDottedAddress(const char* text) {
  int parts = 0;
  const char* p = text ? text : "";
  while (true) {
    int digits = 0, value = 0;
    while (*p >= '0' && *p <= '9') {
      value = value * 10 + (*p - '0');
      if (++digits > 3)
        return false;
      ++p;
    }
    if (!digits || value > 255)
      return false;
    ++parts;
    if (*p == '\0')
      return parts == 4;
    if (*p != '.' || parts == 4)
      return false;
    ++p;
  }
}
