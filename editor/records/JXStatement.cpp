/*
 * Keeps a statement as one flat array of words and turns the accessors into indexes into it.
 * Reading appends the words in stream order, with the operand count supplied by the concrete
 * class. The base versions of the check and the operand lookups only assert, so a concrete class
 * overrides those that get called.
 */
#include "JXStatement.h"

#include "JXRecordsNew.h"
#include "JXResNav.h"

#include <JXAssert.h>
#include <JXWordArray.h>
#include <definition_tokens.h>
#include <foundation_ids.h>

JXStatement::JXStatement(int nFixedWords, bool bWord1Checked)
    : m_pParams(JX_NEW(IDS_XMEM_NEW_WORDARRAY, JXWordArray)), m_nFixed(nFixedWords), m_bWord1Checked(bWord1Checked) {}

JXStatement::~JXStatement() { delete m_pParams; }

void JXStatement::Validate() { JX_ASSERT(0); }

int JXStatement::GetParamCount() const {
  JX_ASSERT(0);
  return 0;
}

int JXStatement::GetParamIndex(unsigned short key) const {
  JX_ASSERT(0);
  return 0;
}

void JXStatement::Read(JXResNav& resNav) { ReadFirstLine(resNav); }

void JXStatement::ReadFirstLine(JXResNav& resNav) {
  m_pParams->Add(resNav.GetCurrentToken());
  for (int i = 0; i < m_nFixed; ++i)
    m_pParams->Add(resNav.Next());
  if (m_bWord1Checked && m_nFixed >= 1)
    JX_ASSERT(GetWord(0) != 0);
  // Asked only now because the count depends on the fixed words just added. With 3 fixed words the
  // style is at index 3 and the operands start at 4.
  int nOperands = GetParamCount();
  for (int i = 0; i < nOperands; ++i)
    m_pParams->Add(resNav.Next());
}

unsigned short JXStatement::GetParam(int i) const { return static_cast<unsigned short>(m_pParams->GetAt(i)); }

// One shared bit is enough; bits outside SDS_FLAGS never make a match.
bool JXStatement::HasStyle(unsigned short mask) const { return (GetStyle() & mask & SDS_FLAGS) != 0; }

int JXStatement::GetWordCount() const { return m_pParams->GetSize(); }

bool JXStatement::IsEqual(const JXStatement& other) const {
  int n = GetWordCount();
  if (n != other.GetWordCount())
    return false;
  for (int i = 0; i < n; ++i)
    if (GetParam(i) != other.GetParam(i))
      return false;
  return true;
}

// Later words move up by one, so a second call for the same place adds a word instead of replacing
// the first.
void JXStatement::InsertWord(int index, unsigned short value) { m_pParams->InsertAt(index, value); }

void JXStatement::SetType(unsigned short token) { InsertWord(0, token); }

void JXStatement::SetWord(int i, unsigned short value) { InsertWord(i + 1, value); }

void JXStatement::SetStyle(unsigned short value) { InsertWord(m_nFixed, value); }

void JXStatement::SetOperand(int i, unsigned short value) { InsertWord(m_nFixed + 1 + i, value); }

void JXStatement::SetOperandByKey(unsigned short key, unsigned short value) { SetOperand(GetParamIndex(key), value); }
