#pragma once

#include "JXObject.h"

#include <CString.h>
#include <windows.h>

class JXArgList;

// Severity of a report; selects the icon of the box.
enum : int {
  JXSEV_STOP = 0,
  JXSEV_EXCLAMATION = 1,
  JXSEV_INFORMATION = 2,
  JXSEV_QUESTION = 3,
  JXSEV_NOTE = 4,
};

// Button sets.
enum : int {
  JXBTN_OK = 0,
  JXBTN_OKCANCEL = 1,
  JXBTN_RETRYCANCEL = 2,
  JXBTN_YESNO = 3,
  JXBTN_YESNOCANCEL = 4,
  JXBTN_ABORTRETRYIGNORE = 5,
};

// Answers, also used as the default answer that moves the default button.
enum : int {
  JXANS_OK = 0,
  JXANS_CANCEL = 1,
  JXANS_RETRY = 2,
  JXANS_YES = 3,
  JXANS_NO = 4,
  JXANS_ABORT = 5,
  JXANS_IGNORE = 6,
};

// Causes: classify a failure for the log message; passed through unchanged.
enum : unsigned long {
  JXFAULT_SYSTEM = 0x1,
  JXFAULT_MEMORY = 0x40,
  JXFAULT_SERVERREC = 0x400,
  JXFAULT_EDIT = 0x20000,
  JXFAULT_VALIDATION = 0x40000,
  JXFAULT_RECOVERY = 0x8000000,
  JXFAULT_SERVER = 0x10000000,
};

// The one way the editor shows an error, warning or question in its own words.
class JXFaultHandlerObj : public JXObject {
public:
  JXFaultHandlerObj() = default;

  void SetParent(HWND parent);
  HWND GetParent() const { return m_hParent; }
  void SetCaption(const char* caption) { m_Caption = caption; }
  const char* GetCaption() const { return m_Caption; }

  virtual void UpdateCaption();

  int Report(unsigned long cause, int severity, int buttons, int defaultAnswer, JXArgList* pMsg, JXArgList* pLog,
             int bDebug, const char* file, int line);

private:
  HWND m_hParent = nullptr;
  CString m_Caption;
};

void SetFaultHandler(JXFaultHandlerObj* handler);
JXFaultHandlerObj* GetFaultHandler();
