#pragma once

#include "JXMultiLineStatement.h"

// Statements of soft dialog definitions.

// An event: source (a dialog item, or the dialog itself) and notification code.
class JXNotifStatement : public JXStatement {
public:
  JXNotifStatement();
  void Validate() override {}
  int GetParamCount() const override { return 0; }
};

// An application command run on the session controller.
class JXExtensionStatement : public JXStatement {
public:
  JXExtensionStatement();
  void Validate() override {}
  int GetParamCount() const override { return 0; }
};

// A reaction on a dialog item: target, reaction code, style; set-text has the text's string id.
class JXReactionStatement : public JXStatement {
public:
  JXReactionStatement();
  void Validate() override {}
  int GetParamCount() const override;
  int GetParamIndex(unsigned short key) const override;
};

// The DIALOG template of a soft dialog.
class JXDlgResStatement : public JXStatement {
public:
  JXDlgResStatement();
  void Validate() override {}
  int GetParamCount() const override { return 0; }
};

// A help id of a dialog.
class JXDlgHelpStatement : public JXStatement {
public:
  JXDlgHelpStatement();
  void Validate() override {}
  int GetParamCount() const override { return 0; }
};

// The link of a control to a field of the dialog's record, with an optional
// tail of PARAM statements.
class JXDataLinkStatement : public JXModMultiLineStatement {
public:
  JXDataLinkStatement();
  // A link through a row of a record set needs its PARAM statements.
  void Validate() override;
  int GetParamCount() const override { return 0; }
  void CheckBodyToken(unsigned short token) override;
};

// A row selector or a list-view column of a DATALINK.
class JXParamStatement : public JXStatement {
public:
  JXParamStatement();
  void Validate() override {}
  int GetParamCount() const override;
};

// A control of a dialog item: item id, control kind, style, operands by kind.
class JXPlainCtrlStatement : public JXStatement {
public:
  JXPlainCtrlStatement();
  void Validate() override {}
  int GetParamCount() const override;
  int GetParamIndex(unsigned short key) const override;
};

// A control made of several dialog items, listed by SUBCTRL statements.
class JXGroupCtrlStatement : public JXMultiLineStatement {
public:
  JXGroupCtrlStatement();
  void Validate() override {}
  int GetParamCount() const override;
  int GetParamIndex(unsigned short key) const override;
  void CheckBodyToken(unsigned short token) override;
};

// One member item of a group control.
class JXSubCtrlStatement : public JXStatement {
public:
  JXSubCtrlStatement();
  void Validate() override {}
  int GetParamCount() const override { return 0; }
};
