#pragma once

#include <JXObject.h>

// Codes of the soft notifications.
enum : unsigned short {
  NOTIF_FIRST = 1024,
  NOTIF_INITIALIZED = 1025,
  NOTIF_ENABLED = 1026,
  NOTIF_DISABLED = 1027,
  NOTIF_CLICKED = 1028,
  NOTIF_CHECKED = 1029,
  NOTIF_UNCHECKED = 1030,
  NOTIF_SELCHANGED = 1031,
  NOTIF_GETDISPTEXT = 1032,
  NOTIF_COLUMNCLICK = 1033,
  NOTIF_DBLCLK = 1034,
  NOTIF_SETFOCUS = 1035,
  NOTIF_KILLFOCUS = 1036,
  NOTIF_CHANGED = 1037,
  NOTIF_APPEVENT = 1038,
};

// One event of a soft dialog: the item (or group, or the dialog itself) it
// concerns, its code and an optional payload that it does not own.
class JXNotification : public JXObject {
public:
  JXNotification() = default;
  JXNotification(unsigned short ctrlId, unsigned short code, void* pData);

  unsigned short GetCtrlID() const { return m_wCtrlId; }
  void SetCtrlID(unsigned short id) { m_wCtrlId = id; }
  unsigned short GetCode() const { return m_wCode; }
  void SetCode(unsigned short code) { m_wCode = code; }
  void* GetData() const { return m_pData; }
  void SetData(void* pData) { m_pData = pData; }

  bool IsEqual(const JXNotification& other) const {
    return m_wCtrlId == other.m_wCtrlId && m_wCode == other.m_wCode && m_pData == other.m_pData;
  }

private:
  unsigned short m_wCtrlId = 0;
  unsigned short m_wCode = 0;
  void* m_pData = nullptr;
};
