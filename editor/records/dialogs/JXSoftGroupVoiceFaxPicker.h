#pragma once

#include "JXSoftGroupCtrl.h"

#include <CString.h>

#include <cstdint>
#include <vector>

class JXFieldValue;

// A drop-down list of the active application's voice or fax items (member
// 0), headed by the special entries of the style, the chosen item's ID
// (member 1) and a button that creates a new item or edits the chosen one
// (member 2). The field holds the item's ID, 0 for none, 5000 for the
// default system prompt.
class JXSoftGroupVoiceFaxPicker : public JXSoftGroupCtrl {
public:
  JXSoftGroupVoiceFaxPicker(unsigned short groupId, JXSoftDlg* pSoftDlg, JXStatement* pStatement);

  int FilterMessage(unsigned short id, int code, LPARAM lParam) override;
  void OnNotification(const JXNotification& notification) override;
  int Validate(int silent) override;
  void React(JXSoftDlg* pSoftDlg, JXStatement* pReaction) override;
  void Transfer(int direction) override;
  void Create() override;
  void Refresh() override;

  void Fill();
  unsigned short GetListCtrlID() const { return GetSubCtrlID(0); }
  unsigned short GetIDCtrlID() const { return GetSubCtrlID(1); }
  unsigned short GetButtonCtrlID() const { return GetSubCtrlID(2); }
  HWND GetListHWND() const;
  HWND GetIDHWND() const;
  HWND GetButtonHWND() const;

private:
  enum Special { kEntryNone, kEntryDefaultPrompt, kEntryNewItem };

  bool IsVoice() const;
  // The data source of the items; false when none can be had.
  bool GetItems(JXFieldValue& source) const;
  void CheckListStyles() const;
  int Selection() const;
  bool IsNewItemEntry(int s) const;
  int EntryOfValue(int16_t value) const;
  // The ID of the item at a sorted position, empty when there is none.
  CString ItemIdText(int position) const;
  // Enables and names the button for the selection.
  void SetButton(int s);
  void NewItem();
  void EditItem(int position);

  int16_t m_nSpecial = 0;
  int32_t m_bCreated = 0;
  std::vector<Special> m_specials;
};
