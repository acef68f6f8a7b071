#pragma once

// The login library's application object, its log and the registry values
// and small queries that the other parts of the library and the client
// library use.

#include <CString.h>
#include <MfcApp.h>

class CLoginApp : public CWinApp {
public:
  CLoginApp();
  BOOL InitInstance() override;
  int ExitInstance() override;

  static bool GetCadenzoVersion(CString& version);
  static bool GetClientIP(CString& address);
};

// Appends one entry to the login log; never fails towards its caller.
void WriteLoginLog(const char* text);
void WriteLoginLogF(const char* format, ...);
// Ends the log (the application object's end; tests).
void CloseLoginLog();

// One value of the product's key, read-only; false when it is missing.
bool ReadProductValue(const char* name, CString& value);
// A text of this library's string table.
CString LoginText(unsigned id);
// Copies text into a caller's buffer of size bytes, always terminated; false
// (and nothing written) when it does not fit.
bool CopyToBuffer(const CString& text, char* buffer, int size);
