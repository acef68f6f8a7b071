#pragma once

#include "JXSoftGroupCtrl.h"

#include <CString.h>
#include <JXRecArray.h>

#include <cstdint>
#include <memory>
#include <vector>

class JXRecArray;
class JXSoftRec;

// The list of the active application's voice or fax items with their ID and
// use (member 0, a report list view), and the buttons Add, Edit, Delete, Copy
// and Paste (members 1 to 5). Every operation is stored in the application at once.
class JXSoftGroupVoiceFaxEditor : public JXSoftGroupCtrl {
public:
  JXSoftGroupVoiceFaxEditor(unsigned short groupId, JXSoftDlg* pSoftDlg, JXStatement* pStatement);
  ~JXSoftGroupVoiceFaxEditor() override;

  int FilterMessage(unsigned short id, int code, LPARAM lParam) override;
  void OnNotification(const JXNotification& notification) override;
  void Transfer(int direction) override {}
  void Create() override;

  void FillList();
  int GetSelectedCount() const;
  FieldId GetSortField(int column) const;
  unsigned short GetListCtrlID() const { return GetSubCtrlID(0); }
  HWND GetListHWND() const;
  HWND GetButtonHWND(int member) const;

  static int CALLBACK CompareItems(LPARAM record1, LPARAM record2, LPARAM key);

private:
  bool IsVoice() const;
  FieldId ItemsField() const;
  FieldId IdField() const;
  void Sort();
  void OnSelectionChanged();
  void Add(JXRecArray& items);
  void Edit(JXRecArray& items);
  void Delete(JXRecArray& items);
  void Copy();
  void Paste();
  void StoreItems(JXRecArray& items);

  void ForgetShownRecords();

  CString m_text;
  // The working copies the list shows; they go when the list is filled again.
  std::unique_ptr<JXRecArray> m_shown;
  int32_t m_bCreated = 0;
  int32_t m_nSortColumn = 0;
  int32_t m_bAscending = 1;
};
