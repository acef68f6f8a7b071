#pragma once

#include "JXStatement.h"

class JXCondStatementPos;
class JXSection;
class JXSoftRec;

// A condition on one field of a record: its branches hold the statements
// that apply when it holds (true branch) and when it does not (false branch).
class JXCondStatement : public JXStatement {
public:
  JXCondStatement();
  ~JXCondStatement() override;

  void Validate() override {}
  int GetParamCount() const override;
  int GetParamIndex(unsigned short key) const override;
  void Read(JXResNav& resNav) override;

  // Whether the condition holds for the record's current field values.
  bool Evaluate(JXSoftRec* pRecord) const;

  // The branches, created empty on first request.
  JXSection* GetTrueBranch();
  JXSection* GetFalseBranch();
  JXSection* GetBranch(int decision);
  // The branch of a decision when it exists, else null.
  JXSection* FindBranch(int decision) const;

  // The section that holds the condition; its body rule applies to the branches.
  JXSection* GetSection() const { return m_pSection; }
  void SetSection(JXSection* pSection) { m_pSection = pSection; }

  // The walk inside the branch that the condition chooses for the record.
  JXCondStatementPos* GetFirstPos(int listKind, JXSoftRec* pRecord);
  JXCondStatementPos* GetNextPos(int listKind, JXSoftRec* pRecord, JXCondStatementPos*& condPos);
  JXStatement* GetStatementAt(int listKind, const JXCondStatementPos* condPos) const;

private:
  void ReadIntoBranch(unsigned short token, JXResNav& resNav);
  JXSection* MakeBranch();

  int m_ResultDecision;
  JXSection* m_pTrueBranch = nullptr;
  JXSection* m_pFalseBranch = nullptr;
  JXSection* m_pSection = nullptr;
};
