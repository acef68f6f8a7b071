// The values record of a PowerBlock over the model's symbols of the block.
#include "PowerBlockRecordsTestKit.h"

#include <BlockCatalogue.h>
#include <BlockTypeTable.h>
#include <JXFieldValue.h>
#include <JXRecArray.h>
#include <JXRecordStatements.h>
#include <JXSections.h>
#include <JXSoftRecDef.h>
#include <JXSoftRecMem.h>
#include <PowerBlock.h>
#include <definition_tokens.h>
#include <powerblock_ids.h>
#include <vok/VokApi.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class PowerBlockValues : public PowerBlockRecordsTest {};

// The text is copied into a std::string before the temporary value it comes from is gone.
std::string Text(JXSoftRec& record, FieldId id) { return JXFieldValue(id, &record).GetText().c_str(); }

TEST_F(PowerBlockValues, AMenuBindsItsNineSymbolsAndARowPerOutput) {
  PowerBlock* menu = AddBlock(vok::kBlockMenu, "Menu1");
  PowerBlock* end = AddBlock(vok::kBlockEnd, "Finish");
  // Output 0 is the first that can be connected. In the rows it is number 1, because row 0 is the
  // group header, as the check further down relies on.
  ASSERT_EQ(vokCreateGoto(menu->GetHandle(), end->GetHandle(), 0), vok::kOk);
  menu->SetDescription("Main menu");
  auto record = RecordOf(*menu);
  record->Prepare(FLD_PB_NOTES);

  // The two arrays run in parallel: the field at a position must be bound to the symbol at the
  // same position, so 28001 goes with "Menu choices" and 28009 with "Replay main after invalid".
  const char* symbols[] = {"Menu choices",
                           "Max no responses",
                           "Max number of no responses",
                           "No response",
                           "Max invalid choices",
                           "Max number of invalid choices",
                           "Invalid choice",
                           "Replay main after no response",
                           "Replay main after invalid"};
  FieldId fields[] = {28001, 28002, 28003, 28004, 28005, 28006, 28007, 28008, 28009};
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(record->GetSymbolIndex(fields[i]), vokSDOGetSymbolOffset(vok::kBlockMenu, symbols[i])) << fields[i];
  // These are the fields of "Menu choices", "No response" and "Invalid choice", the three symbols
  // that hold an item.
  EXPECT_EQ(record->VoiceFaxFields(), (std::vector<FieldId>{28001, 28004, 28007}));
  EXPECT_TRUE(record->ResPermFields().empty());

  JXRecArray& rows = JXFieldValue(FLD_PB_OUTPUTS, record.get()).GetRecArray();
  std::vector<std::string> names;
  // The model ends its list of outputs with a null name, so the expected rows are counted from the
  // model and not written into the test.
  for (int32_t i = 0; const char* name = vokSDOGetOutputDataName(vok::kBlockMenu, i, menu->GetHandle()); ++i)
    names.push_back(name);
  // An ASSERT, because the loop below uses the row number to index the names.
  ASSERT_EQ(rows.GetSize(), static_cast<int>(names.size()));
  for (int i = 0; i < rows.GetSize(); ++i)
    EXPECT_EQ(Text(*rows.GetAt(i), FLD_PB_NAME), names[i]) << i;
  // The key "1" is the first output after the group header and leads to Finish.
  EXPECT_EQ(Text(*rows.GetAt(1), FLD_PB_CONNECTION), "Finish");
  EXPECT_EQ(Text(*record, FLD_PB_NOTES), "Main menu");
}

TEST_F(PowerBlockValues, CommittedValuesReachTheModelAndComeBack) {
  PowerBlock* menu = AddBlock(vok::kBlockMenu, "Menu1");
  {
    // The record lives only in this block. The one made further down therefore has to read its
    // values from the model and cannot show what was merely left in memory.
    auto record = RecordOf(*menu);
    JXFieldValue(28001, record.get()).SetInt16(12);
    JXFieldValue(28002, record.get()).SetInt16(1);
    JXFieldValue(28003, record.get()).SetInt32(4);
    JXFieldValue(28004, record.get()).SetInt16(7);
    JXFieldValue(FLD_PB_NOTES, record.get()).SetText("Say hello");
    ASSERT_EQ(record->Commit(), 1);
  }
  // The item was set as a number, but the model keeps it as text.
  EXPECT_EQ(ModelText(*menu, "Menu choices"), "12");
  EXPECT_EQ(ModelNumber(*menu, "Max no responses", false), 1);
  // The last argument is true for this symbol because it holds 32 bits; the one above holds 16.
  EXPECT_EQ(ModelNumber(*menu, "Max number of no responses", true), 4);
  EXPECT_STREQ(menu->GetDescription(), "Say hello");

  // A shorter text replaces the whole buffer.
  auto record = RecordOf(*menu);
  EXPECT_EQ(JXFieldValue(28001, record.get()).GetInt16(), 12);
  // Goes from two digits to one on purpose: if only the new character were written over "12", the
  // model would read "32".
  JXFieldValue(28001, record.get()).SetInt16(3);
  ASSERT_EQ(record->Commit(), 1);
  EXPECT_EQ(ModelText(*menu, "Menu choices"), "3");
}

TEST_F(PowerBlockValues, ATextLongerThanTheModelsBufferIsCutToItsCapacity) {
  PowerBlock* transfer = AddBlock(vok::kBlockCallTransfer, "Transfer");
  auto record = RecordOf(*transfer);
  // The text is 100 characters longer than the buffer. What comes back is one character less than
  // the capacity, the last place being taken by the terminator.
  const std::string longText(vok::kSymbolTextCapacity + 100, '7');
  JXFieldValue(28053, record.get()).SetText(longText.c_str());
  ASSERT_EQ(record->Commit(), 1);
  EXPECT_EQ(ModelText(*transfer, "Extension number for transfer"), longText.substr(0, vok::kSymbolTextCapacity - 1));
}

TEST_F(PowerBlockValues, ReferencesAreReleasedAndAddedForTheStoredItems) {
  PowerBlock* menu = AddBlock(vok::kBlockMenu, "Menu1");
  PowerBlock* fax = AddBlock(vok::kBlockFaxSelect, "Fax1");
  PowerBlock* dial = AddBlock(vok::kBlockThruDial, "Dial1");
  {
    auto record = RecordOf(*menu);
    JXFieldValue(28001, record.get()).SetInt16(12);
    // The menu thus has one field with an item and one with a number that must not be counted as a
    // reference.
    JXFieldValue(28004, record.get()).SetInt16(3001); // not an item id
    ASSERT_EQ(record->Commit(), 1);
    auto faxRecord = RecordOf(*fax);
    JXFieldValue(28031, faxRecord.get()).SetInt16(5);
    ASSERT_EQ(faxRecord->Commit(), 1);
    auto dialRecord = RecordOf(*dial);
    JXFieldValue(28026, dialRecord.get()).SetInt32(2);
    ASSERT_EQ(dialRecord->Commit(), 1);
  }
  // Fresh records are used for each call, so the references follow what the model holds and not
  // what an earlier record was given.
  RecordOf(*menu)->AddItemRefs();
  RecordOf(*fax)->AddItemRefs();
  RecordOf(*dial)->AddResPermRefs();
  // The whole maps are compared, so an extra entry, such as one for 3001, would fail as well.
  EXPECT_EQ(items.voiceRefs, (std::map<int, int>{{12, 1}}));
  EXPECT_EQ(items.faxRefs, (std::map<int, int>{{5, 1}}));
  EXPECT_EQ(items.listRefs, (std::map<int, int>{{2, 1}}));
  // Releasing must find the same items as adding did, which brings each count from 1 back to 0.
  RecordOf(*menu)->ReleaseItemRefs();
  RecordOf(*fax)->ReleaseItemRefs();
  RecordOf(*dial)->ReleaseResPermRefs();
  EXPECT_EQ(items.voiceRefs[12], 0);
  EXPECT_EQ(items.faxRefs[5], 0);
  EXPECT_EQ(items.listRefs[2], 0);

  // The expected list also fixes the order of the copies, which is the order of these three calls.
  RecordOf(*menu)->CopyItemsToClipboard();
  RecordOf(*fax)->CopyItemsToClipboard();
  RecordOf(*dial)->CopyResPermToClipboard();
  EXPECT_EQ(items.copied, (std::vector<std::string>{"voice 12", "fax 5", "list 2"}));
}

TEST_F(PowerBlockValues, RenumberingStoresAnIncompleteBlockWithoutAnyBox) {
  PowerBlock* announcement = AddBlock(vok::kBlockAnnouncement, "Hello");
  {
    auto record = RecordOf(*announcement);
    // The item is committed while the block is still valid. Once the repetitions are 0, a commit
    // would be refused.
    JXFieldValue(28011, record.get()).SetInt16(7);
    ASSERT_EQ(record->Commit(), 1);
  }
  {
    // Out of 1..10: verification would refuse the block with a message.
    auto record = RecordOf(*announcement);
    JXFieldValue(28018, record.get()).SetInt32(0);
    record->DiscardChanges();
    // The 0 is written directly into the model, because a commit would refuse it. This gives a
    // stored block that does not pass its own rules.
    const int32_t offset = vokSDOGetSymbolOffset(vok::kBlockAnnouncement, "Number of repetitions");
    const int32_t zero = 0;
    std::memcpy(vokSDOGetSymbolPtr(vok::kBlockAnnouncement, "Number of repetitions", announcement->GetHandle(), offset),
                &zero, sizeof zero);
  }
  // No answer is planned, since renumbering must store the new number without running the rules
  // that show a message.
  MessageBoxScript noBoxes;
  RecordOf(*announcement)->RenumberVoiceItem(7, 9);
  EXPECT_TRUE(noBoxes.Boxes().empty());
  EXPECT_EQ(ModelText(*announcement, "Custom voice file"), "9");
  // The old number given is 9, the one now stored, so a renumbering that ignored the kind of item
  // would change it to 11.
  RecordOf(*announcement)->RenumberFaxItem(9, 11);
  EXPECT_EQ(ModelText(*announcement, "Custom voice file"), "9") << "fax numbers are not an announcement's";

  PowerBlock* fax = AddBlock(vok::kBlockFaxSelect, "Fax1");
  {
    auto record = RecordOf(*fax);
    JXFieldValue(28031, record.get()).SetInt16(4);
    ASSERT_EQ(record->Commit(), 1);
  }
  // The reverse case: 4 is the number stored, but it belongs to a fax item, so renumbering a voice
  // item must leave it alone.
  RecordOf(*fax)->RenumberVoiceItem(4, 8);
  EXPECT_EQ(ModelText(*fax, "Fax Item"), "4");
  RecordOf(*fax)->RenumberFaxItem(4, 8);
  EXPECT_EQ(ModelText(*fax, "Fax Item"), "8");
}

TEST_F(PowerBlockValues, CompletenessFollowsRulesOutputsServerListsAndAvailableTypes) {
  PowerBlock* language = AddBlock(vok::kBlockLanguageSelect, "Language");
  PowerBlock* end = AddBlock(vok::kBlockEnd, "Finish");
  // "Done" must be connected.
  auto setLanguage = [&](int16_t id) {
    auto record = RecordOf(*language);
    JXFieldValue(28121, record.get()).SetInt16(id);
    record->DiscardChanges();
    const int32_t offset = vokSDOGetSymbolOffset(vok::kBlockLanguageSelect, "System prompt");
    std::memcpy(vokSDOGetSymbolPtr(vok::kBlockLanguageSelect, "System prompt", language->GetHandle(), offset), &id,
                sizeof id);
  };
  // The language is valid here, so the unconnected output is the only reason for the block to be
  // incomplete.
  setLanguage(1);
  EXPECT_EQ(RecordOf(*language)->UpdateIconFinished(), 0) << "Done is not connected";
  ASSERT_EQ(vokCreateGoto(language->GetHandle(), end->GetHandle(), 0), vok::kOk);
  EXPECT_EQ(RecordOf(*language)->UpdateIconFinished(), 1);
  EXPECT_EQ(vokIsPowerBlockFinished(language->GetHandle()), 1);

  // The output stays connected from here on, so each later result depends on the language or on
  // the server alone.
  setLanguage(-1);
  EXPECT_EQ(RecordOf(*language)->UpdateIconFinished(), 0) << "no language chosen";
  EXPECT_EQ(vokIsPowerBlockFinished(language->GetHandle()), 0);

  // A language the server lists lack: incomplete, and the value stays.
  setLanguage(9);
  EXPECT_EQ(RecordOf(*language)->UpdateIconFinished(), 0);
  EXPECT_EQ(ModelNumber(*language, "System prompt", false), 9);
  // Only the server's list changes; the same stored 9 is now enough to complete the block.
  items.knownLanguages.insert(9);
  EXPECT_EQ(RecordOf(*language)->UpdateIconFinished(), 1);

  // Language and output are still in order, so the missing type alone makes the block incomplete.
  items.unavailable.insert(vok::kBlockLanguageSelect);
  EXPECT_EQ(RecordOf(*language)->UpdateIconFinished(), 0) << "a type the server lacks";

  PowerBlock* dial = AddBlock(vok::kBlockThruDial, "Dial");
  // The output is connected at once, which leaves the list as the only thing that can change the
  // result.
  ASSERT_EQ(vokCreateGoto(dial->GetHandle(), end->GetHandle(), 0), vok::kOk);
  {
    auto record = RecordOf(*dial);
    JXFieldValue(28026, record.get()).SetInt32(2);
    ASSERT_EQ(record->Commit(), 1);
  }
  EXPECT_EQ(RecordOf(*dial)->UpdateIconFinished(), 1);
  // The server loses the list after the block has stored it. The block becomes incomplete, but its
  // id must stay.
  items.knownLists.erase(2);
  EXPECT_EQ(RecordOf(*dial)->UpdateIconFinished(), 0);
  EXPECT_EQ(ModelNumber(*dial, "Restriction/permission list", true), 2) << "the list id is kept";
}

// Every symbol a definition binds is one of its block type's symbols in the
// model's catalogue, with the storage the field's representation needs, and
// every catalogue symbol is bound.
TEST_F(PowerBlockValues, EverySymbolOfADefinitionIsInTheCatalogueWithItsStorage) {
  for (const BlockTypeEntry& entry : BlockTypeTable) {
    const vokmodel::BlockTypeDef* def = vokmodel::FindBlockType(entry.type);
    ASSERT_NE(def, nullptr) << entry.type;
    // The record holds no block; it is made only to reach the definition and the representation of
    // its fields.
    JXSoftRecMem record(entry.recordTypeId);
    JXSection* data = record.GetDefinition()->GetDataSection();
    ASSERT_NE(data, nullptr) << entry.recordTypeId;
    std::vector<std::string> bound;
    for (int i = 0; i < data->GetNbStatements(JXSLK_BODY); ++i) {
      JXStatement* field = data->GetStatement(JXSLK_BODY, i);
      // Fields without a symbol have no counterpart in the catalogue and are not counted.
      if (!field->HasStyle(SDS(SDS_FIELD_SYMBOL)))
        continue;
      CString name;
      // The definition holds the id of a string resource, so the symbol's name has to be loaded
      // before it can be looked up.
      name.LoadString(field->GetOperandByKey(SDK_FIELD_SYMBOL));
      const int32_t index = vokmodel::SymbolIndex(*def, name.c_str());
      // The index is used below to reach the symbol, so a name that is not found ends the test
      // here.
      ASSERT_GE(index, 0) << entry.recordTypeId << " " << name.c_str();
      bound.push_back(name.c_str());
      const FieldId id = field->GetWord(0);
      // Character storage is expected unless the field is kept as a 16-bit or 32-bit integer.
      vokmodel::SymbolStorage wanted = vokmodel::SymbolStorage::Char;
      switch (record.GetMemRepresentation(id)) {
      case SDM_INT16:
        wanted = vokmodel::SymbolStorage::Int16;
        break;
      case SDM_INT32:
        wanted = vokmodel::SymbolStorage::Int32;
        break;
      }
      EXPECT_EQ(def->symbols[index].storage, wanted) << entry.recordTypeId << " " << name.c_str();
    }
    // Each bound name was found in the catalogue above, so equal counts mean that none is left
    // over, provided that no symbol is bound twice.
    EXPECT_EQ(bound.size(), def->symbols.size()) << entry.recordTypeId;
  }
}

} // namespace
