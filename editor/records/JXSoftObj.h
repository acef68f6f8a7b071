#pragma once

#include "JXSoftTypes.h"

#include <CString.h>
#include <JXObject.h>

#include <windows.h>

class JXSoftRec;
class JXWinAppServices;

// Base of soft records, soft dialogs and soft property sheets: the module the
// definitions come from, the registered application object and its commands.
class JXSoftObj : public JXObject {
public:
  static HINSTANCE GetInstance();
  // Remembers the session controller and initialises the common controls.
  static void SetApplication(JXWinAppServices* pApp);
  static JXWinAppServices* GetApplication();

  static bool HasStyle(unsigned short style, unsigned short mask);

  // Runs an application command (SD_APPCMD_*) on the session controller with
  // the record of the dialog that raised it; pResult, when given, receives
  // the command's result where the command stores one.
  static void RunAppCommand(unsigned short command, JXSoftRec* pContext, short* pResult);

  // Names for the field dump: the native type padded to 11 characters, the memory representation unpadded.
  CString GetNativeTypeName(JXSOFTTYPE type) const;
  CString GetMemRepresentationName(JX_FLDS_MEM representation) const;
};
