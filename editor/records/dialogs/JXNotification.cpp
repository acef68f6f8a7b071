/*
 * Asserts that a code given at construction lies between 1024 and 1038, the soft notification
 * range.
 */
#include "JXNotification.h"

#include <JXAssert.h>

JXNotification::JXNotification(unsigned short ctrlId, unsigned short code, void* pData)
    : m_wCtrlId(ctrlId), m_wCode(code), m_pData(pData) {
  JX_ASSERT(code >= NOTIF_FIRST && code <= NOTIF_APPEVENT);
}
