/*
 * Finds the template of a dialog, answers its Help button and centres windows. The constructor
 * asks TemplateModule for the module before the OWL base is built. FindHelpID stores the topic
 * that CmHelp later opens, so a dialog must call it before Help can show more than the contents.
 */
#include "TBaseDialog.h"

#include "FrameStrings.h"
#include "UIApp.h"

#include <MessageBoxes.h>
#include <ProgramFolders.h>
#include <bwcc/bwcc.h>
#include <frame_ids.h>
#include <jxqpledt/jxqpledt.h>

#include <string>

namespace {

// The module that holds the template: the program, else the dialog module.
TModule* TemplateModule(const char* templateName) {
  TModule* program = GetDefaultModule();
  if (program && program->FindResource(templateName, RT_DIALOG))
    return program;
  UIApp* app = GetUIApp();
  TModule* dialogs = app ? app->GetDialogModule() : nullptr;
  if (dialogs && dialogs->FindResource(templateName, RT_DIALOG))
    return dialogs;
  BWCCMessageBox(nullptr, FrameString(IDS_CANNOT_LOAD_DIALOG).c_str(), FrameString(IDS_CAPTION_ERROR).c_str(),
                 MB_OK | MB_ICONEXCLAMATION);
  // Also the answer after the failure message, and null when there is no default module.
  return program;
}

} // namespace

DEFINE_RESPONSE_TABLE1(TBaseDialog, TDialog)
EV_COMMAND(TBaseDialog::kHelpButton, CmHelp), END_RESPONSE_TABLE;

TBaseDialog::TBaseDialog(TWindow* parent, const char* templateName)
    : TDialog(parent, templateName, TemplateModule(templateName)) {}

void TBaseDialog::GetWindowClass(WNDCLASS& wndClass) {
  TDialog::GetWindowClass(wndClass);
  // The base call fills the style, so the bit can be cleared only after it.
  wndClass.style &= ~CS_GLOBALCLASS;
}

// The :: reaches the library function of the same name instead of this method.
void TBaseDialog::FindHelpID(const char* title) { m_helpContext = ::FindHelpID(title); }

std::string DialogHelpPath() {
  char folder[kPathBufferSize] = "";
  GetHelpDir(folder);
  return std::string(folder) + "jxqplui.hlp>proc4";
}

void TBaseDialog::CmHelp() {
  std::string path = DialogHelpPath();
  BOOL shown = m_helpContext != 0 ? ::WinHelpA(HWindow, path.c_str(), HELP_CONTEXT, m_helpContext)
                                  : ::WinHelpA(HWindow, path.c_str(), HELP_CONTENTS, 0);
  if (!shown)
    MessageBoxById(IDS_NO_WINHELP, MB_OK | MB_ICONEXCLAMATION);
}

void CenterWindow(HWND hWnd) {
  RECT dialog;
  if (!::GetWindowRect(hWnd, &dialog))
    return;
  int width = dialog.right - dialog.left;
  int height = dialog.bottom - dialog.top;
  int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
  int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
  HWND owner = ::GetParent(hWnd);
  RECT area{0, 0, screenWidth, screenHeight};
  if (owner)
    ::GetWindowRect(owner, &area);
  int x = area.left + ((area.right - area.left) - width) / 2;
  int y = area.top + ((area.bottom - area.top) - height) / 2;
  // One bad side moves both axes to the screen's centre. On a screen 1920 wide, an owner from 0 to
  // 200 and a dialog 300 wide give x = -50, so x becomes 810.
  if (!owner || x < 0 || y < 0 || x + width > screenWidth || y + height > screenHeight) {
    x = (screenWidth - width) / 2;
    y = (screenHeight - height) / 2;
  }
  ::MoveWindow(hWnd, x, y, width, height, TRUE);
}
