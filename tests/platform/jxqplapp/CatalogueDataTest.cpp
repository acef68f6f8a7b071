/*
 * Compares the block catalogue with literal tables, so that a change to a type number, record id,
 * symbol name, order or storage shows up as a failure. FindBlockType turns a type number into its
 * definition, and the tests read the record id, symbols and outputs from there. The type numbers
 * are written out as literals, independent of the named constants.
 */
#include <BlockCatalogue.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vokmodel;

namespace {

TEST(VokCatalogueData, EachTypeNamesTheRecordOfItsSettings) {
  // Record ids are not unique: types 289 and 181 both use 23026, so a record id alone does not
  // identify a block type.
  struct Row {
    int type;
    int recordTypeId;
    const char* typeName;
  } rows[] = {
      {393, 23002, "Announcement"},
      {394, 23007, "Call Transfer"},
      {395, 23012, "Day Control"},
      {396, 23022, "End"},
      {397, 23009, "Express Voice Messaging"},
      {398, 23016, "Fax Send"},
      {399, 23017, "Fax Item Maintenance"},
      {400, 23019, "Remote Activation"},
      {401, 23023, "Continue"},
      {402, 23001, "Menu"},
      {403, 23005, "Language Select"},
      {404, 23020, "Multimedia Messaging"},
      {405, 23003, "Thru-Dial"},
      {406, 23006, "Time Control"},
      {407, 23018, "Voice Item Maintenance"},
      {408, 23014, "Rotary Dial"},
      {142, 23013, "Begin"},
      {409, 23015, "Imported Application"},
      {410, 23008, "Date Control"},
      {411, 23010, "Password Check"},
      {412, 23011, "Express Fax Messaging"},
      {413, 23004, "Fax Select"},
      {414, 23021, "Speech Activated (SA) Messaging"},
      {415, 23025, "Custom Commands"},
      {289, 23026, "Obsolete"},
      {181, 23026, "Verification End"},
  };
  for (const Row& row : rows) {
    const BlockTypeDef* def = FindBlockType(row.type);
    // A missing type ends the test here, because def is dereferenced next.
    ASSERT_NE(def, nullptr) << row.type;
    EXPECT_EQ(def->recordTypeId, row.recordTypeId) << row.type;
    EXPECT_STREQ(def->typeName, row.typeName) << row.type;
  }
}

// One expected symbol. Storage and symbolType are independent: voice or fax items are Char, yet
// "Mailbox number" is Char with type 0, and the permission list is an Int32 with a type of its
// own.
struct ExpectedSymbol {
  const char* name;
  SymbolStorage storage;
  int16_t symbolType;
};

// Short aliases that keep the tables below readable.
constexpr SymbolStorage C = SymbolStorage::Char;
constexpr SymbolStorage I16 = SymbolStorage::Int16;
constexpr SymbolStorage I32 = SymbolStorage::Int32;
constexpr int16_t kItem = vok::kSymbolVoiceFaxItem;
constexpr int16_t kList = vok::kSymbolResPermList;

// Compares by position, so the expected list must follow the order of the catalogue. A failed
// ASSERT leaves just this helper; the calling test goes on with its next type.
void ExpectSymbols(int type, const std::vector<ExpectedSymbol>& expected) {
  const BlockTypeDef* def = FindBlockType(type);
  ASSERT_NE(def, nullptr) << type;
  // Equal sizes are required before the loop, which uses one index for both lists.
  ASSERT_EQ(def->symbols.size(), expected.size()) << type;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_STREQ(def->symbols[i].name, expected[i].name) << type;
    EXPECT_EQ(def->symbols[i].storage, expected[i].storage) << expected[i].name;
    EXPECT_EQ(def->symbols[i].symbolType, expected[i].symbolType) << expected[i].name;
  }
}

TEST(VokCatalogueData, SymbolsAreThoseTheSettingsRecordsBindTo) {
  ExpectSymbols(402, {{"Menu choices", C, kItem},
                      {"Max no responses", I16, 0},
                      {"Max number of no responses", I32, 0},
                      {"No response", C, kItem},
                      {"Max invalid choices", I16, 0},
                      {"Max number of invalid choices", I32, 0},
                      {"Invalid choice", C, kItem},
                      {"Replay main after no response", I16, 0},
                      {"Replay main after invalid", I16, 0}});
  ExpectSymbols(393, {{"Custom voice file", C, kItem},
                      {"Prompt Type Selected", I16, 0},
                      {"Accept menu keys (1-9)", I16, 0},
                      {"Accept attendant key (0)", I16, 0},
                      {"Accept help key (*)", I16, 0},
                      {"Accept cancel key (#)", I16, 0},
                      {"Store key in buffer", I16, 0},
                      {"System prompt", I16, 0},
                      {"Number of repetitions", I32, 0},
                      {"Keep standard pause", I16, 0}});
  ExpectSymbols(405, {{"Thru-Dial greeting", C, kItem},
                      {"Dialing options", I16, 0},
                      {"Use Fixed Length Numbers", I16, 0},
                      {"Number length", I32, 0},
                      {"Left pad for fixed length nums", C, 0},
                      {"Restriction/permission list", I32, kList}});
  ExpectSymbols(413, {{"Fax Item", C, kItem}, {"Allow transfer to an attendant", I16, 0}});
  ExpectSymbols(403, {{"System prompt", I16, 0}});
  ExpectSymbols(
      394,
      {{"Prompt to play before transfer", C, kItem}, {"Transfer to", I16, 0}, {"Extension number for transfer", C, 0}});
  ExpectSymbols(397, {{"Mailbox selection options", I16, 0}, {"Mailbox number", C, 0}});
  ExpectSymbols(412, {{"Mailbox selection options", I16, 0}, {"Mailbox number", C, 0}});
  ExpectSymbols(395, {{"Check for holidays", I16, 0}});
  ExpectSymbols(414, {{"Use paced speech recognition", I16, 0}});
  // An empty list is a real check: these types must exist in the catalogue and have no symbols.
  for (int type : {142, 408, 409, 398, 399, 407, 400, 404, 415, 396, 401, 289})
    ExpectSymbols(type, {});
}

TEST(VokCatalogueData, PeriodAndPasswordSymbols) {
  const BlockTypeDef* time = FindBlockType(406);
  const BlockTypeDef* date = FindBlockType(410);
  const BlockTypeDef* password = FindBlockType(411);
  // Ten symbols make five periods, each a From followed by a To. Period n has its From at 2(n - 1)
  // and its To one later, so period 2 ends at index 3 and period 5 at index 9.
  ASSERT_EQ(time->symbols.size(), 10u);
  ASSERT_EQ(date->symbols.size(), 10u);
  EXPECT_STREQ(time->symbols[0].name, "Time period 1 - From");
  EXPECT_STREQ(time->symbols[9].name, "Time period 5 - To");
  EXPECT_STREQ(date->symbols[3].name, "Date period 2 - To");
  // The size is asserted first because index 16, the last of 17, is read below. Just the first
  // three names and the last are pinned.
  ASSERT_EQ(password->symbols.size(), 17u);
  EXPECT_STREQ(password->symbols[0].name, "Password Voice Item");
  EXPECT_EQ(password->symbols[0].symbolType, kItem);
  EXPECT_STREQ(password->symbols[1].name, "Maximum Password Entries");
  EXPECT_STREQ(password->symbols[2].name, "Password Check 1");
  EXPECT_STREQ(password->symbols[16].name, "Confirmation Entry 5");
}

TEST(VokCatalogueData, NoTypeHasMoreOutputsThanABlockCanShow) {
  // Type numbers are scattered, for instance 142, 181, 289 and then 393 to 415, so each number
  // below the limit is tried and those without a definition are skipped.
  for (int type = 0; type < vok::kMaxPowerBlockType; ++type) {
    if (const BlockTypeDef* def = FindBlockType(type)) {
      EXPECT_LE(def->outputs.size(), static_cast<std::size_t>(vok::kMaxOutputs)) << type;
    }
  }
}

} // namespace
