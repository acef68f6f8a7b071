#pragma once

// Texts for the server's COM components: a wide text for one call, and back.

#include <CString.h>

#include <windows.h>
#include <oleauto.h>

class WideText {
public:
  explicit WideText(const char* text) {
    const char* source = text ? text : "";
    int length = MultiByteToWideChar(CP_ACP, 0, source, -1, nullptr, 0);
    m_value = SysAllocStringLen(nullptr, static_cast<UINT>(length > 0 ? length - 1 : 0));
    if (length > 0)
      MultiByteToWideChar(CP_ACP, 0, source, -1, m_value, length);
  }
  // Passwords pass through here: nothing is left behind in memory.
  ~WideText() {
    SecureZeroMemory(m_value, SysStringByteLen(m_value));
    SysFreeString(m_value);
  }
  WideText(const WideText&) = delete;
  WideText& operator=(const WideText&) = delete;
  operator BSTR() const { return m_value; }

private:
  BSTR m_value;
};

inline CString NarrowText(const wchar_t* text) {
  if (!text)
    return "";
  int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1)
    return "";
  CString result;
  char* buffer = result.GetBufferSetLength(length - 1);
  WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, length, nullptr, nullptr);
  result.ReleaseBuffer();
  return result;
}
