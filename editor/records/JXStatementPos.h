#pragma once

class JXCondStatementPos;

// A place in a statement list. When the statement there is a condition that
// the walk has entered, the nested position inside the chosen branch is owned
// by this one.
class JXStatementPos {
public:
  JXStatementPos() = default;
  JXStatementPos(const JXStatementPos&) = delete;
  JXStatementPos& operator=(const JXStatementPos&) = delete;
  virtual ~JXStatementPos();

  int GetIndex() const { return m_nIndex; }
  void SetIndex(int i) { m_nIndex = i; }
  JXCondStatementPos* GetCondStatementPos() const { return m_pCondPos; }
  // Takes the nested position; the one held before is the caller's.
  void SetCondStatementPos(JXCondStatementPos* p) { m_pCondPos = p; }

private:
  int m_nIndex = 0;
  JXCondStatementPos* m_pCondPos = nullptr;
};

// Decisions of a condition: the branch the walk is in.
enum : int {
  JXCOND_RESULT_NONE = 0,
  JXCOND_RESULT_TRUE = 1,
  JXCOND_RESULT_FALSE = 2,
};

// A position inside a condition's branch.
class JXCondStatementPos : public JXStatementPos {
public:
  int GetDecision() const { return m_nDecision; }
  void SetDecision(int d) { m_nDecision = d; }

private:
  int m_nDecision = JXCOND_RESULT_TRUE;
};
