#pragma once

#include "JXSoftTypes.h"

#include <CString.h>
#include <JXObject.h>
#include <classlib/FixedSizePool.h>

#include <cstdint>

class JXMonthAndDay;
class JXRecArray;
class JXSoftRecSet;
class JXTime;

// A field's value as one kind (16-bit number, 32-bit number, text, flag,
// date, time, record set). A kind answers only the operations its kind has;
// reaching the base is a programming error (assertion, throwaway value).
class JXValue : public JXObject {
public:
  virtual JXSOFTTYPE GetType() const;

  virtual int32_t& AsInt32();
  virtual int16_t& AsInt16();
  virtual CString& AsText();
  virtual JXRecArray& AsRecArray();
  virtual JXTime& AsTime();
  virtual JXMonthAndDay& AsMonthAndDay();
  virtual JXSoftRecSet& AsRecSet();

  // Takes the other value, converted to this kind.
  virtual void Assign(const JXValue& v);
  virtual void Assign(const int32_t& n);
  virtual void Assign(const int16_t& n);
  virtual void Assign(const CString& text);
  virtual void Assign(const JXRecArray& array);
};

// The common kinds below come from pools: opening a program makes one for
// every field it reads of every block.

// A flag; non-zero is true.
class JXBool : public JXValue, public PooledObject<JXBool> {
public:
  JXBool() = default;
  // Loads the value from a field's storage cell.
  JXBool(const void* pCell, JX_FLDS_MEM representation);

  JXSOFTTYPE GetType() const override { return SDT_BOOL; }
  int32_t& AsInt32() override { return m_bValue; }
  using JXValue::Assign;
  void Assign(const JXValue& v) override;
  void Assign(const int32_t& n) override;
  void Assign(const int16_t& n) override;
  void Assign(const CString& text) override;

private:
  int32_t m_bValue = 0;
};

class JXInt16 : public JXValue, public PooledObject<JXInt16> {
public:
  JXInt16() = default;
  JXInt16(const void* pCell, JX_FLDS_MEM representation);

  JXSOFTTYPE GetType() const override { return SDT_INT16; }
  int16_t& AsInt16() override { return m_nValue; }
  using JXValue::Assign;
  void Assign(const JXValue& v) override;
  void Assign(const int32_t& n) override;
  void Assign(const int16_t& n) override;
  void Assign(const CString& text) override;

private:
  int16_t m_nValue = 0;
};

class JXInt32 : public JXValue, public PooledObject<JXInt32> {
public:
  JXInt32() = default;
  JXInt32(const void* pCell, JX_FLDS_MEM representation);

  JXSOFTTYPE GetType() const override { return SDT_INT32; }
  int32_t& AsInt32() override { return m_nValue; }
  using JXValue::Assign;
  void Assign(const JXValue& v) override;
  void Assign(const int32_t& n) override;
  void Assign(const int16_t& n) override;
  void Assign(const CString& text) override;

private:
  int32_t m_nValue = 0;
};

class JXText : public JXValue, public PooledObject<JXText> {
public:
  JXText() = default;
  JXText(const void* pCell, JX_FLDS_MEM representation);

  JXSOFTTYPE GetType() const override { return SDT_TEXT; }
  CString& AsText() override { return m_Text; }
  using JXValue::Assign;
  void Assign(const JXValue& v) override;
  void Assign(const int32_t& n) override;
  void Assign(const int16_t& n) override;
  void Assign(const CString& text) override;

private:
  CString m_Text;
};
