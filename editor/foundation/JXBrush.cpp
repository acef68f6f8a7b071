/*
 * Creates a pattern brush from a bitmap and deletes it with the wrapper, unless Detach has given
 * the handle away before.
 */
#include "JXBrush.h"

#include "JXAssert.h"
#include "JXBitmap.h"

JXBrush::~JXBrush() {
  if (m_hObject)
    DeleteObject(m_hObject);
}

BOOL JXBrush::CreatePatternBrush(JXBitmap* pBitmap) {
  m_hObject = ::CreatePatternBrush(pBitmap ? pBitmap->m_hObject : nullptr);
  JX_ASSERT(m_hObject != 0);
  return m_hObject != nullptr;
}

HBRUSH JXBrush::Detach() {
  HBRUSH brush = m_hObject;
  m_hObject = nullptr;
  return brush;
}
