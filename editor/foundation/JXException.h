#pragma once

#include <CString.h>

// Carries a description string id and the source position where it was raised.
class JXException {
public:
  JXException(int nDescr, const char* fileName, int nLine);
  JXException(const JXException& rX);
  JXException& operator=(const JXException&) = delete;
  virtual ~JXException() = default;

  virtual void GetErrorText(CString& text) const;
  void ShowMessage();

  int GetDescription() const { return m_nDescr; }
  const CString& GetFileName() const { return m_FileName; }
  int GetLine() const { return m_nLine; }
  bool WasShown() const { return m_bMsgShown != 0; }

protected:
  int m_nDescr;
  CString m_FileName;
  int m_nLine;
  int m_bMsgShown = 0;
};

// An allocation that failed; the description (1500 to 1539) names what was being made.
class JXXMem : public JXException {
public:
  JXXMem(int nDescr, const char* fileName, int nLine) : JXException(nDescr, fileName, nLine) {}
  JXXMem(const JXXMem& rX) = default;
};
