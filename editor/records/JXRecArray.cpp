/*
 * Layers edits over a list of records and leaves the source as it is until they are handed on. A
 * caller's index goes through GetUnderlyingIndex, then m_pMap, and only then to the parent or the
 * stored list. A child's edits reach its parent through the parent's Assign; a root's edits reach
 * the stored list through Commit, called on a fresh child of that root. Both apply edits, then
 * additions, then removals from the highest index down, so that the noted indexes stay valid.
 * JXSortRecArray adds a permutation of visible indexes on top.
 */
#include "JXRecArray.h"

#include "JXFieldValue.h"
#include "JXRecordsNew.h"
#include "JXSoftRec.h"
#include "JXSoftRecDataLink.h"

#include <JXAssert.h>
#include <JXMapWordToOb.h>
#include <JXObArray.h>
#include <JXWordArray.h>

#include <memory>

namespace {
constexpr int kNoDescription = 0;
constexpr int kPlainRecord = 0;
constexpr int kSpecificRecord = 1;
} // namespace

JXRecArray::JXRecArray() = default;

JXRecArray::JXRecArray(JXRecArray& parent) : JXObject() { m_pParent = &parent; }

JXRecArray::JXRecArray(JXObArray& storedList) { m_pObArray = &storedList; }

// RemoveAt drops the key of what it retires, so a retired record is not deleted again through the
// map. The parent and the stored list are not owned.
JXRecArray::~JXRecArray() {
  if (m_pMap) {
    JXMapWordToOb::POSITION pos = m_pMap->GetStartPosition();
    while (pos) {
      unsigned short u = 0;
      JXObject* pRecord = nullptr;
      m_pMap->GetNextAssoc(pos, u, pRecord);
      delete pRecord;
    }
  }
  for (JXSoftRec* pRecord : m_retired)
    delete pRecord;
  delete m_pMap;
  delete m_pRemoved;
}

void JXRecArray::Retire(JXSoftRec* pRecord) {
  if (pRecord)
    m_retired.push_back(pRecord);
}

int JXRecArray::GetParentSize() const {
  if (m_pParent)
    return m_pParent->GetSize();
  return m_pObArray ? m_pObArray->GetSize() : 0;
}

int JXRecArray::GetSize() const { return GetParentSize() + m_nAdded - m_nRemoved; }

bool JXRecArray::IsModified() const { return HasEdits(); }

bool JXRecArray::HasEdits() const { return m_nAdded != 0 || m_nEdited != 0 || m_nRemoved != 0; }

// Relies on m_pRemoved being ascending: each removed index at or below the running value pushes it
// up by one. With 1 and 3 removed, visible 2 becomes 3, then 4.
int JXRecArray::GetUnderlyingIndex(int v) const {
  int u = v;
  if (m_pRemoved)
    for (int i = 0; i < m_pRemoved->GetSize(); ++i)
      if (static_cast<int>(m_pRemoved->GetAt(i)) <= u)
        ++u;
  return u;
}

JXSoftRec* JXRecArray::FindInMap(int u) const {
  JXObject* pRecord = nullptr;
  if (m_pMap && m_pMap->Lookup(static_cast<unsigned long>(u), pRecord))
    return static_cast<JXSoftRec*>(pRecord);
  return nullptr;
}

void JXRecArray::SetInMap(int u, JXSoftRec* pRecord) {
  if (!m_pMap)
    m_pMap = JX_NEW(kNoDescription, JXMapWordToOb);
  m_pMap->SetAt(static_cast<unsigned long>(u), pRecord);
  // The lookup turns a failed store into an exception. GetAt and Add raise their counts only
  // afterwards, so the counts match the map.
  if (FindInMap(u) != pRecord)
    throw JXXMem(kNoDescription, __FILE__, __LINE__);
}

// Uses LookUp, not GetAt, so that reading through several layers leaves no copies in the
// ancestors.
JXSoftRec* JXRecArray::ParentRecord(int u) const {
  if (m_pParent)
    return m_pParent->LookUp(u);
  if (m_pObArray && u >= 0 && u < m_pObArray->GetSize())
    return static_cast<JXSoftRec*>(m_pObArray->GetAt(u));
  return nullptr;
}

JXSoftRec* JXRecArray::LookUp(int v) const {
  if (v < 0 || v >= GetSize())
    return nullptr;
  int u = GetUnderlyingIndex(v);
  if (JXSoftRec* pRecord = FindInMap(u))
    return pRecord;
  return u < GetParentSize() ? ParentRecord(u) : nullptr;
}

JXSoftRec* JXRecArray::GetAt(int v) {
  JX_ASSERT(v >= 0 && v < GetSize());
  if (v < 0 || v >= GetSize())
    return nullptr;
  int u = GetUnderlyingIndex(v);
  if (JXSoftRec* pRecord = FindInMap(u))
    return pRecord;
  JXSoftRec* pSource = u < GetParentSize() ? ParentRecord(u) : nullptr;
  JX_ASSERT(pSource != 0);
  if (!pSource)
    return nullptr;
  std::unique_ptr<JXSoftRec> pCopy(JXSoftRec::CreateRecord(pSource->GetID(), kPlainRecord));
  pCopy->CopyFrom(*pSource);
  // pCopy owns the copy until the map has it, so a throw frees it. Even a pure read counts as an
  // edit here, and IsModified then answers true.
  SetInMap(u, pCopy.get());
  ++m_nEdited;
  return pCopy.release();
}

// Key and answer differ once something is removed: with 3 parent records, one of them removed, and
// 2 added, the new key is 5 and the visible index 4.
int JXRecArray::Add(JXSoftRec* pRecord) {
  JX_ASSERT(pRecord != 0);
  if (!pRecord)
    return -1;
  SetInMap(GetParentSize() + m_nAdded, pRecord);
  ++m_nAdded;
  return GetSize() - 1;
}

void JXRecArray::InsertRemoved(int u) {
  if (!m_pRemoved)
    m_pRemoved = JX_NEW(kNoDescription, JXWordArray);
  // Keeps the ascending order on which GetUnderlyingIndex and ForEachRemovedFromLast depend.
  int i = 0;
  while (i < m_pRemoved->GetSize() && static_cast<int>(m_pRemoved->GetAt(i)) < u)
    ++i;
  if (!m_pRemoved->InsertAt(i, static_cast<unsigned short>(u)))
    throw JXXMem(kNoDescription, __FILE__, __LINE__);
  ++m_nRemoved;
}

void JXRecArray::RemoveAt(int v) {
  JX_ASSERT(v >= 0 && v < GetSize());
  if (v < 0 || v >= GetSize())
    return;
  int u = GetUnderlyingIndex(v);
  int parentSize = GetParentSize();
  if (u >= parentSize) {
    // The added records above move down one underlying index.
    int last = parentSize + m_nAdded - 1;
    Retire(FindInMap(u));
    m_pMap->RemoveKey(static_cast<unsigned long>(u));
    // With 3 parent records and additions at 3, 4 and 5, removing 3 moves 4 to 3 and 5 to 4. Going
    // upwards, each target key has just been freed.
    for (int k = u + 1; k <= last; ++k) {
      JXSoftRec* pRecord = FindInMap(k);
      m_pMap->RemoveKey(static_cast<unsigned long>(k));
      SetInMap(k - 1, pRecord);
    }
    --m_nAdded;
    return;
  }
  // The edit goes with the record, so that Replay or Commit later sees a removal only.
  if (JXSoftRec* pCopy = FindInMap(u)) {
    Retire(pCopy);
    m_pMap->RemoveKey(static_cast<unsigned long>(u));
    --m_nEdited;
  }
  InsertRemoved(u);
}

// Only a direct child is replayed; a grandchild or a sibling goes to ShareStoredList.
void JXRecArray::Assign(const JXRecArray& other) {
  if (other.m_pParent == this)
    Replay(other);
  else
    ShareStoredList(other);
}

// Only a placeholder takes the list. An array over the same list is left alone; one over another
// list or over a parent asserts and stays as it was.
void JXRecArray::ShareStoredList(const JXRecArray& other) {
  JX_ASSERT(!HasEdits());
  JX_ASSERT(!other.HasEdits());
  if (m_pObArray && m_pObArray == other.m_pObArray)
    return;
  if (m_pObArray) {
    JX_ASSERT(0);
    return;
  }
  JX_ASSERT(m_pParent == 0);
  if (m_pParent)
    return;
  m_pObArray = other.m_pObArray;
}

template <typename F> void JXRecArray::ForEachEdited(F f) const {
  if (!m_pMap)
    return;
  int parentSize = GetParentSize();
  JXMapWordToOb::POSITION pos = m_pMap->GetStartPosition();
  while (pos) {
    unsigned short u = 0;
    JXObject* pCopy = nullptr;
    m_pMap->GetNextAssoc(pos, u, pCopy);
    if (u < parentSize && pCopy)
      f(static_cast<int>(u), *static_cast<JXSoftRec*>(pCopy));
  }
}

// The range is taken once: a commit appends to the stored list meanwhile.
template <typename F> void JXRecArray::ForEachAdded(F f) const {
  int parentSize = GetParentSize();
  for (int u = parentSize; u < parentSize + m_nAdded; ++u)
    if (JXSoftRec* pAdded = FindInMap(u))
      f(*pAdded);
}

template <typename F> void JXRecArray::ForEachRemovedFromLast(F f) const {
  if (m_pRemoved)
    for (int i = m_pRemoved->GetSize() - 1; i >= 0; --i)
      f(static_cast<int>(m_pRemoved->GetAt(i)));
}

void JXRecArray::Replay(const JXRecArray& child) {
  // The child's parent positions are this array's visible indexes; additions come after them.
  child.ForEachEdited([this](int u, JXSoftRec& copy) {
    if (JXSoftRec* pRecord = GetAt(u))
      pRecord->CopyFrom(copy);
  });
  child.ForEachAdded([this](JXSoftRec& added) {
    // The child goes on owning its record, so this array gets a copy; release waits until Add has
    // stored it.
    std::unique_ptr<JXSoftRec> pRecord(JXSoftRec::CreateRecord(added.GetID(), kPlainRecord));
    pRecord->CopyFrom(added);
    Add(pRecord.get());
    pRecord.release();
  });
  child.ForEachRemovedFromLast([this](int u) { RemoveAt(u); });
}

// This array is only a handle to its parent: even one record fetched from it by GetAt beforehand
// trips the m_nEdited assertion.
void JXRecArray::Commit() {
  JX_ASSERT(m_pParent != 0);
  JX_ASSERT(m_nAdded == 0);
  JX_ASSERT(m_nRemoved == 0);
  JX_ASSERT(m_nEdited == 0);
  if (!m_pParent)
    return;
  JXRecArray& parent = *m_pParent;
  JX_ASSERT(parent.m_pObArray != 0);
  if (!parent.m_pObArray)
    return;
  JXObArray& stored = *parent.m_pObArray;

  parent.ForEachEdited([&stored](int u, JXSoftRec& copy) {
    JXSoftRec* pStored = static_cast<JXSoftRec*>(stored.GetAt(u));
    if (!pStored)
      return;
    pStored->CopyFrom(copy);
    pStored->Commit();
  });

  parent.ForEachAdded([&stored](JXSoftRec& added) {
    std::unique_ptr<JXSoftRec> pItem(JXSoftRec::CreateRecord(added.GetID(), kSpecificRecord));
    if (!pItem)
      return;
    pItem->CopyFrom(added);
    JXSoftRecDataLink* pLink = dynamic_cast<JXSoftRecDataLink*>(pItem.get());
    JX_ASSERT(pLink != 0);
    // A record whose symbol is not added is left out: pItem frees it and the loop goes on.
    if (!pLink || pLink->AddSymbol() != 1)
      return;
    if (!stored.Add(pItem.get()))
      throw JXXMem(kNoDescription, __FILE__, __LINE__);
    pItem.release();
  });

  // Removals refer to the positions before the additions, which all lie above them.
  parent.ForEachRemovedFromLast([&stored](int u) {
    if (u >= stored.GetSize())
      return;
    JXSoftRecDataLink* pLink = dynamic_cast<JXSoftRecDataLink*>(static_cast<JXSoftRec*>(stored.GetAt(u)));
    JX_ASSERT(pLink != 0);
    // The record is unlisted and deleted only after its symbol is gone; otherwise it stays stored.
    if (!pLink || pLink->DeleteSymbol() != 1)
      return;
    stored.RemoveAt(u);
    delete pLink;
  });
}

JXSortRecArray::~JXSortRecArray() { delete m_pSortedIndex; }

int JXSortRecArray::GetSortedSize() const { return m_pSortedIndex ? m_pSortedIndex->GetSize() : GetSize(); }

// Hides JXRecArray::GetAt, which is not virtual: through a JXRecArray reference the same number
// means a visible index.
JXSoftRec* JXSortRecArray::GetAt(int pos) {
  if (!m_pSortedIndex)
    return JXRecArray::GetAt(pos);
  JX_ASSERT(pos >= 0 && pos < m_pSortedIndex->GetSize());
  if (pos < 0 || pos >= m_pSortedIndex->GetSize())
    return nullptr;
  return JXRecArray::GetAt(static_cast<int>(m_pSortedIndex->GetAt(pos)));
}

// A selection sort of the indexes; the records themselves stay in place. Equal values may change
// order: ascending 2a, 2b, 1 becomes 1, 2b, 2a. Comparing goes through GetAt, so the records
// compared become working copies.
void JXSortRecArray::Sort(FieldId fieldId, int ascending) {
  if (!m_pSortedIndex) {
    m_pSortedIndex = JX_NEW(kNoDescription, JXWordArray);
    for (int i = 0; i < GetSize(); ++i)
      if (!m_pSortedIndex->Add(static_cast<unsigned short>(i)))
        throw JXXMem(kNoDescription, __FILE__, __LINE__);
  }
  JX_ASSERT(m_pSortedIndex != 0);
  int n = m_pSortedIndex->GetSize();
  for (int i = 0; i + 1 < n; ++i) {
    int best = i;
    for (int j = i + 1; j < n; ++j) {
      bool less = JXFieldValue(fieldId, GetAt(j)).IsLess(JXFieldValue(fieldId, GetAt(best))) != 0;
      // Descending takes j when it is not less, so among equal values the later one wins.
      if (ascending ? less : !less)
        best = j;
    }
    if (best != i) {
      unsigned short entry = static_cast<unsigned short>(m_pSortedIndex->GetAt(best));
      m_pSortedIndex->SetAt(best, static_cast<unsigned short>(m_pSortedIndex->GetAt(i)));
      m_pSortedIndex->SetAt(i, entry);
    }
  }
}
