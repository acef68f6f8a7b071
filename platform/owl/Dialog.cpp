/*
 * Runs a dialog template as an OWL window, modally through Execute or modelessly through Create.
 * Both pass the object to DialogProc, which binds it on WM_INITDIALOG; later messages reach it
 * through its window procedure. An exception during that binding is caught before it can cross the
 * system's dialog code, and detail::ResumeThrow is called once the API has returned. m_modal
 * decides how the dialog is closed and who handles its keyboard.
 */
#include <owl/dialog.h>

#include <owl/applicat.h>
#include <owl/module.h>

#include <bwcc/bwcc.h>

namespace owl {

namespace {
// The system dialog class by its name, so that callers may compare it as text.
const char kSystemDialogClass[] = "#32770";
} // namespace

DEFINE_RESPONSE_TABLE1(TDialog, TWindow)
EV_COMMAND(IDOK, CmOk), EV_COMMAND(IDCANCEL, CmCancel),
    EV_MESSAGE(WM_INITDIALOG, EvInitDialogMessage), END_RESPONSE_TABLE;

TDialog::TDialog(TWindow* parent, TResId resId, TModule* module) : TWindow(parent, nullptr, module), m_resId(resId) {
  // A dialog is run on request, never created with its parent.
  DisableAutoCreate();
}

TDialog::~TDialog() = default;

bool TDialog::HasTemplate() const {
  HINSTANCE instance = ModuleInstance();
  return instance != nullptr && ::FindResourceA(instance, m_resId, RT_DIALOG) != nullptr;
}

HWND TDialog::OwnerWindow() const { return Parent != nullptr ? Parent->HWindow : nullptr; }

const char* TDialog::GetClassName() {
  TApplication* application = GetApplication();
  if (application != nullptr && application->BWCCEnabled())
    return BWCC_DIALOG_CLASS;
  return kSystemDialogClass;
}

// Starts from the system dialog class, so its window procedure and extra window bytes, which the
// dialog manager needs, carry over under the new name.
void TDialog::GetWindowClass(WNDCLASS& wndClass) {
  WNDCLASSA dialogClass{};
  ::GetClassInfoA(nullptr, kSystemDialogClass, &dialogClass);
  wndClass = dialogClass;
  wndClass.hInstance = ModuleInstance();
  wndClass.lpszClassName = GetClassName();
}

void TDialog::EnsureClassRegistered() {
  const char* className = GetClassName();
  WNDCLASSA existing;
  if (!::GetClassInfoA(ModuleInstance(), className, &existing))
    Register();
}

int TDialog::Execute() {
  // -1 is returned for a dialog that is already open as well as for a missing template.
  if (HWindow != nullptr || !HasTemplate())
    return -1;
  EnsureClassRegistered();
  // Set before the call, because a handler may close the dialog during WM_INITDIALOG and Destroy
  // must then choose EndDialog.
  m_modal = true;
  INT_PTR result =
      ::DialogBoxParamA(ModuleInstance(), m_resId, OwnerWindow(), DialogProc, reinterpret_cast<LPARAM>(this));
  m_modal = false;
  detail::ResumeThrow();
  return static_cast<int>(result);
}

bool TDialog::Create() {
  if (HWindow != nullptr)
    return true;
  if (!HasTemplate())
    return false;
  EnsureClassRegistered();
  m_modal = false;
  HWND hWnd =
      ::CreateDialogParamA(ModuleInstance(), m_resId, OwnerWindow(), DialogProc, reinterpret_cast<LPARAM>(this));
  detail::ResumeThrow();
  return hWnd != nullptr;
}

INT_PTR CALLBACK TDialog::DialogProc(HWND hWnd, UINT msg, WPARAM param1, LPARAM param2) {
  // Once bound, the dialog's messages reach it through its window procedure;
  // what arrives here is the dialog manager's default processing.
  if (msg != WM_INITDIALOG || owl::GetWindowPtr(hWnd) != nullptr)
    return FALSE;
  return BindOnInitDialog(reinterpret_cast<TDialog*>(param2), hWnd, param1, param2);
}

INT_PTR TDialog::BindOnInitDialog(TDialog* dialog, HWND hWnd, WPARAM focus, LPARAM param2) {
  if (dialog == nullptr)
    return FALSE;
  try {
    // The handle must be attached first, since the setup and transfer done for WM_INITDIALOG work
    // on the window.
    dialog->AttachHandle(hWnd);
    return dialog->HandleMessage(WM_INITDIALOG, focus, param2);
  } catch (...) {
    detail::SuspendThrow();
    return FALSE;
  }
}

TResult TDialog::EvInitDialogMessage(TParam1 focus, TParam2) {
  return EvInitDialog(reinterpret_cast<HWND>(focus)) ? TRUE : FALSE;
}

bool TDialog::EvInitDialog(HWND) {
  PerformSetupAndTransfer();
  return true;
}

void TDialog::SetupWindow() {
  // Without an explicit SetCaption, the template's own title stays.
  if (m_captionSet)
    ::SetWindowTextA(HWindow, m_title.c_str());
  TWindow::SetupWindow();
}

void TDialog::SetCaption(const char* title) {
  m_captionSet = true;
  TWindow::SetCaption(title);
}

// The system's modal loop already handles dialog keys, so this is for modeless dialogs.
bool TDialog::PreProcessMsg(MSG& msg) { return HWindow != nullptr && !m_modal && ::IsDialogMessageA(HWindow, &msg); }

void TDialog::Destroy(int retVal) {
  if (HWindow == nullptr)
    return;
  if (m_modal)
    ::EndDialog(HWindow, retVal);
  else
    TWindow::Destroy(retVal);
}

void TDialog::CloseWindow(int retVal) {
  if (CanClose()) {
    // The data is read while the controls still exist. Cancelling skips both this and CanClose.
    TransferData(tdGetData);
    Destroy(retVal);
  }
}

void TDialog::CmOk() { CloseWindow(IDOK); }

void TDialog::CmCancel() { Destroy(IDCANCEL); }

} // namespace owl
