/*
 * Turns a dialog object into a page of a property sheet. The constructor adds the page to its
 * parent sheet and the destructor takes it out again. The sheet calls CreatePropertyPage, which
 * stores the object's address in lParam; when the page's dialog is created, PageProc reads that
 * address back and binds the object to the window.
 */
#include <owl/propsheet.h>

namespace owl {

TPropertyPage::TPropertyPage(TPropertySheet* parent, TResId resId, const char* title, TResId iconRes, TModule* module)
    : TDialog(parent, resId, module), m_iconRes(iconRes) {
  if (title != nullptr)
    m_title = title;
  if (parent != nullptr)
    parent->AddPage(*this);
}

TPropertyPage::~TPropertyPage() {
  if (TPropertySheet* sheet = GetSheet())
    sheet->RemovePage(*this);
}

TPropertySheet* TPropertyPage::GetSheet() const { return dynamic_cast<TPropertySheet*>(Parent); }

HPROPSHEETPAGE TPropertyPage::CreatePropertyPage() {
  PROPSHEETPAGEA page{};
  page.dwSize = sizeof(page);
  // pszTemplate names a resource here, so the flag that announces a template in memory must not
  // get through.
  page.dwFlags = m_flags & ~static_cast<DWORD>(PSP_DLGINDIRECT);
  page.hInstance = ModuleInstance();
  page.pszTemplate = GetResId();
  if (!m_title.empty()) {
    page.dwFlags |= PSP_USETITLE;
    page.pszTitle = m_title.c_str();
  }
  if (!m_iconRes.IsNull()) {
    page.dwFlags |= PSP_USEICONID;
    page.pszIcon = m_iconRes;
  }
  page.pfnDlgProc = PageProc;
  page.lParam = reinterpret_cast<LPARAM>(this);
  return ::CreatePropertySheetPageA(&page);
}

INT_PTR CALLBACK TPropertyPage::PageProc(HWND hWnd, UINT msg, WPARAM param1, LPARAM param2) {
  if (msg != WM_INITDIALOG || owl::GetWindowPtr(hWnd) != nullptr)
    return FALSE;
  // The page's WM_INITDIALOG carries the control's copy of the page record.
  const auto* page = reinterpret_cast<const PROPSHEETPAGEA*>(param2);
  return BindOnInitDialog(page != nullptr ? reinterpret_cast<TPropertyPage*>(page->lParam) : nullptr, hWnd, param1,
                          param2);
}

} // namespace owl
