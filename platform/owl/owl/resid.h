#pragma once

// A resource identifier: a number or a name. It keeps its own copy of a name,
// so that it may outlive the text it was made from.

#include <windows.h>

#include <string>

namespace owl {

class TResId {
public:
  TResId() = default;
  TResId(int id) : m_number(id) {}
  TResId(const char* name) {
    if (name == nullptr)
      return;
    if (IS_INTRESOURCE(name)) {
      m_number = static_cast<int>(reinterpret_cast<ULONG_PTR>(name));
    } else {
      m_isName = true;
      m_name = name;
    }
  }

  // The form the resource functions take: the name, or the number as MAKEINTRESOURCE.
  operator LPCSTR() const { return m_isName ? m_name.c_str() : MAKEINTRESOURCEA(m_number); }

  bool IsString() const { return m_isName; }
  // True when it names nothing (no name and number 0).
  bool IsNull() const { return !m_isName && m_number == 0; }
  int GetInt() const { return m_isName ? 0 : m_number; }
  const char* GetName() const { return m_isName ? m_name.c_str() : nullptr; }

private:
  bool m_isName = false;
  int m_number = 0;
  std::string m_name;
};

} // namespace owl
