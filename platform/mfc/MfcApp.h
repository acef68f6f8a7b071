#pragma once

// The library's application object and the module state that the export guard
// switches to. Each module that links this layer has its own module state.

#include <CString.h>

#include <windows.h>

class CObject {
public:
  virtual ~CObject() = default;
};

class CWinApp : public CObject {
public:
  explicit CWinApp(const char* appName);
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return 0; }

  const char* m_pszAppName;
  HINSTANCE m_hInstance = nullptr;
};

struct AFX_MODULE_STATE {
  HINSTANCE instance = nullptr;
  CWinApp* app = nullptr;
};

// This module's own state.
AFX_MODULE_STATE* AfxGetStaticModuleState();
// The state in force on this thread (the module's own until a guard switches it).
AFX_MODULE_STATE* AfxGetModuleState();
CWinApp* AfxGetApp();
HINSTANCE AfxGetResourceHandle();

class AFX_MAINTAIN_STATE {
public:
  explicit AFX_MAINTAIN_STATE(AFX_MODULE_STATE* state);
  ~AFX_MAINTAIN_STATE();
  AFX_MAINTAIN_STATE(const AFX_MAINTAIN_STATE&) = delete;
  AFX_MAINTAIN_STATE& operator=(const AFX_MAINTAIN_STATE&) = delete;

private:
  AFX_MODULE_STATE* m_previous;
};

#define AFX_MANAGE_STATE(state) AFX_MAINTAIN_STATE jxManagedState_(state)

// Called by the DLL's entry point: runs the application object's start and end.
BOOL AfxDllProcessAttach(HINSTANCE instance);
void AfxDllProcessDetach();

int AfxMessageBox(const char* text, UINT type = MB_OK);

// Tests answer the framework's boxes; null restores the real ones.
class JXMessageBoxAnswerer;
JXMessageBoxAnswerer* AfxSetMessageBoxAnswerer(JXMessageBoxAnswerer* answerer);

// A box with its own owner and caption (null caption: the application's name).
int AfxMessageBoxEx(HWND owner, const char* text, const char* caption, UINT type);
