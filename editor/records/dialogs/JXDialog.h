#pragma once

#include "JXNotifier.h"

#include <owl/dialog.h>

// The modal window of a soft dialog, centred on the desktop.
class JXDialog : public owl::TDialog, public JXNotifier {
public:
  JXDialog(unsigned short templateId, JXSoftDlg* pSoftDlg);

  void SetupWindow() override;
  owl::TResult WindowProc(owl::TMsgId msg, owl::TParam1 param1, owl::TParam2 param2) override;
};
