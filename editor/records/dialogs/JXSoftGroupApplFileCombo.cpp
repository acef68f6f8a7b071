/*
 * Shows the records of an application data source in a sortable list and turns the user's choice
 * into rows of the dialog's record. Create sets up the list, hides the boxes the statement's
 * styles leave out and fills the rest. After that, list messages pass through FilterMessage, and
 * OnNotification copies selected rows into the boxes. Transfer goes the other way: it reads the
 * boxes and writes FLD_SERVER_APPLICATIONS. The list items carry bare record pointers into the
 * arrays kept in m_shown, so those arrays have to stay as long as the items do.
 */
#include "JXSoftGroupApplFileCombo.h"

#include "JXItemListSupport.h"
#include "JXNotification.h"
#include "JXSoftDlg.h"

#include <JXAssert.h>
#include <JXFieldValue.h>
#include <JXRecArray.h>
#include <JXRecordsNew.h>
#include <JXSoftRec.h>
#include <JXStatement.h>
#include <JXWinAppServices.h>
#include <definition_tokens.h>
#include <records_ids.h>

#include <commctrl.h>

#include <cstdlib>
#include <vector>

namespace {

// With kStyleNewPlace alone the three entry boxes stay visible, kStyleNamesOnly keeps just the
// file name, and with neither Create hides all three.
constexpr unsigned short kStyleNewPlace = 0x001;
constexpr unsigned short kStyleNamesOnly = 0x002;
constexpr unsigned short kStyleImages = 0x004;
constexpr int kColumns = 5;
// Stored as ID and volume of rows chosen by name alone; kNoId is the same value as field text,
// which ShowEntry turns back into an empty box.
constexpr int32_t kNoApplication = -1;
const char kNoId[] = "-1";

struct Column {
  FieldId field;
  int width;
  int format;
};
// The position in this table is the list's column index, so GetColumnField, the sort and the text
// callback depend on this order. Column 0 gets its text when the row is inserted, the others on
// demand.
const Column kColumnTable[kColumns] = {{FLD_APP_NAME, 160, LVCFMT_LEFT},
                                       {FLD_APP_ID, 44, LVCFMT_RIGHT},
                                       {FLD_APP_VOLUME_ID, 70, LVCFMT_RIGHT},
                                       {FLD_APP_LOCKING_USER, 75, LVCFMT_LEFT},
                                       {FLD_APP_DESCRIPTION, 200, LVCFMT_LEFT}};

// Plain function handed to JXAnswerDispText; pContext has to be the JXSoftGroupApplFileCombo
// itself, as the cast is unchecked.
FieldId ColumnField(const void* pContext, int column) {
  return static_cast<const JXSoftGroupApplFileCombo*>(pContext)->GetColumnField(column);
}

// The buffer has one character more than the text for the closing zero and starts out zeroed, so a
// null window yields an empty string.
CString WindowText(HWND hWnd) {
  const int length = hWnd ? ::GetWindowTextLengthA(hWnd) : 0;
  std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
  if (hWnd)
    ::GetWindowTextA(hWnd, buffer.data(), length + 1);
  return CString(buffer.data());
}

// Blank means the space character here; a tab counts as content.
bool HasNonBlank(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] != ' ')
      return true;
  return false;
}

} // namespace

// Each quote, opening or closing, ends the piece collected so far, and pieces of blanks are
// dropped. For "A" "B" with a blank in between, the first quote ends an empty piece, the second
// ends A, the third ends the blank and the fourth ends B, which leaves A and B. Names are not
// trimmed.
std::vector<CString> JXSplitApplicationNames(const CString& text) {
  std::vector<CString> names;
  CString collector;
  bool lastWasQuote = false;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    lastWasQuote = c == '"';
    if (lastWasQuote) {
      if (HasNonBlank(collector))
        names.push_back(collector);
      collector = "";
    } else {
      collector += c;
    }
  }
  // Text after the last quote is a name too: "A" B gives A and then B with its leading blank. This
  // is also the path by which a text without quotes becomes one name.
  if (!lastWasQuote && HasNonBlank(collector))
    names.push_back(collector);
  return names;
}

JXSoftGroupApplFileCombo::JXSoftGroupApplFileCombo(unsigned short groupId, JXSoftDlg* pSoftDlg, JXStatement* pStatement)
    : JXSoftGroupCtrl(groupId, pSoftDlg, pStatement) {}

JXSoftGroupApplFileCombo::~JXSoftGroupApplFileCombo() = default;

unsigned short JXSoftGroupApplFileCombo::DataSourceId() const { return m_pStatement->GetOperand(0); }

// False means that the group is a mere list: Transfer then writes nothing and a double click is
// answered with 0.
bool JXSoftGroupApplFileCombo::HasEntryBoxes() const {
  return m_pStatement->HasStyle(SDS(kStyleNewPlace)) || m_pStatement->HasStyle(SDS(kStyleNamesOnly));
}

// ID 0 stands for a hidden box, because the ID getters return 0 once a box's flag is cleared. The
// null window that follows is what lets the fill and show methods skip that box.
HWND JXSoftGroupApplFileCombo::Member(unsigned short id) const {
  return id ? ::GetDlgItem(m_pSoftDlg->GetHWND(), id) : nullptr;
}

HWND JXSoftGroupApplFileCombo::GetFileListHWND() const { return Member(GetFileListCtrlID()); }
HWND JXSoftGroupApplFileCombo::GetFileNameHWND() const { return Member(GetFileNameCtrlID()); }
HWND JXSoftGroupApplFileCombo::GetApplIDHWND() const { return Member(GetApplIDCtrlID()); }
HWND JXSoftGroupApplFileCombo::GetVolumeIDHWND() const { return Member(GetVolumeIDCtrlID()); }

// The label is the member right after its box, so both go together: 1 with 2, 3 with 4, 5 with 6.
// The IDs come from GetSubCtrlID, which does not depend on the shown flags.
void JXSoftGroupApplFileCombo::Hide(int member) {
  for (int i : {member, member + 1})
    if (HWND hWnd = Member(GetSubCtrlID(i)))
      ::ShowWindow(hWnd, SW_HIDE);
}

// Clearing the flag matters as much as hiding the window: GetFileNameCtrlID then returns 0 and
// later calls no longer touch the box.
void JXSoftGroupApplFileCombo::HideFileName() {
  Hide(1);
  m_bFileNameShown = 0;
}

void JXSoftGroupApplFileCombo::HideApplID() {
  Hide(3);
  m_bApplIDShown = 0;
}

void JXSoftGroupApplFileCombo::HideVolumeID() {
  Hide(5);
  m_bVolumeShown = 0;
}

FieldId JXSoftGroupApplFileCombo::GetColumnField(int column) const {
  if (column >= 0 && column < kColumns)
    return kColumnTable[column].field;
  JX_ASSERT(0);
  return 0;
}

// The list passes the lParam of two items, which FillList set to their record pointers.
int CALLBACK JXSoftGroupApplFileCombo::CompareItems(LPARAM record1, LPARAM record2, LPARAM key) {
  return JXCompareRecords(reinterpret_cast<JXSoftRec*>(record1), reinterpret_cast<JXSoftRec*>(record2), key);
}

// Runs once; a second call would insert the columns and rows again. Boxes are hidden before
// anything is filled, so that FillVolumes and ShowEntry find null windows for them and leave them
// alone.
void JXSoftGroupApplFileCombo::Create() {
  if (m_bCreated)
    return;
  m_bCreated = 1;
  const bool namesOnly = m_pStatement->HasStyle(SDS(kStyleNamesOnly));
  JXPrepareRecordList(m_pSoftDlg, GetFileListCtrlID(), !namesOnly);
  if (namesOnly) {
    HideApplID();
    HideVolumeID();
  } else if (!m_pStatement->HasStyle(SDS(kStyleNewPlace))) {
    HideFileName();
    HideApplID();
    HideVolumeID();
  }
  HWND hList = GetFileListHWND();
  if (m_pStatement->HasStyle(SDS(kStyleImages)))
    JXLoadSmallImages(hList, m_pStatement->GetOperand(1));
  for (int column = 0; column < kColumns; ++column)
    JXInsertRecordColumn(hList, column, kColumnTable[column].field, kColumnTable[column].width,
                         kColumnTable[column].format);
  // The refresh is requested before FillList reads the source, so it has to stay ahead of the
  // fill.
  if (JXWinAppServices* pApp = JXSoftObj::GetApplication())
    pApp->RefreshDataSource(DataSourceId());
  FillList(0);
  FillVolumes();
  // A row given beforehand is shown once its volume can be chosen.
  JXRecArray chosen(JXFieldValue(FLD_SERVER_APPLICATIONS, m_pSoftDlg->GetRecord()).GetRecArray());
  if (chosen.GetSize() > 0)
    ShowEntry(chosen.GetAt(0));
}

// Adds the source's rows from fromRow on, without clearing the list; a negative start counts as 0.
// If 20 rows are shown and more have joined the source, FillList(20) inserts records 20 and up.
// Without an application or source the list stays as it is.
void JXSoftGroupApplFileCombo::FillList(int fromRow) {
  JXWinAppServices* pApp = JXSoftObj::GetApplication();
  JXFieldValue source;
  if (!pApp || !pApp->GetDataSource(DataSourceId(), source))
    return;
  HWND hList = GetFileListHWND();
  // Kept for the life of the control: the items inserted below hold pointers to this array's
  // records, and sorting and selection read them back. Earlier arrays remain because their rows
  // are still in the list.
  m_shown.push_back(std::make_unique<JXRecArray>(source.GetRecArray()));
  JXRecArray& rows = *m_shown.back();
  const bool image = m_pStatement->HasStyle(SDS(kStyleNewPlace));
  for (int r = fromRow < 0 ? 0 : fromRow; r < rows.GetSize(); ++r) {
    JXSoftRec* pRow = rows.GetAt(r);
    if (!pRow)
      continue;
    CString name = JXFieldValue(FLD_APP_NAME, pRow).GetText();
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | (image ? LVIF_IMAGE : 0);
    item.iItem = r;
    item.pszText = const_cast<char*>(name.c_str());
    item.lParam = reinterpret_cast<LPARAM>(pRow);
    item.iImage = 0;
    // The position returned can differ from r, since null records are skipped: if record 2 is null
    // in a first fill, record 3 becomes item 2. The columns below must therefore use row.
    const int row = static_cast<int>(::SendMessageA(hList, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    for (int column = 1; column < kColumns; ++column) {
      LVITEMA sub{};
      sub.mask = LVIF_TEXT;
      sub.iItem = row;
      sub.iSubItem = column;
      // The list asks for this text when it draws the cell; FilterMessage lets that request
      // through and OnNotification answers it from the record.
      sub.pszText = LPSTR_TEXTCALLBACKA;
      ::SendMessageA(hList, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&sub));
    }
  }
}

void JXSoftGroupApplFileCombo::FillVolumes() {
  HWND hVolumes = GetVolumeIDHWND();
  if (!hVolumes)
    return;
  ::SendMessageA(hVolumes, CB_RESETCONTENT, 0, 0);
  JXWinAppServices* pApp = JXSoftObj::GetApplication();
  JXFieldValue source;
  if (pApp && pApp->GetDataSource(SD_SOURCE_VOLUMES, source)) {
    JXRecArray volumes(source.GetRecArray());
    for (int r = 0; r < volumes.GetSize(); ++r)
      if (JXSoftRec* pVolume = volumes.GetAt(r))
        ::SendMessageA(hVolumes, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(JXFieldValue(FLD_VOLUME_ID, pVolume).GetText().c_str()));
  }
  ::SendMessageA(hVolumes, CB_SETCURSEL, 0, 0);
}

// An empty or unknown volume ends with index -1, which clears the selection instead of leaving the
// previous row's volume in place.
void JXSoftGroupApplFileCombo::SelectVolume(const CString& volume) {
  HWND hVolumes = GetVolumeIDHWND();
  if (!hVolumes)
    return;
  // The entry of exactly that volume: "1" is not "12".
  LRESULT index = CB_ERR;
  if (!volume.IsEmpty())
    index =
        ::SendMessageA(hVolumes, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(volume.c_str()));
  ::SendMessageA(hVolumes, CB_SETCURSEL, static_cast<WPARAM>(index == CB_ERR ? -1 : index), 0);
}

// A null row leaves the boxes untouched, and hidden boxes are skipped through their null windows.
void JXSoftGroupApplFileCombo::ShowEntry(JXSoftRec* pRow) {
  if (!pRow)
    return;
  if (HWND hName = GetFileNameHWND())
    ::SetWindowTextA(hName, JXFieldValue(FLD_APP_NAME, pRow).GetText().c_str());
  // A row without an application yet ("-1") shows empty boxes.
  if (HWND hId = GetApplIDHWND()) {
    const CString id = JXFieldValue(FLD_APP_ID, pRow).GetText();
    ::SetWindowTextA(hId, id == kNoId ? "" : id.c_str());
  }
  if (GetVolumeIDHWND()) {
    const CString volume = JXFieldValue(FLD_APP_VOLUME_ID, pRow).GetText();
    // The empty string makes SelectVolume clear the selection for a row that has no volume yet.
    SelectVolume(volume == kNoId ? CString() : volume);
  }
}

// Shows ready-made texts for a multiple selection, where no single row could fill the boxes. The
// quoted names are in the form JXSplitApplicationNames takes apart again.
void JXSoftGroupApplFileCombo::ShowEntries(const CString& names, const CString& id, const CString& volume) {
  if (HWND hName = GetFileNameHWND())
    ::SetWindowTextA(hName, names.c_str());
  if (HWND hId = GetApplIDHWND())
    ::SetWindowTextA(hId, id.c_str());
  if (HWND hVolumes = GetVolumeIDHWND())
    ::SendMessageA(hVolumes, CB_SETCURSEL, 0, 0);
}

// Sorts out which messages of the list and the two edit boxes count; what is not decided here goes
// to the base class, which answers 2 for WM_NOTIFY.
int JXSoftGroupApplFileCombo::FilterMessage(unsigned short id, int code, LPARAM lParam) {
  if (id == GetFileListCtrlID()) {
    if (code == NOTIF_APPEVENT)
      return 1;
    if (code == WM_NOTIFY && lParam) {
      const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
      switch (static_cast<int>(pHeader->code)) {
      case static_cast<int>(LVN_GETDISPINFOA):
      case static_cast<int>(LVN_COLUMNCLICK):
        return 1;
      case static_cast<int>(LVN_ITEMCHANGED): {
        const NMLISTVIEW* pView = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // Changes of text or image are no selection events and fall through to the base class.
        if (pView->uChanged != LVIF_STATE)
          break;
        // An old state up to LVIS_FOCUSED (1) means the item was not selected before: 0 to 3
        // counts as a new selection, while 2 to 3 just adds the focus and is caught by the next
        // test.
        if ((pView->uNewState & LVIS_SELECTED) && pView->uOldState <= LVIS_FOCUSED)
          return 1;
        if (!(pView->uOldState & LVIS_FOCUSED) && (pView->uNewState & LVIS_FOCUSED))
          return 1;
        const int focused =
            static_cast<int>(::SendMessageA(pHeader->hwndFrom, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
        // An item that loses its selection but keeps the focus gives 0, for example when its state
        // goes from 3 to 1.
        if ((pView->uOldState & LVIS_SELECTED) && !(pView->uNewState & LVIS_SELECTED) && focused == pView->iItem)
          return 0;
        break;
      }
      case static_cast<int>(NM_DBLCLK):
        if (!HasEntryBoxes())
          return 0;
        // A double click counts with exactly one row selected, because OnNotification answers it
        // by pressing OK.
        return ::SendMessageA(pHeader->hwndFrom, LVM_GETSELECTEDCOUNT, 0, 0) == 1 ? 1 : 0;
      }
    }
    return JXSoftGroupCtrl::FilterMessage(id, code, lParam);
  }
  if (id == GetSubCtrlID(1) || id == GetSubCtrlID(3))
    return (code == EN_SETFOCUS || code == EN_KILLFOCUS) ? 1 : 0;
  return JXSoftGroupCtrl::FilterMessage(id, code, lParam);
}

void JXSoftGroupApplFileCombo::OnNotification(const JXNotification& notification) {
  const unsigned short id = notification.GetCtrlID();
  HWND hList = GetFileListHWND();
  if (id == GetFileListCtrlID()) {
    switch (notification.GetCode()) {
    // With nothing selected the boxes keep their text. That is needed because entering a box
    // deselects a row below, and the text about to be edited must not vanish.
    case NOTIF_SELCHANGED: {
      const int n = static_cast<int>(::SendMessageA(hList, LVM_GETSELECTEDCOUNT, 0, 0));
      if (n == 1) {
        ShowEntry(JXRowRecord(hList, JXNextSelected(hList, -1)));
      } else if (n > 1) {
        // Rows A and B give "A" "B" with the quotes and a blank after each, so names that contain
        // blanks can still be told apart in Transfer.
        CString names;
        for (int row = JXNextSelected(hList, -1); row != -1; row = JXNextSelected(hList, row))
          if (JXSoftRec* pRow = JXRowRecord(hList, row))
            names += CString("\"") + JXFieldValue(FLD_APP_NAME, pRow).GetText() + "\" ";
        ShowEntries(names, CString(), CString());
      }
      return;
    }
    case NOTIF_GETDISPTEXT:
      JXAnswerDispText(notification.GetData(), ColumnField, this, m_text);
      return;
    case NOTIF_COLUMNCLICK: {
      const int column = static_cast<const NMLISTVIEW*>(notification.GetData())->iSubItem;
      // A click on another column starts ascending; a repeated click on the same column flips the
      // order, so the values run 1, 0, 1.
      m_bAscending = (column == m_nSortColumn && m_bAscending == 1) ? 0 : 1;
      m_nSortColumn = column;
      JXSortRecordList(hList, GetColumnField(column), m_bAscending, CompareItems);
      return;
    }
    // Posted, not sent, so the OK button's handling starts from the message queue after this
    // notification has returned.
    case NOTIF_DBLCLK:
      ::PostMessageA(m_pSoftDlg->GetHWND(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      return;
    // Extends the data source; the rows for this event are added to the list in AfterNotification.
    case NOTIF_APPEVENT:
      if (JXWinAppServices* pApp = JXSoftObj::GetApplication())
        pApp->AppendDataSource(DataSourceId(), notification.GetData());
      return;
    }
    return;
  }
  if (id != GetSubCtrlID(1) && id != GetSubCtrlID(3) && id != GetSubCtrlID(5))
    return;
  if (notification.GetCode() != NOTIF_SETFOCUS)
    return;
  // Focus in one of the entry boxes means the user is typing an entry, so the first selected row
  // loses its highlight.
  const int row = JXNextSelected(hList, -1);
  if (row == -1)
    return;
  LVITEMA item{};
  // The mask names the bits to change and the zero state clears them; other state bits of the row
  // are kept.
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED | LVIS_CUT | LVIS_DROPHILITED;
  item.state = 0;
  ::SendMessageA(hList, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// The notification's data is read as a row number here, the first source row to add, and not as a
// pointer.
void JXSoftGroupApplFileCombo::AfterNotification(const JXNotification& notification) {
  if (notification.GetCtrlID() == GetFileListCtrlID() && notification.GetCode() == NOTIF_APPEVENT)
    FillList(static_cast<int>(reinterpret_cast<INT_PTR>(notification.GetData())));
}

int JXSoftGroupApplFileCombo::Validate(int silent) {
  Transfer(JXSoftIntrfc::CtrlToField);
  return JXSoftGroupCtrl::Validate(silent);
}

// Works from the boxes to the field; the opposite direction returns at once, since Create already
// shows the record's first row.
void JXSoftGroupApplFileCombo::Transfer(int direction) {
  if (direction != JXSoftIntrfc::CtrlToField || !HasEntryBoxes())
    return;
  const CString text = WindowText(GetFileNameHWND());
  JXFieldValue field(FLD_SERVER_APPLICATIONS, m_pSoftDlg->GetRecord());
  JXRecArray rows(field.GetRecArray());
  const bool namesOnly = m_pStatement->HasStyle(SDS(kStyleNamesOnly));
  // Several chosen applications become one row each; a text without quotes is one name.
  std::vector<CString> names;
  if (namesOnly)
    names = JXSplitApplicationNames(text);
  // Keeps at least one row: an empty name box is stored as one row with an empty name.
  if (names.empty())
    names.push_back(text);
  // Fits the number of rows to the names and reuses rows that exist. With one row and three names
  // two records are added; going back to one name removes two from the end.
  while (rows.GetSize() < static_cast<int>(names.size()))
    rows.Add(JXSoftRec::CreateRecord(REC_FILE_PROPERTIES, 0));
  while (rows.GetSize() > static_cast<int>(names.size()))
    rows.RemoveAt(rows.GetSize() - 1);
  for (size_t i = 0; i < names.size(); ++i) {
    JXSoftRec* pRow = rows.GetAt(static_cast<int>(i));
    JXFieldValue(FLD_APP_NAME, pRow).SetText(names[i]);
    if (namesOnly) {
      JXFieldValue(FLD_APP_ID, pRow).SetInt32(kNoApplication);
      JXFieldValue(FLD_APP_VOLUME_ID, pRow).SetInt32(kNoApplication);
    } else {
      JX_ASSERT(rows.GetSize() >= 1);
      HWND hDlg = m_pSoftDlg->GetHWND();
      BOOL ok = FALSE;
      // FALSE reads the digits as an unsigned number, and a text that is not a number reads as 0.
      JXFieldValue(FLD_APP_ID, pRow).SetInt32(static_cast<int32_t>(::GetDlgItemInt(hDlg, GetSubCtrlID(3), &ok, FALSE)));
      JXFieldValue(FLD_APP_VOLUME_ID, pRow)
          .SetInt32(static_cast<int32_t>(::GetDlgItemInt(hDlg, GetSubCtrlID(5), &ok, FALSE)));
    }
  }
  field.SetRecArray(rows);
}
