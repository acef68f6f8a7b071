/*
 * Builds an exception's text from a string resource and the source position it carries, and shows
 * it in a box, with a flag that turns later calls away.
 */
#include "JXException.h"

#include "JXAssert.h"
#include "MessageBoxSeam.h"

#include <windows.h>

JXException::JXException(int nDescr, const char* fileName, int nLine)
    : m_nDescr(nDescr), m_FileName(fileName), m_nLine(nLine) {
  JX_ASSERT(!(m_FileName.IsEmpty()) && nLine != 0);
}

// The shown flag is not copied: it starts at 0 from its member initializer, so a copy of an
// exception already shown can show its message again.
JXException::JXException(const JXException& rX)
    : m_nDescr(rX.m_nDescr), m_FileName(rX.m_FileName), m_nLine(rX.m_nLine) {
  JX_ASSERT(!(rX.m_FileName.IsEmpty()) && rX.m_nLine != 0);
}

void JXException::GetErrorText(CString& text) const {
  JX_ASSERT(m_nDescr != 0);
  CString description;
  description.LoadString(GetModuleHandleA(nullptr), static_cast<UINT>(m_nDescr));
  text.Format("Error# %d\n", m_nDescr);
  text += description;
  text += "\n\nDEBUG info:\n\n";
  CString position;
  position.Format("   File: \"%s\"\n   Line: %d", m_FileName.c_str(), m_nLine);
  text += position;
}

void JXException::ShowMessage() {
  JX_ASSERT(m_bMsgShown == 0);
  if (m_bMsgShown)
    return;
  CString text;
  GetErrorText(text);
  JXShowMessageBox(nullptr, text, "Exception", MB_OK);
  m_bMsgShown = 1;
}
