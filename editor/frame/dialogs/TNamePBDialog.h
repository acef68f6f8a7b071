#pragma once

#include "TBaseDialog.h"

#include <string>

// Asks for a block's name when a block is added from the palette or renamed.
// It does not check the name: its callers hand it to the model library and
// ask again while the model refuses it.
class TNamePBDialog : public TBaseDialog {
public:
  static constexpr int kMaxName = 30;

  // name (in and out) holds nameSize characters, at least kMaxName + 1.
  TNamePBDialog(TWindow* parent, char* name, int nameSize, const char* caption, bool renameMode);

  void SetupWindow() override;
  unsigned TransferData(TTransferDirection direction) override;

private:
  char* m_name;
  int m_nameSize;
  std::string m_caption;
};

// The typed name as a block name: no white space at either end, and every
// space within it replaced by "_".
std::string NormalizeBlockName(const std::string& typed);
