/*
 * Loads a string-table text and has FormatMessage expand the inserts; after a failure GetText
 * answers an empty string.
 */
#include "JXArgList.h"

#include <CString.h>
#include <windows.h>

#include <cstdarg>

JXArgList::JXArgList(int nMsgId, ...) : m_nMsgId(nMsgId) {
  CString format;
  if (!format.LoadString(GetModuleHandleA(nullptr), static_cast<UINT>(nMsgId)))
    return;
  va_list args;
  va_start(args, nMsgId);
  char* text = nullptr;
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, format.c_str(), 0, 0,
                                reinterpret_cast<LPSTR>(&text), 0, &args);
  va_end(args);
  if (length == 0) {
    if (text)
      LocalFree(text);
    return;
  }
  // FormatMessage allocated this buffer, so the destructor must free it with LocalFree.
  m_pszText = text;
}

JXArgList::~JXArgList() {
  if (m_pszText)
    LocalFree(m_pszText);
}
