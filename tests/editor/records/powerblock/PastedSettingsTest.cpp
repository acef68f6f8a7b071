// Blocks pasted through the program clipboard keep their settings, and take
// the item IDs that the paste's conflict decisions changed.
#include "PowerBlockRecordsTestKit.h"

#include <BlockSettings.h>
#include <ClipboardProgram.h>
#include <JXFieldValue.h>
#include <Page.h>
#include <PowerBlock.h>
#include <PowerBlockSettingsRecords.h>

namespace {

constexpr FieldId kCustomVoiceItem = 28011;
constexpr FieldId kRepetitions = 28018;

class PastedSettings : public PowerBlockRecordsTest {
protected:
  // The program and page of the fixture are activated again after the second program is made, so
  // the test starts from them and not from Other.ed.
  PastedSettings() {
    previousRecords = SetBlockSettingsRecords(&ThePowerBlockSettingsRecords());
    clipboard = std::make_unique<ClipboardProgram>();
    other = std::make_unique<Program>("Other.ed", Program::kForEditing);
    otherMain = new Page(other.get(), "Main", Page::kMainPage, Page::kProgramPage);
    other->AddPage(*otherMain);
    program->Activate();
    mainPage->Activate();
  }
  // The clipboard and the other program hold blocks with settings, so they go while the settings
  // records are still installed.
  ~PastedSettings() override {
    clipboard.reset();
    other.reset();
    program->Activate();
    SetBlockSettingsRecords(previousRecords);
  }
  // Gives the block a voice item and a repetition count through a record on its own handle, and
  // commits them so that the model holds both before the block is copied.
  PowerBlock* Announcement(const char* name, int16_t item, int32_t repetitions, int32_t x) {
    PowerBlock* block = AddBlock(vok::kBlockAnnouncement, name, x, 0);
    auto record = RecordOf(*block);
    JXFieldValue(kCustomVoiceItem, record.get()).SetInt16(item);
    JXFieldValue(kRepetitions, record.get()).SetInt32(repetitions);
    EXPECT_EQ(record->Commit(), 1) << name;
    return block;
  }

  BlockSettingsRecords* previousRecords = nullptr;
  std::unique_ptr<ClipboardProgram> clipboard;
  std::unique_ptr<Program> other;
  Page* otherMain = nullptr;
};

// Item 7 becomes 9 while the item that had 9 becomes 10: each block takes
// its own item's new ID, not the other's.
TEST_F(PastedSettings, APastedBlockKeepsItsSettingsAndTakesTheNewItemIdsOfOnePasteAtOnce) {
  // The repetition counts differ, 4 and 2, so a mix-up of the two blocks' settings would show
  // after the paste.
  PowerBlock* first = Announcement("First", 7, 4, 0);
  PowerBlock* second = Announcement("Second", 9, 2, 100);
  ASSERT_EQ(clipboard->CopyBlocks({first, second}, *mainPage), 0);
  EXPECT_EQ(items.copied, (std::vector<std::string>{"voice 7", "voice 9"}));

  // Each triple gives a kind, an old ID and a new ID. Applied one after another, 7 would become 9
  // and then 10; looked up once, 7 ends at 9 and 9 at 10. The last triple also starts from 9, but
  // its kind is 3, so the voice item must not become 11.
  clipboard->SetItemRenumbering({{0, 7, 9}, {0, 9, 10}, {3, 9, 11}});
  ASSERT_EQ(clipboard->Paste(*otherMain, nullptr, ClipboardProgram::kPasteBlocks), 0);
  PowerBlock* pastedFirst = otherMain->FindPowerBlock("First");
  PowerBlock* pastedSecond = otherMain->FindPowerBlock("Second");
  ASSERT_TRUE(pastedFirst && pastedSecond);
  EXPECT_EQ(ModelText(*pastedFirst, "Custom voice file"), "9");
  EXPECT_EQ(ModelText(*pastedSecond, "Custom voice file"), "10");
  EXPECT_EQ(ModelNumber(*pastedFirst, "Number of repetitions", true), 4);
  EXPECT_EQ(ModelNumber(*pastedSecond, "Number of repetitions", true), 2);
  // The counts come from the paste alone: the original second block uses item 9 too, yet 9 stands
  // at 1. Item 7 gets no reference because the pasted block already uses its new ID.
  EXPECT_EQ(items.voiceRefs[9], 1);
  EXPECT_EQ(items.voiceRefs[10], 1);
  EXPECT_EQ(items.voiceRefs[7], 0);

  // The clipboard and the originals keep the numbers they were copied with,
  // and a paste without decisions uses them.
  EXPECT_EQ(ModelText(*clipboard->GetClipboardPage()->FindPowerBlock("First"), "Custom voice file"), "7");
  EXPECT_EQ(ModelText(*first, "Custom voice file"), "7");
  program->Activate();
  // The renumbering served the one paste before, so this one brings in item 7 as it was copied.
  ASSERT_EQ(clipboard->Paste(*mainPage, nullptr, ClipboardProgram::kPasteBlocks), 0);
  // The main page still has the original "First", so the pasted block gets a 1 after its name.
  PowerBlock* again = mainPage->FindPowerBlock("First1");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(ModelText(*again, "Custom voice file"), "7");
  EXPECT_EQ(ModelNumber(*again, "Number of repetitions", true), 4);
}

} // namespace
