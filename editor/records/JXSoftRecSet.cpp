/*
 * Presents one record array as a field's value. Construction picks the array, over the cell's list
 * or a placeholder, both ways of assigning end in that same array, and the destructor deletes it.
 */
#include "JXSoftRecSet.h"

#include "JXRecArray.h"
#include "JXRecordsNew.h"

#include <JXAssert.h>
#include <JXObArray.h>

namespace {
constexpr int kNoDescription = 0;
}

JXSoftRecSet::JXSoftRecSet() : m_pRecordArray(JX_NEW(kNoDescription, JXRecArray)) {}

JXSoftRecSet::JXSoftRecSet(void* pCell, JX_FLDS_MEM wMemRepresentation) : m_pRecordArray(nullptr) {
  JX_ASSERT(wMemRepresentation == SDM_OBARRAY);
  // A null cell or another representation gets a placeholder, so the value still has an array of
  // its own.
  if (pCell && wMemRepresentation == SDM_OBARRAY)
    m_pRecordArray = JX_NEW(kNoDescription, JXRecArray, *static_cast<JXObArray*>(pCell));
  else
    m_pRecordArray = JX_NEW(kNoDescription, JXRecArray);
}

JXSoftRecSet::~JXSoftRecSet() { delete m_pRecordArray; }

JXRecArray& JXSoftRecSet::AsRecArray() {
  JX_ASSERT(m_pRecordArray != 0);
  return *m_pRecordArray;
}

void JXSoftRecSet::Assign(const JXValue& v) {
  if (v.GetType() != SDT_RECORDSET) {
    JX_ASSERT(0);
    return;
  }
  Assign(const_cast<JXValue&>(v).AsRecArray());
}

void JXSoftRecSet::Assign(const JXRecArray& array) { m_pRecordArray->Assign(array); }
