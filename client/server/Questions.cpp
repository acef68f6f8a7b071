// The library's questions and notices, from its string table, through the
// framework's message box.

#include "StateTable.h"

#include <MfcApp.h>

#include <cstdio>
#include <cstring>

namespace {

CString Message(unsigned id, const char* insert) {
  char format[512] = {};
  LoadStringA(AfxGetResourceHandle(), id, format, sizeof format);
  if (!insert)
    return CString(format);
  // The insert is the one "%s" of the text; it is never read as a format.
  CString text(format);
  int at = text.Find("%s");
  if (at < 0)
    return text;
  return text.Left(at) + insert + text.Mid(at + 2);
}

} // namespace

bool AskYesNo(unsigned id, const char* insert) {
  return AfxMessageBox(Message(id, insert), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void TellOK(unsigned id) { AfxMessageBox(Message(id, nullptr), MB_OK | MB_ICONEXCLAMATION); }
