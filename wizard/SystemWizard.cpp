/*
 * Runs the sheet on behalf of the caller: an empty system opens it as a wizard, another one as
 * tabs, and the caller's system is replaced only after OK or Finish.
 */
#include "SystemWizard.h"

#include "WizardPages.h"
#include "wizard_ids.h"

#include <JXToolkit.h>

CString ReadHelpDir();

IMPLEMENT_DYNCREATE(CSystemWizard, classCObject)

CSystemWizard::CSystemWizard() = default;
CSystemWizard::~CSystemWizard() = default;

void CSystemWizard::SetHelpPath() { m_helpPath.Format("%s%s", static_cast<const char*>(ReadHelpDir()), "jxqplui.hlp"); }

int CSystemWizard::Edit(CSystemInfo& system, JXAcceptTest accept, void* context) {
  SetHelpPath();
  bool isNew = system.IsEmpty();
  CString caption = isNew ? WizardText(IDS_NEW_SYSTEM_CAPTION) : system.m_name;
  CWizardSheet sheet(caption, system, accept, context);
  if (isNew)
    sheet.SetWizardMode();
  if (sheet.DoModal() != IDOK)
    return 0;
  // Until here the caller's system is untouched, so Cancel needs no undoing.
  system = sheet.m_system;
  return 1;
}
