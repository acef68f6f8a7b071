// Every record, dialog and sheet definition of the application loads, and
// every item that a dialog definition names is in the dialog's template.
#include "DialogTestSupport.h"

#include <JXDialogStatements.h>
#include <JXSections.h>
#include <JXSoftDlgDef.h>
#include <JXSoftPropSheetDef.h>
#include <JXSoftRecDef.h>
#include <JXWordArray.h>
#include <definition_tokens.h>
#include <records_ids.h>

#include <set>

namespace {

// Returning FALSE leaves each message to the dialog manager, so a template can be turned into a
// window without any soft dialog behind it.
INT_PTR CALLBACK NoProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The item ids of a template, read from the window the dialog manager makes of it.
std::set<int> ItemsOf(unsigned short templateId) {
  // Stays empty when the window cannot be made; the caller treats an empty set as a failure and
  // prints the template's number.
  std::set<int> items;
  // Pages are child windows and need a parent.
  HWND hDlg =
      ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId), ::GetDesktopWindow(), NoProc, 0);
  if (!hDlg)
    return items;
  // Walks the direct children only, from sibling to sibling. Items that share an id collapse into
  // one entry of the set.
  for (HWND h = ::GetWindow(hDlg, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
    items.insert(::GetDlgCtrlID(h));
  ::DestroyWindow(hDlg);
  return items;
}

class SoftDialogDefinitions : public DialogsTest, public testing::WithParamInterface<unsigned short> {};

TEST_P(SoftDialogDefinitions, LoadAndNameOnlyItemsOfTheirTemplate) {
  DefinitionRef<JXSoftDlgDef> def(GetParam());
  ASSERT_NE(def.get(), nullptr);
  // Asserted rather than expected, since without the template's items each check below would fail
  // for the same cause.
  const std::set<int> items = ItemsOf(def->GetTemplateId());
  ASSERT_FALSE(items.empty()) << "template " << def->GetTemplateId();
  // Ids of group statements. They are not looked up in the template, only their members are, but a
  // data link may name a group as well as an item.
  std::set<int> groups;
  JXSection* pControls = def->GetSoftControlSection();
  // A body statement is either a plain control, whose first word is its item id, or is taken to be
  // a group with a body of its own that lists the members. The cast below relies on there being no
  // third kind, so a new statement type needs a branch here.
  for (int i = 0; i < pControls->GetNbStatements(JXSLK_BODY); ++i) {
    JXStatement* pS = pControls->GetStatement(JXSLK_BODY, i);
    if (pS->GetType() == SD_PLAINCTRL) {
      EXPECT_TRUE(items.count(pS->GetWord(0))) << "control " << pS->GetWord(0);
      continue;
    }
    groups.insert(pS->GetWord(0));
    auto* pGroup = static_cast<JXGroupCtrlStatement*>(pS);
    for (int j = 0; j < pGroup->GetNbStatements(JXSLK_BODY); ++j)
      EXPECT_TRUE(items.count(pGroup->GetStatement(JXSLK_BODY, j)->GetWord(0)))
          << "member " << pGroup->GetStatement(JXSLK_BODY, j)->GetWord(0);
  }
  // Without this check a definition with no links would pass the loop below with nothing compared.
  ASSERT_GT(def->GetDlgDataLinkCount(), 0);
  JXSection* pLinks = def->GetDlgDataLinkSection();
  for (int i = 0; i < pLinks->GetNbStatements(JXSLK_BODY); ++i) {
    const int id = pLinks->GetStatement(JXSLK_BODY, i)->GetWord(0);
    // Needs the groups set complete, so the links are checked after all the controls have been
    // read.
    EXPECT_TRUE(items.count(id) || groups.count(id)) << "link " << id;
  }
}

// Range leaves out its end, so the + 1 brings in SDLG_AUTOSAVE_OPTIONS itself. Every number
// between the two ids is tested, so the dialog ids have to stay consecutive.
INSTANTIATE_TEST_SUITE_P(Application, SoftDialogDefinitions,
                         testing::Range<unsigned short>(SDLG_DEFINE_VOICE_ITEMS, SDLG_AUTOSAVE_OPTIONS + 1));

TEST_F(DialogsTest, EverySheetsPagesLoad) {
  for (unsigned short sheetId : {SHEET_SERVER_LISTS, SHEET_FILE_PROPERTIES}) {
    DefinitionRef<JXSoftPropSheetDef> sheet(sheetId);
    JXWordArray pages;
    // GetPages returns the page count and fills the array with ids, which are then used as ids of
    // dialog definitions.
    EXPECT_EQ(sheet->GetPages(pages), 2);
    for (int i = 0; i < pages.GetSize(); ++i)
      DefinitionRef<JXSoftDlgDef> page(pages.GetAt(i));
  }
}

class RecordDefinitions : public DialogsTest, public testing::WithParamInterface<unsigned short> {};

TEST_P(RecordDefinitions, LoadWithTheDialogsAndSheetsTheyName) {
  DefinitionRef<JXSoftRecDef> def(GetParam());
  ASSERT_NE(def.get(), nullptr);
  EXPECT_EQ(def->GetDataCount(), 1);
  EXPECT_EQ(def->GetVerificationCount(), 1);
  // The two dialogs of the records with sheets are not carried.
  JXSection* pRefs = def->GetReferencesSection();
  // The references are counted before the id is asked for, so a record without a soft dialog gets
  // 0 and skips the dialog check.
  const unsigned short dlgId = pRefs->CountWithToken(JXSLK_BODY, SD_SOFTDLG) ? def->GetSoftDlgId() : 0;
  if (dlgId && dlgId != SDLG_FILE_PROPERTIES && dlgId != SDLG_SERVER_LISTS)
    DefinitionRef<JXSoftDlgDef> dlg(dlgId);
  // Independent of the dialog above: a record may name a dialog, a sheet, both or neither.
  if (pRefs->CountWithToken(JXSLK_BODY, SD_PROPSHEET))
    DefinitionRef<JXSoftPropSheetDef> sheet(def->GetPropSheetId());
}

INSTANTIATE_TEST_SUITE_P(Application, RecordDefinitions,
                         testing::Values(REC_SEGMENT, REC_SENTENCE, REC_FUNCTION, REC_FILE_PROPERTIES, REC_VOICE_ITEM,
                                         REC_FAX_ITEM, REC_SERVER_LISTS, REC_SYSTEM_PROMPT, REC_SERVER_RESPERM,
                                         REC_LANGUAGE, REC_RESPERM_ITEM, REC_VOLUME, REC_AUTOSAVE_OPTIONS));

} // namespace
