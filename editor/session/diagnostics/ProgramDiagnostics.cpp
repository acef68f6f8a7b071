/*
 * Runs the checker over a program and shows up to two message boxes, loops first and unreachable
 * blocks after them. The level comes from the application object, or is the default when there is
 * none. With DIAG_NONE the graph is not even built.
 */
#include "ProgramDiagnostics.h"

#include "UserAppChecker.h"

#include <MessageBoxSeam.h>
#include <MessageBoxes.h>
#include <UIApp.h>
#include <UIAppOptions.h>
#include <diagnostics_ids.h>

#include <string>

namespace {

std::string Text(UINT id) {
  std::string text;
  LoadEditorString(id, text);
  return text;
}

} // namespace

int RunProgramDiagnostics(Program& program) {
  const UIApp* app = GetUIApp();
  return RunProgramDiagnosticsAtLevel(program, app != nullptr ? app->GetDiagLevel() : kDefaultDiagLevel);
}

int RunProgramDiagnosticsAtLevel(Program& program, int32_t level) {
  if (level & DIAG_NONE)
    return 1;
  CUserAppChecker checker(program);
  checker.RunLoopAnalysis();
  if (level & (DIAG_MEDIUM | DIAG_HIGH))
    checker.FindUnreachable();
  if (checker.LoopsFound()) {
    std::string text = Text(IDS_DIAG_LOOPS_TEXT);
    checker.FormatLoops(text);
    text += Text(IDS_DIAG_LOOPS_END);
    JXShowMessageBox(GetActiveWindow(), text.c_str(), Text(IDS_DIAG_LOOPS_CAPTION).c_str(), MB_OK | MB_ICONWARNING);
  }
  // FindUnreachable sets this flag, so at a level that skips it the flag keeps its initial false
  // and no second box appears.
  if (checker.UnreachableFound()) {
    std::string text = Text(IDS_DIAG_UNREACHABLE_TEXT);
    checker.FormatUnreachable(text);
    JXShowMessageBox(GetActiveWindow(), text.c_str(), Text(IDS_DIAG_UNREACHABLE_CAPTION).c_str(), MB_OK);
  }
  return 1;
}
