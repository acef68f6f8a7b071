#pragma once

#include "JXNotifier.h"

#include <owl/propsheet.h>

#include <string>

class JXSoftPropSheet;

// The window of a soft property sheet: OK and Cancel go to the soft sheet
// first, and a sheet that goes away discards what was not committed.
class JXPropSheet : public owl::TPropertySheet {
public:
  JXPropSheet(owl::TWindow* parent, JXSoftPropSheet* pSoftPropSheet, const char* caption);

  void SetupWindow() override;
  owl::TResult WindowProc(owl::TMsgId msg, owl::TParam1 param1, owl::TParam2 param2) override;

private:
  std::string m_caption;
  JXSoftPropSheet* m_pSoftPropSheet;
};

// A page of a soft property sheet; its notifier feeds the page's soft dialog.
class JXPropPage : public owl::TPropertyPage, public JXNotifier {
public:
  JXPropPage(owl::TPropertySheet* sheet, unsigned short templateId, JXSoftDlg* pSoftDlg);

  owl::TResult WindowProc(owl::TMsgId msg, owl::TParam1 param1, owl::TParam2 param2) override;
};
