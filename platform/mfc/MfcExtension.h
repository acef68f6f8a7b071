#pragma once

// Run-time classes and extension libraries: an extension library adds its
// resources to the chain through which dialogs, bitmaps and strings are found.

#include "MfcApp.h"

#include <windows.h>

#ifdef JX_EXTENSION_BUILD
#define AFX_EXT_CLASS __declspec(dllexport)
#else
#define AFX_EXT_CLASS __declspec(dllimport)
#endif

struct CRuntimeClass {
  const char* m_lpszClassName;
  CObject* (*m_pfnCreateObject)();
  const CRuntimeClass* m_pBaseClass;
  CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
};

#define DECLARE_DYNCREATE(theClass)                                                                                    \
public:                                                                                                                \
  static const CRuntimeClass class##theClass;                                                                          \
  static CObject* CreateObject();                                                                                      \
  virtual const CRuntimeClass* GetRuntimeClass() const;

#define IMPLEMENT_DYNCREATE(theClass, baseName)                                                                        \
  CObject* theClass::CreateObject() { return new theClass; }                                                           \
  const CRuntimeClass theClass::class##theClass = {#theClass, &theClass::CreateObject, &baseName};                     \
  const CRuntimeClass* theClass::GetRuntimeClass() const { return &theClass::class##theClass; }

// The run-time record of the object root.
extern const CRuntimeClass classCObject;

struct AFX_EXTENSION_MODULE {
  BOOL initialized = FALSE;
  HINSTANCE hModule = nullptr;
};

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& module, HINSTANCE instance);
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& module);

// One link of the resource chain; made by the extension library's init call.
class CDynLinkLibrary : public CObject {
public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& module);
  ~CDynLinkLibrary() override;

  HINSTANCE m_hModule;
};

// The module that holds the resource: the module state's own first, then the chain.
HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type);
