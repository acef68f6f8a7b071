#pragma once

#include "JXValue.h"

// The value of a record-set field: it owns one record array.
class JXSoftRecSet : public JXValue {
public:
  // Owns a placeholder array.
  JXSoftRecSet();
  // Owns a root array over the cell's list of records.
  JXSoftRecSet(void* pCell, JX_FLDS_MEM representation);
  ~JXSoftRecSet() override;

  JXSOFTTYPE GetType() const override { return SDT_RECORDSET; }
  JXRecArray& AsRecArray() override;
  using JXValue::Assign;
  void Assign(const JXValue& v) override;
  void Assign(const JXRecArray& array) override;

private:
  JXRecArray* m_pRecordArray;
};
