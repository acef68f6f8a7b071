// Not a test: two of the application's soft dialogs on sample records, for
// tools/screenshot-dialogs: "autosave" shows the auto-save options, "properties"
// the file properties on their security page.
#include <JXFieldValue.h>
#include <JXSoftRec.h>
#include <JXWinAppServices.h>
#include <records_ids.h>

#include <commctrl.h>
#include <prsht.h>

#include <cstring>
#include <memory>

namespace {

// The least the records need to run outside the application: recording, importing and removing
// return a fixed result at once and leave the record unchanged.
class DemoServices : public JXWinAppServices {
public:
  explicit DemoServices(HINSTANCE instance) : m_instance(instance) {}
  HINSTANCE GetInstanceHandle() const override { return m_instance; }
  bool IsStandalone() const override { return true; }
  unsigned short GetMinPasswordLength() override { return 0; }
  int RecordVoiceItem(JXSoftRec*) override { return 0; }
  int ImportVoiceItem(JXSoftRec*) override { return -1; }
  int ImportFaxItem(JXSoftRec*) override { return 0; }
  int RecordVoiceForFaxItem(JXSoftRec*) override { return 0; }
  int ImportVoiceForFaxItem(JXSoftRec*) override { return -1; }
  int RecordSpokenName(JXSoftRec*) override { return 0; }
  int ImportSpokenName(JXSoftRec*) override { return -1; }
  int RemoveFaxItemOnServer(JXSoftRec*) override { return -1; }
  JXSoftRecDataLink* CreateDataItem(RecordTypeId) override { return nullptr; }

private:
  HINSTANCE m_instance;
};

// Turns the sheet to its security page once it runs, with the password in use.
void CALLBACK ShowSecurityPage(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  // GetActiveWindow gives this thread's active window, so the sheet must already be showing when
  // the timer fires. The 200 ms delay set in WinMain allows for that.
  HWND hSheet = ::GetActiveWindow();
  ::SendMessageA(hSheet, PSM_SETCURSEL, 1, 0);
  // Asked for after the page change, since the handle returned is that of the page shown at the
  // moment; earlier it would be the first page, without the security items.
  HWND hPage = reinterpret_cast<HWND>(::SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  ::SendMessageA(::GetDlgItem(hPage, IDC_SECURITY_USE_PASSWORD), BM_CLICK, 0, 0);
  ::SetWindowTextA(::GetDlgItem(hPage, IDC_SECURITY_PASSWORD), "4711");
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdLine, int) {
  // Registered before any record is created, and declared first so that it is destroyed last,
  // after the records.
  DemoServices services(instance);
  JXSoftObj::SetApplication(&services);
  // A substring test: a command line that contains "properties" anywhere opens the sheet, and
  // anything else, including an empty line, opens the auto-save options.
  if (std::strstr(cmdLine, "properties")) {
    std::unique_ptr<JXSoftRec> application(JXSoftRec::CreateRecord(REC_FILE_PROPERTIES, 0));
    JXFieldValue(FLD_APP_NAME, application.get()).SetText("Main menu");
    JXFieldValue(FLD_APP_VERIFY_FAX_NUMBER, application.get()).SetText("5551234");
    JXFieldValue(FLD_APP_VERIFY_CONTACT, application.get()).SetText("Operator");
    ::SetTimer(nullptr, 0, 200, ShowSecurityPage);
    // Blocks until the sheet is closed, so the timer is started before it; the sheet's own message
    // loop delivers the tick. The result becomes the exit code.
    return application->EditProperties();
  }
  std::unique_ptr<JXSoftRec> options(JXSoftRec::CreateRecord(REC_AUTOSAVE_OPTIONS, 0));
  // Sample values set before the dialog opens, so that it has them to show: enabled, with an
  // interval of 15.
  JXFieldValue(FLD_AUTOSAVE_ENABLED, options.get()).SetInt32(1);
  JXFieldValue(FLD_AUTOSAVE_INTERVAL, options.get()).SetInt32(15);
  return options->EditWithDialog(0, 0);
}
