/*
 * Swaps in a dialog runner that answers for the printer dialog without showing it, and restores
 * the previous runner when the RigPrinter goes.
 */
#include "PrintTestKit.h"

namespace {

BOOL ChooseDefaultPrinter(PRINTDLGA* dialog) {
  if (dialog->Flags & PD_PRINTSETUP)
    return TRUE;
  // With PD_RETURNDEFAULT, PrintDlgA fails unless both handles are null, so those of an earlier
  // choice are freed first.
  if (dialog->hDevMode || dialog->hDevNames) {
    GlobalFree(dialog->hDevMode);
    GlobalFree(dialog->hDevNames);
    dialog->hDevMode = dialog->hDevNames = nullptr;
  }
  dialog->Flags |= PD_RETURNDEFAULT;
  return PrintDlgA(dialog);
}

BOOL CancelChoice(PRINTDLGA*) { return FALSE; }

} // namespace

RigPrinter::RigPrinter(bool cancel)
    : m_previous(PrintState::SetDialogRunner(cancel ? CancelChoice : ChooseDefaultPrinter)),
      m_seen(printer_rig::PrintedFiles()) {}

RigPrinter::~RigPrinter() {
  PrintState::SetDialogRunner(m_previous);
  PrintState(nullptr).cleanup(0);
}

std::string RigPrinter::NextPrinted() {
  const std::string file = printer_rig::WaitForNewFile(m_seen);
  if (!file.empty())
    m_seen.push_back(file);
  return file;
}
