#pragma once

#include "JXSoftGroupCtrl.h"

#include <CString.h>
#include <JXRecArray.h>

#include <cstdint>
#include <memory>
#include <vector>

class JXSoftRec;

// A sortable list of the server's applications (member 0) with the
// file-name box (1), the application-ID box (3) and the volume list (5),
// each with its label. The choice goes, as rows of applications, into the
// application list (25350) of the dialog's record.
class JXSoftGroupApplFileCombo : public JXSoftGroupCtrl {
public:
  JXSoftGroupApplFileCombo(unsigned short groupId, JXSoftDlg* pSoftDlg, JXStatement* pStatement);
  ~JXSoftGroupApplFileCombo() override;

  int FilterMessage(unsigned short id, int code, LPARAM lParam) override;
  void OnNotification(const JXNotification& notification) override;
  void AfterNotification(const JXNotification& notification) override;
  // Stores the boxes first, so that a name typed just before OK counts.
  int Validate(int silent) override;
  void Transfer(int direction) override;
  void Create() override;

  unsigned short GetFileListCtrlID() const { return GetSubCtrlID(0); }
  unsigned short GetFileNameCtrlID() const { return m_bFileNameShown ? GetSubCtrlID(1) : 0; }
  unsigned short GetApplIDCtrlID() const { return m_bApplIDShown ? GetSubCtrlID(3) : 0; }
  unsigned short GetVolumeIDCtrlID() const { return m_bVolumeShown ? GetSubCtrlID(5) : 0; }
  HWND GetFileListHWND() const;
  HWND GetFileNameHWND() const;
  HWND GetApplIDHWND() const;
  HWND GetVolumeIDHWND() const;
  void HideFileName();
  void HideApplID();
  void HideVolumeID();
  void FillList(int fromRow);
  void FillVolumes();
  void ShowEntry(JXSoftRec* pRow);
  void ShowEntries(const CString& names, const CString& id, const CString& volume);
  FieldId GetColumnField(int column) const;

  static int CALLBACK CompareItems(LPARAM record1, LPARAM record2, LPARAM key);

private:
  unsigned short DataSourceId() const;
  bool HasEntryBoxes() const;
  void Hide(int member);
  HWND Member(unsigned short id) const;
  void SelectVolume(const CString& volume);

  CString m_text;
  int32_t m_bCreated = 0;
  int32_t m_bApplIDShown = 1;
  int32_t m_bFileNameShown = 1;
  int32_t m_bVolumeShown = 1;
  int32_t m_nSortColumn = 0;
  int32_t m_bAscending = 0;
  // The rows the list shows, one array per fill: later fills append rows.
  std::vector<std::unique_ptr<JXRecArray>> m_shown;
};

// The application names of a typed text: a double quote ends a name, a text
// without quotes is one name; names of blanks only are left out.
std::vector<CString> JXSplitApplicationNames(const CString& text);
