#pragma once

#include "JXSoftCtrl.h"

// Several items of the template that stand for one control: its SUBCTRL
// statements list the members in order. The plain group only enables and
// disables its members together.
class JXSoftGroupCtrl : public JXSoftCtrl {
public:
  JXSoftGroupCtrl(unsigned short groupId, JXSoftDlg* pSoftDlg, JXStatement* pStatement);

  int GetSubCtrlCount() const;
  unsigned short GetSubCtrlID(int i) const;

  int FilterMessage(unsigned short id, int code, LPARAM lParam) override;
  void React(JXSoftDlg* pSoftDlg, JXStatement* pReaction) override;
  void Transfer(int direction) override;
};

// Automatic radio buttons; the field (INT16) holds the index of the checked one.
class JXSoftGroupRadio : public JXSoftGroupCtrl {
public:
  using JXSoftGroupCtrl::JXSoftGroupCtrl;
  void Transfer(int direction) override;
  void Create() override;
};

// An up-down control (member 0) with its buddy edit (member 1), limited to
// operand 1 to operand 2.
class JXSoftGroupEditUpDown : public JXSoftGroupCtrl {
public:
  using JXSoftGroupCtrl::JXSoftGroupCtrl;
  void Transfer(int direction) override;
  void Create() override;
};
