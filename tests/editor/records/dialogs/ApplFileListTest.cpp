// The application-file list of the file dialogs: the boxes by style, the
// choice written as rows of applications, sorting and confirming.
#include "ItemControlsTestApp.h"

#include <JXFieldValue.h>
#include <JXObArray.h>
#include <JXRecArray.h>
#include <JXSoftRec.h>
#include <definition_tokens.h>
#include <records_ids.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

HWND List(HWND hDlg) { return ::GetDlgItem(hDlg, IDC_FILE_LIST); }

std::vector<std::string> Column(HWND hDlg, int column) { return ListColumn(List(hDlg), column); }

int RowOf(HWND hDlg, const char* name) { return ListRowOf(List(hDlg), name); }

// Makes the named rows the whole selection. An index of -1 addresses all rows, and clearing them
// comes first because setting the state of one row leaves the others selected. The last name given
// ends up with the focus.
void Select(HWND hDlg, std::vector<const char*> names) {
  HWND hList = List(hDlg);
  ListView_SetItemState(hList, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  for (const char* name : names)
    ListView_SetItemState(hList, RowOf(hDlg, name), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Sends the dialog the notification the list itself would send. SendMessage returns after the
// dialog has handled it, so a test can read the outcome on the next line. Row -1 fits a click on a
// header, which concerns a column and no row.
void Notify(HWND hDlg, UINT code, int column = 0) {
  NMLISTVIEW info{};
  info.hdr.hwndFrom = List(hDlg);
  info.hdr.idFrom = IDC_FILE_LIST;
  info.hdr.code = code;
  info.iItem = -1;
  info.iSubItem = column;
  ::SendMessageA(hDlg, WM_NOTIFY, IDC_FILE_LIST, reinterpret_cast<LPARAM>(&info));
}

// Delivers the focus notification without moving the real focus, so the tests do not depend on
// which window is active.
void Focus(HWND hDlg, int itemId, WORD code) {
  ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(itemId, code), reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, itemId)));
}

// Reads the control's own style bit. IsWindowVisible would also answer false when the dialog
// around it is hidden.
bool Shown(HWND hDlg, int itemId) {
  return (::GetWindowLongA(::GetDlgItem(hDlg, itemId), GWL_STYLE) & WS_VISIBLE) != 0;
}

// A copy of one chosen row, independent of the record it was read from.
struct Row {
  std::string name;
  int32_t id;
  int32_t volume;
};

// The applications and volumes on offer live in items; dialogRecord receives the choice. Run
// blocks while the dialog is open, so a test first hands its clicks to WhenRunning, which carries
// them out inside the dialog. What they see is copied into locals and compared after Run has
// returned. An action has to close the dialog, or Run does not come back.
class ApplFileLists : public ItemControlsTest {
protected:
  void SetUp() override {
    ItemControlsTest::SetUp();
    AddApplication("Sales", 1200, 12, "Mary", "Sales line");
    AddApplication("Support", 1010, 1, "", "Help desk");
    AddApplication("Billing", 1100, 2, "", "");
    for (int32_t volume : {1, 12, 2}) {
      JXSoftRec* pVolume = AddRow(FLD_SERVER_VOLUMES, REC_VOLUME);
      *static_cast<int32_t*>(pVolume->GetFieldAddress(FLD_VOLUME_ID)) = volume;
    }
    // The record refers to items, so it is made after the base class has set up and the lists are
    // filled.
    dialogRecord = RecordPtr(new TestDataItem(REC_SERVER_LISTS, &items));
  }
  // The chosen rows are reached through dialogRecord, so they go first; the record goes before the
  // base class takes down the items it refers to.
  void TearDown() override {
    DropChosen();
    dialogRecord.reset();
    ItemControlsTest::TearDown();
  }
  // The array holds bare pointers, so the rows are deleted here and then taken out, leaving no
  // pointer to a deleted row. An empty array is left alone.
  void DropChosen() {
    auto* pRows = static_cast<JXObArray*>(dialogRecord->GetFieldAddress(FLD_SERVER_APPLICATIONS));
    for (int i = 0; i < pRows->GetSize(); ++i)
      delete pRows->GetAt(i);
    if (pRows->GetSize() > 0)
      pRows->RemoveAt(0, pRows->GetSize());
  }
  // Writes straight into the stored cells, with no edit pending afterwards. The cast has to match
  // the type of the field, because the address carries none.
  void AddApplication(const char* name, int32_t id, int32_t volume, const char* user, const char* description) {
    JXSoftRec* pRow = AddRow(FLD_SERVER_APPLICATIONS, REC_FILE_PROPERTIES);
    *static_cast<CString*>(pRow->GetFieldAddress(FLD_APP_NAME)) = name;
    *static_cast<int32_t*>(pRow->GetFieldAddress(FLD_APP_ID)) = id;
    *static_cast<int32_t*>(pRow->GetFieldAddress(FLD_APP_VOLUME_ID)) = volume;
    *static_cast<CString*>(pRow->GetFieldAddress(FLD_APP_LOCKING_USER)) = user;
    *static_cast<CString*>(pRow->GetFieldAddress(FLD_APP_DESCRIPTION)) = description;
  }
  // Returns the id of the button that ended the dialog.
  int Run(unsigned short dialogId) { return dialogRecord->EditWithDialog(dialogId, 1); }
  std::vector<Row> Chosen() {
    std::vector<Row> rows;
    JXRecArray chosen(JXFieldValue(FLD_SERVER_APPLICATIONS, dialogRecord.get()).GetRecArray());
    for (int i = 0; i < chosen.GetSize(); ++i) {
      JXSoftRec* pRow = chosen.GetAt(i);
      rows.push_back({std::string(JXFieldValue(FLD_APP_NAME, pRow).GetText()),
                      JXFieldValue(FLD_APP_ID, pRow).GetInt32(), JXFieldValue(FLD_APP_VOLUME_ID, pRow).GetInt32()});
    }
    return rows;
  }
  // Puts one row into the choice before the dialog opens. The row is filled first, added to the
  // array read from the field, and the array is then written back through the same field.
  void Preset(const char* name, int32_t id, int32_t volume) {
    JXFieldValue field(FLD_SERVER_APPLICATIONS, dialogRecord.get());
    JXRecArray rows(field.GetRecArray());
    JXSoftRec* pRow = JXSoftRec::CreateRecord(REC_FILE_PROPERTIES, 0);
    JXFieldValue(FLD_APP_NAME, pRow).SetText(name);
    JXFieldValue(FLD_APP_ID, pRow).SetInt32(id);
    JXFieldValue(FLD_APP_VOLUME_ID, pRow).SetInt32(volume);
    rows.Add(pRow);
    field.SetRecArray(rows);
  }

  RecordPtr dialogRecord;
};

TEST_F(ApplFileLists, OpenShowsOnlyTheNameAndTwoChosenApplicationsGiveTwoRows) {
  std::string caption, okText, names;
  // The flags start out opposite to what is expected, so the test fails if the action does not
  // run.
  bool nameShown = false, idShown = true, volumeShown = true;
  std::vector<std::string> users;
  WhenRunning([&] {
    HWND hDlg = RunningWindow();
    caption = TextOf(hDlg);
    okText = ItemText(hDlg, IDOK);
    nameShown = Shown(hDlg, IDC_FILE_NAME) && Shown(hDlg, IDC_FILE_NAME_LABEL);
    // Hidden means that neither the box nor its label shows, hence "or" here, where the line for
    // the name needs both.
    idShown = Shown(hDlg, IDC_FILE_ID) || Shown(hDlg, IDC_FILE_ID_LABEL);
    volumeShown = Shown(hDlg, IDC_FILE_VOLUME) || Shown(hDlg, IDC_FILE_VOLUME_LABEL);
    users = Column(hDlg, 3);
    Select(hDlg, {"Sales", "Billing"});
    names = ItemText(hDlg, IDC_FILE_NAME);
    Click(hDlg, IDOK);
  });
  EXPECT_EQ(Run(SDLG_FILE_OPEN), IDOK);
  EXPECT_EQ(caption, "Open");
  EXPECT_EQ(okText, "Open");
  EXPECT_TRUE(nameShown);
  EXPECT_FALSE(idShown);
  EXPECT_FALSE(volumeShown);
  EXPECT_EQ(users, (std::vector<std::string>{"Mary", "", ""}));
  // Each chosen name is put in quotes and followed by a blank, the last one included.
  EXPECT_EQ(names, "\"Sales\" \"Billing\" ");
  std::vector<Row> rows = Chosen();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "Sales");
  EXPECT_EQ(rows[1].name, "Billing");
  for (const Row& row : rows) {
    // Open records which applications were chosen by name; their id and volume stay -1 although
    // the list knows 1200 and 12 for Sales.
    EXPECT_EQ(row.id, -1);
    EXPECT_EQ(row.volume, -1);
  }
  EXPECT_EQ(items.refreshed, std::vector<unsigned short>{SD_SOURCE_APPS_OPEN});
}

TEST_F(ApplFileLists, NewFillsTheBoxesFromTheChosenRowAndATypedNameReplacesIt) {
  std::string name, id, volume, afterSupport;
  int selectedAfterFocus = -1;
  WhenRunning([&] {
    HWND hDlg = RunningWindow();
    Select(hDlg, {"Sales"});
    name = ItemText(hDlg, IDC_FILE_NAME);
    id = ItemText(hDlg, IDC_FILE_ID);
    // Volume 12 is not volume 1.
    volume = ItemText(hDlg, IDC_FILE_VOLUME);
    Select(hDlg, {"Support"});
    afterSupport = ItemText(hDlg, IDC_FILE_VOLUME);
    // Entering the name box clears the selection in the list, so a typed name does not compete
    // with a chosen row.
    Focus(hDlg, IDC_FILE_NAME, EN_SETFOCUS);
    selectedAfterFocus = static_cast<int>(ListView_GetSelectedCount(List(hDlg)));
    Type(hDlg, IDC_FILE_NAME, "Night line");
    Type(hDlg, IDC_FILE_ID, "1300");
    Focus(hDlg, IDC_FILE_NAME, EN_KILLFOCUS);
    Click(hDlg, IDCANCEL);
  });
  Run(SDLG_FILE_NEW);
  EXPECT_EQ(name, "Sales");
  EXPECT_EQ(id, "1200");
  EXPECT_EQ(volume, "12");
  EXPECT_EQ(afterSupport, "1");
  EXPECT_EQ(selectedAfterFocus, 0);
}

// The list asks for the texts of its cells whenever it paints: answering
// writes nothing back and makes no records, however long a person scrolls.
TEST_F(ApplFileLists, ReadingTheCellsAgainAndAgainMakesNoRecordsAndWritesNothingBack) {
  long before = -1, after = -1;
  std::vector<std::string> users;
  WhenRunning([&] {
    HWND hDlg = RunningWindow();
    Select(hDlg, {"Sales"});
    Type(hDlg, IDC_FILE_NAME, "Night line");
    // Read once before counting, so that anything set up by a first reading is not taken for
    // growth.
    users = Column(hDlg, 3);
    before = JXSoftRec::LiveRecords();
    // Twenty passes over four columns make 80 readings of a whole column; a single record kept per
    // reading would show in the count.
    for (int pass = 0; pass < 20; ++pass)
      for (int column = 1; column < 5; ++column)
        Column(hDlg, column);
    after = JXSoftRec::LiveRecords();
    Click(hDlg, IDCANCEL);
  });
  Run(SDLG_FILE_NEW);
  EXPECT_EQ(users, (std::vector<std::string>{"Mary", "", ""}));
  EXPECT_EQ(after, before);
  // Selecting, typing and reading leave no row behind once the dialog is cancelled.
  EXPECT_TRUE(Chosen().empty());
}

// The rows of the file dialogs carry the application file's picture.
TEST_F(ApplFileLists, TheRowsShowTheApplicationFilePicture) {
  int images = -1;
  COLORREF outline = CLR_INVALID, outside = CLR_INVALID;
  WhenRunning([&] {
    HWND hDlg = RunningWindow();
    HIMAGELIST list = ListView_GetImageList(List(hDlg), LVSIL_SMALL);
    images = list ? ImageList_GetImageCount(list) : -1;
    if (list) {
      // The picture is drawn on a white 16 by 16 bitmap in memory and judged by two pixels: one on
      // the outline, one outside it, where the white must show through.
      HDC screen = ::GetDC(nullptr);
      HDC dc = ::CreateCompatibleDC(screen);
      // Made from the screen's context, because a new memory context holds a monochrome bitmap and
      // one compatible with it would have no colours.
      HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 16, 16);
      ::ReleaseDC(nullptr, screen);
      // The former bitmap is kept and selected back later, since a bitmap cannot be deleted while
      // a context still holds it.
      HGDIOBJ old = ::SelectObject(dc, bitmap);
      const RECT all{0, 0, 16, 16};
      ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
      ImageList_Draw(list, 0, dc, 0, 0, ILD_TRANSPARENT);
      outline = ::GetPixel(dc, 3, 5);
      outside = ::GetPixel(dc, 0, 5);
      ::SelectObject(dc, old);
      ::DeleteObject(bitmap);
      ::DeleteDC(dc);
    }
    Click(hDlg, IDCANCEL);
  });
  Run(SDLG_FILE_NEW);
  EXPECT_EQ(images, 1);
  EXPECT_EQ(outline, RGB(0, 0, 0)) << "the file's outline";
  EXPECT_EQ(outside, RGB(255, 255, 255)) << "magenta is transparent";
}

TEST_F(ApplFileLists, ANameTypedJustBeforeOkIsTheOneStored) {
  WhenRunning([&] {
    HWND hDlg = RunningWindow();
    // Choosing Billing fills in volume 2. Name and id are then typed over, and the stored row
    // combines both: "Night line", 1300, volume 2.
    Select(hDlg, {"Billing"});
    Focus(hDlg, IDC_FILE_NAME, EN_SETFOCUS);
    // Enter right after typing: no focus change writes the box first.
    Type(hDlg, IDC_FILE_NAME, "Night line");
    Type(hDlg, IDC_FILE_ID, "1300");
    Click(hDlg, IDOK);
  });
  EXPECT_EQ(Run(SDLG_FILE_SAVE_AS), IDOK);
  std::vector<Row> rows = Chosen();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "Night line");
  EXPECT_EQ(rows[0].id, 1300);
  EXPECT_EQ(rows[0].volume, 2);
}

TEST_F(ApplFileLists, TheHeadersSortNumbersAsNumbersAndTextsByText) {
  std::vector<std::vector<std::string>> orders;
  WhenRunning([&] {
    HWND hDlg = RunningWindow();
    // The first click on a header sorts upward and a second on the same one turns the order round.
    // A click on another header starts upward again, which the third order shows.
    Notify(hDlg, LVN_COLUMNCLICK, 1);
    orders.push_back(Column(hDlg, 1));
    Notify(hDlg, LVN_COLUMNCLICK, 1);
    orders.push_back(Column(hDlg, 1));
    Notify(hDlg, LVN_COLUMNCLICK, 0);
    orders.push_back(Column(hDlg, 0));
    Click(hDlg, IDCANCEL);
  });
  Run(SDLG_FILE_DELETE);
  ASSERT_EQ(orders.size(), 3u);
  EXPECT_EQ(orders[0], (std::vector<std::string>{"1010", "1100", "1200"}));
  EXPECT_EQ(orders[1], (std::vector<std::string>{"1200", "1100", "1010"}));
  EXPECT_EQ(orders[2], (std::vector<std::string>{"Billing", "Sales", "Support"}));
}

TEST_F(ApplFileLists, ADoubleClickConfirmsOpenButNotLocks) {
  struct Case {
    unsigned short dialog;
    int result;
  } cases[] = {{SDLG_FILE_OPEN, IDOK}, {SDLG_FILE_LOCKS, IDCANCEL}};
  for (const Case& c : cases) {
    // A double click does not end the Locks dialog, so the inner action has to cancel it, and the
    // result IDCANCEL proves that it was still open. For Open the double click itself gives IDOK.
    WhenRunning([&] {
      HWND hDlg = RunningWindow();
      Select(hDlg, {"Support"});
      Notify(hDlg, NM_DBLCLK);
      // Runs after the confirmation, when there is one.
      WhenRunning([] {
        if (HWND hStill = RunningWindow())
          Click(hStill, IDCANCEL);
      });
    });
    EXPECT_EQ(Run(c.dialog), c.result) << c.dialog;
    // Open ended before its Cancel ran: that Cancel must not end the next dialog.
    DropPendingActions();
  }
}

TEST_F(ApplFileLists, ARowGivenBeforehandIsShownAndAnUnknownPlaceShowsEmptyBoxes) {
  struct Case {
    int32_t id, volume;
    const char* idText;
    const char* volumeText;
  } cases[] = {{1100, 12, "1100", "12"}, {-1, -1, "", ""}};
  // The row's own values fill the boxes: Billing shows volume 12 as preset, not the 2 it has in
  // the list. An id and volume of -1 mean unknown and show as empty boxes, not as "-1", without an
  // assertion.
  for (const Case& c : cases) {
    AssertionCapture assertions;
    // Rows of the case before are deleted while their record still exists; replacing the record
    // first would lose the way to them.
    DropChosen();
    dialogRecord = RecordPtr(new TestDataItem(REC_SERVER_LISTS, &items));
    Preset("Billing", c.id, c.volume);
    std::string name, id, volume;
    WhenRunning([&] {
      HWND hDlg = RunningWindow();
      name = ItemText(hDlg, IDC_FILE_NAME);
      id = ItemText(hDlg, IDC_FILE_ID);
      volume = ItemText(hDlg, IDC_FILE_VOLUME);
      Click(hDlg, IDCANCEL);
    });
    Run(SDLG_FILE_NEW);
    EXPECT_EQ(name, "Billing") << c.id;
    EXPECT_EQ(id, c.idText) << c.id;
    EXPECT_EQ(volume, c.volumeText) << c.id;
    EXPECT_EQ(assertions.Count(), 0) << c.id;
  }
}

} // namespace
