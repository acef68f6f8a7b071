#pragma once

#include <owl/owl.h>

// The base of the editor's dialogs built from named templates: the template
// comes from the program, else from the dialog module "jxdlg.dll"; Help (id
// 9) opens the help file at the dialog's topic.
class TBaseDialog : public TDialog {
public:
  static constexpr int kHelpButton = 9;

  TBaseDialog(TWindow* parent, const char* templateName);

  void GetWindowClass(WNDCLASS& wndClass) override;
  // The topic of the title from the help-context library; 0 when it has none.
  void FindHelpID(const char* title);
  unsigned long GetHelpContext() const { return m_helpContext; }
  void CmHelp();

private:
  unsigned long m_helpContext = 0;

  DECLARE_RESPONSE_TABLE(TBaseDialog);
};

// Centres the dialog over its owner, or on the screen when it has none or
// the centred place would leave the screen.
void CenterWindow(HWND hWnd);

// The help file's path with its window: the help folder and "jxqplui.hlp>proc4".
std::string DialogHelpPath();
