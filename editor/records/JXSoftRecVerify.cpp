// Verification of a soft record by the VERIFICATION sections of its
// definition: a message statement that the record's values reach is a failure.
#include "JXCondStatement.h"
#include "JXFieldValue.h"
#include "JXRecordStatements.h"
#include "JXSections.h"
#include "JXSoftRec.h"
#include "JXSecretFields.h"
#include "JXSoftRecDef.h"
#include "JXStatementArray.h"
#include "JXStatementPos.h"

#include <CString.h>
#include <JXArgList.h>
#include <JXAssert.h>
#include <JXFaultHandler.h>
#include <definition_tokens.h>
#include <records_ids.h>

#include <memory>

namespace {

// The insert choice reads the low three bits together with the marker, so
// that a style without the marker selects no insert.
constexpr unsigned short kInsertSelector = SDS(SDS_MSG_NAME | SDS_MSG_VALUE | SDS_MSG_INSERT_INVALID);
constexpr unsigned short kInsertName = SDS(SDS_MSG_NAME);
constexpr unsigned short kInsertValue = SDS(SDS_MSG_VALUE);
constexpr unsigned short kInsertNameAndValue = SDS(SDS_MSG_NAME | SDS_MSG_VALUE);

CString StringText(unsigned short id) {
  CString text;
  text.LoadString(id);
  return text;
}

CString DisplayName(FieldId fieldId) { return fieldId ? StringText(fieldId) : CString(); }

// The trailing space keeps the next piece of text apart from the closing quote.
CString Quoted(const CString& text) { return CString('"') + text + "\" "; }

// Gives the handler's answer, or 0 when there is no fault handler to show the message.
int Show(JXArgList& msg) {
  JXFaultHandlerObj* pHandler = GetFaultHandler();
  JX_ASSERT(pHandler != 0);
  if (!pHandler)
    return 0;
  return pHandler->Report(JXFAULT_VALIDATION, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, &msg, nullptr, 0, __FILE__,
                          __LINE__);
}

// The text of a generic message, composed from the condition it follows.
CString GenericText(const JXCondStatement& cond, JXSoftRec& record) {
  FieldId fieldId = cond.GetWord(0);
  // NOT is masked off, so a condition and its negation compose the same text, which says what the
  // value should be.
  unsigned short s = cond.GetStyle() & ~SDS(SDS_COND_NOT);
  JXSOFTTYPE m = record.GetNativeType(fieldId);

  CString t = StringText(IDS_GENERIC_THE_VALUE_FOR) + Quoted(DisplayName(fieldId));
  t += StringText(IDS_GENERIC_SHOULD_BE);
  if (s & (SDS_COND_GREATER | SDS_COND_EQUAL)) {
    if (s & SDS_COND_GREATER) {
      t += StringText(IDS_GENERIC_GREATER_THAN);
      if (s & SDS_COND_EQUAL)
        t += StringText(IDS_GENERIC_OR_EQUAL_TO);
    } else {
      t += StringText(IDS_GENERIC_EQUAL_TO);
    }
    if (m == SDT_TEXT) {
      // Under SDS_COND_OPERAND_FIELD the operand is a field id and the text names that field;
      // otherwise it is a string id whose text goes in unquoted.
      if (cond.HasStyle(SDS(SDS_COND_OPERAND_FIELD)))
        t += StringText(IDS_GENERIC_FIELD_VALUE_FOR) + Quoted(DisplayName(cond.GetOperand(0)));
      else
        t += StringText(cond.GetOperand(0));
    } else {
      JX_ASSERT(0);
    }
  }
  if (s & SDS_COND_BLANK)
    t += StringText(IDS_GENERIC_BLANK);
  // Inclusive wins when both range bits are set. Operands 1 and 10 of an integer field end the
  // text with " [1, 10]"; a text field's operands are string ids, loaded first.
  if (s & (SDS_COND_RANGE_INCLUSIVE | SDS_COND_RANGE_EXCLUSIVE)) {
    t += StringText((s & SDS_COND_RANGE_INCLUSIVE) ? IDS_GENERIC_RANGE_INCLUSIVE : IDS_GENERIC_RANGE_EXCLUSIVE);
    t += " [";
    CString bounds;
    switch (m) {
    case SDT_INT16:
    case SDT_INT32:
      bounds.Format("%d, %d", static_cast<int>(cond.GetOperand(0)), static_cast<int>(cond.GetOperand(1)));
      break;
    case SDT_TEXT:
      bounds = StringText(cond.GetOperand(0)) + ", " + StringText(cond.GetOperand(1));
      break;
    default:
      JX_ASSERT(0);
    }
    t += bounds + "]";
  }
  return t;
}

} // namespace

// The walk enters only the branch that a condition selects for this record, so landing on a
// message box is enough to know that a check failed. An untouched record passes without a look at
// its definition.
int JXSoftRec::Verify(int checkOnly) {
  if (!IsTouched())
    return 1;
  JXSectionArray* pSections = GetDefinition()->GetSections(SD_VERIFICATION);
  if (!pSections)
    return 1;
  for (int s = 0; s < pSections->GetSize(); ++s) {
    JXSection* pSection = static_cast<JXSection*>(pSections->GetAt(s));
    JXStatement* pStyle = pSection->FindByToken(JXSLK_HEADER, SD_SRSTYLE);
    unsigned short style = pStyle ? pStyle->GetWord(0) : 0;
    JXStatementPos* pos = nullptr;
    // GetNextPos deletes pos and sets it to null after the last statement, which ends the loop. A
    // return from inside the loop has to delete it first.
    pSection->GetFirstPos(JXSLK_BODY, this, pos, 1);
    while (pos) {
      JXStatement* pS = pSection->GetStatementAt(JXSLK_BODY, pos);
      if (pS && pS->GetType() == SD_MSGBOX) {
        // A check-only run ends at the first message box and shows nothing, whatever the section's
        // style.
        if (checkOnly) {
          delete pos;
          return 0;
        }
        ReportFailure(static_cast<JXMsgBoxStatement*>(pS), pos, pSection);
        // Stopping here also leaves the remaining sections unread.
        if (style == SD_VERIFY_STOP_AT_FIRST) {
          delete pos;
          return 0;
        }
      }
      pSection->GetNextPos(JXSLK_BODY, this, pos);
    }
  }
  return 1;
}

// The styles are tried in order: silent, generic, no inserts, then the choice of inserts. The
// result is the handler's answer, or 0 when nothing was shown.
int JXSoftRec::ReportFailure(JXMsgBoxStatement* pMsgBox, const JXStatementPos* pos, JXSection* pSection) {
  JX_ASSERT(pMsgBox != 0 && pos != 0 && pSection != 0);
  if (!pMsgBox || !pos || !pSection)
    return 0;
  // The index of pos counts in the section's own body, so this is the outermost condition; the
  // message itself sits in a branch below it.
  JXStatement* pS = pSection->GetStatement(JXSLK_BODY, pos->GetIndex());
  JX_ASSERT(pS != 0 && pS->GetType() == SD_COND);
  const JXCondStatement* pCond = (pS && pS->GetType() == SD_COND) ? static_cast<JXCondStatement*>(pS) : nullptr;

  if (pMsgBox->HasStyle(SDS(SDS_MSG_SILENT)))
    return 0;
  if (pMsgBox->HasStyle(SDS(SDS_MSG_GENERIC))) {
    if (!pCond)
      return 0;
    CString text = GenericText(*pCond, *this);
    JXArgList msg(IDS_VERIFY_GENERIC, text.c_str());
    return Show(msg);
  }
  unsigned short msgId = pMsgBox->GetWord(1);
  if (pMsgBox->HasStyle(SDS(SDS_MSG_NO_INSERTS))) {
    JXArgList msg(msgId);
    return Show(msg);
  }

  // The condition's field is the default subject of the message; SDS_MSG_OPERAND_FIELD replaces it
  // with the field that the message names. With id 0 both name and value are empty.
  FieldId fieldId = pCond ? pCond->GetWord(0) : 0;
  if (pMsgBox->HasStyle(SDS(SDS_MSG_OPERAND_FIELD)))
    fieldId = pMsgBox->GetOperandByKey(SDK_MSG_FIELD);
  CString name = DisplayName(fieldId);
  // A secret is named in a message, never shown.
  CString value = !fieldId                   ? CString()
                  : JXIsSecretField(fieldId) ? name
                                             : CString(JXFieldValue(fieldId, this).GetText());

  unsigned short inserts = pMsgBox->GetStyleBits(kInsertSelector);
  switch (inserts) {
  case kInsertName: {
    JXArgList msg(msgId, name.c_str());
    return Show(msg);
  }
  case kInsertValue: {
    JXArgList msg(msgId, value.c_str());
    return Show(msg);
  }
  case kInsertNameAndValue: {
    JXArgList msg(msgId, name.c_str(), value.c_str());
    return Show(msg);
  }
  }
  JX_ASSERT(0);
  // A marked style with the invalid bit still shows its message, with an empty insert; any other
  // leftover choice shows nothing.
  if ((inserts & SDS_MARK) && (inserts & SDS_MSG_INSERT_INVALID)) {
    JXArgList msg(msgId, "");
    return Show(msg);
  }
  return 0;
}
