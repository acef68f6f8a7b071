// The client library's view event (window message 11025) in the Open dialog:
// the next batch of applications is inserted into its list.

#include "FrameTestSupport.h"
#include "EditorAloneRoad.h"
#include "RoadSupport.h"

#include <JXNotifier.h>
#include <JXWinApp.h>

#include <gtest/gtest.h>

#include <commctrl.h>

namespace {

// SendDlgItemMessage returns 0 when the dialog has no control with this ID, so Rows depends on it
// matching the list.
constexpr int kFileList = 2008;

LRESULT Rows(HWND dialog) { return ::SendDlgItemMessageA(dialog, kFileList, LVM_GETITEMCOUNT, 0, 0); }

class ApplicationListEvent : public EditorAloneRoad {
protected:
  void SetUp() override {
    EditorAloneRoad::SetUp();
    if (HasFatalFailure())
      return;
    // Two more programs in the folder give the dialog two rows at the start.
    for (const char* name : {"First.ed", "Second.ed"})
      ASSERT_TRUE(::CopyFileA(programs.File("default\\default.ed").c_str(), programs.File(name).c_str(), FALSE));
  }
};

TEST_F(ApplicationListEvent, InsertsTheNextBatchAtTheRowItNamesAndNowhereElse) {
  LRESULT before = -1, after = -1, afterRefused = -1;
  WhenDialogRuns([&](HWND dialog) {
    ASSERT_NE(dialog, nullptr);
    // The event names the current count as its row: with rows 0 and 1 present it names row 2, the
    // end, and two more rows make 4.
    before = Rows(dialog);
    ::SendMessageA(dialog, JXWM_APPEVENT, 0, before);
    after = Rows(dialog);
    ::SendMessageA(dialog, JXWM_APPEVENT, 0, after + 5);
    // Row 9 (4 + 5) lies past the end of a list of 4, so the count must stay 4.
    afterRefused = Rows(dialog);
    ::SendMessageA(::GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
  });
  JXWinApp::Instance()->FileOpen(nullptr);
  EXPECT_EQ(before, 2);
  EXPECT_EQ(after, 4) << "the batch (without a server, the folder's programs again) is appended";
  EXPECT_EQ(afterRefused, after) << "a row the list cannot take is refused";
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Last().text;
}

} // namespace
