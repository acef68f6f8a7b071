#pragma once

// Running soft dialogs and sheets in tests: actions run inside their modal
// loops, and the items are driven by the messages a person's input sends.

#include "../RecordsTestSupport.h"

#include <functional>
#include <memory>
#include <string>

class JXSoftRec;

// Runs the action once the modal loop that is about to start is running.
void WhenRunning(std::function<void()> action);
// Drops the actions no modal loop ran: a later dialog, of this test or the
// next, would run them instead of its own.
void DropPendingActions();

// The dialog or sheet window of the modal loop that runs now.
HWND RunningWindow();

void Click(HWND hDlg, int itemId);
// Sets an edit's text as typing does: the edit reports the change.
void Type(HWND hDlg, int itemId, const char* text);
// Selects a combo box entry as a person does.
void Choose(HWND hDlg, int itemId, int index);
std::string TextOf(HWND hWnd);
std::string ItemText(HWND hDlg, int itemId);
bool IsEnabled(HWND hDlg, int itemId);
bool IsChecked(HWND hDlg, int itemId);

struct RecordDeleter {
  void operator()(JXSoftRec* p) const;
};
using RecordPtr = std::unique_ptr<JXSoftRec, RecordDeleter>;
RecordPtr NewRecord(unsigned short recordTypeId);

// The records fixture with the server lists as data sources.
class DialogsTest : public RecordsTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Appends a row to a record-set field of the server lists.
  JXSoftRec* AddRow(FieldId listField, RecordTypeId rowType);

  RecordPtr serverLists;
};
