#include "JXItemRC.h"

#include <CString.h>

#include <cstring>
#include <new>

namespace {

char* CopyText(const CString& text) {
  const size_t length = static_cast<size_t>(text.GetLength());
  char* pCopy = new (std::nothrow) char[length + 1];
  if (pCopy)
    std::memcpy(pCopy, text.c_str(), length + 1);
  return pCopy;
}

} // namespace

ItemRC* NewItemRC(int16_t kind, const CString& text) {
  ItemRC* pRC = new (std::nothrow) ItemRC();
  if (!pRC)
    return nullptr;
  pRC->Kind = kind;
  pRC->Description = CopyText(text);
  if (!pRC->Description) {
    delete pRC;
    return nullptr;
  }
  return pRC;
}

bool SetItemRCText(ItemRC* pRC, const CString& text) {
  if (!pRC)
    return false;
  char* pCopy = CopyText(text);
  if (!pCopy)
    return false;
  delete[] pRC->Description;
  pRC->Description = pCopy;
  return true;
}

void FreeItemRC(ItemRC* pRC) {
  while (pRC) {
    ItemRC* pNext = pRC->Next;
    delete[] pRC->Description;
    delete pRC;
    pRC = pNext;
  }
}
