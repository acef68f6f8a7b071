/*
 * Defines the statement kinds of soft dialogs by their number of fixed words, their parameters and
 * the statements allowed in their bodies. The parameter count often depends on the words and style
 * already read, so it has meaning only once those are in place. GetParamIndex turns a key into a
 * position among these parameters.
 */
#include "JXDialogStatements.h"

#include <JXAssert.h>
#include <definition_tokens.h>

namespace {
constexpr bool kWord1Checked = true;
}

JXNotifStatement::JXNotifStatement() : JXStatement(2, kWord1Checked) {}

JXExtensionStatement::JXExtensionStatement() : JXStatement(2, kWord1Checked) {}

JXReactionStatement::JXReactionStatement() : JXStatement(3, kWord1Checked) {}

int JXReactionStatement::GetParamCount() const { return GetWord(1) == SD_REACT_SETTEXT ? 1 : 0; }

int JXReactionStatement::GetParamIndex(unsigned short key) const {
  JX_ASSERT(key == SDK_REACT_TEXT);
  return 0;
}

JXDlgResStatement::JXDlgResStatement() : JXStatement(1, kWord1Checked) {}

JXDlgHelpStatement::JXDlgHelpStatement() : JXStatement(1, kWord1Checked) {}

JXDataLinkStatement::JXDataLinkStatement() : JXModMultiLineStatement(3, kWord1Checked) {}

void JXDataLinkStatement::Validate() {
  // The body is optional when read, so only this check catches a row link that came without any
  // PARAM statement.
  if (HasStyle(SDS(SDS_DATALINK_ROW)))
    JX_ASSERT(CountWithToken(JXSLK_BODY, SD_PARAM) >= 1);
}

void JXDataLinkStatement::CheckBodyToken(unsigned short token) { JX_ASSERT(token == SD_PARAM); }

JXParamStatement::JXParamStatement() : JXStatement(2, kWord1Checked) {}

int JXParamStatement::GetParamCount() const { return HasStyle(SDS(SDS_PARAM_KEYED_ROW)) ? 2 : 0; }

JXPlainCtrlStatement::JXPlainCtrlStatement() : JXStatement(3, kWord1Checked) {}

// The kind in word 1 decides, then the style: a combo box has two parameters, or three with the
// value style, and a kind not named here has one.
int JXPlainCtrlStatement::GetParamCount() const {
  switch (GetWord(1)) {
  case SD_CTRL_LISTVIEW:
  case SD_CTRL_EDIT:
    return HasStyle(SDS(SDS_CTRL_FIRST_OPERAND)) ? 1 : 0;
  case SD_CTRL_COMBOBOX:
    return HasStyle(SDS(SDS_CTRL_COMBO_VALUE)) ? 3 : 2;
  }
  return 1;
}

// The style alone selects the position; key is not looked at. Index 2 is the third parameter,
// which a combo box has only with the value style.
int JXPlainCtrlStatement::GetParamIndex(unsigned short key) const {
  if (HasStyle(SDS(SDS_CTRL_FIRST_OPERAND)))
    return 0;
  JX_ASSERT(HasStyle(SDS(SDS_CTRL_COMBO_VALUE)));
  return 2;
}

JXGroupCtrlStatement::JXGroupCtrlStatement() : JXMultiLineStatement(3, kWord1Checked, true) {}

int JXGroupCtrlStatement::GetParamCount() const {
  switch (GetWord(1)) {
  case SD_CTRL_UPDOWNEDIT:
    return 2;
  case SD_CTRL_APPFILECOMBO:
    return HasStyle(SDS(SDS_CTRL_APPFILE_IMAGES)) ? 2 : 1;
  }
  return 0;
}

// Index 1 is the second parameter. An application-file combo has it only with the images style, so
// that style must be known to be set before asking.
int JXGroupCtrlStatement::GetParamIndex(unsigned short key) const {
  JX_ASSERT(key == SDK_GROUP_IMAGES);
  return 1;
}

void JXGroupCtrlStatement::CheckBodyToken(unsigned short token) { JX_ASSERT(token == SD_SUBCTRL); }

JXSubCtrlStatement::JXSubCtrlStatement() : JXStatement(1, kWord1Checked) {}
