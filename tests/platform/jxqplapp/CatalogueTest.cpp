/*
 * Checks the list of block types that vokGetPowerBlockList hands out, and the small vok calls that
 * name types or switch state. Load runs the call once, walks the groups it returned and indexes
 * their blocks by type code, so that most checks are plain map lookups. StandardTypes gives the
 * type codes that a full current list must hold. The four numbers passed to Load switch features
 * on or off, and the tests compare which types and groups remain.
 */
#include "ModelTestKit.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// The result of one Load. The maps hold pointers to the records that the call listed, not copies.
// Indexing them with [] adds a null pointer for an absent type, so ask with count() where a type
// may be missing.
struct Catalogue {
  // Stays -1 until the call has answered; -1 is also the answer to a refused call.
  int32_t count = -1;
  IconInfoTable table = {};
  // Every listed block type with the group that lists it.
  std::map<int, IconGroupInfo*> groupOfType;
  std::map<int, PowerBlockInfo*> infoOfType;
};

Catalogue Load(int32_t kind, int adv, int fax, int speech, int gate) {
  Catalogue c;
  // The table starts zeroed, so a null after the last group would prove nothing. With each entry
  // set to a non-null value first, a null at table[count] can only have been written by the call.
  for (auto& entry : c.table)
    entry = reinterpret_cast<IconGroupInfo*>(1); // must be overwritten up to the closing null
  // After a refusal the count is -1, the loop below does not run and both maps stay empty.
  c.count = vokGetPowerBlockList(c.table, kind, adv, fax, speech, gate);
  for (int g = 0; g < c.count; ++g) {
    IconGroupInfo* group = c.table[g];
    // A group carries no block count here: its blocks end at the record whose typeName is null. An
    // empty group has that record at index 0.
    for (int i = 0; IconGroupBlock(group, i)->typeName != nullptr; ++i) {
      PowerBlockInfo* info = IconGroupBlock(group, i);
      // A repeated type is reported but does not stop the walk; the later group and record then
      // replace the earlier ones in the maps.
      EXPECT_EQ(c.groupOfType.count(info->blockType), 0u) << "type listed twice: " << info->blockType;
      c.groupOfType[info->blockType] = group;
      c.infoOfType[info->blockType] = info;
    }
  }
  return c;
}

std::set<int> StandardTypes() {
  // Begin is named beside the range of standard types, which includes both its ends. Being a set,
  // the result holds a type once even if it is added twice.
  std::set<int> types = {vok::kBlockBegin};
  for (int t = vok::kBlockFirstStandard; t <= vok::kBlockLastStandard; ++t)
    types.insert(t);
  return types;
}

TEST(VokCatalogue, CurrentListEndsWithNullAndHoldsEveryStandardType) {
  Catalogue c = Load(vok::kBlockListCurrent, 1, 1, 1, 1);
  // Must stop the test on failure, since a count of -1 would make the next line read before the
  // table.
  ASSERT_GT(c.count, 0);
  EXPECT_EQ(c.table[c.count], nullptr);
  for (int type : StandardTypes())
    EXPECT_EQ(c.groupOfType.count(type), 1u) << type;
  EXPECT_EQ(c.groupOfType.count(vok::kBlockVerificationEnd), 1u);
}

TEST(VokCatalogue, BlocksThatPagesMakeThemselvesAreInAHiddenGroup) {
  Catalogue c = Load(vok::kBlockListCurrent, 1, 1, 1, 1);
  for (int type : {vok::kBlockBegin, vok::kBlockEnd, vok::kBlockContinue, vok::kBlockRotaryDial,
                   vok::kBlockVerificationEnd, vok::kBlockImportedApplication})
    EXPECT_NE(c.groupOfType[type]->hidden, 0) << type;
  for (int type : {vok::kBlockMenu, vok::kBlockAnnouncement, vok::kBlockTimeControl, vok::kBlockFaxSelect})
    EXPECT_EQ(c.groupOfType[type]->hidden, 0) << type;
}

TEST(VokCatalogue, GroupHeadsCarryTheirTexts) {
  Catalogue c = Load(vok::kBlockListCurrent, 1, 1, 1, 1);
  for (int g = 0; g < c.count; ++g) {
    // A null name ends the test here, because building a std::string from null below is undefined.
    // The label and bitmap name are only compared with null, so their checks may go on.
    ASSERT_NE(c.table[g]->name, nullptr);
    EXPECT_NE(c.table[g]->label, nullptr);
    EXPECT_NE(c.table[g]->bitmapName, nullptr);
    EXPECT_NE(std::string(c.table[g]->name), "");
  }
}

TEST(VokCatalogue, OutputsAreNumberedFromBitOne) {
  Catalogue c = Load(vok::kBlockListCurrent, 1, 1, 1, 1);
  for (const auto& [type, info] : c.infoOfType) {
    // Keeps the loop within the room of kMaxOutputs entries. The bit numbers run one ahead of the
    // index: outputs[0] has bit 1 and outputs[4] has bit 5.
    ASSERT_LE(info->numOutputs, vok::kMaxOutputs) << type;
    for (int i = 0; i < info->numOutputs; ++i) {
      EXPECT_EQ(info->outputs[i].bitNumber, i + 1) << type;
      EXPECT_NE(info->outputs[i].name, nullptr) << type;
    }
  }
}

TEST(VokCatalogue, OutputsThatTheEditorsPagesRelyOn) {
  Catalogue c = Load(vok::kBlockListCurrent, 1, 1, 1, 1);
  // The default main page connects the Rotary Dial block's "Done" output.
  EXPECT_EQ(OutputNames(*c.infoOfType[vok::kBlockRotaryDial]), std::vector<std::string>{"Done"});
  // A Call Transfer block hands rotary callers to the page's Rotary Dial block.
  const PowerBlockInfo* transfer = c.infoOfType[vok::kBlockCallTransfer];
  // Both conditions must hold for the same output; a visible "Rotary" beside some other hidden
  // output does not count.
  bool hiddenRotary = false;
  for (int i = 0; i < transfer->numOutputs; ++i)
    hiddenRotary |=
        std::string(transfer->outputs[i].name) == "Rotary" && (transfer->outputs[i].flags & vok::kOutputHidden) != 0;
  EXPECT_TRUE(hiddenRotary);
  EXPECT_EQ(c.infoOfType[vok::kBlockEnd]->numOutputs, 0);
  EXPECT_EQ(c.infoOfType[vok::kBlockVerificationEnd]->numOutputs, 0);
}

TEST(VokCatalogue, MenuChoicesFormAGroupUnderOneHeader) {
  Catalogue c = Load(vok::kBlockListCurrent, 1, 1, 1, 1);
  const PowerBlockInfo* menu = c.infoOfType[vok::kBlockMenu];
  ASSERT_GT(menu->numOutputs, 0);
  const PowerBlockOutputInfo& header = menu->outputs[0];
  // Comparing with the whole constant, not with zero, asks for all of its bits.
  EXPECT_EQ(header.flags & vok::kOutputGroupHeader, vok::kOutputGroupHeader);
  // The header's members are found by its group number. If that were 0, outputs with group 0 would
  // be counted among them.
  ASSERT_NE(header.group, 0);
  // Adds 1 for each output after the header that has its group number and no flags at all, so a
  // flagged output of the group would not count.
  int members = 0;
  for (int i = 1; i < menu->numOutputs; ++i)
    members += menu->outputs[i].group == header.group && menu->outputs[i].flags == 0;
  EXPECT_EQ(members, 12);
}

TEST(VokCatalogue, TypesNeedingAMissingFeatureAreLeftOut) {
  // One setting of the four switches with the types that must vanish under it. Custom Commands
  // appears both in the row without speech and in the row without gate, so it needs the two
  // together, while Speech Activated Messaging goes only with speech.
  struct Case {
    int adv, fax, speech, gate;
    std::set<int> missing;
  } cases[] = {
      {1, 1, 1, 1, {}},
      {0, 1, 1, 1, {vok::kBlockFaxSend, vok::kBlockFaxItemMaintenance, vok::kBlockFaxSelect}},
      {1, 0, 1, 1, {vok::kBlockExpressFaxMessaging}},
      {1, 1, 0, 1, {vok::kBlockSpeechActivatedMessaging, vok::kBlockCustomCommands}},
      {1, 1, 1, 0, {vok::kBlockCustomCommands}},
      {0,
       0,
       0,
       0,
       {vok::kBlockFaxSend, vok::kBlockFaxItemMaintenance, vok::kBlockFaxSelect, vok::kBlockExpressFaxMessaging,
        vok::kBlockSpeechActivatedMessaging, vok::kBlockCustomCommands}},
  };
  for (const Case& k : cases) {
    Catalogue c = Load(vok::kBlockListCurrent, k.adv, k.fax, k.speech, k.gate);
    // Checks both directions: a type in the row's set must be absent, and any other standard type
    // must still be listed exactly once.
    for (int type : StandardTypes())
      EXPECT_EQ(c.groupOfType.count(type), k.missing.count(type) ? 0u : 1u)
          << "type " << type << " with " << k.adv << k.fax << k.speech << k.gate;
  }
}

// The groups a program fills with its own blocks are listed empty; any other
// group is listed only with blocks.
TEST(VokCatalogue, AGroupLeftEmptyByTheFeaturesIsNotListed) {
  const std::set<std::string> programGroups = {"SuperBlocks", "Verification Blocks", "Custom"};
  // With adv off the three fax types of the table above are gone, so a group that held nothing
  // else has no blocks left and must not be listed.
  Catalogue c = Load(vok::kBlockListCurrent, 0, 1, 1, 1);
  std::set<std::string> empty;
  for (int g = 0; g < c.count; ++g) {
    if (IconGroupBlock(c.table[g], 0)->typeName == nullptr)
      empty.insert(c.table[g]->name);
    if (programGroups.count(c.table[g]->name) == 0) {
      EXPECT_NE(IconGroupBlock(c.table[g], 0)->typeName, nullptr) << c.table[g]->name;
    }
  }
  // Equality also demands that the three program groups are listed although they are empty, which
  // the check in the loop cannot show.
  EXPECT_EQ(empty, programGroups);
}

TEST(VokCatalogue, ObsoleteListHoldsOnlyTheOldTypes) {
  // All four switches are off and the old types are still expected, so none of them depends on a
  // feature.
  Catalogue c = Load(vok::kBlockListObsolete, 0, 0, 0, 0);
  ASSERT_GT(c.count, 0);
  std::set<int> types;
  for (const auto& entry : c.groupOfType)
    types.insert(entry.first);
  EXPECT_EQ(types, (std::set<int>{vok::kBlockOldTimeControl, vok::kBlockOldMenu, vok::kBlockOldAnnouncement,
                                  vok::kBlockOldThruDial}));
  for (int type : types)
    EXPECT_LT(type, vok::kMaxPowerBlockType);
}

// Compares addresses, not contents: a group pointer kept from one call still names the same group
// in the next list.
TEST(VokCatalogue, RecordsStayTheSameForTheRun) {
  Catalogue first = Load(vok::kBlockListCurrent, 1, 1, 1, 1);
  Catalogue second = Load(vok::kBlockListCurrent, 1, 1, 1, 1);
  ASSERT_EQ(first.count, second.count);
  for (int g = 0; g < first.count; ++g)
    EXPECT_EQ(first.table[g], second.table[g]);
}

TEST(VokCatalogue, RefusesANullListAndAnUnknownKind) {
  IconInfoTable table = {};
  EXPECT_EQ(vokGetPowerBlockList(nullptr, vok::kBlockListCurrent, 1, 1, 1, 1), -1);
  EXPECT_EQ(vokGetPowerBlockList(table, 2, 1, 1, 1, 1), -1);
}

TEST(VokCatalogue, NamesOfTypeCodes) {
  EXPECT_STREQ(vokGetPowerBlockName(vok::kBlockMenu), "Menu");
  EXPECT_STREQ(vokGetPowerBlockName(vok::kBlockThruDial), "Thru-Dial");
  EXPECT_STREQ(vokGetPowerBlockName(vok::kBlockSpeechActivatedMessaging), "Speech Activated (SA) Messaging");
  // The bound itself is no valid type, so codes must stay below it; a code outside the range
  // answers null, not an empty string.
  EXPECT_EQ(vokGetPowerBlockName(vok::kMaxPowerBlockType), nullptr);
  EXPECT_EQ(vokGetPowerBlockName(-1), nullptr);
  for (int type : StandardTypes())
    EXPECT_LT(type, vokMaxPowerBlockType());
}

TEST(VokSession, ProductNameAndDataTypeSwitch) {
  EXPECT_STREQ(vokGetProductName(), "Cadenzo");
  // The switch is shared by the whole process. The first call turns it on and answers 1, the
  // second turns it off and answers 0, which leaves it as it was found. An odd number of calls
  // elsewhere in the same run would swap the two answers.
  const int32_t first = vokToggleBackTypes();
  const int32_t second = vokToggleBackTypes();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(vokUpdatePowerblockDefinitions("1.06.04"), vok::kOk);
  EXPECT_EQ(vokUpdatePowerblockDefinitions(nullptr), vok::kErrInvalidArgument);
}

} // namespace
