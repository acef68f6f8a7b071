/*
 * Wraps device contexts and the selection of bitmaps and brushes into them. Each DC keeps one
 * holder for bitmaps and one for brushes, made at the first selection and reused, so a later
 * selection changes what an earlier answer holds.
 */
#include "JXDC.h"

#include "JXAssert.h"
#include "JXBitmap.h"
#include "JXBrush.h"
#include "JXWnd.h"

// A device context the system refused leaves nothing to give back.
JXDC::~JXDC() {
  if (m_pOldBitmap) {
    // The wrapper's destructor would otherwise delete an object that the DC does not own.
    m_pOldBitmap->Detach();
    delete m_pOldBitmap;
  }
  if (m_phOldBrush) {
    m_phOldBrush->Detach();
    delete m_phOldBrush;
  }
  if (m_bMadeHere && m_hDC)
    DeleteDC(m_hDC);
}

BOOL JXDC::CreateCompatibleDC(JXDC* pDC) {
  JX_ASSERT(pDC == 0);
  JX_ASSERT(m_hDC == 0);
  if (pDC || m_hDC)
    return FALSE;
  m_hDC = ::CreateCompatibleDC(nullptr);
  JX_ASSERT(m_hDC != 0);
  m_bMadeHere = m_hDC != nullptr;
  return m_bMadeHere;
}

COLORREF JXDC::SetBkColor(COLORREF colour) { return ::SetBkColor(m_hDC, colour); }

COLORREF JXDC::SetTextColor(COLORREF colour) { return ::SetTextColor(m_hDC, colour); }

JXBitmap* JXDC::SelectObject(JXBitmap* pBitmap) {
  if (!pBitmap)
    return nullptr;
  // The handle is read before the holder changes, so the holder itself may be passed in to restore
  // the DC.
  HGDIOBJ previous = ::SelectObject(m_hDC, pBitmap->m_hObject);
  if (!m_pOldBitmap)
    m_pOldBitmap = new JXBitmap;
  m_pOldBitmap->Detach();
  m_pOldBitmap->Attach(static_cast<HBITMAP>(previous));
  return m_pOldBitmap;
}

JXBrush* JXDC::SelectObject(JXBrush* pBrush) {
  if (!pBrush)
    return nullptr;
  HGDIOBJ previous = ::SelectObject(m_hDC, pBrush->m_hObject);
  if (!m_phOldBrush)
    m_phOldBrush = new JXBrush;
  m_phOldBrush->m_hObject = static_cast<HBRUSH>(previous);
  return m_phOldBrush;
}

JXPaintDC::JXPaintDC(JXWnd* pWnd) : m_pWnd(pWnd), m_ps{} {
  JX_ASSERT(::IsWindow(pWnd->m_hWnd));
  m_hDC = BeginPaint(pWnd->m_hWnd, &m_ps);
}

JXPaintDC::~JXPaintDC() {
  // The base destructor leaves this DC alone, because m_bMadeHere stays false.
  if (m_hDC)
    EndPaint(m_pWnd->m_hWnd, &m_ps);
}
