/*
 * Runs a set of dialog pages as one modal property sheet or wizard of comctl32. DoModal describes
 * the pages and blocks in PropertySheetA; meanwhile JXSheetCallback ties the new window to its
 * object and puts JXSheetProc in front of the control's own procedure. JXPageProc binds a page's
 * window on WM_INITDIALOG, and from then on notifications become the page's virtual calls. Pages
 * are held by plain pointer and not owned, so they must outlive DoModal.
 */
#include "MfcSheet.h"

#include "MfcExtension.h"

#include <commctrl.h>
#include <prsht.h>

namespace {
constexpr UINT kSheetShown = WM_APP + 0x3A2;
// The sheet that DoModal is opening, because the callback receives no pointer to it. Per thread,
// so sheets opened on two threads don't mix.
thread_local CPropertySheet* t_starting = nullptr;
} // namespace

INT_PTR CALLBACK JXPageProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* page = reinterpret_cast<CPropertyPage*>(GetWindowLongPtrA(window, DWLP_USER));
  if (message == WM_INITDIALOG) {
    // For a property page, l points to a PROPSHEETPAGE; the page object is in its lParam, where
    // DoModal put it.
    page = reinterpret_cast<CPropertyPage*>(reinterpret_cast<PROPSHEETPAGEA*>(l)->lParam);
    SetWindowLongPtrA(window, DWLP_USER, reinterpret_cast<LONG_PTR>(page));
    page->m_hWnd = window;
    return page->OnInitDialog();
  }
  // Messages that precede WM_INITDIALOG, such as WM_SETFONT, find no page yet and get default
  // handling.
  if (!page)
    return FALSE;
  LRESULT result = 0;
  if (page->OnMessage(message, w, l, result)) {
    SetWindowLongPtrA(window, DWLP_MSGRESULT, result);
    return TRUE;
  }
  return FALSE;
}

CPropertyPage::CPropertyPage(UINT templateId) : CDialog(templateId, nullptr) {}

BOOL CPropertyPage::OnMessage(UINT message, WPARAM w, LPARAM l, LRESULT& result) {
  if (message == WM_NOTIFY) {
    switch (reinterpret_cast<NMHDR*>(l)->code) {
    case PSN_SETACTIVE:
      result = OnSetActive() ? 0 : -1;
      return TRUE;
    case PSN_KILLACTIVE:
      // The sense is reversed here: TRUE keeps the page active, so input refused by UpdateData
      // holds the user on it.
      result = OnKillActive() ? FALSE : TRUE;
      return TRUE;
    case PSN_WIZNEXT:
      result = OnWizardNext();
      return TRUE;
    case PSN_WIZBACK:
      result = OnWizardBack();
      return TRUE;
    case PSN_APPLY:
    case PSN_WIZFINISH:
      result = PSNRET_NOERROR;
      return TRUE;
    default:
      break;
    }
  }
  return CDialog::OnMessage(message, w, l, result);
}

CPropertySheet::CPropertySheet(const char* caption, CWnd* parent) : m_caption(caption), m_parent(parent) {}

void CPropertySheet::AddPage(CPropertyPage* page) {
  page->m_sheet = this;
  m_pages.push_back(page);
}

LRESULT CALLBACK JXSheetProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* sheet = reinterpret_cast<CPropertySheet*>(GetPropA(window, "JXSheet"));
  if (!sheet)
    return DefWindowProcA(window, message, w, l);
  if (message == kSheetShown) {
    // A sheet has no dialog template of its own, so the watcher gets 0 as the id.
    AfxNotifyDialogShown(window, 0);
    return 0;
  }
  if (message == WM_COMMAND && sheet->OnCommand(w, l))
    return 0;
  WNDPROC original = sheet->m_original;
  // The subclass and the property must go before the window does. The local copy of the old
  // procedure still receives this message, and the object is left without a dead handle.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    RemovePropA(window, "JXSheet");
    sheet->m_hWnd = nullptr;
  }
  return CallWindowProcA(original, window, message, w, l);
}

int CALLBACK JXSheetCallback(HWND window, UINT message, LPARAM) {
  if (message == PSCB_INITIALIZED && t_starting) {
    CPropertySheet* sheet = t_starting;
    sheet->m_hWnd = window;
    SetPropA(window, "JXSheet", sheet);
    sheet->m_original =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(JXSheetProc)));
    // Posted rather than called, so the watcher runs from the sheet's message loop and not while
    // the sheet is still being built.
    PostMessageA(window, kSheetShown, 0, 0);
  }
  return 0;
}

INT_PTR CPropertySheet::DoModal() {
  INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&classes);
  std::vector<PROPSHEETPAGEA> pages(m_pages.size());
  bool hasHelp = false;
  for (size_t i = 0; i < m_pages.size(); ++i) {
    LPCSTR name = MAKEINTRESOURCEA(m_pages[i]->TemplateId());
    pages[i] = {};
    pages[i].dwSize = sizeof(PROPSHEETPAGEA);
    pages[i].dwFlags = PSP_DEFAULT | (m_pages[i]->m_hasHelp ? PSP_HASHELP : 0);
    hasHelp = hasHelp || m_pages[i]->m_hasHelp;
    pages[i].hInstance = AfxFindResourceHandle(name, (LPCSTR)RT_DIALOG);
    pages[i].pszTemplate = name;
    pages[i].pfnDlgProc = JXPageProc;
    pages[i].lParam = reinterpret_cast<LPARAM>(m_pages[i]);
  }
  PROPSHEETHEADERA header = {};
  header.dwSize = sizeof header;
  header.dwFlags =
      PSH_PROPSHEETPAGE | PSH_USECALLBACK | PSH_NOAPPLYNOW | (m_wizard ? PSH_WIZARD : 0) | (hasHelp ? PSH_HASHELP : 0);
  header.hwndParent = m_parent ? m_parent->m_hWnd : nullptr;
  header.pszCaption = m_caption;
  header.nPages = static_cast<UINT>(pages.size());
  header.ppsp = pages.data();
  header.pfnCallback = JXSheetCallback;
  // Kept and put back afterwards, so a sheet opened from inside another one doesn't disturb the
  // outer value.
  CPropertySheet* previous = t_starting;
  t_starting = this;
  INT_PTR result = PropertySheetA(&header);
  t_starting = previous;
  // The page windows died with the sheet; a leftover handle could match a later window in
  // GetActivePage.
  for (CPropertyPage* page : m_pages)
    page->m_hWnd = nullptr;
  // PropertySheetA gives 0 for Cancel and -1 for failure, so a sheet that couldn't open also reads
  // as IDCANCEL.
  return result > 0 ? IDOK : IDCANCEL;
}

BOOL CPropertySheet::SetActivePage(int index) {
  return static_cast<BOOL>(SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(index), 0));
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

// Posted, so a call made inside OnSetActive takes effect after that notification has returned.
void CPropertySheet::SetWizardButtons(DWORD flags) { PostMessageA(m_hWnd, PSM_SETWIZBUTTONS, 0, flags); }

CPropertyPage* CPropertySheet::GetActivePage() const {
  HWND current = reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND));
  // A page gets its window only when first shown, so pages not yet visited have a null handle and
  // are passed over.
  for (CPropertyPage* page : m_pages)
    if (page->m_hWnd && page->m_hWnd == current)
      return page;
  return nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
  for (size_t i = 0; i < m_pages.size(); ++i)
    if (m_pages[i] == page)
      return static_cast<int>(i);
  return -1;
}
