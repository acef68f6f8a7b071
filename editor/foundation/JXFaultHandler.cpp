/*
 * Turns a report into a message box and an answer code: severity and button set become box style
 * flags, and the button pressed becomes one of the JXANS answers. The message box comes before the
 * log box because the log quotes the answer. The program shares one handler pointer, which is
 * neither created nor deleted here.
 */
#include "JXFaultHandler.h"

#include "JXArgList.h"
#include "JXAssert.h"
#include "MessageBoxSeam.h"
#include "foundation_ids.h"

namespace {

JXFaultHandlerObj* g_faultHandler = nullptr;

struct ButtonSet {
  UINT style;
  int secondDefault; // default answer that makes the second button the default
  int thirdDefault;  // and the third; -1 where the set has none
};

// Indexed by the JXBTN value, so the rows must keep that order. JXBTN_YESNOCANCEL (4) with default
// answer JXANS_CANCEL gives MB_YESNOCANCEL | MB_DEFBUTTON3.
constexpr ButtonSet kButtonSets[] = {
    {MB_OK, -1, -1},
    {MB_OKCANCEL, JXANS_CANCEL, -1},
    {MB_RETRYCANCEL, JXANS_CANCEL, -1},
    {MB_YESNO, JXANS_NO, -1},
    {MB_YESNOCANCEL, JXANS_NO, JXANS_CANCEL},
    {MB_ABORTRETRYIGNORE, JXANS_RETRY, JXANS_IGNORE},
};

constexpr UINT kSeverityIcons[] = {MB_ICONERROR, MB_ICONWARNING, MB_ICONINFORMATION, MB_ICONQUESTION,
                                   MB_ICONINFORMATION};

bool BoxStyle(int severity, int buttons, int defaultAnswer, UINT& style) {
  if (severity < JXSEV_STOP || severity > JXSEV_NOTE) {
    JX_ASSERT(0);
    return false;
  }
  if (buttons < JXBTN_OK || buttons > JXBTN_ABORTRETRYIGNORE) {
    JX_ASSERT(0);
    return false;
  }
  const ButtonSet& set = kButtonSets[buttons];
  style = kSeverityIcons[severity] | set.style;
  if (defaultAnswer == set.secondDefault)
    style |= MB_DEFBUTTON2;
  else if (defaultAnswer == set.thirdDefault)
    style |= MB_DEFBUTTON3;
  return true;
}

// A result outside the list, such as the 0 of a box that could not be shown, asserts and counts as
// a cancel.
int AnswerFromResult(int result) {
  switch (result) {
  case IDOK:
    return JXANS_OK;
  case IDCANCEL:
    return JXANS_CANCEL;
  case IDRETRY:
    return JXANS_RETRY;
  case IDYES:
    return JXANS_YES;
  case IDNO:
    return JXANS_NO;
  case IDABORT:
    return JXANS_ABORT;
  case IDIGNORE:
    return JXANS_IGNORE;
  }
  JX_ASSERT(0);
  return JXANS_CANCEL;
}

} // namespace

void SetFaultHandler(JXFaultHandlerObj* handler) { g_faultHandler = handler; }

JXFaultHandlerObj* GetFaultHandler() { return g_faultHandler; }

void JXFaultHandlerObj::SetParent(HWND parent) {
  JX_ASSERT(parent != 0);
  m_hParent = parent;
}

void JXFaultHandlerObj::UpdateCaption() { m_Caption.LoadString(GetModuleHandleA(nullptr), IDS_CAPTION_PRODUCT); }

int JXFaultHandlerObj::Report(unsigned long cause, int severity, int buttons, int defaultAnswer, JXArgList* pMsg,
                              JXArgList* pLog, int bDebug, const char* file, int line) {
  // Runs before every report, so a caption given through SetCaption is replaced here unless an
  // override of UpdateCaption keeps it.
  UpdateCaption();

  // Stays the answer when there is no message to show or when BoxStyle refuses the severity or the
  // button set.
  int answer = JXANS_OK;
  if (pMsg) {
    UINT style = 0;
    if (BoxStyle(severity, buttons, defaultAnswer, style)) {
      if (severity == JXSEV_STOP)
        JXMessageBeep(MB_ICONERROR);
      answer = AnswerFromResult(JXShowMessageBox(GetActiveWindow(), pMsg->GetText(), m_Caption, style));
    }
  }

  if (pLog) {
    CString log;
    log.Format("Cause:\t%lu\nSeverity:\t%d\nLog:\t%s\nAction:\t%d\nFile:\t%s\nLine:\t%d", cause, severity,
               pLog->GetText(), answer, file ? file : "", line);
    JXShowMessageBox(GetActiveWindow(), log, "Output Log Message", MB_SYSTEMMODAL | MB_ICONERROR);
  }

  if (bDebug)
    JX_ASSERT(0);

  return answer;
}
