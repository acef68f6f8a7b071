#pragma once

// The wizard's sheet and what every page has beside its property page.

#include "SystemWizard.h"

#include <MfcSheet.h>

class CWizardPage {
public:
  virtual ~CWizardPage() = default;
  virtual void Load(const CSystemInfo& system) = 0;
  virtual bool Save(CSystemInfo& system) = 0;
  virtual void DrawBanner(CWnd* page, HDC dc, UINT bitmapId, UINT frameId);

  bool m_visited = false;
  // The field of the last failed check, focused again once the page shows.
  int m_failedField = 0;
};

class CPage1;
class CPage2;
class CPage3;
class CPage4;

class CWizardSheet : public CPropertySheet {
public:
  CWizardSheet(const char* caption, const CSystemInfo& system, JXAcceptTest accept, void* context);
  ~CWizardSheet() override;

  CSystemInfo m_system;
  CPage1* m_page1;
  CPage2* m_page2;
  CPage3* m_page3;
  CPage4* m_page4;
  JXAcceptTest m_accept;
  void* m_context;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// The library's own module (resources).
HINSTANCE WizardModule();
// A box of the wizard, captioned with the application's name.
int WizardMessage(UINT textId, UINT icon = 0);
CString WizardText(UINT id);
// Opens the page's help topic; nothing without the installation's help folder.
void OpenWizardHelp(int context);
