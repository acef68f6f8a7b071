// The check of the Language Select blocks against the server's languages
// (without a server: English 3, French 5 and Polish 7).

#include "FrameProgramSample.h"
#include "FrameTestSupport.h"
#include "RoadSupport.h"

#include <JXServerRec.h>
#include <JXUserApp.h>
#include <PowerBlock.h>

#include <JXObArray.h>
#include <frame_ids.h>

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Checks which Language Select blocks of a new program get named in the warning box, and when a
// block's completeness is decided again. The fixture starts an editor on temporary folders,
// scripts the file selection and creates a program; tests then place blocks and write a language
// number straight into each block's symbol memory. CheckLanguages() reads those numbers, and its
// outcome is seen through the scripted message boxes and the blocks' completeness. A box has to be
// scripted before the call that raises it.
struct LanguageCase {
  const char* what;
  // -1 stands for no language chosen; the table expects it to go unlisted, as in {3, 9, -1}, which
  // lists only L2.
  std::vector<int16_t> languages; // one Language Select block each, "L1", "L2", ...
  std::string listed;             // empty: no message
};

class LanguageCheck : public testing::TestWithParam<LanguageCase> {
protected:
  void SetUp() override {
    editor = std::make_unique<StartedEditor>(prefs.File("MERANDOL.INI"));
    ASSERT_TRUE(WriteDefaultProgram(programs.Path()));
    // Answers the file selection without a dialog: it renames the first proposed application,
    // keeps its ids and returns 1. It must be in place before CM_FILE_NEW asks for a selection.
    JXWinApp::SetSelectionRunner([](unsigned short, int, JXServerRec& record) {
      auto* proposed = static_cast<JXUserApp*>(record.Applications()->GetAt(0));
      proposed->SetIdentity("Languages", proposed->GetAppID(), proposed->GetVolumeID());
      return 1;
    });
    editor->Command(CM_FILE_NEW);
  }
  void TearDown() override {
    // The runner is static and would otherwise carry over into the next test.
    JXWinApp::SetSelectionRunner(nullptr);
    editor.reset();
  }
  void AddLanguageSelect(const std::string& name, int16_t language) {
    Page* main = editor->Frame().GetActiveProgram()->GetMainPage();
    PowerBlock* block = PlaceBlock(*main, vok::kBlockLanguageSelect, name.c_str(), 40, 40);
    ASSERT_NE(block, nullptr);
    // Writes both bytes directly into the block's symbol, so no property sheet runs and nothing
    // decides completeness again.
    const int32_t offset = vokSDOGetSymbolOffset(vok::kBlockLanguageSelect, "System prompt");
    std::memcpy(vokSDOGetSymbolPtr(vok::kBlockLanguageSelect, "System prompt", block->GetHandle(), offset), &language,
                sizeof language);
  }

  TempFolder prefs;
  TempFolder programs;
  // Initialised from programs, so it must stay declared after it.
  ProgramFolderValue folderValue{programs.Path()};
  MessageBoxScript boxes;
  std::unique_ptr<StartedEditor> editor;
};

// The page lists its newest block first, and the check walks the list in its order.
std::string Names(int newest, int oldest) {
  std::string names;
  // Names(12, 3) gives L12 down to L3, ten names, the most the message lists before "<more
  // blocks>" stands for the rest.
  for (int i = newest; i >= oldest; --i)
    names += "L" + std::to_string(i) + "\n";
  return names;
}

void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.what; }

TEST_P(LanguageCheck, ListsTheBlocksWhoseLanguageTheServerLacks) {
  const LanguageCase& c = GetParam();
  JXUserApp* app = JXWinApp::Instance()->GetActiveDocument();
  ASSERT_NE(app, nullptr);
  for (size_t i = 0; i < c.languages.size(); ++i)
    AddLanguageSelect("L" + std::to_string(i + 1), c.languages[i]);
  // The answer is queued only when a box is expected.
  if (!c.listed.empty())
    boxes.Then(IDOK);
  app->CheckLanguages();
  if (c.listed.empty()) {
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Last().text;
    return;
  }
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text,
            "The following blocks reference a language that is not available on this system.\r\n\r\n" + c.listed +
                "\r\nPlease verify the language selected for each SetLanguage block. ");
}

INSTANTIATE_TEST_SUITE_P(
    Table, LanguageCheck,
    testing::Values(LanguageCase{"known or none", {3, -1, 7, 5}, ""},
                    LanguageCase{"one unknown among known", {3, 9, -1}, "L2\n"},
                    LanguageCase{"exactly ten unknown", std::vector<int16_t>(10, 99), Names(10, 1)},
                    LanguageCase{"twelve unknown", std::vector<int16_t>(12, 99), Names(12, 3) + "<more blocks>\n"}),
    [](const testing::TestParamInfo<LanguageCase>& info) { return "Case" + std::to_string(info.index); });

} // namespace

namespace {

// Reuses the fixture for TEST_F; no parameter is instantiated here, so tests must not call
// GetParam().
class LanguageBlockState : public LanguageCheck {};

// A block's completeness rests on the server's languages: the lists read
// afresh decide it again, the paints in between do not.
TEST_F(LanguageBlockState, FreshServerListsDecideTheLanguageBlocksAgain) {
  JXUserApp* app = JXWinApp::Instance()->GetActiveDocument();
  ASSERT_NE(app, nullptr);
  Page* main = editor->Frame().GetActiveProgram()->GetMainPage();
  AddLanguageSelect("L1", 5);
  PowerBlock* block = main->FindPowerBlock("L1");
  PowerBlock* end = PlaceBlock(*main, vok::kBlockEnd, "E", 300, 40);
  ASSERT_TRUE(block && end);
  // The connected output leaves the language as the only thing that changes between the
  // completeness checks below.
  ASSERT_NE(block->ConnectOutput(end, "Done", false), nullptr);
  EXPECT_TRUE(block->IsComplete());

  // A language the server does not have, as a program from another system names.
  auto setLanguage = [&](int16_t language) {
    const int32_t offset = vokSDOGetSymbolOffset(vok::kBlockLanguageSelect, "System prompt");
    std::memcpy(vokSDOGetSymbolPtr(vok::kBlockLanguageSelect, "System prompt", block->GetHandle(), offset), &language,
                sizeof language);
  };
  setLanguage(9);
  // The stored 9 is already unknown to the server, yet the state decided for 5 holds until the
  // lists are read again.
  EXPECT_TRUE(block->IsComplete()) << "nothing decided it again yet";
  boxes.Then(IDOK);
  app->CheckLanguages();
  EXPECT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_FALSE(block->IsComplete());
  // The underlying block handle must agree with the block object.
  EXPECT_EQ(vokIsPowerBlockFinished(block->GetHandle()), 0);

  // A list control's refresh reads the lists again too.
  setLanguage(7);
  // No CheckLanguages() call here: the refresh alone turns the block complete again, and the box
  // count stays at one.
  JXWinApp::Instance()->RefreshDataSource(2306);
  EXPECT_TRUE(block->IsComplete());
  EXPECT_EQ(boxes.Boxes().size(), 1u);
}

} // namespace
