/*
 * Runs the wizard: it loads the pages from one system, gathers their values when the user finishes
 * and asks the accept callback before closing. OnCommand saves the pages in order into the sheet's
 * own m_system and stops at the first refusal. The other functions serve texts, messages, help and
 * the banner.
 */
#include "WizardSheet.h"

#include "WizardPages.h"
#include "wizard_ids.h"

#include <JXToolkit.h>

#include <commctrl.h>

namespace {
constexpr REGSAM kReadAccess = 0x20019;
const char* const kProductKey = "SOFTWARE\\Kestrane\\Velmora\\Cadenzo";
} // namespace

CString WizardText(UINT id) {
  CString text;
  text.LoadString(WizardModule(), id);
  return text;
}

int WizardMessage(UINT textId, UINT icon) {
  return AfxMessageBoxEx(nullptr, WizardText(textId), WizardText(IDS_WIZARD_CAPTION), MB_OK | icon);
}

CString ReadHelpDir() {
  CString helpDir;
  CRegistryKey key(HKEY_LOCAL_MACHINE, kProductKey, kReadAccess);
  key.getStringValue("HelpDir", helpDir);
  return helpDir;
}

void OpenWizardHelp(int context) {
  // A help file named without its folder would be looked for in the current
  // folder and along the search path, where anyone may have put one.
  CString helpDir = ReadHelpDir();
  if (helpDir.IsEmpty())
    return;
  // Folder and file name are joined with no separator added, so HelpDir has to end in a backslash.
  // The part after > names the help window.
  WinHelpA(nullptr, helpDir + "jxqplui.hlp>proc4", HELP_CONTEXT, static_cast<ULONG_PTR>(context));
}

void CWizardPage::DrawBanner(CWnd* page, HDC dc, UINT bitmapId, UINT frameId) {
  HWND frame = GetDlgItem(page->m_hWnd, static_cast<int>(frameId));
  if (!frame)
    return;
  RECT area;
  GetWindowRect(frame, &area);
  // Turns screen into client coordinates, taking the RECT as two points: with the client origin at
  // (100, 50), a corner at (110, 70) becomes (10, 20).
  MapWindowPoints(nullptr, page->m_hWnd, reinterpret_cast<POINT*>(&area), 2);
  HBITMAP bitmap = CreateMappedBitmap(WizardModule(), static_cast<INT_PTR>(bitmapId), 0, nullptr, 0);
  if (!bitmap)
    return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, memory, 0, 0, SRCCOPY);
  // A bitmap cannot be deleted while it is selected into a DC, so the previous one goes back
  // first.
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

CWizardSheet::CWizardSheet(const char* caption, const CSystemInfo& system, JXAcceptTest accept, void* context)
    : CPropertySheet(caption), m_system(system), m_page1(new CPage1), m_page2(new CPage2), m_page3(new CPage3),
      m_page4(new CPage4), m_accept(accept), m_context(context) {
  m_page1->Load(system);
  m_page2->Load(system);
  m_page3->Load(system);
  m_page4->Load(system);
  AddPage(m_page1);
  AddPage(m_page2);
  AddPage(m_page3);
  AddPage(m_page4);
}

CWizardSheet::~CWizardSheet() {
  delete m_page1;
  delete m_page2;
  delete m_page3;
  delete m_page4;
}

BOOL CWizardSheet::OnCommand(WPARAM wParam, LPARAM) {
  UINT id = LOWORD(wParam);
  if (id != IDOK && id != ID_WIZFINISH)
    return FALSE;
  // Holds each page through both of its unrelated bases: activation needs the CPropertyPage, while
  // Save and m_failedField belong to CWizardPage.
  struct Entry {
    CPropertyPage* page;
    CWizardPage* wizardPage;
  } pages[] = {{m_page1, m_page1}, {m_page2, m_page2}, {m_page3, m_page3}, {m_page4, m_page4}};
  for (const Entry& entry : pages) {
    if (!entry.wizardPage->Save(m_system)) {
      // The page is activated before the focus call because its window may not exist until then.
      if (GetActivePage() != entry.page)
        SetActivePage(entry.page);
      if (entry.wizardPage->m_failedField)
        ::SetFocus(::GetDlgItem(entry.page->m_hWnd, entry.wizardPage->m_failedField));
      return TRUE;
    }
  }
  // Reached only after all four pages have saved, so the callback sees the complete system; its
  // refusal keeps the sheet open.
  if (m_accept && !m_accept(m_context, m_system))
    return TRUE;
  return FALSE;
}
