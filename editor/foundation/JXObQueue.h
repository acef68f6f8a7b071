#pragma once

#include "JXObArray.h"

// First-in-first-out queue of object pointers; the head is element 0.
class JXObQueue : public JXObArray {
public:
  void Put(JXObject* pObject);
  JXObject* Get();
  bool IsEmpty() const { return m_nTail < 0; }

private:
  int m_nTail = -1;
};
