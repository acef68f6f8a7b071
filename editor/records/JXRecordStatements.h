#pragma once

#include "JXStatement.h"

// Statements of record definitions and of the REFERENCES section.

// Format version of a section (words 1 and 2); read and kept.
class JXSRVersionStatement : public JXStatement {
public:
  JXSRVersionStatement();
  void Validate() override {}
  int GetParamCount() const override { return 0; }
};

// Verification style of a VERIFICATION section (word 1).
class JXStyleStatement : public JXStatement {
public:
  JXStyleStatement();
  void Validate() override {}
  int GetParamCount() const override { return 0; }
};

// A verification message: marker, message string id, style, and the field of
// the inserts when the style asks for one.
class JXMsgBoxStatement : public JXStatement {
public:
  JXMsgBoxStatement();
  void Validate() override {}
  int GetParamCount() const override;
  int GetParamIndex(unsigned short key) const override;
};

// Has no meaning; a definition that uses it is refused.
class JXMsgBeepStatement : public JXStatement {
public:
  JXMsgBeepStatement();
  void Validate() override {}
  int GetParamCount() const override { return 0; }
};

// One field of a record type: field id, native type, style, and the operands
// that the style bits reserve.
class JXFieldStatement : public JXStatement {
public:
  JXFieldStatement();
  void Validate() override {}
  int GetParamCount() const override;
  int GetParamIndex(unsigned short key) const override;
};

// A soft dialog: its definition id and help context id.
class JXSoftDlgStatement : public JXStatement {
public:
  JXSoftDlgStatement();
  void Validate() override {}
  int GetParamCount() const override { return 0; }
};

// The property-sheet definition with which a record is edited.
class JXSoftPropSheetStatement : public JXStatement {
public:
  JXSoftPropSheetStatement();
  void Validate() override {}
  int GetParamCount() const override { return 0; }
};
