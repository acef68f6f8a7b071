// A Language Select block in the editor alone, as a person meets it: a new
// block has no language yet and every open of its program warns; its sheet
// offers the languages of the installation, and the one chosen completes the
// block and ends the warnings.

#include "FrameProgramSample.h"
#include "FrameTestSupport.h"
#include "EditorAloneRoad.h"
#include "RoadSupport.h"
#include "ServerEditor.h"

#include <EditChild.h>
#include <EditMDI.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLanguageCombo = 301;

int16_t ModelLanguage(PowerBlock& block) {
  const int32_t offset = vokSDOGetSymbolOffset(vok::kBlockLanguageSelect, "System prompt");
  int16_t language = -1;
  std::memcpy(&language, vokSDOGetSymbolPtr(vok::kBlockLanguageSelect, "System prompt", block.GetHandle(), offset),
              sizeof language);
  return language;
}

std::vector<std::string> ComboTexts(HWND combo) {
  std::vector<std::string> texts;
  const int count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[64] = "";
    ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    texts.push_back(text);
  }
  return texts;
}

class LanguageSelectRoad : public EditorAloneRoad {
protected:
  void Open(const char* name) {
    JXWinApp::SetSelectionRunner(PickFromList(SDLG_FILE_OPEN, name));
    editor->Command(CM_FILE_OPEN);
  }
  // The texts of the language warnings so far; a save of the incomplete
  // program says it cannot be put into service, which is not one.
  std::vector<std::string> Warnings() const {
    std::vector<std::string> texts;
    for (const auto& box : boxes.Boxes())
      if (box.text.find("Incomplete applications") != 0)
        texts.push_back(box.text);
    return texts;
  }
};

TEST_F(LanguageSelectRoad, TheSheetOffersTheInstallationsLanguagesAndTheChosenOneEndsTheWarnings) {
  const std::string warning = "The following blocks reference a language that is not available on this "
                              "system.\r\n\r\nChoose\n\r\nPlease verify the language selected for each "
                              "SetLanguage block. ";
  NewApplicationNamed(*editor, "Languages");
  ASSERT_NE(ActiveProgram(), nullptr);
  Page* main = ActiveProgram()->GetMainPage();
  PowerBlock* block = PlaceBlock(*main, vok::kBlockLanguageSelect, "Choose", 200, 40);
  PowerBlock* end = PlaceBlock(*main, vok::kBlockEnd, "Bye", 360, 40);
  ASSERT_NE(block, nullptr);
  ASSERT_NE(end, nullptr);
  block->ConnectOutput(end, "Done", false);
  boxes.AllowUnplanned(IDOK);
  editor->Command(CM_FILE_SAVE);
  Close();
  ASSERT_TRUE(Warnings().empty()) << Warnings().front();

  // The block was never given a language: the open warns.
  Open("Languages");
  ASSERT_NE(ActiveProgram(), nullptr);
  EXPECT_EQ(Warnings(), std::vector<std::string>{warning});
  block = ActiveProgram()->GetMainPage()->FindPowerBlock("Choose");
  ASSERT_NE(block, nullptr);
  EXPECT_FALSE(block->IsFinished());

  // Its properties, as the block's context menu sends them.
  EditMDI* window = editor->Frame().GetActivePageWindow();
  ASSERT_NE(window, nullptr);
  window->GetCanvas()->Select(block, true, 1);
  std::vector<std::string> offered;
  int shownBefore = 0;
  WhenDialogRuns([&](HWND sheet) {
    HWND page = reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    HWND combo = ::GetDlgItem(page, kLanguageCombo);
    offered = ComboTexts(combo);
    shownBefore = static_cast<int>(::SendMessageA(combo, CB_GETCURSEL, 0, 0));
    ::SendMessageA(combo, CB_SETCURSEL, 1, 0);
    ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(kLanguageCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    // After the notifications the change posted.
    ::PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
  });
  editor->Command(CM_BLOCK_PROPERTIES);
  EXPECT_EQ(offered, (std::vector<std::string>{"English", "French", "Polish"}));
  EXPECT_EQ(shownBefore, CB_ERR) << "no language was chosen yet";
  EXPECT_EQ(ModelLanguage(*block), 5) << "French";
  EXPECT_TRUE(block->IsFinished());
  EXPECT_EQ(Warnings().size(), 1u) << "the check after the sheet finds nothing";

  // Saved and opened again: no warning, the block complete.
  editor->Command(CM_FILE_SAVE);
  Close();
  Open("Languages");
  ASSERT_NE(ActiveProgram(), nullptr);
  EXPECT_EQ(Warnings().size(), 1u) << "no warning on this open";
  PowerBlock* reopened = ActiveProgram()->GetMainPage()->FindPowerBlock("Choose");
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(ModelLanguage(*reopened), 5);
  EXPECT_EQ(GetBlockSettingsRecords().UpdateIconFinished(*reopened), 1);
}

} // namespace
