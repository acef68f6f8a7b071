/*
 * Reads a condition with its two branches from a resource and tests it against a record. Read
 * sends the statements that follow into the true or the false branch, with m_ResultDecision naming
 * the one being filled; GetBranch makes a branch when it is first needed. Evaluate chooses the
 * comparison by the style bits and the native type of the field named in word 0, and gets the
 * other side through Operands. It returns just the outcome and runs no branch.
 */
#include "JXCondStatement.h"

#include "JXFieldValue.h"
#include "JXRecordsNew.h"
#include "JXResNav.h"
#include "JXSections.h"
#include "JXSoftObj.h"
#include "JXSoftRec.h"
#include "JXStatementPos.h"
#include "JXWinAppServices.h"

#include <CString.h>
#include <JXAssert.h>
#include <definition_tokens.h>

#include <cstdint>

namespace {

constexpr int kCondFixedWords = 2;
constexpr unsigned short kTestBits = SDS(SDS_COND_EQUAL | SDS_COND_GREATER);
constexpr unsigned short kRangeBits = SDS(SDS_COND_RANGE_INCLUSIVE | SDS_COND_RANGE_EXCLUSIVE);
// The blank test holds only for this exact style word, so that the inverted one never does.
constexpr unsigned short kBlankStyle = SDS(SDS_COND_BLANK);

// The customer profile's minimum password length, 0 when it cannot be had.
int MinimumPasswordLength() {
  JXWinAppServices* pApp = JXSoftObj::GetApplication();
  // The 0 given here makes the length tests in Evaluate succeed, so a missing profile does not
  // hold up a password.
  if (!pApp || pApp->IsStandalone())
    return 0;
  return pApp->GetMinPasswordLength();
}

CString StringTableText(unsigned short id) {
  CString text;
  text.LoadString(id);
  return text;
}

// The values a condition compares, taken from the field and from an operand
// (a constant, or the value of the field that the operand names).
class Operands {
public:
  // One style bit covers all operands, so the two ends of a range are either both fields or both
  // constants.
  Operands(const JXCondStatement& cond, JXSoftRec* pRecord)
      : m_cond(cond), m_pRecord(pRecord), m_bField(cond.HasStyle(SDS(SDS_COND_OPERAND_FIELD))) {}

  int16_t Int16(int i) const {
    if (m_bField)
      return JXFieldValue(m_cond.GetOperand(i), m_pRecord).GetInt16();
    return static_cast<int16_t>(m_cond.GetOperand(i));
  }
  int32_t Int32(int i) const {
    if (m_bField)
      return JXFieldValue(m_cond.GetOperand(i), m_pRecord).GetInt32();
    return static_cast<int32_t>(m_cond.GetOperand(i));
  }
  CString Text(int i) const {
    if (m_bField)
      return JXFieldValue(m_cond.GetOperand(i), m_pRecord).GetText();
    // A constant text is not stored in the statement: the operand is the ID of a string table
    // entry.
    return StringTableText(m_cond.GetOperand(i));
  }

private:
  const JXCondStatement& m_cond;
  JXSoftRec* m_pRecord;
  bool m_bField;
};

// The ends count only in the inclusive test: between 5 and 10, the value 7 passes both tests,
// while 5 and 10 pass only the inclusive one.
template <typename T> bool InRange(T value, T lo, T hi, bool inclusive) {
  return (lo < value && value < hi) || (inclusive && (value == lo || value == hi));
}

// lstrcmpA follows the user's locale and not byte values, so "B" can lie between "a" and "c".
bool TextInRange(const CString& value, const CString& lo, const CString& hi, bool inclusive) {
  int toLo = lstrcmpA(value, lo);
  int toHi = lstrcmpA(value, hi);
  return (toLo > 0 && toHi < 0) || (inclusive && (toLo == 0 || toHi == 0));
}

} // namespace

JXCondStatement::JXCondStatement() : JXStatement(kCondFixedWords, true), m_ResultDecision(JXCOND_RESULT_NONE) {}

JXCondStatement::~JXCondStatement() {
  // The statement owns both branches. One that was never made is null, and deleting it does
  // nothing.
  delete m_pTrueBranch;
  delete m_pFalseBranch;
}

int JXCondStatement::GetParamCount() const {
  // A range needs both its ends, so it is tested first. The blank test compares with nothing, and
  // the password length comes from the application, so neither takes an operand.
  if (HasStyle(SDS(SDS_COND_RANGE_INCLUSIVE | SDS_COND_RANGE_EXCLUSIVE)))
    return 2;
  if (HasStyle(SDS(SDS_COND_BLANK)) || HasStyle(SDS(SDS_COND_MIN_PASSWORD_LENGTH)))
    return 0;
  return 1;
}

int JXCondStatement::GetParamIndex(unsigned short key) const {
  JX_ASSERT(0);
  return 0;
}

JXSection* JXCondStatement::MakeBranch() {
  JXSection* pBranch = JX_NEW(0, JXSection);
  // The section is handed over once, so m_pSection must be set before a branch is first asked for.
  pBranch->SetSection(m_pSection);
  return pBranch;
}

JXSection* JXCondStatement::GetTrueBranch() {
  if (!m_pTrueBranch)
    m_pTrueBranch = MakeBranch();
  return m_pTrueBranch;
}

JXSection* JXCondStatement::GetFalseBranch() {
  if (!m_pFalseBranch)
    m_pFalseBranch = MakeBranch();
  return m_pFalseBranch;
}

// JXCOND_RESULT_NONE would also lead to the false branch, which is why Read settles the decision
// before it reads a statement.
JXSection* JXCondStatement::GetBranch(int decision) {
  return decision == JXCOND_RESULT_TRUE ? GetTrueBranch() : GetFalseBranch();
}

// Unlike GetBranch this makes nothing, so callers must expect null for a branch that does not
// exist.
JXSection* JXCondStatement::FindBranch(int decision) const {
  return decision == JXCOND_RESULT_TRUE ? m_pTrueBranch : m_pFalseBranch;
}

void JXCondStatement::Read(JXResNav& resNav) {
  ReadFirstLine(resNav);
  m_ResultDecision = JXCOND_RESULT_NONE;
  unsigned short token = resNav.Next();
  // Without SD_BEGIN a single statement follows, and it belongs to the true branch.
  if (token != SD_BEGIN) {
    m_ResultDecision = JXCOND_RESULT_TRUE;
    ReadIntoBranch(token, resNav);
    return;
  }
  for (;;) {
    token = resNav.Next();
    // A token of 0 ends the loop as well, so that a truncated resource cannot keep it running; the
    // assertion below then reports the absent SD_END.
    if (token == SD_END || token == 0)
      break;
    if (token == SD_IFTRUE) {
      m_ResultDecision = JXCOND_RESULT_TRUE;
    } else if (token == SD_IFFALSE) {
      m_ResultDecision = JXCOND_RESULT_FALSE;
    } else {
      // Statements ahead of both markers count as true: the sequence A, SD_IFFALSE, B puts A in
      // the true branch and B in the false one.
      if (m_ResultDecision == JXCOND_RESULT_NONE)
        m_ResultDecision = JXCOND_RESULT_TRUE;
      ReadIntoBranch(token, resNav);
    }
  }
  JX_ASSERT(resNav.GetCurrentToken() == SD_END);
}

void JXCondStatement::ReadIntoBranch(unsigned short token, JXResNav& resNav) {
  JXSection* pBranch = GetBranch(m_ResultDecision);
  pBranch->CheckBodyToken(token);
  pBranch->ReadStatement(token, JXSLK_BODY, resNav);
}

bool JXCondStatement::Evaluate(JXSoftRec* pRecord) const {
  JX_ASSERT(pRecord != 0);
  // A null record gives false whatever the style, even with SDS_COND_NOT.
  if (!pRecord)
    return false;
  FieldId fieldId = GetWord(0);
  JXFieldValue field(fieldId, pRecord);
  JXSOFTTYPE type = pRecord->GetNativeType(fieldId);

  JX_ASSERT(HasStyle(kTestBits) || HasStyle(kRangeBits) || HasStyle(SDS(SDS_COND_BLANK)) ||
            HasStyle(SDS(SDS_COND_UNTESTED)));

  bool bLength = HasStyle(SDS(SDS_COND_MIN_PASSWORD_LENGTH));
  int minLength = bLength ? MinimumPasswordLength() : 0;
  Operands operands(*this, pRecord);
  bool result = false;

  if (HasStyle(kTestBits)) {
    if (HasStyle(SDS(SDS_COND_EQUAL))) {
      switch (type) {
      case SDT_INT16:
        result = field.GetInt16() == operands.Int16(0);
        break;
      case SDT_INT32:
      case SDT_BOOL:
        result = field.GetInt32() == operands.Int32(0);
        break;
      case SDT_TEXT:
        // The length test replaces the text comparison. With a minimum of 8, a password of 9
        // characters fails the equal test alone but passes the greater one.
        if (bLength)
          result = minLength == 0 || field.GetText().GetLength() == minLength;
        else
          result = lstrcmpA(field.GetText(), operands.Text(0)) == 0;
        break;
      default:
        JX_ASSERT(0);
      }
    }
    // Runs only if equality has not already succeeded, so both bits together mean at least: 5
    // against 5 is settled above, 6 against 5 here. Booleans have no order and assert.
    if (!result && HasStyle(SDS(SDS_COND_GREATER))) {
      switch (type) {
      case SDT_INT16:
        result = field.GetInt16() > operands.Int16(0);
        break;
      case SDT_INT32:
        result = field.GetInt32() > operands.Int32(0);
        break;
      case SDT_TEXT:
        if (bLength)
          result = minLength == 0 || field.GetText().GetLength() > minLength;
        else
          result = lstrcmpA(field.GetText(), operands.Text(0)) > 0;
        break;
      default:
        JX_ASSERT(0);
      }
    }
  } else if (HasStyle(kRangeBits)) {
    // Both bits together give the exclusive test.
    bool inclusive = !HasStyle(SDS(SDS_COND_RANGE_EXCLUSIVE));
    switch (type) {
    case SDT_INT16: {
      // The lower end must come first and differ from the upper one; equal ends trip the
      // assertion.
      int16_t sLo = operands.Int16(0), sHi = operands.Int16(1);
      JX_ASSERT(sLo < sHi);
      result = InRange<int16_t>(field.GetInt16(), sLo, sHi, inclusive);
      break;
    }
    case SDT_INT32: {
      int32_t iLo = operands.Int32(0), iHi = operands.Int32(1);
      JX_ASSERT(iLo < iHi);
      result = InRange<int32_t>(field.GetInt32(), iLo, iHi, inclusive);
      break;
    }
    case SDT_TEXT: {
      CString stringLo = operands.Text(0), stringHi = operands.Text(1);
      JX_ASSERT(lstrcmpA(stringLo, stringHi) < 0);
      result = TextInRange(field.GetText(), stringLo, stringHi, inclusive);
      break;
    }
    default:
      JX_ASSERT(0);
    }
  } else if (HasStyle(SDS(SDS_COND_UNTESTED))) {
    JX_ASSERT(0);
    result = false;
  } else if (HasStyle(SDS(SDS_COND_BLANK))) {
    // A blank field returns at once, past the inversion below: true for the plain blank style,
    // false when SDS_COND_NOT is added. A filled field goes on as false, which the inversion turns
    // into true.
    if (field.GetText().IsEmpty())
      return GetStyle() == kBlankStyle;
    result = false;
  } else {
    JX_ASSERT(0);
    result = false;
  }

  // Also supplies the comparisons that have no bit of their own: equal and greater inverted mean
  // less, so 3 against 5 gives false and then true.
  if (HasStyle(SDS(SDS_COND_NOT)))
    result = !result;
  return result;
}
