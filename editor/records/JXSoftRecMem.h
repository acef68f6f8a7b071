#pragma once

#include "JXSoftRec.h"

#include <memory>
#include <vector>

// A record whose fields live in heap cells that it owns: one cell per field of
// its definition's DATA section, made by the first Prepare.
class JXSoftRecMem : public JXSoftRec {
public:
  explicit JXSoftRecMem(RecordTypeId recordTypeId);
  ~JXSoftRecMem() override;

  void Prepare(FieldId fieldId) override;
  // Copies every field; each is marked changed, so a later Commit stores them
  // all. A record set's rows are copied at once into rows of this record's own.
  void CopyFrom(const JXSoftRec& other) override;
  void* GetFieldAddress(FieldId fieldId) override;

private:
  void CopyRows(FieldId fieldId, JXSoftRec& other);

  // The rows that CopyRows made: this record deletes them.
  std::vector<std::unique_ptr<JXSoftRec>> m_ownRows;
  std::vector<void*> m_Cells;
  std::vector<FieldId> m_FieldIds;
  std::vector<JX_FLDS_MEM> m_Representations;
  int m_nCells = 0;
  bool m_bPrepared = false;
};
