#pragma once

#include "JXSoftIntrfc.h"

#include <JXObArray.h>
#include <JXObQueue.h>

#include <windows.h>

#include <vector>

class JXDataLinkStatement;
class JXMapWordToOb;
class JXNotification;
class JXRecArray;
class JXSoftCtrl;
class JXSoftDlgDef;
class JXSoftRec;
class JXStatement;
namespace owl {
class TDialog;
class TWindow;
} // namespace owl

// A dialog that edits one record: its layout is a dialog template, its
// controls, field links and reactions come from a dialog definition.
class JXSoftDlg : public JXSoftIntrfc {
public:
  JXSoftDlg(unsigned short definitionId, JXSoftRec* pRecord, int helpId);
  ~JXSoftDlg() override;

  // Runs the dialog modally (mode 1); IDOK or IDCANCEL.
  int DoModal(int mode);

  unsigned short GetID() const;
  unsigned short GetDlgResID() const;
  int GetHelpID() const { return m_nHelpId; }
  JXSoftRec* GetRecord() const { return m_pRecord; }
  JXSoftDlgDef* GetDefinition() const { return m_pSoftDlgDef; }

  // The control of an item or group, made on first use; null when the id has
  // neither a statement nor a window.
  JXSoftCtrl* GetCtrl(unsigned short itemId);
  // The control of the group that lists the item, or null.
  JXSoftCtrl* GetGroupCtrl(unsigned short itemId);
  JXDataLinkStatement* GetDataLink(unsigned short controlId) const;
  unsigned short GetFieldID(unsigned short controlId) const;

  void PostNotification(JXNotification* pNotification);
  void ProcessNotifications();
  void RunNotificationSection(const JXNotification& notification);
  int TransferData(int direction);
  int CreateControls();
  int RefreshControls();
  int Validate(int silent);
  // OK (1) or Cancel (2) of the window; 0 keeps the dialog open.
  int OnButton(int button);

  void GetParamField(unsigned short controlId, int kind, short& value);
  void SetParamField(unsigned short controlId, int kind, short& value);

  HWND GetHWND() const;
  // The window, or null while there is none.
  HWND GetDialogHWND() const;
  HWND GetCtrlHWND(unsigned short itemId) const;
  bool WinCtrlHasStyle(unsigned short itemId, long style) const;
  static bool WinCtrlHasStyle(HWND hWnd, long style);
  // An automatic check box or three-state box.
  bool IsCheckBox(unsigned short itemId) const;

  // Makes a property page the dialog's window; the sheet then owns it.
  void AttachToPage(owl::TDialog* pPage);
  bool IsPageHosted() const { return m_bPageHosted != 0; }
  owl::TDialog* GetWindow() const { return m_pDialog; }
  void ShowHelp();

private:
  // Deletes every notification of the finished drain but those still being processed.
  void ReleaseNotifications();
  // A DATALINK through a row of a record set, checked; null when it is not one.
  JXDataLinkStatement* GetParamLink(unsigned short controlId, int kind) const;

  JXObQueue m_Queue;
  JXObArray m_NotifArray;
  JXMapWordToOb* m_pControls;
  int m_nHelpId;
  int m_bInitialized = 0;
  int m_bTransferred = 0;
  // Set while fields are shown in their controls: nothing is written back then.
  int m_bLoading = 0;
  JXSoftDlgDef* m_pSoftDlgDef;
  JXSoftRec* m_pRecord;
  int m_bPageHosted = 0;
  owl::TDialog* m_pDialog = nullptr;
  owl::TWindow* m_pParentWnd = nullptr;
  // The notifications whose processing has begun and not ended (nested by the initialisation).
  std::vector<JXNotification*> m_processing;
};
