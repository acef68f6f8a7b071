/*
 * Reads statements that contain other statements and keeps them in up to five lists, each created
 * when its first statement arrives. Read goes through the first line, the header up to BEGIN and
 * the body up to END; each token found there is checked, turned into a statement, stored and then
 * read, which may recurse into nested bodies. The object owns its lists and the statements in
 * them.
 */
#include "JXMultiLineStatement.h"

#include "JXCondStatement.h"
#include "JXRecordsNew.h"
#include "JXResNav.h"
#include "JXSections.h"
#include "JXStatementArray.h"

#include <JXAssert.h>
#include <definition_tokens.h>
#include <foundation_ids.h>

JXMultiLineStatement::JXMultiLineStatement(int nFixedWords, bool bWord1Checked, bool bHasFirstLine)
    : JXStatement(nFixedWords, bWord1Checked), m_bFirstLine(bHasFirstLine ? 1 : 0) {}

JXMultiLineStatement::~JXMultiLineStatement() {
  for (int kind = JXSLK_FIRST_EXTRA; kind <= JXSLK_HEADER; ++kind) {
    // The reference reaches the member itself, so resetting it below clears the member. The loop
    // relies on the list kinds being consecutive values.
    JXStatementArray*& list = List(kind);
    if (!list)
      continue;
    for (int i = 0; i < list->GetSize(); ++i) {
      JXObject* pS = list->GetAt(i);
      JX_ASSERT(pS != 0);
      delete pS;
    }
    delete list;
    list = nullptr;
  }
}

// A derived class has to override this, since reading a body to its END calls it.
void JXMultiLineStatement::Validate() { JX_ASSERT(0); }

// Returning the pointer by reference lets AddStatement create a missing list directly in the
// member.
JXStatementArray*& JXMultiLineStatement::List(int listKind) {
  switch (listKind) {
  case JXSLK_FIRST_EXTRA:
    return m_pFirstExtras;
  case JXSLK_EXTENSIONS:
    return m_pCoreExtensions;
  case JXSLK_THIRD_EXTRA:
    return m_pThirdExtras;
  case JXSLK_BODY:
    return m_pCoreStatements;
  case JXSLK_HEADER:
    return m_pHeaderStatements;
  }
  JX_ASSERT(0);
  static JXStatementArray* none = nullptr;
  // The slot for an unknown kind is cleared on each use, so nothing stored through an earlier
  // reference shows up again.
  none = nullptr;
  return none;
}

JXStatementArray* JXMultiLineStatement::List(int listKind) const {
  return const_cast<JXMultiLineStatement*>(this)->List(listKind);
}

void JXMultiLineStatement::Read(JXResNav& resNav) {
  if (HasFirstLine())
    ReadFirstLine(resNav);
  ReadHeader(resNav);
  JX_ASSERT(resNav.GetCurrentToken() == SD_BEGIN);
  ReadBody(resNav);
}

void JXMultiLineStatement::ReadHeader(JXResNav& resNav) {
  for (;;) {
    unsigned short token = resNav.Next();
    // BEGIN is consumed here, and Read then expects it as the current token before it starts the
    // body.
    if (token == 0 || token == SD_BEGIN)
      return;
    CheckHeaderToken(token);
    ReadStatement(token, JXSLK_HEADER, resNav);
  }
}

void JXMultiLineStatement::ReadBody(JXResNav& resNav) {
  for (;;) {
    unsigned short token = resNav.Next();
    if (token == SD_END) {
      // Only a body closed by END is validated here; one that runs out of tokens asserts and
      // returns without it.
      Validate();
      return;
    }
    if (token == 0) {
      JX_ASSERT(token != 0);
      return;
    }
    CheckBodyToken(token);
    ReadStatement(token, JXSLK_BODY, resNav);
  }
}

void JXMultiLineStatement::ReadStatement(unsigned short token, int listKind, JXResNav& resNav) {
  JXStatement* pS = CreateStatement(token);
  if (!pS)
    return;
  // The condition needs its section before it is read, because the section's body rule applies to
  // the statements in its branches.
  if (token == SD_COND)
    static_cast<JXCondStatement*>(pS)->SetSection(GetSection());
  // Storing comes before reading, so that the list already owns the statement and the destructor
  // frees it if Read throws.
  AddStatement(pS, listKind == JXSLK_HEADER ? JXSLK_HEADER : JXSLK_BODY);
  pS->Read(resNav);
  // A nested statement that ended with END was already validated in ReadBody, so Validate can run
  // twice and must give the same result both times.
  pS->Validate();
}

// By default a header may hold no statements; a class that allows some overrides this.
void JXMultiLineStatement::CheckHeaderToken(unsigned short token) { JX_ASSERT(0); }

void JXMultiLineStatement::CheckBodyToken(unsigned short token) {
  JXSection* pSection = GetSection();
  // A statement that is its own section must override this method; the test keeps the call below
  // from recursing without end.
  JX_ASSERT(pSection != 0 && pSection != static_cast<JXMultiLineStatement*>(this));
  if (pSection && pSection != static_cast<JXMultiLineStatement*>(this))
    pSection->CheckBodyToken(token);
}

// Takes ownership at once: a statement that cannot be stored is deleted here, so the caller must
// not use it after a failure.
void JXMultiLineStatement::AddStatement(JXStatement* pStatement, int listKind) {
  JX_ASSERT(pStatement != 0);
  if (!pStatement)
    return;
  // The extensions and the body exclude each other.
  if (listKind == JXSLK_EXTENSIONS)
    JX_ASSERT(m_pCoreStatements == 0);
  if (listKind == JXSLK_BODY)
    JX_ASSERT(m_pCoreExtensions == 0);
  if (listKind < JXSLK_FIRST_EXTRA || listKind > JXSLK_HEADER) {
    JX_ASSERT(0);
    delete pStatement;
    return;
  }
  JXStatementArray*& list = List(listKind);
  if (!list)
    list = JX_NEW(IDS_XMEM_NEW_STATEMENTARRAY, JXStatementArray);
  if (!list->Add(pStatement)) {
    delete pStatement;
    throw JXXMem(IDS_XMEM_NEW_STATEMENTARRAY, __FILE__, __LINE__);
  }
}

int JXMultiLineStatement::GetNbStatements(int listKind) const {
  const JXStatementArray* list = List(listKind);
  // A list that was never created counts as empty, so the loops below need no null test.
  return list ? list->GetSize() : 0;
}

JXStatement* JXMultiLineStatement::GetStatement(int listKind, int i) const {
  const JXStatementArray* list = List(listKind);
  JX_ASSERT(list != 0 && i >= 0 && i < list->GetSize());
  if (!list || i < 0 || i >= list->GetSize())
    return nullptr;
  return static_cast<JXStatement*>(list->GetAt(i));
}

// The first match wins. A missing token asserts, so this suits only statements that have to be
// there.
JXStatement* JXMultiLineStatement::FindByToken(int listKind, unsigned short token) const {
  for (int i = 0; i < GetNbStatements(listKind); ++i) {
    JXStatement* pS = GetStatement(listKind, i);
    if (pS->GetType() == token)
      return pS;
  }
  JX_ASSERT(0);
  return nullptr;
}

JXStatement* JXMultiLineStatement::FindByWord(int listKind, int wordIndex, unsigned short value, int mustExist) const {
  for (int i = 0; i < GetNbStatements(listKind); ++i) {
    JXStatement* pS = GetStatement(listKind, i);
    if (pS->GetWord(wordIndex) == value)
      return pS;
  }
  // mustExist adds only the assertion; the answer is null either way, and the caller has to handle
  // it.
  if (mustExist)
    JX_ASSERT(0);
  return nullptr;
}

int JXMultiLineStatement::CountWithStyle(int listKind, unsigned short mask) const {
  int n = 0;
  for (int i = 0; i < GetNbStatements(listKind); ++i)
    if (GetStatement(listKind, i)->HasStyle(mask))
      ++n;
  return n;
}

int JXMultiLineStatement::CountWithToken(int listKind, unsigned short token) const {
  int n = 0;
  for (int i = 0; i < GetNbStatements(listKind); ++i)
    if (GetStatement(listKind, i)->GetType() == token)
      ++n;
  return n;
}

JXModMultiLineStatement::JXModMultiLineStatement(int nFixedWords, bool bWord1Checked)
    : JXMultiLineStatement(nFixedWords, bWord1Checked, true) {}

void JXModMultiLineStatement::Read(JXResNav& resNav) {
  ReadFirstLine(resNav);
  // The next token is only peeked at, since without a body it belongs to the enclosing reader.
  // When it is BEGIN, it has to be consumed first because ReadBody starts with the token after it.
  if (resNav.Peek() != SD_BEGIN)
    return;
  resNav.Next();
  ReadBody(resNav);
}
