#pragma once

#include "JXSoftRec.h"

#include <vector>

// A record whose fields live in heap cells that it owns: one cell per field of
// its definition's DATA section, made by the first Prepare.
class JXSoftRecMem : public JXSoftRec {
public:
  explicit JXSoftRecMem(RecordTypeId recordTypeId);
  ~JXSoftRecMem() override;

  void Prepare(FieldId fieldId) override;
  // Copies every field; each is marked changed, so a later Commit stores them all.
  void CopyFrom(const JXSoftRec& other) override;
  void* GetFieldAddress(FieldId fieldId) override;

private:
  std::vector<void*> m_Cells;
  std::vector<FieldId> m_FieldIds;
  std::vector<JX_FLDS_MEM> m_Representations;
  int m_nCells = 0;
  bool m_bPrepared = false;
};
