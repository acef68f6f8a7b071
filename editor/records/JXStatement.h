#pragma once

#include <JXObject.h>

class JXResNav;
class JXWordArray;

// One statement of a definition stream: its token, N fixed words (the last of
// them the style word) and the operands that the fixed words call for, in
// stream order.
class JXStatement : public JXObject {
public:
  // bWord1Checked: reading fails an assertion when word 1 is 0.
  JXStatement(int nFixedWords, bool bWord1Checked);
  ~JXStatement() override;

  // The check after reading; every concrete statement overrides it.
  void Validate() override;
  // P, the number of operands, from the fixed words already read.
  virtual int GetParamCount() const;
  // The 0-based operand index of an operand key.
  virtual int GetParamIndex(unsigned short key) const;
  virtual void Read(JXResNav& resNav);

  // Word i of the whole statement, 0 being the token.
  unsigned short GetParam(int i) const;
  unsigned short GetType() const { return GetParam(0); }
  // Fixed word i + 1.
  unsigned short GetWord(int i) const { return GetParam(i + 1); }
  unsigned short GetStyle() const { return GetParam(m_nFixed); }
  // Operand i + 1.
  unsigned short GetOperand(int i) const { return GetParam(m_nFixed + 1 + i); }
  unsigned short GetOperandByKey(unsigned short key) const { return GetOperand(GetParamIndex(key)); }
  bool HasStyle(unsigned short mask) const;
  unsigned short GetStyleBits(unsigned short mask) const { return GetStyle() & mask; }
  bool IsEqual(const JXStatement& other) const;

  int GetFixedCount() const { return m_nFixed; }
  int GetWordCount() const;

  // Builders: each inserts one word at its place; call them in word order.
  void SetType(unsigned short token);
  void SetWord(int i, unsigned short value);
  void SetStyle(unsigned short value);
  void SetOperand(int i, unsigned short value);
  void SetOperandByKey(unsigned short key, unsigned short value);

protected:
  // The token, the fixed words and the operands; leaves the position on the last.
  void ReadFirstLine(JXResNav& resNav);

private:
  void InsertWord(int index, unsigned short value);

  JXWordArray* m_pParams;
  int m_nFixed;
  bool m_bWord1Checked;
};
