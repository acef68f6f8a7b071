// Every soft dialog of the application that holds an item editor or an
// application-file list opens with its control built, and closes.
#include "ItemControlsTestApp.h"

#include <JXObArray.h>
#include <JXSoftPropSheet.h>
#include <JXSoftRec.h>
#include <items_ids.h>
#include <records_ids.h>

#include <commctrl.h>
#include <prsht.h>

#include <string>

namespace {

// A list view may have no header window, and a missing list has none either, so both give 0
// columns and fail the comparison instead of passing a null handle on.
int Columns(HWND hList) {
  HWND hHeader = ListView_GetHeader(hList);
  return hHeader ? Header_GetItemCount(hHeader) : 0;
}

// One expected result per dialog. onApplication chooses the record that opens it: the application
// record when true, the server lists record when false.
struct Opened {
  unsigned short dialog;
  bool onApplication;
  const char* caption;
  int listItem;
  int columns;
  int rows;
};

class ApplicationDialogs : public ItemControlsTest, public testing::WithParamInterface<Opened> {};

TEST_P(ApplicationDialogs, OpenWithTheirControlAndClose) {
  const Opened& o = GetParam();
  // One item of each kind, so an item editor that showed both kinds would count 2 rows where 1 is
  // expected.
  items.AddItem(true, "Welcome", 7);
  items.AddItem(false, "Brochure", 4);
  JXSoftRec* pRow = AddRow(FLD_SERVER_APPLICATIONS, REC_FILE_PROPERTIES);
  *static_cast<CString*>(pRow->GetFieldAddress(FLD_APP_NAME)) = "Sales";
  RecordPtr serverRecord(new TestDataItem(REC_SERVER_LISTS, &items));
  AssertionCapture assertions;
  std::string caption;
  int columns = 0, rows = 0;
  // Queued before the dialog opens, because EditWithDialog does not return until its modal loop
  // ends. The locals are captured by reference and outlive that loop.
  WhenRunning([&] {
    HWND hDlg = RunningWindow();
    caption = TextOf(hDlg);
    HWND hList = ::GetDlgItem(hDlg, o.listItem);
    columns = Columns(hList);
    rows = ListView_GetItemCount(hList);
    // Cancelling comes last: it ends the dialog, so the caption and the list have to be read while
    // the window still exists.
    Click(hDlg, IDCANCEL);
  });
  JXSoftRec* pRecord = o.onApplication ? application.get() : serverRecord.get();
  EXPECT_EQ(pRecord->EditWithDialog(o.dialog, 1), IDCANCEL);
  EXPECT_EQ(caption, o.caption);
  EXPECT_EQ(columns, o.columns);
  EXPECT_EQ(rows, o.rows);
  EXPECT_EQ(assertions.Count(), 0);
}

// The item editors expect three columns and the one item of their kind. The file dialogs expect
// five columns and the single "Sales" row, except Undo Import, which expects an empty list. The
// dialog number names the case, so a dialog can appear only once in the table.
INSTANTIATE_TEST_SUITE_P(Application, ApplicationDialogs,
                         testing::Values(Opened{SDLG_DEFINE_VOICE_ITEMS, true, "Define voice items", IDC_ITEMS_LIST, 3,
                                                1},
                                         Opened{SDLG_DEFINE_FAX_ITEMS, true, "Define fax items", IDC_ITEMS_LIST, 3, 1},
                                         Opened{SDLG_FILE_SAVE_AS, false, "Save As", IDC_FILE_LIST, 5, 1},
                                         Opened{SDLG_FILE_IMPORT, false, "Import", IDC_FILE_LIST, 5, 1},
                                         Opened{SDLG_FILE_NEW, false, "New", IDC_FILE_LIST, 5, 1},
                                         Opened{SDLG_FILE_OPEN, false, "Open", IDC_FILE_LIST, 5, 1},
                                         Opened{SDLG_FILE_UNDO_IMPORT, false, "Undo Import", IDC_FILE_LIST, 5, 0},
                                         Opened{SDLG_FILE_DELETE, false, "Delete", IDC_FILE_LIST, 5, 1},
                                         Opened{SDLG_FILE_LOCKS, false, "Locks", IDC_FILE_LIST, 5, 1}),
                         [](const testing::TestParamInfo<Opened>& info) { return std::to_string(info.param.dialog); });

TEST_F(ItemControlsTest, TheServerListsSheetShowsBothPagesWithTheirLists) {
  JXSoftRec* pRow = AddRow(FLD_SERVER_APPLICATIONS, REC_FILE_PROPERTIES);
  *static_cast<CString*>(pRow->GetFieldAddress(FLD_APP_NAME)) = "Sales";
  RecordPtr serverRecord(new TestDataItem(REC_SERVER_LISTS, &items));
  AssertionCapture assertions;
  std::vector<int> columns;
  WhenRunning([&] {
    HWND hSheet = RunningWindow();
    // A property sheet creates a page's window when the page is first selected, so each page is
    // turned to before its handle and its list are asked for.
    for (int page = 0; page < 2; ++page) {
      ::SendMessageA(hSheet, PSM_SETCURSEL, page, 0);
      HWND hPage = reinterpret_cast<HWND>(::SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
      columns.push_back(Columns(::GetDlgItem(hPage, IDC_FILE_LIST)));
    }
    ::SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  });
  // Create blocks until the queued action presses Cancel, which is why the action had to be queued
  // first.
  JXSoftPropSheet(SHEET_SERVER_LISTS, serverRecord.get()).Create(1);
  // Comparing whole vectors also proves that the action ran: without it the vector would be empty.
  EXPECT_EQ(columns, (std::vector<int>{5, 5}));
  EXPECT_EQ(assertions.Count(), 0);
}

} // namespace
