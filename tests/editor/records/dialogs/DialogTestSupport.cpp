/*
 * Lets a test act on a dialog from inside the modal loop that blocks the test. WhenRunning stores
 * an action under a timer, the loop dispatches the timer's tick, and RunPending runs the action
 * once; the action then finds the window with RunningWindow and drives it through the message
 * helpers. It has to be queued before the blocking call. The queue is shared by all tests of the
 * process, so the fixture's TearDown empties it before it deletes the list rows and the server
 * lists record.
 */
#include "DialogTestSupport.h"

#include <JXFieldValue.h>
#include <JXObArray.h>
#include <JXSoftRec.h>
#include <records_ids.h>

#include <map>
#include <vector>

namespace {

std::map<UINT_PTR, std::function<void()>>& Pending() {
  static std::map<UINT_PTR, std::function<void()>> actions;
  return actions;
}

void CALLBACK RunPending(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  // Killing a timer does not take back a tick that is already in the message queue, so a tick may
  // arrive after its action was dropped. It finds no entry and does nothing.
  auto it = Pending().find(id);
  if (it == Pending().end())
    return;
  // Moved out and erased before it runs, because the action may open another modal dialog or queue
  // a further action, which changes the map.
  std::function<void()> action = std::move(it->second);
  Pending().erase(it);
  action();
}

// The modal loop may run before it has shown its window.
BOOL CALLBACK FindOwnWindow(HWND hWnd, LPARAM lParam) {
  char name[64] = {};
  ::GetClassNameA(hWnd, name, sizeof(name));
  // "#32770" is the window class of dialogs and property sheets. A modal dialog disables its
  // owner, so with nested dialogs the enabled one is the innermost.
  if (std::string(name) == "#32770" && ::IsWindowEnabled(hWnd)) {
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
  }
  return TRUE;
}

} // namespace

void WhenRunning(std::function<void()> action) {
  // With a null window SetTimer ignores the id passed in and returns a new one, which becomes the
  // key. Storing the action afterwards is early enough, as the tick is delivered only when this
  // thread dispatches messages.
  const UINT_PTR id = ::SetTimer(nullptr, 0, 1, RunPending);
  Pending()[id] = std::move(action);
}

void DropPendingActions() {
  for (const auto& pending : Pending())
    ::KillTimer(nullptr, pending.first);
  Pending().clear();
}

HWND RunningWindow() {
  HWND found = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), FindOwnWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Returns only when the click has been handled. If the click opens another modal dialog, the
// action for that one must be queued beforehand.
void Click(HWND hDlg, int itemId) { ::SendMessageA(::GetDlgItem(hDlg, itemId), BM_CLICK, 0, 0); }

void Type(HWND hDlg, int itemId, const char* text) { ::SetWindowTextA(::GetDlgItem(hDlg, itemId), text); }

void Choose(HWND hDlg, int itemId, int index) {
  // CB_SETCURSEL sends no notification to the parent, so CBN_SELCHANGE is sent by hand; otherwise
  // the dialog would not learn of the choice.
  HWND hCombo = ::GetDlgItem(hDlg, itemId);
  ::SendMessageA(hCombo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(itemId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hCombo));
}

std::string TextOf(HWND hWnd) {
  const int length = ::GetWindowTextLengthA(hWnd);
  std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
  ::GetWindowTextA(hWnd, buffer.data(), length + 1);
  return buffer.data();
}

std::string ItemText(HWND hDlg, int itemId) { return TextOf(::GetDlgItem(hDlg, itemId)); }

bool IsEnabled(HWND hDlg, int itemId) { return ::IsWindowEnabled(::GetDlgItem(hDlg, itemId)) != FALSE; }

bool IsChecked(HWND hDlg, int itemId) {
  return ::SendMessageA(::GetDlgItem(hDlg, itemId), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void RecordDeleter::operator()(JXSoftRec* p) const { delete p; }

RecordPtr NewRecord(unsigned short recordTypeId) { return RecordPtr(JXSoftRec::CreateRecord(recordTypeId, 0)); }

void DialogsTest::SetUp() {
  RecordsTest::SetUp();
  serverLists = NewRecord(REC_SERVER_LISTS);
  app.dataSources = serverLists.get();
}

void DialogsTest::TearDown() {
  // Comes first, because a leftover action may refer to locals of the test body that has just
  // ended.
  DropPendingActions();
  app.dataSources = nullptr;
  const FieldId lists[] = {FLD_SERVER_APPLICATIONS, FLD_SERVER_PROMPTS, FLD_SERVER_RESPERM_LISTS, FLD_SERVER_LANGUAGES,
                           FLD_SERVER_VOLUMES};
  // The rows are reached through the record's lists, so they are deleted before the record is. A
  // new list that tests fill through AddRow has to be added here, or its rows stay allocated.
  for (FieldId list : lists) {
    auto* rows = static_cast<JXObArray*>(serverLists->GetFieldAddress(list));
    for (int i = 0; rows && i < rows->GetSize(); ++i)
      delete rows->GetAt(i);
  }
  serverLists.reset();
  RecordsTest::TearDown();
}

// The fixture keeps ownership of the row: callers fill in its fields but do not delete it.
JXSoftRec* DialogsTest::AddRow(FieldId listField, RecordTypeId rowType) {
  JXSoftRec* pRow = JXSoftRec::CreateRecord(rowType, 0);
  static_cast<JXObArray*>(serverLists->GetFieldAddress(listField))->Add(pRow);
  return pRow;
}
