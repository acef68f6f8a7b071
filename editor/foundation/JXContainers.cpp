/*
 * Implements an array of object pointers, an array of 16-bit words, a queue and a word-keyed map.
 * Insertions into both arrays go through InsertOne and removals through CheckRemoval, so they
 * share the rules for ranges and growth. The queue and the map are built on the object array's
 * operations: the queue adds at its tail and takes from index 0, the map stores key and object
 * pairs and searches them in order. The arrays do not delete the objects they point to, but the
 * map deletes its pairs.
 */
#include "JXMapWordToOb.h"
#include "JXObQueue.h"
#include "JXWordArray.h"

#include "JXAssert.h"

#include <cstddef>
#include <new>
#include <stdexcept>

namespace {

constexpr int kInitialRoom = 11;
// Eight pointers fill the largest small block (SmallBlockAllocator.h): a
// record makes an array for every field it touches.
constexpr int kInitialObjects = 8;
constexpr int kGrowthStep = 2;

// The vector grows to the needed size rounded up to the growth step.
template <typename V> bool MakeRoom(V& v, size_t needed) {
  if (needed <= v.capacity())
    return true;
  try {
    // With a step of 2, a need of 9 reserves 10.
    v.reserve((needed + kGrowthStep - 1) / kGrowthStep * kGrowthStep);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

template <typename V, typename T> bool InsertOne(V& v, int nIndex, T value) {
  if (nIndex < 0)
    return false;
  size_t index = static_cast<size_t>(nIndex);
  // An index past the end is allowed, and the gap is filled with null or 0: inserting at 5 into 3
  // elements needs room for 6, pads to 5 and then inserts.
  size_t needed = (index > v.size() ? index : v.size()) + 1;
  // Reserving first means that the resize and insert below never reallocate, so running out of
  // memory leaves the array as it was.
  if (!MakeRoom(v, needed))
    return false;
  if (index > v.size())
    v.resize(index, T());
  v.insert(v.begin() + nIndex, value);
  return true;
}

// A range that runs past the end is refused whole, not clipped: with 5 elements, index 3 and count
// 2 pass, while count 3 removes nothing.
template <typename V> bool CheckRemoval(const V& v, int nIndex, int nCount) {
  int size = static_cast<int>(v.size());
  JX_ASSERT(nIndex < size);
  JX_ASSERT(nIndex + nCount - 1 < size);
  return nIndex >= 0 && nCount > 0 && nIndex < size && nIndex + nCount - 1 < size;
}

} // namespace

JXObArray::JXObArray() { m_array.reserve(kInitialObjects); }

JXObArray::~JXObArray() = default;

int JXObArray::GetSize() const { return static_cast<int>(m_array.size()); }

JXObject* JXObArray::GetAt(int nIndex) const {
  JX_ASSERT(nIndex < GetSize());
  if (nIndex < 0 || nIndex >= GetSize())
    return nullptr;
  return m_array[nIndex];
}

// The object comes back even if the index was out of range and nothing was stored.
JXObject* JXObArray::SetAt(int nIndex, JXObject* pObject) {
  JX_ASSERT(nIndex < GetSize());
  if (nIndex >= 0 && nIndex < GetSize())
    m_array[nIndex] = pObject;
  return pObject;
}

// The answer is 1 for success and 0 for failure, not the index of the new element.
int JXObArray::Add(JXObject* pObject) { return InsertOne(m_array, GetSize(), pObject) ? 1 : 0; }

int JXObArray::InsertAt(int nIndex, JXObject* pObject) { return InsertOne(m_array, nIndex, pObject) ? 1 : 0; }

void JXObArray::InsertAt(int nIndex, JXObject* pObject, int nCount) {
  JX_ASSERT(nIndex >= 0);
  JX_ASSERT(nCount > 0);
  // Inserting at the same index each time pushes the earlier copies up, which is harmless as they
  // are all equal.
  for (int i = 0; i < nCount; ++i)
    InsertOne(m_array, nIndex, pObject);
}

void JXObArray::RemoveAt(int nIndex, int nCount) {
  if (CheckRemoval(m_array, nIndex, nCount))
    m_array.erase(m_array.begin() + nIndex, m_array.begin() + nIndex + nCount);
}

void JXObQueue::Put(JXObject* pObject) {
  // The tail index moves first because it is the place to insert at; it steps back if there was no
  // room, to stay in line with the array.
  ++m_nTail;
  if (!InsertAt(m_nTail, pObject))
    --m_nTail;
}

JXObject* JXObQueue::Get() {
  JX_ASSERT(!IsEmpty());
  if (IsEmpty() || GetSize() == 0)
    return nullptr;
  JXObject* head = GetAt(0);
  // The rest move down one place, so the tail index follows.
  RemoveAt(0, 1);
  --m_nTail;
  return head;
}

JXWordArray::JXWordArray() : m_pArray(new std::vector<unsigned short>()) { m_pArray->reserve(kInitialRoom); }

JXWordArray::~JXWordArray() { delete m_pArray; }

int JXWordArray::GetSize() const { return static_cast<int>(m_pArray->size()); }

unsigned int JXWordArray::GetAt(int nIndex) const {
  JX_ASSERT(nIndex < GetSize());
  if (nIndex < 0 || nIndex >= GetSize())
    return 0;
  return (*m_pArray)[nIndex];
}

unsigned short JXWordArray::SetAt(int nIndex, unsigned short w) {
  JX_ASSERT(nIndex < GetSize());
  if (nIndex >= 0 && nIndex < GetSize())
    (*m_pArray)[nIndex] = w;
  return w;
}

int JXWordArray::Add(unsigned short w) { return InsertOne(*m_pArray, GetSize(), w) ? 1 : 0; }

int JXWordArray::InsertAt(int nIndex, unsigned short w) { return InsertOne(*m_pArray, nIndex, w) ? 1 : 0; }

void JXWordArray::InsertAt(int nIndex, unsigned short w, int nCount) {
  JX_ASSERT(nIndex >= 0);
  JX_ASSERT(nCount > 0);
  for (int i = 0; i < nCount; ++i)
    InsertOne(*m_pArray, nIndex, w);
}

void JXWordArray::RemoveAt(int nIndex, int nCount) {
  if (CheckRemoval(*m_pArray, nIndex, nCount))
    m_pArray->erase(m_pArray->begin() + nIndex, m_pArray->begin() + nIndex + nCount);
}

// The pairs are deleted here, as the array's own destructor frees only its pointers.
JXMapWordToOb::~JXMapWordToOb() { RemoveAll(); }

JXMapWordToOb::ImplPair* JXMapWordToOb::PairAt(int index) const {
  ImplPair* pIP = static_cast<ImplPair*>(GetAt(index));
  JX_ASSERT(pIP != 0);
  return pIP;
}

int JXMapWordToOb::IndexOf(unsigned short key) const {
  for (int i = 0; i < GetSize(); ++i) {
    ImplPair* pIP = PairAt(i);
    if (pIP && pIP->m_wKey == key)
      return i;
  }
  return -1;
}

bool JXMapWordToOb::Lookup(unsigned long key, JXObject*& rObject) const {
  // Keys are cut to 16 bits, so 0x10005 and 5 name the same entry. On a miss rObject keeps its
  // value.
  int index = IndexOf(static_cast<unsigned short>(key));
  if (index < 0)
    return false;
  rObject = PairAt(index)->m_pObject;
  return true;
}

void JXMapWordToOb::SetAt(unsigned long key, JXObject* pObject) {
  unsigned short shortKey = static_cast<unsigned short>(key);
  int index = IndexOf(shortKey);
  if (index >= 0) {
    // An existing key gets the new object in its old pair, so no key occurs twice; the object
    // replaced is not deleted.
    PairAt(index)->m_pObject = pObject;
    return;
  }
  ImplPair* pair = new (std::nothrow) ImplPair(shortKey, pObject);
  // A pair that found no room belongs to nobody yet and is deleted here.
  if (pair && !Add(pair))
    delete pair;
}

void JXMapWordToOb::RemoveKey(unsigned long key) {
  int index = IndexOf(static_cast<unsigned short>(key));
  if (index < 0)
    return;
  // The pointer is fetched before the removal, after which the index would name the next pair.
  ImplPair* pair = PairAt(index);
  RemoveAt(index, 1);
  delete pair;
}

void JXMapWordToOb::RemoveAll() {
  // Going from the end spares moving the remaining pairs down.
  for (int i = GetSize() - 1; i >= 0; --i) {
    ImplPair* pair = static_cast<ImplPair*>(GetAt(i));
    RemoveAt(i, 1);
    delete pair;
  }
}

// A position is the index of the next pair plus one, which leaves 0 free to mean the end. Two
// pairs are walked as 1, 2, 0.
JXMapWordToOb::POSITION JXMapWordToOb::GetStartPosition() const { return IsEmpty() ? 0 : 1; }

void JXMapWordToOb::GetNextAssoc(POSITION& rNextPosition, unsigned short& rKey, JXObject*& rObject) const {
  JX_ASSERT(rNextPosition != 0);
  if (rNextPosition == 0 || rNextPosition > static_cast<POSITION>(GetSize())) {
    rNextPosition = 0;
    return;
  }
  // Removing a key during a walk moves later pairs down, so an earlier position no longer names
  // the same pair.
  ImplPair* pair = PairAt(static_cast<int>(rNextPosition - 1));
  if (pair) {
    rKey = pair->m_wKey;
    rObject = pair->m_pObject;
  }
  ++rNextPosition;
  if (rNextPosition > static_cast<POSITION>(GetSize()))
    rNextPosition = 0;
}
