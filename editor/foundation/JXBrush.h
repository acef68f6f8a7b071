#pragma once

#include <windows.h>

class JXBitmap;

// A brush, deleted with its wrapper.
class JXBrush {
public:
  JXBrush() = default;
  JXBrush(const JXBrush&) = delete;
  JXBrush& operator=(const JXBrush&) = delete;
  ~JXBrush();

  BOOL CreatePatternBrush(JXBitmap* pBitmap);
  // Forgets the brush without deleting it.
  HBRUSH Detach();

  HBRUSH m_hObject = nullptr;
};
