#pragma once

// The system wizard: creates or edits one stored server system in a four-page
// property sheet, as a wizard for a new system and as tabbed pages for an
// existing one.

#include <JXInfoStructs.h>
#include <MfcExtension.h>

#if defined(JX_SWIZARD_BUILD)
#define JX_SWIZARD_API __declspec(dllexport)
#else
#define JX_SWIZARD_API
#endif

class CRAS;

// Lets the sheet close: non-zero for an acceptable system.
using JXAcceptTest = int (*)(void* context, const CSystemInfo& system);

class JX_SWIZARD_API CSystemWizard : public CObject {
  DECLARE_DYNCREATE(CSystemWizard)

public:
  CSystemWizard();
  ~CSystemWizard() override;

  // 1 after OK or Finish with the system replaced, 0 after Cancel.
  int Edit(CSystemInfo& system, JXAcceptTest accept, void* context);
  void GetHelpPath(CString& path) const { path = m_helpPath; }

  // Where the connection page gets its dial-up objects (new, owned by the
  // page); null for the toolkit's own.
  using DialUpFactory = CRAS* (*)();
  static void SetDialUpFactory(DialUpFactory factory);

protected:
  void SetHelpPath();

private:
  CString m_helpPath;
};

// Makes the wizard's resources reachable from the calling library.
extern "C" JX_SWIZARD_API void InitJXSWizard();
