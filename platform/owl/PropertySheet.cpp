/*
 * Runs a property sheet, modal or modeless, from the page objects added to it. Run makes a system
 * page for each of them and calls PropertySheetA, with this object left in s_creatingSheet for
 * SheetCallback to find and attach to the new window. An exception thrown during that setup must
 * not cross the system's call, so it is parked and Run raises it again at the end.
 */
#include <owl/propsheet.h>

#include <algorithm>

namespace owl {

namespace {
// The sheet being made: the control's initialisation callback binds it.
TPropertySheet* s_creatingSheet = nullptr;
} // namespace

TPropertySheet::TPropertySheet(TWindow* parent, const char* title, unsigned startPage, bool isWizard, DWORD flags,
                               TModule* module)
    : TWindow(parent, title, module), m_startPage(startPage), m_flags(flags | (isWizard ? PSH_WIZARD : 0)) {
  DisableAutoCreate();
}

TPropertySheet::~TPropertySheet() = default;

void TPropertySheet::AddPage(TPropertyPage& page) {
  if (std::find(m_pages.begin(), m_pages.end(), &page) == m_pages.end())
    m_pages.push_back(&page);
}

void TPropertySheet::RemovePage(TPropertyPage& page) {
  m_pages.erase(std::remove(m_pages.begin(), m_pages.end(), &page), m_pages.end());
}

int TPropertySheet::Execute() { return static_cast<int>(Run(true)); }

bool TPropertySheet::Create() {
  if (HWindow != nullptr)
    return true;
  // A modeless sheet answers its window handle, or -1 or 0 when it fails.
  const INT_PTR result = Run(false);
  return result != 0 && result != -1 && HWindow != nullptr;
}

INT_PTR TPropertySheet::Run(bool modal) {
  if (HWindow != nullptr || m_pages.empty())
    return -1;
  std::vector<HPROPSHEETPAGE> pages;
  for (TPropertyPage* page : m_pages) {
    HPROPSHEETPAGE handle = page->CreatePropertyPage();
    if (handle == nullptr) {
      // These pages were never handed to PropertySheetA, so they have to be freed here.
      for (HPROPSHEETPAGE made : pages)
        ::DestroyPropertySheetPage(made);
      return -1;
    }
    pages.push_back(handle);
  }

  PROPSHEETHEADERA header{};
  header.dwSize = sizeof(header);
  // phpage points to handles, not page records, so PSH_PROPSHEETPAGE is cleared; PSH_MODELESS
  // follows the modal argument alone.
  header.dwFlags = (m_flags & ~static_cast<DWORD>(PSH_PROPSHEETPAGE | PSH_MODELESS)) | PSH_USECALLBACK;
  if (!modal)
    header.dwFlags |= PSH_MODELESS;
  header.hwndParent = Parent != nullptr ? Parent->HWindow : nullptr;
  header.hInstance = ModuleInstance();
  header.pszCaption = m_title.c_str();
  header.nPages = static_cast<UINT>(pages.size());
  // With three pages, a start page of 3 is out of range and becomes 0.
  header.nStartPage = m_startPage < pages.size() ? m_startPage : 0;
  header.phpage = pages.data();
  header.pfnCallback = SheetCallback;

  // Put back after the call, so that a sheet run while another is being made does not lose the
  // other's entry.
  TPropertySheet* previous = s_creatingSheet;
  s_creatingSheet = this;
  m_modal = modal;
  INT_PTR result = ::PropertySheetA(&header);
  s_creatingSheet = previous;
  if (modal)
    m_modal = false;
  detail::ResumeThrow();
  return result;
}

int CALLBACK TPropertySheet::SheetCallback(HWND hWnd, UINT msg, LPARAM) {
  if (msg != PSCB_INITIALIZED)
    return 0;
  TPropertySheet* sheet = s_creatingSheet;
  if (sheet == nullptr || sheet->HWindow != nullptr)
    return 0;
  // Cleared before setup, so that a callback arriving from there on cannot bind this sheet again.
  s_creatingSheet = nullptr;
  try {
    sheet->AttachHandle(hWnd);
    sheet->PerformSetupAndTransfer();
  } catch (...) {
    detail::SuspendThrow();
  }
  return 0;
}

void TPropertySheet::SetCaption(const char* title) {
  m_title = title != nullptr ? title : "";
  if (HWindow != nullptr)
    ::SendMessageA(HWindow, PSM_SETTITLEA, 0, reinterpret_cast<LPARAM>(m_title.c_str()));
}

TResult TPropertySheet::WindowProc(TMsgId msg, TParam1 param1, TParam2 param2) {
  TResult result = TWindow::WindowProc(msg, param1, param2);
  // A modeless sheet ended by OK, Cancel or its close box has no current page any more.
  const bool mayEnd = msg == WM_COMMAND || msg == WM_SYSCOMMAND || msg == WM_CLOSE || msg == PSM_PRESSBUTTON;
  // The handle is tested again because the base call may already have destroyed the window.
  if (mayEnd && !m_modal && HWindow != nullptr && ::SendMessageA(HWindow, PSM_GETCURRENTPAGEHWND, 0, 0) == 0)
    Destroy();
  return result;
}

bool TPropertySheet::PreProcessMsg(MSG& msg) {
  // A modal sheet runs its own message loop and needs no help here.
  return HWindow != nullptr && !m_modal &&
         ::SendMessageA(HWindow, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(&msg)) != 0;
}

} // namespace owl
