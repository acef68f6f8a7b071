#pragma once

#include "JXSoftCtrl.h"
#include <JXRecArray.h>

#include <memory>

class JXDataLinkStatement;
class JXFieldValue;
class JXRecArray;

// A control bound to one window of the template. Without a statement it
// serves edits and check boxes that only have a DATALINK, and every other
// item that takes part in notifications.
class JXSoftPlainCtrl : public JXSoftCtrl {
public:
  JXSoftPlainCtrl(unsigned short controlId, JXSoftDlg* pSoftDlg, JXStatement* pStatement);

  HWND GetHWND() const;
  JXDataLinkStatement* GetDataLink() const;
  // 0 when the window's class is the name (case ignored).
  static int CompareClassName(HWND hWnd, const char* name);

  int FilterMessage(unsigned short id, int code, LPARAM lParam) override;
  int Validate(int silent) override;
  void React(JXSoftDlg* pSoftDlg, JXStatement* pReaction) override;
  void Transfer(int direction) override;

protected:
  // The field's text in the window, then the change notification.
  void ShowText(const char* text);
};

// An edit with a text limit; with style 0x002 a "0" is shown empty.
class JXSoftEdit : public JXSoftPlainCtrl {
public:
  using JXSoftPlainCtrl::JXSoftPlainCtrl;
  void Transfer(int direction) override;
  void Create() override;
};

// A drop-down list over a data source of the session controller.
class JXSoftComboBox : public JXSoftPlainCtrl {
public:
  using JXSoftPlainCtrl::JXSoftPlainCtrl;
  int FilterMessage(unsigned short id, int code, LPARAM lParam) override;
  void Transfer(int direction) override;
  void Create() override;

private:
  // The data source's rows; false when no provider has the data source.
  bool GetRows(JXFieldValue& source);
  int m_bFilled = 0;
};

// A read-only report list over a record-set field.
class JXSoftListView : public JXSoftPlainCtrl {
public:
  using JXSoftPlainCtrl::JXSoftPlainCtrl;
  int FilterMessage(unsigned short id, int code, LPARAM lParam) override;
  void Transfer(int direction) override;
  void Create() override;

private:
  void FitColumns();
  int m_bPrepared = 0;
  int m_bLoaded = 0;
  // The rows the list shows as item data, kept until the list is filled again.
  std::unique_ptr<JXRecArray> m_rows;
};

// A push button showing an icon.
class JXSoftBitmapButton : public JXSoftPlainCtrl {
public:
  using JXSoftPlainCtrl::JXSoftPlainCtrl;
  int FilterMessage(unsigned short id, int code, LPARAM lParam) override;
  void Transfer(int direction) override;
  void Create() override;
};
