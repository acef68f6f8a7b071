#pragma once

#include "JXStatement.h"

class JXCondStatementPos;
class JXSection;
class JXSoftRec;
class JXStatementArray;
class JXStatementPos;

// The lists of a multi-line statement. The reader fills the header and the
// body; the others are filled by AddStatement only.
enum JXStatementListKind : int {
  JXSLK_FIRST_EXTRA = 1,
  JXSLK_EXTENSIONS = 2,
  JXSLK_THIRD_EXTRA = 3,
  JXSLK_BODY = 4,
  JXSLK_HEADER = 5,
};

// A statement with a header and a body of further statements between BEGIN
// and END: the sections, and the group controls. It owns the statements of
// its lists.
class JXMultiLineStatement : public JXStatement {
public:
  JXMultiLineStatement(int nFixedWords, bool bWord1Checked, bool bHasFirstLine);
  ~JXMultiLineStatement() override;

  void Validate() override;
  void Read(JXResNav& resNav) override;
  virtual void ReadHeader(JXResNav& resNav);
  virtual void ReadStatement(unsigned short token, int listKind, JXResNav& resNav);
  virtual void CheckHeaderToken(unsigned short token);
  virtual void CheckBodyToken(unsigned short token);

  bool HasFirstLine() const { return m_bFirstLine != 0; }
  void AddStatement(JXStatement* pStatement, int listKind);
  // A new statement of the class that reads the token; null for a word that is no statement.
  JXStatement* CreateStatement(unsigned short token);
  int GetNbStatements(int listKind) const;
  JXStatement* GetStatement(int listKind, int i) const;
  JXStatement* FindByToken(int listKind, unsigned short token) const;
  JXStatement* FindByWord(int listKind, int wordIndex, unsigned short value, int mustExist) const;
  int CountWithStyle(int listKind, unsigned short mask) const;
  int CountWithToken(int listKind, unsigned short token) const;

  // The section whose body rule applies to the statements read here.
  JXSection* GetSection() const { return m_pSection; }
  void SetSection(JXSection* pSection) { m_pSection = pSection; }

  // The walk over a list that descends into the branch each condition selects
  // for the record's current values. GetFirstPos with create set makes the
  // position (pos must be null); at the end of the walk the position is
  // deleted and pos becomes null.
  JXStatementPos* GetFirstPos(int listKind, JXSoftRec* pRecord, JXStatementPos*& pos, int create);
  JXStatementPos* GetNextPos(int listKind, JXSoftRec* pRecord, JXStatementPos*& pos);
  // The statement at the position; never a condition.
  JXStatement* GetStatementAt(int listKind, const JXStatementPos* pos) const;

protected:
  // Reads statements until END; the position stands on BEGIN.
  void ReadBody(JXResNav& resNav);

private:
  JXStatementArray*& List(int listKind);
  JXStatementArray* List(int listKind) const;
  JXStatementPos* ScanFrom(int listKind, JXSoftRec* pRecord, JXStatementPos*& pos, int start, int create);

  int m_bFirstLine;
  JXStatementArray* m_pHeaderStatements = nullptr;
  JXStatementArray* m_pCoreStatements = nullptr;
  JXStatementArray* m_pFirstExtras = nullptr;
  JXStatementArray* m_pCoreExtensions = nullptr;
  JXStatementArray* m_pThirdExtras = nullptr;
  JXSection* m_pSection = nullptr;
};

// A multi-line statement whose body is optional: it is there exactly when
// BEGIN follows the first line.
class JXModMultiLineStatement : public JXMultiLineStatement {
public:
  JXModMultiLineStatement(int nFixedWords, bool bWord1Checked);
  void Read(JXResNav& resNav) override;
};
