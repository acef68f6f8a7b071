#pragma once

#include "JXObArray.h"

#include <classlib/FixedSizePool.h>

// Map from a 16-bit key to an object pointer, in insertion order. The map owns
// its key/object pairs, never the objects. Wider keys are cut to 16 bits.
// Records make a map for each field they touch, and a pair for each view:
// tens of thousands while a program opens, so both come from pools.
class JXMapWordToOb : public JXObArray, public PooledObject<JXMapWordToOb> {
public:
  class ImplPair : public JXObject, public PooledObject<ImplPair> {
  public:
    ImplPair(unsigned short key, JXObject* object) : m_wKey(key), m_pObject(object) {}
    unsigned short m_wKey;
    JXObject* m_pObject;
  };

  using POSITION = unsigned long;

  ~JXMapWordToOb() override;

  int GetCount() const { return GetSize(); }
  bool IsEmpty() const { return GetSize() == 0; }
  bool Lookup(unsigned long key, JXObject*& rObject) const;
  void SetAt(unsigned long key, JXObject* pObject);
  void RemoveKey(unsigned long key);
  void RemoveAll();
  POSITION GetStartPosition() const;
  void GetNextAssoc(POSITION& rNextPosition, unsigned short& rKey, JXObject*& rObject) const;

private:
  ImplPair* PairAt(int index) const;
  int IndexOf(unsigned short key) const;
};
