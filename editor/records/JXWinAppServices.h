#pragma once

#include "JXItemServices.h"
#include "JXSoftTypes.h"

#include <windows.h>

class JXFieldValue;
class JXSoftRec;
class JXSoftRecDataLink;

// What the records call of the session controller. The session controller
// implements it and registers itself with JXSoftObj::SetApplication.
class JXWinAppServices : public JXItemServices {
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

  // What the soft dialogs ask of the session controller. Until a provider
  // answers, there is no help, no view and every data source is empty.

  // Opens the help topic of a context id (the contents for 0).
  virtual void ShowHelp(int helpId) {}
  // The window of the dialog being shown, as the client-server library's view.
  virtual void AttachView(HWND hWnd) {}
  virtual void DetachView(HWND hWnd) {}
  virtual bool HasAttachedView() const { return false; }
  // Whether the session controller is appending rows to the data source of
  // the list in the view window just now.
  virtual bool IsFillingDataSource(HWND hWnd) const { return false; }
  // Points the field value at the record-set field that holds the data
  // source's rows; false when no provider has the data source, which then has no rows.
  virtual bool GetDataSource(unsigned short dataSourceId, JXFieldValue& value) { return false; }
};
