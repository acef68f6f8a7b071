#pragma once

#include <owl/owl.h>

#include <string>

// The about box: the product line names the build that the installation
// recorded, else keeps the template's.
class TAboutDialog : public TDialog {
public:
  static constexpr int kProductLine = 102;
  static constexpr int kProductLineSize = 128;

  // The installation's key under HKEY_LOCAL_MACHINE.
  explicit TAboutDialog(TWindow* parent, const char* installationKey = nullptr);

  void SetupWindow() override;
  unsigned TransferData(TTransferDirection direction) override;

private:
  std::string m_installationKey;
};

// Runs the about box over the window; answers 0.
int RunAboutDialog(TWindow* parent);
