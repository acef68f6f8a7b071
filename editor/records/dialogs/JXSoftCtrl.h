#pragma once

#include <JXObject.h>
#include <JXSoftTypes.h>

#include <windows.h>

class JXNotification;
class JXSoftDlg;
class JXStatement;

// A control of a soft dialog: one dialog item, or a group of items, with the
// field its DATALINK names.
class JXSoftCtrl : public JXObject {
public:
  JXSoftCtrl(unsigned short controlId, JXSoftDlg* pSoftDlg, JXStatement* pStatement);

  unsigned short GetCtrlID() const { return m_wCtrlId; }
  // The FieldId of the control's DATALINK, 0 when it has none.
  FieldId GetFieldID();
  bool HasDataLink() { return GetFieldID() != 0; }
  JXStatement* GetStatement() const { return m_pStatement; }
  JXSoftDlg* GetSoftDlg() const { return m_pSoftDlg; }

  // Writes the control, or the group that shows its field, back into the record.
  void TransferToField();

  // 1 accepts a window notification of item id, 0 rejects it; a group answers 2
  // to leave the decision to the item's own control.
  virtual int FilterMessage(unsigned short id, int code, LPARAM lParam);
  virtual void OnNotification(const JXNotification& notification) {}
  virtual void AfterNotification(const JXNotification& notification) {}
  virtual int Validate(int silent) { return 1; }
  virtual void React(JXSoftDlg* pSoftDlg, JXStatement* pReaction);
  virtual void Transfer(int direction);
  virtual void Create() {}
  virtual void Refresh() {}

protected:
  JXStatement* m_pStatement;
  JXSoftDlg* m_pSoftDlg;

private:
  unsigned short m_wCtrlId;
  FieldId m_wFieldId = 0;
};
