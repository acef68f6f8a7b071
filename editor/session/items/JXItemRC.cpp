/*
 * Wraps the vok library's item data functions for CString texts; the new copy is made before the
 * old text is freed.
 */
#include "JXItemRC.h"

#include <CString.h>

#include <cstdlib>

ItemRC* NewItemRC(int16_t kind, const CString& text) { return vok::NewItemData(kind, text.c_str()); }

bool SetItemRCText(ItemRC* pRC, const CString& text) {
  if (!pRC)
    return false;
  char* pCopy = vok::CopySymbolText(text.c_str());
  if (!pCopy)
    return false;
  std::free(pRC->Description);
  pRC->Description = pCopy;
  return true;
}

void FreeItemRC(ItemRC* pRC) { vok::FreeItemData(pRC); }
