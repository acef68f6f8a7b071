#pragma once

#include "JXObject.h"

#include <classlib/SmallBlockAllocator.h>

#include <vector>

// Growable array of object pointers; it never deletes what it holds.
class JXObArray : public JXObject {
public:
  JXObArray();
  ~JXObArray() override;

  int GetSize() const;
  JXObject* GetAt(int nIndex) const;
  JXObject* SetAt(int nIndex, JXObject* pObject);
  int Add(JXObject* pObject);
  int InsertAt(int nIndex, JXObject* pObject);
  void InsertAt(int nIndex, JXObject* pObject, int nCount);
  void RemoveAt(int nIndex, int nCount = 1);

private:
  std::vector<JXObject*, SmallBlockAllocator<JXObject*>> m_array;
};
