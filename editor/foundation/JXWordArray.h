/*
 * Declares a list of 16-bit words held in a std::vector behind one pointer; values go in as
 * unsigned short, and GetAt widens them to unsigned int.
 */
#pragma once

#include "JXObject.h"

#include <vector>

// Growable array of unsigned 16-bit words.
class JXWordArray : public JXObject {
public:
  JXWordArray();
  ~JXWordArray() override;

  int GetSize() const;
  unsigned int GetAt(int nIndex) const;
  unsigned short SetAt(int nIndex, unsigned short w);
  int Add(unsigned short w);
  int InsertAt(int nIndex, unsigned short w);
  void InsertAt(int nIndex, unsigned short w, int nCount);
  void RemoveAt(int nIndex, int nCount = 1);

private:
  std::vector<unsigned short>* m_pArray;
};
