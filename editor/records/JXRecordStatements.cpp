/*
 * Sets the number of fixed words of each statement class and derives its optional operands from
 * the style bits. GetParamCount tells how many operands there are, and GetParamIndex where the one
 * for a key lies among them.
 */
#include "JXRecordStatements.h"

#include <JXAssert.h>
#include <definition_tokens.h>

namespace {

constexpr bool kWord1Checked = true;
constexpr bool kWord1Free = false;

int Bit(bool set) { return set ? 1 : 0; }

} // namespace

JXSRVersionStatement::JXSRVersionStatement() : JXStatement(2, kWord1Checked) {}

JXStyleStatement::JXStyleStatement() : JXStatement(1, kWord1Free) {}

JXMsgBoxStatement::JXMsgBoxStatement() : JXStatement(3, kWord1Checked) {}

// Both styles share one operand, so its index can only be 0.
int JXMsgBoxStatement::GetParamCount() const { return HasStyle(SDS(SDS_MSG_NAME | SDS_MSG_VALUE)) ? 1 : 0; }

int JXMsgBoxStatement::GetParamIndex(unsigned short key) const {
  JX_ASSERT(key == SDK_MSG_FIELD);
  return 0;
}

JXMsgBeepStatement::JXMsgBeepStatement() : JXStatement(0, kWord1Checked) { JX_ASSERT(0); }

JXFieldStatement::JXFieldStatement() : JXStatement(3, kWord1Checked) {}

int JXFieldStatement::GetParamCount() const {
  return Bit(HasStyle(SDS(SDS_FIELD_RESERVED_FIRST))) + Bit(HasStyle(SDS(SDS_FIELD_SYMBOL))) +
         Bit(HasStyle(SDS(SDS_FIELD_ROW_TYPE))) + Bit(HasStyle(SDS(SDS_FIELD_RESERVED_LAST)));
}

// Operands lie without gaps, so an index is the number of set bits before it. With only SYMBOL and
// RESERVED_LAST set, the last one is at 0 + 1 + 0 = 1. Row type would also give 1 there, so ask
// only for an operand whose bit is set.
int JXFieldStatement::GetParamIndex(unsigned short key) const {
  int first = Bit(HasStyle(SDS(SDS_FIELD_RESERVED_FIRST)));
  int symbol = Bit(HasStyle(SDS(SDS_FIELD_SYMBOL)));
  int rowType = Bit(HasStyle(SDS(SDS_FIELD_ROW_TYPE)));
  switch (key) {
  case SDK_FIELD_RESERVED_FIRST:
    return 0;
  case SDK_FIELD_SYMBOL:
    return first;
  case SDK_FIELD_ROW_TYPE:
    return first + symbol;
  case SDK_FIELD_RESERVED_LAST:
    return first + symbol + rowType;
  }
  JX_ASSERT(0);
  return 0;
}

JXSoftDlgStatement::JXSoftDlgStatement() : JXStatement(2, kWord1Free) {}

JXSoftPropSheetStatement::JXSoftPropSheetStatement() : JXStatement(1, kWord1Free) {}
