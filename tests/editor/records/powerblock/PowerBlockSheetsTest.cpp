// The property sheets of PowerBlocks over their values records.
#include "PowerBlockRecordsTestKit.h"

#include "../dialogs/DialogTestSupport.h"

#include <JXFieldValue.h>
#include <PowerBlock.h>
#include <powerblock_ids.h>
#include <vok/VokApi.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class PowerBlockSheets : public PowerBlockRecordsTest {};

HWND Page(HWND sheet) { return reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }

// The pages with a voice/fax item picker open once that control is built;
// these use the pages without one.
TEST_F(PowerBlockSheets, EditThenCancelLeavesValuesAndReferencesAsTheyWere) {
  PowerBlock* language = AddBlock(vok::kBlockLanguageSelect, "Language");
  const int16_t chosen = 2;
  const int32_t offset = vokSDOGetSymbolOffset(vok::kBlockLanguageSelect, "System prompt");
  std::memcpy(vokSDOGetSymbolPtr(vok::kBlockLanguageSelect, "System prompt", language->GetHandle(), offset), &chosen,
              sizeof chosen);
  PowerBlock* day = AddBlock(vok::kBlockDayControl, "Day");
  WhenRunning([&] {
    HWND sheet = RunningWindow();
    Click(Page(sheet), 301);
    WhenRunning([sheet] { ::SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); });
  });
  EXPECT_NE(RecordOf(*day)->EditProperties(), IDOK);
  EXPECT_EQ(ModelNumber(*day, "Check for holidays", false), 0);
  EXPECT_EQ(ModelNumber(*language, "System prompt", false), chosen);
}

TEST_F(PowerBlockSheets, ThePasswordPageHidesWhatIsTyped) {
  HWND page = ::CreateDialogParamA(
      ::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(DLG_PB_PASSWORD_CHECK), ::GetDesktopWindow(),
      [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
  ASSERT_NE(page, nullptr);
  for (int id : {302, 303, 305, 306, 308, 309, 311, 312, 314, 315})
    EXPECT_NE(::GetWindowLongA(::GetDlgItem(page, id), GWL_STYLE) & ES_PASSWORD, 0) << id;
  ::DestroyWindow(page);
}

TEST_F(PowerBlockSheets, EverySheetOpensWithItsPages) {
  struct Case {
    int32_t type;
    int pages;
  } cases[] = {{vok::kBlockLanguageSelect, 2},
               {vok::kBlockTimeControl, 2},
               {vok::kBlockDateControl, 2},
               {vok::kBlockExpressVoiceMessaging, 2},
               {vok::kBlockExpressFaxMessaging, 2},
               {vok::kBlockDayControl, 2},
               {vok::kBlockSpeechActivatedMessaging, 2},
               {vok::kBlockRemoteActivation, 2},
               {vok::kBlockBegin, 2},
               {vok::kBlockContinue, 1},
               {vok::kBlockEnd, 1}};
  int n = 0;
  for (const Case& c : cases) {
    PowerBlock* block = AddBlock(c.type, ("Block" + std::to_string(++n)).c_str());
    int pages = -1;
    WhenRunning([&] {
      HWND sheet = RunningWindow();
      pages = TabCtrl_GetItemCount(reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0)));
      ::SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    RecordOf(*block)->EditProperties();
    EXPECT_EQ(pages, c.pages) << c.type;
  }
}

// The parameter pages that hold a voice/fax item picker.
TEST_F(PowerBlockSheets, SheetsWithAnItemPickerOpenWithTheirPicker) {
  const int32_t types[] = {vok::kBlockAnnouncement, vok::kBlockCallTransfer, vok::kBlockPasswordCheck,
                           vok::kBlockFaxSelect, vok::kBlockMenu};
  int n = 0;
  for (int32_t type : types) {
    PowerBlock* block = AddBlock(type, ("Picker" + std::to_string(++n)).c_str());
    int pages = -1;
    bool comboShown = false;
    WhenRunning([&] {
      HWND sheet = RunningWindow();
      pages = TabCtrl_GetItemCount(reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0)));
      HWND page = Page(sheet);
      for (HWND child = ::GetWindow(page, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char cls[32] = "";
        ::GetClassNameA(child, cls, sizeof cls);
        if (lstrcmpiA(cls, "ComboBox") == 0)
          comboShown = true;
      }
      ::SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    RecordOf(*block)->EditProperties();
    EXPECT_EQ(pages, 2) << type;
    EXPECT_TRUE(comboShown) << type;
  }
}

} // namespace

// A count beside its up-down arrows shows two digits in full, and the label
// before it ends before the field begins.
TEST(PowerBlockPages, CountFieldsWithArrowsShowTwoDigits) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_UPDOWN_CLASS};
  ::InitCommonControlsEx(&controls);
  int counted = 0;
  for (int id = DLG_PB_MENU; id <= DLG_PB_NO_OUTPUTS; ++id) {
    HWND page = ::CreateDialogParamA(
        ::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), ::GetDesktopWindow(),
        [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
    if (!page)
      continue;
    for (HWND child = ::GetWindow(page, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      char name[32] = "";
      ::GetClassNameA(child, name, sizeof name);
      if (_stricmp(name, UPDOWN_CLASSA) != 0)
        continue;
      HWND field = reinterpret_cast<HWND>(::SendMessageA(child, UDM_GETBUDDY, 0, 0));
      ASSERT_NE(field, nullptr) << "page " << id;
      ++counted;
      RECT client{};
      ::GetClientRect(field, &client);
      const LRESULT margins = ::SendMessageA(field, EM_GETMARGINS, 0, 0);
      HDC dc = ::GetDC(field);
      HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(field, WM_GETFONT, 0, 0)));
      SIZE digits{};
      ::GetTextExtentPoint32A(dc, "99", 2, &digits);
      ::SelectObject(dc, old);
      ::ReleaseDC(field, dc);
      EXPECT_GE(client.right - LOWORD(margins) - HIWORD(margins), digits.cx + 2)
          << "page " << id << ", field " << ::GetDlgCtrlID(field);
      RECT fieldRect{};
      ::GetWindowRect(field, &fieldRect);
      for (HWND label = ::GetWindow(page, GW_CHILD); label; label = ::GetWindow(label, GW_HWNDNEXT)) {
        char labelClass[16] = "";
        ::GetClassNameA(label, labelClass, sizeof labelClass);
        RECT labelRect{}, overlap{};
        ::GetWindowRect(label, &labelRect);
        if (_stricmp(labelClass, "Static") == 0)
          EXPECT_FALSE(::IntersectRect(&overlap, &labelRect, &fieldRect))
              << "page " << id << ", field " << ::GetDlgCtrlID(field) << " under label " << ::GetDlgCtrlID(label);
      }
    }
    ::DestroyWindow(page);
  }
  EXPECT_GE(counted, 5);
}
