// The property sheets of PowerBlocks over their values records.
#include "PowerBlockRecordsTestKit.h"

#include "../dialogs/DialogTestSupport.h"

#include <JXFieldValue.h>
#include <JXObArray.h>
#include <JXSoftRec.h>
#include <TestSeams.h>
#include <PowerBlock.h>
#include <powerblock_ids.h>
#include <records_ids.h>
#include <vok/VokApi.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

class PowerBlockSheets : public PowerBlockRecordsTest {};

// The controls belong to the page dialog and not to the sheet around it, so clicks and lookups by
// control id have to go to the window returned here.
HWND Page(HWND sheet) { return reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }

// The pages with a voice/fax item picker open once that control is built;
// these use the pages without one.
TEST_F(PowerBlockSheets, EditThenCancelLeavesValuesAndReferencesAsTheyWere) {
  // This block is not edited. Its language is written straight into the model, past any record, so
  // that the end of the test can tell whether the other block's sheet disturbed it.
  PowerBlock* language = AddBlock(vok::kBlockLanguageSelect, "Language");
  const int16_t chosen = 2;
  const int32_t offset = vokSDOGetSymbolOffset(vok::kBlockLanguageSelect, "System prompt");
  // The symbol is 16 bits wide, so exactly the two bytes of an int16_t are copied to its place in
  // the block.
  std::memcpy(vokSDOGetSymbolPtr(vok::kBlockLanguageSelect, "System prompt", language->GetHandle(), offset), &chosen,
              sizeof chosen);
  PowerBlock* day = AddBlock(vok::kBlockDayControl, "Day");
  // The steps are scheduled before EditProperties, which does not return until the sheet closes.
  // The cancel is scheduled from inside the first step, so it comes after the click has changed
  // the page.
  WhenRunning([&] {
    HWND sheet = RunningWindow();
    Click(Page(sheet), 301);
    WhenRunning([sheet] { ::SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); });
  });
  EXPECT_NE(RecordOf(*day)->EditProperties(), IDOK);
  // The click changed the check box on the page only; after the cancel the model must still hold
  // 0.
  EXPECT_EQ(ModelNumber(*day, "Check for holidays", false), 0);
  EXPECT_EQ(ModelNumber(*language, "System prompt", false), chosen);
}

TEST_F(PowerBlockSheets, ThePasswordPageHidesWhatIsTyped) {
  // The page is created from its bare template with a procedure that handles nothing, so the
  // styles found are those of the template and not something set at run time.
  HWND page = ::CreateDialogParamA(
      ::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(DLG_PB_PASSWORD_CHECK), ::GetDesktopWindow(),
      [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
  ASSERT_NE(page, nullptr);
  // The ids form five pairs, from 302/303 to 314/315, each pair three above the one before. The
  // ids between them, such as 304, are not password fields and are left out.
  for (int id : {302, 303, 305, 306, 308, 309, 311, 312, 314, 315})
    EXPECT_NE(::GetWindowLongA(::GetDlgItem(page, id), GWL_STYLE) & ES_PASSWORD, 0) << id;
  ::DestroyWindow(page);
}

// Each sheet is opened, its pages are counted while it runs, and it is cancelled, so no block is
// changed. A page that cannot be created would show up as a missing tab or a sheet that does not
// open.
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
    // The count starts at -1, so a sheet that does not open fails the comparison below instead of
    // passing with a stale number.
    int pages = -1;
    WhenRunning([&] {
      HWND sheet = RunningWindow();
      // The tab control has one tab for each page, including pages not yet shown, whose windows
      // the sheet creates only when they are first selected.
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
    // Set only from inside the running sheet, so it stays false and fails the test if the sheet or
    // its picker does not appear.
    bool comboShown = false;
    WhenRunning([&] {
      HWND sheet = RunningWindow();
      pages = TabCtrl_GetItemCount(reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0)));
      HWND page = Page(sheet);
      // Only the direct children of the page that opens first are searched, so the picker has to
      // be on that page.
      for (HWND child = ::GetWindow(page, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char cls[32] = "";
        ::GetClassNameA(child, cls, sizeof cls);
        // Window class names are not case-sensitive, hence the comparison that ignores case.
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

// A language the server numbers beyond 16 bits cannot be kept by the block:
// choosing it leaves the language unset, which the sheet refuses with its
// message, and the block keeps the language it had.
TEST_F(PowerBlockSheets, ALanguageIdBeyondSixteenBitsIsRefusedWithAMessage) {
  // The server lists are built by hand and lent to the application through a plain pointer, so
  // this record has to outlive the sheet that reads them.
  RecordPtr serverLists = NewRecord(REC_SERVER_LISTS);
  auto* languages = static_cast<JXObArray*>(serverLists->GetFieldAddress(FLD_SERVER_LANGUAGES));
  // An int16_t ends at 32767, so 40000 cannot be stored in the block, while 2 fits and is the
  // language the block starts with.
  const std::pair<int32_t, const char*> rows[] = {{2, "English"}, {40000, "Far away"}};
  for (const auto& r : rows) {
    JXSoftRec* row = JXSoftRec::CreateRecord(REC_LANGUAGE, 0);
    *static_cast<int32_t*>(row->GetFieldAddress(FLD_LANGUAGE_LOCAL_ID)) = r.first;
    *static_cast<CString*>(row->GetFieldAddress(FLD_LANGUAGE_NAME)) = r.second;
    // The array takes plain pointers; the rows are deleted by the loop after the sheet has closed.
    languages->Add(row);
  }
  app.dataSources = serverLists.get();
  PowerBlock* language = AddBlock(vok::kBlockLanguageSelect, "Language");
  const int16_t chosen = 2;
  const int32_t offset = vokSDOGetSymbolOffset(vok::kBlockLanguageSelect, "System prompt");
  std::memcpy(vokSDOGetSymbolPtr(vok::kBlockLanguageSelect, "System prompt", language->GetHandle(), offset), &chosen,
              sizeof chosen);

  // The refusal must come from the verification and its message; this capture shows that no
  // assertion failed on the way.
  AssertionCapture assertions;
  MessageBoxScript boxes;
  boxes.Then(IDOK);
  WhenRunning([&] {
    HWND sheet = RunningWindow();
    // Rows count from zero, so 1 picks "Far away" with the id 40000.
    Choose(Page(sheet), 301, 1);
    // OK is refused and leaves the sheet open, so a cancel is scheduled after it. Without that,
    // EditProperties would not return and the test would hang.
    WhenRunning([sheet] {
      ::SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
      WhenRunning([sheet] { ::SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); });
    });
  });
  EXPECT_NE(RecordOf(*language)->EditProperties(), IDOK);
  // The application must let go of the lists before their rows are deleted.
  app.dataSources = nullptr;
  for (int i = 0; i < languages->GetSize(); ++i)
    delete languages->GetAt(i);

  EXPECT_EQ(assertions.Count(), 0) << (assertions.Count() ? assertions.Failures()[0].expression : "");
  // Exactly one box is expected, and the ASSERT also protects the access to the first element on
  // the next line.
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_NE(boxes.Boxes()[0].text.find("cannot be left blank"), std::string::npos) << boxes.Boxes()[0].text;
  // Neither the refused choice nor a truncated form of it may reach the model, which still holds
  // 2.
  EXPECT_EQ(ModelNumber(*language, "System prompt", false), chosen);
}

// The Thru-Dial sheet: its page is the one whose reactions hold a condition
// (on "Use fixed length numbers"); the choice of a list is stored in the block.
TEST_F(PowerBlockSheets, TheThruDialSheetEnablesByItsConditionAndStoresTheChosenList) {
  // As in the language test, the lists are lent to the application and the rows are deleted at the
  // end, once no sheet uses them.
  RecordPtr serverLists = NewRecord(REC_SERVER_LISTS);
  auto* lists = static_cast<JXObArray*>(serverLists->GetFieldAddress(FLD_SERVER_RESPERM_LISTS));
  for (const auto& l : {std::make_pair(1, "Local calls"), std::make_pair(2, "Long distance")}) {
    JXSoftRec* row = JXSoftRec::CreateRecord(REC_SERVER_RESPERM, 0);
    *static_cast<int32_t*>(row->GetFieldAddress(FLD_RESPERM_LIST_ID)) = l.first;
    *static_cast<CString*>(row->GetFieldAddress(FLD_RESPERM_NAME)) = l.second;
    lists->Add(row);
  }
  app.dataSources = serverLists.get();
  // Both values of the flag are tried, since the condition has to enable the length field in one
  // case and leave it disabled in the other.
  struct Case {
    int16_t fixedLength;
    bool lengthEnabledAfterNumber; // the group 1304 (or only the check box 307)
  } cases[] = {{1, true}, {0, false}};
  int n = 0;
  for (const Case& c : cases) {
    PowerBlock* block = AddBlock(vok::kBlockThruDial, ("Transfer" + std::to_string(++n)).c_str());
    ASSERT_NE(block, nullptr);
    // The flag goes into the model before the sheet opens, so the page starts with it and the
    // condition is tested without a click on the check box.
    const int32_t offset = vokSDOGetSymbolOffset(vok::kBlockThruDial, "Use Fixed Length Numbers");
    std::memcpy(vokSDOGetSymbolPtr(vok::kBlockThruDial, "Use Fixed Length Numbers", block->GetHandle(), offset),
                &c.fixedLength, sizeof c.fixedLength);
    AssertionCapture assertions;
    std::string caption;
    // Each result starts as the opposite of what is expected, so a step that does not run makes
    // its check fail.
    bool lengthAfterName = true, checkAfterNumber = false, lengthAfterNumber = !c.lengthEnabledAfterNumber;
    // Inside the loop this name hides the array of the same name outside it: here it is the number
    // of rows in the combo box. After the loop, the name means the array again.
    int lists = -1;
    WhenRunning([&] {
      HWND sheet = RunningWindow();
      caption = TextOf(sheet);
      HWND page = Page(sheet);
      // 305 is clicked first so that the later click on 304 is a real change of option. Each step
      // is scheduled from the one before, so the page has reacted before its controls are
      // examined.
      Click(page, 305);
      WhenRunning([&, sheet, page] {
        lengthAfterName = IsEnabled(page, 309);
        Click(page, 304);
        // Dialing by number enables the check box 307 in both cases, but the length field 309 only
        // when the flag is 1.
        WhenRunning([&, sheet, page] {
          checkAfterNumber = IsEnabled(page, 307);
          lengthAfterNumber = IsEnabled(page, 309);
          lists = static_cast<int>(::SendDlgItemMessageA(page, 313, CB_GETCOUNT, 0, 0));
          // Row 1 is "Long distance", whose id is 2. The check of the model below expects that id
          // and not the row number.
          Choose(page, 313, 1);
          WhenRunning([sheet] { ::SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0); });
        });
      });
    });
    EXPECT_EQ(RecordOf(*block)->EditProperties(), IDOK) << c.fixedLength;
    // A position of 0 means that the caption begins with the type's name; what follows it is left
    // open.
    EXPECT_EQ(caption.find("Thru-Dial"), 0u) << caption;
    EXPECT_FALSE(lengthAfterName) << c.fixedLength;
    EXPECT_TRUE(checkAfterNumber) << c.fixedLength;
    EXPECT_EQ(lengthAfterNumber, c.lengthEnabledAfterNumber) << c.fixedLength;
    EXPECT_EQ(lists, 2);
    EXPECT_EQ(ModelNumber(*block, "Restriction/permission list", true), 2) << c.fixedLength;
    EXPECT_EQ(ModelNumber(*block, "Dialing options", false), 0) << "dial by number";
    EXPECT_EQ(assertions.Count(), 0) << (assertions.Count() ? assertions.Failures()[0].expression : "");
  }
  // The borrowed pointer is cleared first, then the rows are deleted, because the application
  // could otherwise still reach them.
  app.dataSources = nullptr;
  for (int i = 0; i < lists->GetSize(); ++i)
    delete lists->GetAt(i);
}

} // namespace

#include <JXCondStatement.h>
#include <JXDialogStatements.h>
#include <JXSections.h>
#include <JXSoftDlgDef.h>
#include <JXStatementArray.h>
#include <JXStatementPos.h>
#include <definition_tokens.h>

#include <set>
#include <vector>

namespace {

INT_PTR CALLBACK NoProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Creates the dialog from its template and collects the ids of its direct children, then destroys
// it. The set is empty if the dialog cannot be created, which the caller treats as a failure.
// Controls that share an id count once.
std::set<int> ItemsOf(unsigned short templateId) {
  std::set<int> items;
  HWND hDlg =
      ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId), ::GetDesktopWindow(), NoProc, 0);
  if (!hDlg)
    return items;
  for (HWND h = ::GetWindow(hDlg, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
    items.insert(::GetDlgCtrlID(h));
  ::DestroyWindow(hDlg);
  return items;
}

// Every reaction of a list, inside the branches of its conditions too.
void CollectReactions(JXMultiLineStatement& list, std::vector<JXStatement*>& reactions) {
  // Reactions are added in the order of the list, and statements that are neither reactions nor
  // conditions are passed over. The vector only refers to statements that still belong to the
  // definition.
  for (int i = 0; i < list.GetNbStatements(JXSLK_BODY); ++i) {
    JXStatement* pS = list.GetStatement(JXSLK_BODY, i);
    if (pS->GetType() == SD_REACTION) {
      reactions.push_back(pS);
    } else if (pS->GetType() == SD_COND) {
      // The cast relies on the type checked just above. Both branches are searched, since a wrong
      // id in a branch that is seldom taken would otherwise go unnoticed; an absent branch is
      // skipped, and nested conditions are reached by recursion.
      auto* pCond = static_cast<JXCondStatement*>(pS);
      for (int decision : {JXCOND_RESULT_TRUE, JXCOND_RESULT_FALSE})
        if (JXSection* pBranch = pCond->FindBranch(decision))
          CollectReactions(*pBranch, reactions);
    }
  }
}

// The parameter is the id of a page definition, from which the test finds the dialog template.
class PageDefinitions : public PowerBlockRecordsTest, public testing::WithParamInterface<unsigned short> {};

// What a page definition names (controls, group members, links, the items
// that notify and those reactions change) is an item of its template.
TEST_P(PageDefinitions, NameOnlyItemsOfTheirTemplate) {
  DefinitionRef<JXSoftDlgDef> def(GetParam());
  ASSERT_NE(def.get(), nullptr);
  const std::set<int> items = ItemsOf(def->GetTemplateId());
  ASSERT_FALSE(items.empty()) << "template " << def->GetTemplateId();
  // Two sets are kept: items holds the real controls of the template, while known also takes in
  // names that have no window of their own, which links, notifications and reactions may use.
  std::set<int> known = items;
  // The page's own id is accepted as a name too, although no control carries it.
  known.insert(GetParam());
  if (def->GetSoftControlCount() > 0) {
    JXSection* pControls = def->GetSoftControlSection();
    for (int i = 0; i < pControls->GetNbStatements(JXSLK_BODY); ++i) {
      JXStatement* pS = pControls->GetStatement(JXSLK_BODY, i);
      // A plain control must exist in the template. Any other statement here is handled as a
      // group, whose id need not be a control but whose members must be.
      if (pS->GetType() == SD_PLAINCTRL) {
        EXPECT_TRUE(items.count(pS->GetWord(0))) << "control " << pS->GetWord(0);
        continue;
      }
      // Groups have to be gathered before the loops below, which would otherwise reject a link or
      // reaction that names a group.
      known.insert(pS->GetWord(0));
      auto* pGroup = static_cast<JXGroupCtrlStatement*>(pS);
      for (int j = 0; j < pGroup->GetNbStatements(JXSLK_BODY); ++j)
        EXPECT_TRUE(items.count(pGroup->GetStatement(JXSLK_BODY, j)->GetWord(0)))
            << "member " << pGroup->GetStatement(JXSLK_BODY, j)->GetWord(0);
    }
  }
  if (def->GetDlgDataLinkCount() > 0) {
    JXSection* pLinks = def->GetDlgDataLinkSection();
    for (int i = 0; i < pLinks->GetNbStatements(JXSLK_BODY); ++i)
      EXPECT_TRUE(known.count(pLinks->GetStatement(JXSLK_BODY, i)->GetWord(0)))
          << "link " << pLinks->GetStatement(JXSLK_BODY, i)->GetWord(0);
  }
  // The result is null for a page without notifications, and there is then nothing to check.
  if (JXSectionArray* pSections = def->GetSections(SD_NOTIFICATION)) {
    for (int i = 0; i < pSections->GetSize(); ++i) {
      auto* pSection = static_cast<JXSection*>(pSections->GetAt(i));
      // The header of a notification section names the items that notify; its body holds the
      // reactions, collected below.
      for (int h = 0; h < pSection->GetNbStatements(JXSLK_HEADER); ++h)
        EXPECT_TRUE(known.count(pSection->GetStatement(JXSLK_HEADER, h)->GetWord(0)))
            << "notifying " << pSection->GetStatement(JXSLK_HEADER, h)->GetWord(0);
      std::vector<JXStatement*> reactions;
      CollectReactions(*pSection, reactions);
      for (JXStatement* pReaction : reactions)
        EXPECT_TRUE(known.count(pReaction->GetWord(0))) << "reaction on " << pReaction->GetWord(0);
    }
  }
}

// Runs the test once for each definition listed. A new page definition is checked only when its id
// is added here.
INSTANTIATE_TEST_SUITE_P(Blocks, PageDefinitions,
                         testing::Values(SDLG_PB_NO_PARAMETERS, SDLG_PB_NO_OUTPUTS, SDLG_PB_OUTPUTS_NOTES,
                                         SDLG_PB_ANNOUNCEMENT, SDLG_PB_CALL_TRANSFER, SDLG_PB_PASSWORD_CHECK,
                                         SDLG_PB_DATE_CONTROL, SDLG_PB_DAY_CONTROL, SDLG_PB_EXPRESS_VOICE,
                                         SDLG_PB_EXPRESS_FAX, SDLG_PB_FAX_SELECT, SDLG_PB_LANGUAGE_SELECT, SDLG_PB_MENU,
                                         SDLG_PB_THRU_DIAL, SDLG_PB_TIME_CONTROL, SDLG_PB_SA_MESSAGING));

} // namespace

// A count beside its up-down arrows shows two digits in full, and the label
// before it ends before the field begins.
TEST(PowerBlockPages, CountFieldsWithArrowsShowTwoDigits) {
  // The up-down class must be registered before the pages are created: a dialog with a control of
  // an unknown class fails to open, and the loop would pass over it.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_UPDOWN_CLASS};
  ::InitCommonControlsEx(&controls);
  int counted = 0;
  // Walks the whole range of ids between the two pages. An id without a template gives no window
  // and is skipped.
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
      // The buddy is the edit field that the arrows count in; it is the one to be measured.
      HWND field = reinterpret_cast<HWND>(::SendMessageA(child, UDM_GETBUDDY, 0, 0));
      ASSERT_NE(field, nullptr) << "page " << id;
      ++counted;
      RECT client{};
      ::GetClientRect(field, &client);
      // The low word holds the left margin and the high word the right one; neither is available
      // to the digits.
      const LRESULT margins = ::SendMessageA(field, EM_GETMARGINS, 0, 0);
      HDC dc = ::GetDC(field);
      // A new device context starts with the system font, so the field's own font is selected
      // before measuring and the old one is put back before the context is released.
      HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(field, WM_GETFONT, 0, 0)));
      SIZE digits{};
      ::GetTextExtentPoint32A(dc, "99", 2, &digits);
      ::SelectObject(dc, old);
      ::ReleaseDC(field, dc);
      // The text must fit with 2 pixels to spare. For example, a client width of 20 with margins
      // of 2 and 2 leaves 16, enough for digits 14 wide but not 15.
      EXPECT_GE(client.right - LOWORD(margins) - HIWORD(margins), digits.cx + 2)
          << "page " << id << ", field " << ::GetDlgCtrlID(field);
      // Both rectangles are taken in screen coordinates, so label and field can be compared
      // without conversion.
      RECT fieldRect{};
      ::GetWindowRect(field, &fieldRect);
      for (HWND label = ::GetWindow(page, GW_CHILD); label; label = ::GetWindow(label, GW_HWNDNEXT)) {
        char labelClass[16] = "";
        ::GetClassNameA(label, labelClass, sizeof labelClass);
        RECT labelRect{}, overlap{};
        ::GetWindowRect(label, &labelRect);
        if (_stricmp(labelClass, "Static") == 0) {
          // IntersectRect reports only a real overlap, so a label that ends exactly where the
          // field begins passes.
          EXPECT_FALSE(::IntersectRect(&overlap, &labelRect, &fieldRect))
              << "page " << id << ", field " << ::GetDlgCtrlID(field) << " under label " << ::GetDlgCtrlID(label);
        }
      }
    }
    ::DestroyWindow(page);
  }
  // Without this minimum the test would pass even if no page opened or no arrows were found.
  EXPECT_GE(counted, 5);
}
