#pragma once

#include <JXObject.h>

#include <windows.h>

// Reads one definition stream, an RCDATA resource of 16-bit words, word by
// word. It never reads beyond the resource: at the last word Next and Peek
// answer 0, so a truncated definition ends in an assertion, not an overrun.
class JXResNav : public JXObject {
public:
  // Raises JXException "Cannot load resource" when the resource cannot be had.
  JXResNav(unsigned short id, HINSTANCE instance);
  ~JXResNav() override;

  unsigned short GetCurrentToken() const;
  unsigned short Next();
  unsigned short Peek() const;

  unsigned short GetID() const { return m_wId; }

private:
  unsigned short WordAt(const unsigned char* p) const;
  bool IsOnLastWord() const;

  HGLOBAL m_hResource = nullptr;
  unsigned short m_wId;
  const unsigned char* m_pwPos = nullptr;
  const unsigned char* m_pwFirst = nullptr;
  DWORD m_dwSize = 0;
  HINSTANCE m_hInstance;
};
