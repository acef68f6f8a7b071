#pragma once

#include "JXSoftTypes.h"

#include <windows.h>

class JXSoftRec;
class JXSoftRecDataLink;

// What the records call of the session controller. The session controller
// implements it and registers itself with JXSoftObj::SetApplication.
class JXWinAppServices {
public:
  virtual ~JXWinAppServices() = default;

  // The editor program's instance, from which definitions are loaded; 0 until recorded.
  virtual HINSTANCE GetInstanceHandle() const = 0;
  virtual bool IsStandalone() const = 0;
  // The customer profile's minimum password length; 0 when it cannot be had.
  virtual unsigned short GetMinPasswordLength() = 0;

  // The application commands of the soft dialogs, each on the dialog's record.
  virtual int RecordVoiceItem(JXSoftRec* pRecord) = 0;
  virtual int ImportVoiceItem(JXSoftRec* pRecord) = 0;
  virtual int ImportFaxItem(JXSoftRec* pRecord) = 0;
  virtual int RecordVoiceForFaxItem(JXSoftRec* pRecord) = 0;
  virtual int ImportVoiceForFaxItem(JXSoftRec* pRecord) = 0;
  virtual int RecordSpokenName(JXSoftRec* pRecord) = 0;
  virtual int ImportSpokenName(JXSoftRec* pRecord) = 0;
  virtual int RemoveFaxItemOnServer(JXSoftRec* pRecord) = 0;

  // A new record of the class that holds server items of the type: the
  // application's file properties, a voice item, a fax item or a used
  // restriction/permission list (the caller owns it).
  virtual JXSoftRecDataLink* CreateDataItem(RecordTypeId recordTypeId) = 0;
};
