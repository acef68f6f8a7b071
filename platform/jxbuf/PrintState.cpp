/*
 * Runs print jobs through GDI and remembers the printer the user chose. The choice and a DC for
 * measuring are shared by the whole program, while each object owns its job DC and the state of
 * its job. A job runs from begin_job through new_page and end_page to end_job; when the spooler
 * refuses a page the job is aborted and the later calls do nothing. The shared state has no lock
 * of its own.
 */
#include "jxbuf/PrintState.h"

#include <winspool.h>

#include <string>

namespace {

// The printer chosen in a dialog, kept for the program's lifetime.
HGLOBAL g_devMode = nullptr;
// Names the driver and device of the choice; null means the system's default printer is used.
HGLOBAL g_devNames = nullptr;
HDC g_metricsDC = nullptr;
PrintState::DialogRunner g_runner = nullptr;

BOOL RunDialog(PRINTDLGA& dialog) { return g_runner ? g_runner(&dialog) : PrintDlgA(&dialog); }

// Takes over the handles a dialog answered, freeing those it replaced.
void KeepChoice(const PRINTDLGA& dialog) {
  // The dialog may hand back the same handle it was given, which must not be freed.
  if (g_devMode && g_devMode != dialog.hDevMode)
    GlobalFree(g_devMode);
  if (g_devNames && g_devNames != dialog.hDevNames)
    GlobalFree(g_devNames);
  g_devMode = dialog.hDevMode;
  g_devNames = dialog.hDevNames;
}

void DropMetricsDC() {
  if (g_metricsDC)
    DeleteDC(g_metricsDC);
  g_metricsDC = nullptr;
}

// A DC of the chosen printer, else of the system's default printer.
HDC CreateCurrentPrinterDC() {
  if (g_devNames) {
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(g_devNames));
    if (!names)
      return nullptr;
    const char* base = reinterpret_cast<const char*>(names);
    // The offsets count characters from the start of the block, which are bytes here. Both names
    // are copied so that the block can be unlocked before the DC is made.
    const std::string driver = base + names->wDriverOffset;
    const std::string device = base + names->wDeviceOffset;
    GlobalUnlock(g_devNames);
    const auto* mode = g_devMode ? static_cast<const DEVMODEA*>(GlobalLock(g_devMode)) : nullptr;
    HDC dc = CreateDCA(driver.empty() ? "WINSPOOL" : driver.c_str(), device.c_str(), nullptr, mode);
    if (mode)
      GlobalUnlock(g_devMode);
    return dc;
  }
  DWORD size = 0;
  // The first call only asks for the size, which includes the terminating zero.
  GetDefaultPrinterA(nullptr, &size);
  if (size == 0)
    return nullptr;
  std::string name(size, '\0');
  if (!GetDefaultPrinterA(&name[0], &size))
    return nullptr;
  // Drops the terminating zero from the string: for "Laser" size is 6 and the name keeps 5
  // characters.
  name.resize(size > 0 ? size - 1 : 0);
  return CreateDCA("WINSPOOL", name.c_str(), nullptr, nullptr);
}

PRINTDLGA DialogRecord(HWND owner, DWORD flags) {
  PRINTDLGA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.hDevMode = g_devMode;
  dialog.hDevNames = g_devNames;
  dialog.Flags = flags;
  dialog.nCopies = 1;
  return dialog;
}

} // namespace

PrintState::DialogRunner PrintState::SetDialogRunner(DialogRunner runner) {
  DialogRunner previous = g_runner;
  g_runner = runner;
  return previous;
}

PrintState::PrintState(HWND owner) : m_owner(owner) {}

PrintState::~PrintState() {
  // A job still open here was not finished with end_job, so it is thrown away instead of printed.
  if (m_jobOpen)
    AbortDoc(m_jobDC);
  close_job_dc();
}

void PrintState::close_job_dc() {
  if (m_jobDC)
    DeleteDC(m_jobDC);
  m_jobDC = nullptr;
  m_jobOpen = m_pageOpen = false;
}

HDC PrintState::make_printer_dc(int) {
  // While a job is running its printer cannot be changed; the dialog is not shown and the same DC
  // is returned.
  if (m_jobOpen)
    return m_jobDC;
  close_job_dc();
  PRINTDLGA dialog = DialogRecord(m_owner, PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE);
  if (!RunDialog(dialog) || !dialog.hDC) {
    if (dialog.hDC)
      DeleteDC(dialog.hDC);
    m_status = kNoPrinter;
    return nullptr;
  }
  KeepChoice(dialog);
  m_jobDC = dialog.hDC;
  m_status = kReady;
  return m_jobDC;
}

// Returns a DC that stays owned by this code, so the caller must not delete it. Asking for the job
// DC when there is none falls back to the shared metrics DC, which is made on first use and may be
// null.
HDC PrintState::get_printer_dc(int mode) {
  if (mode == kJobDC && m_jobDC)
    return m_jobDC;
  if (mode == kFreshMetricsDC)
    DropMetricsDC();
  if (!g_metricsDC)
    g_metricsDC = CreateCurrentPrinterDC();
  return g_metricsDC;
}

// Uses the DC from make_printer_dc if there is one, else the remembered or default printer without
// showing a dialog. If the document cannot be started the DC is kept for another try.
int PrintState::begin_job(const char* documentName) {
  if (m_jobOpen)
    return 0;
  if (!m_jobDC)
    m_jobDC = CreateCurrentPrinterDC();
  if (!m_jobDC) {
    m_status = kNoPrinter;
    return 0;
  }
  DOCINFOA info{};
  info.cbSize = sizeof info;
  info.lpszDocName = documentName ? documentName : "";
  if (StartDocA(m_jobDC, &info) <= 0)
    return 0;
  m_jobOpen = true;
  return 1;
}

int PrintState::new_page() {
  if (!m_jobOpen)
    return 0;
  if (m_pageOpen)
    end_page();
  // Ending the previous page may have aborted the job, so the state is checked again.
  if (!m_jobOpen)
    return 0;
  if (StartPage(m_jobDC) <= 0) {
    AbortDoc(m_jobDC);
    m_jobOpen = false;
    return 0;
  }
  m_pageOpen = true;
  return 1;
}

void PrintState::end_page() {
  if (!m_jobOpen || !m_pageOpen)
    return;
  // Cleared before EndPage so that the page counts as closed even if the call fails.
  m_pageOpen = false;
  if (EndPage(m_jobDC) <= 0) {
    AbortDoc(m_jobDC);
    m_jobOpen = false;
  }
}

void PrintState::end_job() {
  if (!m_jobOpen)
    return;
  end_page();
  // end_page may have aborted the job, and an aborted one must not be ended as well. The DC stays,
  // so the next begin_job prints to the same printer.
  if (m_jobOpen)
    EndDoc(m_jobDC);
  m_jobOpen = false;
}

int PrintState::setup() {
  PRINTDLGA dialog = DialogRecord(m_owner, PD_PRINTSETUP);
  if (!RunDialog(dialog))
    return 0;
  KeepChoice(dialog);
  if (dialog.hDC)
    DeleteDC(dialog.hDC);
  // The metrics DC may belong to the previous printer; the next request makes one for the new
  // choice.
  DropMetricsDC();
  return 1;
}

// Forgets the choice for the whole program, after which the default printer applies again. Job DCs
// are left to their objects.
void PrintState::cleanup(int) {
  DropMetricsDC();
  if (g_devMode)
    GlobalFree(g_devMode);
  if (g_devNames)
    GlobalFree(g_devNames);
  g_devMode = g_devNames = nullptr;
}
