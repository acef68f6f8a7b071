#include "JXSoftRecMem.h"

#include "JXFieldValue.h"
#include "JXMultiLineStatement.h"
#include "JXRecArray.h"
#include "JXSoftRecDataLink.h"
#include "JXVirtualField.h"
#include "JXSections.h"
#include "JXSoftRecDef.h"

#include <CString.h>
#include <JXAssert.h>
#include <JXException.h>
#include <JXObArray.h>
#include <classlib/SmallBlockAllocator.h>

#include <cstddef>
#include <cstdint>
#include <new>

namespace {

// The record factory's plain memory record.
constexpr int kPlainRow = 0;

bool HoldsCell(JX_FLDS_MEM representation) {
  switch (representation) {
  case SDM_INT32:
  case SDM_BOOL:
  case SDM_INT16:
  case SDM_STRING:
  case SDM_OBARRAY:
    return true;
  }
  return false;
}

// Every block's record makes a cell for each field it holds, and opening a
// program makes a record for every block: numbers and texts come from the
// small-block pools.
template <class T> constexpr std::size_t CellRoom() {
  return (sizeof(T) + kSmallBlockStep - 1) / kSmallBlockStep * kSmallBlockStep;
}

template <class T> void* NewPooledCell() {
  static_assert(CellRoom<T>() <= kLargestSmallBlock && alignof(T) <= kSmallBlockStep, "a small block holds the cell");
  void* room = SmallBlockPool(CellRoom<T>()).Allocate(CellRoom<T>());
  return room ? new (room) T() : nullptr;
}

template <class T> void DeletePooledCell(void* cell) {
  static_cast<T*>(cell)->~T();
  SmallBlockPool(CellRoom<T>()).Free(cell, CellRoom<T>());
}

void* MakeCell(JX_FLDS_MEM representation) {
  switch (representation) {
  case SDM_INT32:
  case SDM_BOOL:
    return NewPooledCell<int32_t>();
  case SDM_INT16:
    return NewPooledCell<int16_t>();
  case SDM_STRING:
    return NewPooledCell<CString>();
  case SDM_OBARRAY:
    return new (std::nothrow) JXObArray;
  }
  // Character arrays and string ids are not kept in memory records.
  JX_ASSERT(0);
  return nullptr;
}

// An array cell goes, the records in it stay.
void FreeCell(void* pCell, JX_FLDS_MEM representation) {
  switch (representation) {
  case SDM_INT32:
  case SDM_BOOL:
    DeletePooledCell<int32_t>(pCell);
    return;
  case SDM_INT16:
    DeletePooledCell<int16_t>(pCell);
    return;
  case SDM_STRING:
    DeletePooledCell<CString>(pCell);
    return;
  case SDM_OBARRAY:
    delete static_cast<JXObArray*>(pCell);
    return;
  }
}

} // namespace

JXSoftRecMem::JXSoftRecMem(RecordTypeId recordTypeId) : JXSoftRec(recordTypeId) {}

JXSoftRecMem::~JXSoftRecMem() {
  for (int i = 0; i < m_nCells; ++i)
    FreeCell(m_Cells[i], m_Representations[i]);
}

void JXSoftRecMem::Prepare(FieldId fieldId) {
  if (m_bPrepared)
    return;
  m_bPrepared = true;
  JXSection* pData = GetDefinition()->GetDataSection();
  if (!pData)
    return;
  int n = pData->GetNbStatements(JXSLK_BODY);
  try {
    m_Cells.reserve(n);
    m_FieldIds.reserve(n);
    m_Representations.reserve(n);
  } catch (const std::bad_alloc&) {
    throw JXXMem(0, __FILE__, __LINE__);
  }
  for (int i = 0; i < n; ++i) {
    FieldId id = pData->GetStatement(JXSLK_BODY, i)->GetWord(0);
    JX_FLDS_MEM representation = GetMemRepresentation(id);
    void* pCell = MakeCell(representation);
    if (!pCell && HoldsCell(representation))
      throw JXXMem(0, __FILE__, __LINE__);
    m_Cells.push_back(pCell);
    m_FieldIds.push_back(id);
    m_Representations.push_back(representation);
    ++m_nCells;
  }
}

void* JXSoftRecMem::GetFieldAddress(FieldId fieldId) {
  Prepare(fieldId);
  for (int i = 0; i < m_nCells; ++i)
    if (m_FieldIds[i] == fieldId)
      return m_Cells[i];
  JX_ASSERT(0);
  return nullptr;
}

void JXSoftRecMem::CopyFrom(const JXSoftRec& rSoftRec) {
  JX_ASSERT(GetID() == rSoftRec.GetID());
  if (GetID() != rSoftRec.GetID())
    return;
  JXSoftRec& other = const_cast<JXSoftRec&>(rSoftRec);
  JXSection* pData = GetDefinition()->GetDataSection();
  if (!pData)
    return;
  for (int i = 0; i < pData->GetNbStatements(JXSLK_BODY); ++i) {
    FieldId id = pData->GetStatement(JXSLK_BODY, i)->GetWord(0);
    if (GetMemRepresentation(id) == SDM_OBARRAY) {
      // A data link's rows are its own items, which only their own commits change.
      if (!dynamic_cast<JXSoftRecDataLink*>(this))
        CopyRows(id, other);
    } else
      JXFieldValue(id, this).Assign(JXFieldValue(id, &other));
  }
}

// Sharing the other record's list would leave this record's cell empty and
// its rows the other's, gone with it; each row is copied and stored instead.
void JXSoftRecMem::CopyRows(FieldId fieldId, JXSoftRec& other) {
  auto* pCell = static_cast<JXObArray*>(GetFieldAddress(fieldId));
  if (!pCell)
    return;
  MarkTouched();
  // The rows the other record shows now; stored rows are read without
  // opening its field, where every row read would become an edited copy.
  JXVirtualField* pShown = other.FindVirtualField(fieldId);
  JXRecArray* pRows = pShown && pShown->HasValues() ? &JXFieldValue(fieldId, &other).GetRecArray() : nullptr;
  auto* pStored = pRows ? nullptr : static_cast<JXObArray*>(other.GetFieldAddress(fieldId));
  const int n = pRows ? pRows->GetSize() : pStored ? pStored->GetSize() : 0;
  std::vector<std::unique_ptr<JXSoftRec>> copies;
  for (int i = 0; i < n; ++i) {
    JXSoftRec* pRow = pRows ? pRows->GetAt(i) : static_cast<JXSoftRec*>(pStored->GetAt(i));
    if (!pRow)
      continue;
    std::unique_ptr<JXSoftRec> pCopy(JXSoftRec::CreateRecord(pRow->GetID(), kPlainRow));
    auto& copy = static_cast<JXSoftRecMem&>(*pCopy);
    copy.CopyFrom(*pRow);
    copy.StoreChanges();
    copies.push_back(std::move(pCopy));
  }
  ForgetField(fieldId);
  if (pCell->GetSize() > 0)
    pCell->RemoveAt(0, pCell->GetSize());
  // Rows it did not make belong to whoever put them in the cell.
  m_ownRows.clear();
  for (std::unique_ptr<JXSoftRec>& copy : copies) {
    if (!pCell->Add(copy.get()))
      throw JXXMem(0, __FILE__, __LINE__);
    m_ownRows.push_back(std::move(copy));
  }
}
