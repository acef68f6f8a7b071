// The walk over a statement list that descends into the branch that each
// condition selects for a record.
#include "JXCondStatement.h"
#include "JXMultiLineStatement.h"
#include "JXRecordsNew.h"
#include "JXSections.h"
#include "JXStatementPos.h"

#include <JXAssert.h>
#include <definition_tokens.h>

// With create, the caller passes a null pos and the scan makes one at the first statement found.
// Without it, the caller's own position is filled in, which lets a condition pass one of its
// derived class.
JXStatementPos* JXMultiLineStatement::GetFirstPos(int listKind, JXSoftRec* pRecord, JXStatementPos*& pos, int create) {
  if (create) {
    JX_ASSERT(pos == 0);
    if (pos) {
      delete pos;
      pos = nullptr;
    }
  }
  return ScanFrom(listKind, pRecord, pos, 0, create);
}

// Looks from start for the next statement that is not a condition, entering conditions on the way.
// Say the condition at 0 selects a branch of two plain statements and a message follows at 1: the
// positions are 0 with inner 0, 0 with inner 1, then 1. Past the end, pos is deleted and set to
// null.
JXStatementPos* JXMultiLineStatement::ScanFrom(int listKind, JXSoftRec* pRecord, JXStatementPos*& pos, int start,
                                               int create) {
  int n = GetNbStatements(listKind);
  for (int i = start; i < n; ++i) {
    JXStatement* pS = GetStatement(listKind, i);
    if (pS->GetType() != SD_COND) {
      if (!pos && create)
        pos = JX_NEW(0, JXStatementPos);
      if (!pos)
        return nullptr;
      JX_ASSERT(pos->GetCondStatementPos() == 0);
      pos->SetIndex(i);
      return pos;
    }
    JXCondStatementPos* pInner = static_cast<JXCondStatement*>(pS)->GetFirstPos(listKind, pRecord);
    // The condition has no branch for its decision, or one without a statement to stop at, so the
    // scan passes over it.
    if (!pInner)
      continue;
    if (!pos && create)
      pos = JX_NEW(0, JXStatementPos);
    if (!pos) {
      delete pInner;
      return nullptr;
    }
    pos->SetIndex(i);
    pos->SetCondStatementPos(pInner);
    return pos;
  }
  delete pos;
  pos = nullptr;
  return nullptr;
}

JXStatementPos* JXMultiLineStatement::GetNextPos(int listKind, JXSoftRec* pRecord, JXStatementPos*& pos) {
  if (!pos)
    return nullptr;
  int i = pos->GetIndex();
  JX_ASSERT(i < GetNbStatements(listKind));
  if (i >= GetNbStatements(listKind)) {
    delete pos;
    pos = nullptr;
    return nullptr;
  }
  JXCondStatementPos* pInner = pos->GetCondStatementPos();
  if (pInner) {
    JXStatement* pCS = GetStatement(listKind, i);
    JX_ASSERT(pCS->GetType() == SD_COND);
    if (pCS->GetType() == SD_COND) {
      // Deletes pInner and sets it to null when the branch is used up.
      static_cast<JXCondStatement*>(pCS)->GetNextPos(listKind, pRecord, pInner);
      if (pInner) {
        pos->SetCondStatementPos(pInner);
        return pos;
      }
    } else {
      delete pInner;
    }
    // The nested position is already deleted; if pos kept the pointer, its destructor would delete
    // it again.
    pos->SetCondStatementPos(nullptr);
  }
  return ScanFrom(listKind, pRecord, pos, i + 1, 0);
}

JXStatement* JXMultiLineStatement::GetStatementAt(int listKind, const JXStatementPos* pos) const {
  JX_ASSERT(pos != 0);
  if (!pos)
    return nullptr;
  JXStatement* pStatement = GetStatement(listKind, pos->GetIndex());
  if (!pStatement)
    return nullptr;
  const JXCondStatementPos* pInner = pos->GetCondStatementPos();
  if (!pInner)
    return pStatement;
  JX_ASSERT(pStatement->GetType() == SD_COND);
  if (pStatement->GetType() != SD_COND)
    return nullptr;
  return static_cast<JXCondStatement*>(pStatement)->GetStatementAt(listKind, pInner);
}

JXCondStatementPos* JXCondStatement::GetFirstPos(int listKind, JXSoftRec* pRecord) {
  int decision = Evaluate(pRecord) ? JXCOND_RESULT_TRUE : JXCOND_RESULT_FALSE;
  JXSection* pBranch = FindBranch(decision);
  if (!pBranch)
    return nullptr;
  // Made here because the scan would make a plain JXStatementPos, and the cast below needs this
  // class. The scan deletes it when the branch has nothing to stop at.
  JXStatementPos* pPos = JX_NEW(0, JXCondStatementPos);
  pBranch->GetFirstPos(listKind, pRecord, pPos, 0);
  if (!pPos)
    return nullptr;
  JXCondStatementPos* pCondPos = static_cast<JXCondStatementPos*>(pPos);
  pCondPos->SetDecision(decision);
  return pCondPos;
}

JXCondStatementPos* JXCondStatement::GetNextPos(int listKind, JXSoftRec* pRecord, JXCondStatementPos*& condPos) {
  if (!condPos)
    return nullptr;
  // The branch comes from the stored decision, not a new evaluation, so a value changed during the
  // walk does not switch branches.
  JXSection* pBranch = FindBranch(condPos->GetDecision());
  JX_ASSERT(pBranch != 0);
  JXStatementPos* pPos = condPos;
  if (pBranch) {
    pBranch->GetNextPos(listKind, pRecord, pPos);
  } else {
    delete pPos;
    pPos = nullptr;
  }
  condPos = static_cast<JXCondStatementPos*>(pPos);
  return condPos;
}

JXStatement* JXCondStatement::GetStatementAt(int listKind, const JXCondStatementPos* condPos) const {
  JXSection* pBranch = condPos ? FindBranch(condPos->GetDecision()) : nullptr;
  JX_ASSERT(pBranch != 0);
  if (!pBranch)
    return nullptr;
  // The nested position serves as an ordinary one within the branch, so conditions inside it are
  // resolved the same way.
  return pBranch->GetStatementAt(listKind, condPos);
}
