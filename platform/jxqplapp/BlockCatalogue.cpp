/*
 * Describes the block types from which call flow pages are built, as tables in the program, and
 * answers questions about them. AllTypes holds one row per type with its names, bitmap, needed
 * features, outputs and symbols; small helpers assemble the rows. FindBlockType leads from a type
 * number to its row, which IsTypeAvailable checks against the features at hand and SymbolIndex
 * searches for a symbol. CatalogueGroups sorts the type numbers into titled groups. The tables are
 * built on first use and then stay unchanged, so the pointers and references handed out last as
 * long as the program.
 */
#include "BlockCatalogue.h"

#include <cstddef>
#include <cstring>
#include <map>

namespace vokmodel {

const char* const kSuperBlockBitmap = "PB_SUPERBLOCK";
const char* const kCustomBlockBitmap = "PB_CUSTOM";
const char* const kRotaryOutputName = "Rotary";

namespace {

using namespace vok;

// Shared by six rows, the Verification End, Obsolete and four Old types, so this number does not
// identify a type; only the type itself does.
constexpr uint16_t kRecordObsolete = 23026;
// Groups count from 1 because 0 marks an output that belongs to no group, as Required and Optional
// set it.
constexpr uint8_t kFirstGroup = 1;

// Required and Optional differ only in the last value; both make a plain output outside any group.
OutputDef Required(const char* name) { return OutputDef{name, 0, 0, false}; }
OutputDef Optional(const char* name) { return OutputDef{name, 0, 0, true}; }
// The header carries the same group number as its members; that number and the header flag are all
// that tie them together. Announcement, for example, places its header "1-9 (Menu key)" before the
// nine keys of group 1.
OutputDef Header(const char* name, uint8_t group, bool optional) {
  return OutputDef{name, kOutputGroupHeader, group, optional};
}
// A member has no flag of its own and is told from an ungrouped output by its group number.
OutputDef Member(const char* name, uint8_t group, bool optional) { return OutputDef{name, 0, group, optional}; }
// Drawn although hidden; the model connects it to the page's Rotary Dial block.
OutputDef RotaryOutput() { return OutputDef{kRotaryOutputName, kOutputHidden, 0, true}; }

SymbolDef Text(const char* name) { return SymbolDef{name, SymbolStorage::Char, 0}; }
// Stored as characters just like Text; only the flag sets a voice or fax item apart.
SymbolDef Item(const char* name) { return SymbolDef{name, SymbolStorage::Char, kSymbolVoiceFaxItem}; }
// The initial value is 0 unless a row gives one, as Menu does with 3 for "Max number of no
// responses".
SymbolDef Int16(const char* name, int32_t initial = 0) { return SymbolDef{name, SymbolStorage::Int16, 0, initial}; }
SymbolDef Int32(const char* name, int32_t initial = 0) { return SymbolDef{name, SymbolStorage::Int32, 0, initial}; }

// Makes each key an optional member of the group, in the order of the names, so that a page need
// not connect every key.
std::vector<OutputDef> Keys(uint8_t group, const std::vector<const char*>& names) {
  std::vector<OutputDef> keys;
  for (const char* name : names)
    keys.push_back(Member(name, group, true));
  return keys;
}

// Appends b to a copy of a, so calls can be nested and their order is the order of the outputs.
// Announcement joins 2 outputs with 9 keys and 3 more to get 14; Menu joins 1 header, 12 keys and
// 3 more to get 16.
std::vector<OutputDef> Join(std::vector<OutputDef> a, const std::vector<OutputDef>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// These two lists are filled while the program starts, unlike the tables built on first use.
// AllTypes reads them, so it must not be called from the start-up initialisation of another source
// file, which may run before they exist.
const std::vector<const char*> kMenuKeys = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
const std::vector<const char*> kAllKeys = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "*", "#"};

// From and To alternate, so period n has its From at index 2(n-1) and its To right after it:
// period 3 lies at 4 and 5. TextSymbols keeps this order, and SymbolIndex answers with these
// positions.
const char* const kTimePeriods[] = {"Time period 1 - From", "Time period 1 - To",   "Time period 2 - From",
                                    "Time period 2 - To",   "Time period 3 - From", "Time period 3 - To",
                                    "Time period 4 - From", "Time period 4 - To",   "Time period 5 - From",
                                    "Time period 5 - To"};
// Laid out like the time periods, so the same index arithmetic holds for Date Control.
const char* const kDatePeriods[] = {"Date period 1 - From", "Date period 1 - To",   "Date period 2 - From",
                                    "Date period 2 - To",   "Date period 3 - From", "Date period 3 - To",
                                    "Date period 4 - From", "Date period 4 - To",   "Date period 5 - From",
                                    "Date period 5 - To"};

// The array length is deduced from the argument, so a longer name list needs no change here. Every
// symbol made this way is plain text without flags.
template <std::size_t N> std::vector<SymbolDef> TextSymbols(const char* const (&names)[N]) {
  std::vector<SymbolDef> symbols;
  for (const char* name : names)
    symbols.push_back(Text(name));
  return symbols;
}

// Builds 17 symbols: two for the whole block, then three for each of five passwords. Password n
// starts at index 2 + 3(n-1), so "Password Check 2" is at 5, its entry at 6 and its confirmation
// at 7. A symbol added in front would move all of them.
std::vector<SymbolDef> PasswordSymbols() {
  static const char* const names[][3] = {{"Password Check 1", "Password Entry 1", "Confirmation Entry 1"},
                                         {"Password Check 2", "Password Entry 2", "Confirmation Entry 2"},
                                         {"Password Check 3", "Password Entry 3", "Confirmation Entry 3"},
                                         {"Password Check 4", "Password Entry 4", "Confirmation Entry 4"},
                                         {"Password Check 5", "Password Entry 5", "Confirmation Entry 5"}};
  std::vector<SymbolDef> symbols = {Item("Password Voice Item"), Int32("Maximum Password Entries", 3)};
  for (const auto& row : names) {
    // The first name of a row becomes a 16-bit number starting at 0, the other two become texts;
    // the order within a row therefore matters.
    symbols.push_back(Int16(row[0]));
    symbols.push_back(Text(row[1]));
    symbols.push_back(Text(row[2]));
  }
  return symbols;
}

// Five optional periods and one required output for whatever falls outside them. The caller names
// the last one, "Other Times" or "Other Dates", so both controls share the same shape.
std::vector<OutputDef> Periods(const char* otherwise) {
  return {Optional("Period 1"), Optional("Period 2"), Optional("Period 3"),
          Optional("Period 4"), Optional("Period 5"), Required(otherwise)};
}

// The rows are filled by position, so a field added to or moved within BlockTypeDef has to be
// followed in every row. The order of the rows carries no meaning for the lookup, but each type
// should stand once: of two rows with the same type, FindBlockType would give the later one.
const std::vector<BlockTypeDef>& AllTypes() {
  // Built once and never changed afterwards. FindBlockType keeps pointers to the rows, which a
  // growing vector would leave dangling.
  static const std::vector<BlockTypeDef> types = {
      {kBlockBegin, 23013, "Begin", "Begin", "PB_BEGIN", kNeedsNothing, {Required("Start")}, {}},
      {kBlockAnnouncement,
       23002,
       "Announcement",
       "Announcement",
       "PB_ANNOUNCEMENT",
       kNeedsNothing,
       Join({Required("Done"), Header("1-9 (Menu key)", kFirstGroup, true)},
            Join(Keys(kFirstGroup, kMenuKeys),
                 {Optional("0 (Attendant)"), Optional("* (Help)"), Optional("# (Cancel)")})),
       {Item("Custom voice file"), Int16("Prompt Type Selected"), Int16("Accept menu keys (1-9)"),
        Int16("Accept attendant key (0)"), Int16("Accept help key (*)"), Int16("Accept cancel key (#)"),
        Int16("Store key in buffer"), Int16("System prompt"), Int32("Number of repetitions", 1),
        Int16("Keep standard pause")}},
      {kBlockCallTransfer,
       23007,
       "Call Transfer",
       "Call Transfer",
       "PB_CALLTRANSFER",
       kNeedsNothing,
       {Required("No Answer"), Required("Busy"), RotaryOutput()},
       {Item("Prompt to play before transfer"), Int16("Transfer to"), Text("Extension number for transfer")}},
      {kBlockDayControl,
       23012,
       "Day Control",
       "Day Control",
       "PB_DAYCONTROL",
       kNeedsNothing,
       {Header("Weekdays", kFirstGroup, false), Member("Monday", kFirstGroup, false),
        Member("Tuesday", kFirstGroup, false), Member("Wednesday", kFirstGroup, false),
        Member("Thursday", kFirstGroup, false), Member("Friday", kFirstGroup, false), Required("Saturday"),
        Required("Sunday"), Optional("Holiday")},
       {Int16("Check for holidays")}},
      {kBlockEnd, 23022, "End", "End", "PB_END", kNeedsNothing, {}, {}},
      {kBlockExpressVoiceMessaging,
       23009,
       "Express Voice Messaging",
       "Express Voice Messaging",
       "PB_EXPRESSVOICE",
       kNeedsNothing,
       {Required("Done"), Optional("Mailbox Full"), Optional("Invalid Mailbox")},
       {Int16("Mailbox selection options"), Text("Mailbox number")}},
      {kBlockFaxSend,
       23016,
       "Fax Send",
       "Fax Send",
       "PB_FAXSEND",
       kNeedsAdvancedApps,
       {Required("Sent"), Optional("Failed")},
       {}},
      {kBlockFaxItemMaintenance,
       23017,
       "Fax Item Maintenance",
       "Fax Item Maintenance",
       "PB_FAXITEMMAINT",
       kNeedsAdvancedApps,
       {Required("Done"), Optional("Cancel")},
       {}},
      {kBlockRemoteActivation,
       23019,
       "Remote Activation",
       "Remote Activation",
       "PB_REMOTEACTIVATION",
       kNeedsNothing,
       {Required("Done"), Optional("Invalid")},
       {}},
      {kBlockContinue, 23023, "Continue", "Continue", "PB_CONTINUE", kNeedsNothing, {}, {}},
      {kBlockMenu,
       23001,
       "Menu",
       "Menu",
       "PB_MENU",
       kNeedsNothing,
       Join(Join({Header("Choices", kFirstGroup, true)}, Keys(kFirstGroup, kAllKeys)),
            {Optional("No Response"), Optional("Invalid Choice"), RotaryOutput()}),
       {Item("Menu choices"), Int16("Max no responses"), Int32("Max number of no responses", 3), Item("No response"),
        Int16("Max invalid choices"), Int32("Max number of invalid choices", 3), Item("Invalid choice"),
        Int16("Replay main after no response"), Int16("Replay main after invalid")}},
      {kBlockLanguageSelect,
       23005,
       "Language Select",
       "Language Select",
       "PB_LANGUAGESELECT",
       kNeedsNothing,
       {Required("Done")},
       {Int16("System prompt")}},
      {kBlockMultimediaMessaging,
       23020,
       "Multimedia Messaging",
       "Multimedia Messaging",
       "PB_MULTIMEDIA",
       kNeedsNothing,
       {Required("Done"), Optional("Cancel")},
       {}},
      {kBlockThruDial,
       23003,
       "Thru-Dial",
       "Thru-Dial",
       "PB_THRUDIAL",
       kNeedsNothing,
       {Required("Done"), Optional("Busy"), Optional("No Answer"), Optional("Restricted")},
       {Item("Thru-Dial greeting"), Int16("Dialing options"), Int16("Use Fixed Length Numbers"),
        Int32("Number length", 1), Text("Left pad for fixed length nums"),
        SymbolDef{"Restriction/permission list", SymbolStorage::Int32, kSymbolResPermList}}},
      {kBlockTimeControl, 23006, "Time Control", "Time Control", "PB_TIMECONTROL", kNeedsNothing,
       Periods("Other Times"), TextSymbols(kTimePeriods)},
      {kBlockVoiceItemMaintenance,
       23018,
       "Voice Item Maintenance",
       "Voice Item Maintenance",
       "PB_VOICEITEMMAINT",
       kNeedsNothing,
       {Required("Done"), Optional("Cancel")},
       {}},
      {kBlockRotaryDial, 23014, "Rotary Dial", "Rotary Dial", "PB_ROTARY", kNeedsNothing, {Required("Done")}, {}},
      {kBlockImportedApplication,
       23015,
       "Imported Application",
       "Imported Application",
       "PB_IMPORTED",
       kNeedsNothing,
       {Required("Return")},
       {}},
      {kBlockDateControl, 23008, "Date Control", "Date Control", "PB_DATECONTROL", kNeedsNothing,
       Periods("Other Dates"), TextSymbols(kDatePeriods)},
      {kBlockPasswordCheck,
       23010,
       "Password Check",
       "Password Check",
       "PB_PASSWORDCHECK",
       kNeedsNothing,
       {Optional("Password 1"), Optional("Password 2"), Optional("Password 3"), Optional("Password 4"),
        Optional("Password 5"), Required("Invalid")},
       PasswordSymbols()},
      {kBlockExpressFaxMessaging,
       23011,
       "Express Fax Messaging",
       "Express Fax Messaging",
       "PB_EXPRESSFAX",
       kNeedsFaxMessaging,
       {Required("Done"), Optional("Mailbox Full"), Optional("Invalid Mailbox")},
       {Int16("Mailbox selection options"), Text("Mailbox number")}},
      {kBlockFaxSelect,
       23004,
       "Fax Select",
       "Fax Select",
       "PB_FAXSELECT",
       kNeedsAdvancedApps,
       {Required("Done"), Optional("0 (Attendant)")},
       {Item("Fax Item"), Int16("Allow transfer to an attendant")}},
      {kBlockSpeechActivatedMessaging,
       23021,
       "Speech Activated (SA) Messaging",
       "SA Messaging",
       "PB_SAMESSAGING",
       kNeedsSpeechRecognition,
       {Required("Done"), Optional("Not Recognized")},
       {Int16("Use paced speech recognition")}},
      {kBlockCustomCommands,
       23025,
       "Custom Commands",
       "Custom Commands",
       "PB_CUSTOMCOMMANDS",
       kNeedsSpeechRecognition | kNeedsServerVersion,
       {Required("Done"), Optional("Error")},
       {}},
      {kBlockVerificationEnd,
       kRecordObsolete,
       "Verification End",
       "Verification End",
       "PB_VERIFYEND",
       kNeedsNothing,
       {},
       {}},
      {kBlockObsolete, kRecordObsolete, "Obsolete", "Obsolete", "OBSOLETED", kNeedsNothing, {}, {}},
      {kBlockOldMenu,
       kRecordObsolete,
       "Old Menu",
       "Old Menu",
       "PB_OLDMENU",
       kNeedsNothing,
       {Optional("1"), Optional("2"), Optional("3"), Optional("4"), Optional("5"), Optional("6"), Optional("7"),
        Optional("8"), Optional("9"), Optional("No Response"), Optional("Invalid Choice")},
       {}},
      {kBlockOldAnnouncement,
       kRecordObsolete,
       "Old Announcement",
       "Old Announcement",
       "PB_OLDANNOUNCEMENT",
       kNeedsNothing,
       {Required("Done")},
       {}},
      {kBlockOldThruDial,
       kRecordObsolete,
       "Old Thru-Dial",
       "Old Thru-Dial",
       "PB_OLDTHRUDIAL",
       kNeedsNothing,
       {Required("Done"), Optional("Busy")},
       {}},
      {kBlockOldTimeControl,
       kRecordObsolete,
       "Old Time Control",
       "Old Time Control",
       "PB_OLDTIMECONTROL",
       kNeedsNothing,
       {Optional("Period 1"), Optional("Period 2"), Optional("Period 3"), Required("Other Times")},
       {}},
  };
  return types;
}

} // namespace

// Answers null for a type without a row, so callers must test the result. The row belongs to the
// catalogue and must not be freed.
const BlockTypeDef* FindBlockType(int32_t type) {
  // Every block of a load asks several times: the types lie below a small
  // bound, so a table answers without a search.
  constexpr int32_t kTableTypes = 1024;
  // Filled once, on the first call; a place left null means that no row has that type.
  static const std::vector<const BlockTypeDef*> table = [] {
    std::vector<const BlockTypeDef*> byType(kTableTypes, nullptr);
    for (const BlockTypeDef& def : AllTypes())
      if (def.type >= 0 && def.type < kTableTypes)
        byType[static_cast<std::size_t>(def.type)] = &def;
    return byType;
  }();
  // Takes the rows that the table's test turns away, so each row is reachable in one of the two
  // places: type 1023 is in the table, while 1024 or a negative type would be here.
  static const std::map<int32_t, const BlockTypeDef*> others = [] {
    std::map<int32_t, const BlockTypeDef*> map;
    for (const BlockTypeDef& def : AllTypes())
      if (def.type < 0 || def.type >= kTableTypes)
        map[def.type] = &def;
    return map;
  }();
  // The range is checked before the cast, since a negative type would turn into a huge index.
  if (type >= 0 && type < kTableTypes)
    return table[static_cast<std::size_t>(type)];
  // A lookup with find leaves the map unchanged for an unknown type.
  auto it = others.find(type);
  return it == others.end() ? nullptr : it->second;
}

// Groups hold type numbers, not rows, and each number is to be resolved with FindBlockType. They
// are listed whatever features are present; a caller that wants only usable types has to ask
// IsTypeAvailable as well. kBlockObsolete stands in neither list and is reached by its type alone.
const std::vector<GroupDef>& CatalogueGroups(int32_t kind) {
  // The blocks every page starts with, and the template of imported
  // applications, are found by type but not offered in the palette.
  static const std::vector<GroupDef> current = {
      {"System Blocks",
       "Blocks that pages create themselves",
       "System Blocks",
       "GRP_SYSTEM",
       true,
       {kBlockBegin, kBlockEnd, kBlockContinue, kBlockRotaryDial, kBlockImportedApplication, kBlockVerificationEnd}},
      {"Call Flow",
       "Menus, announcements and transfers",
       "Call Flow",
       "GRP_CALLFLOW",
       false,
       {kBlockMenu, kBlockAnnouncement, kBlockThruDial, kBlockCallTransfer, kBlockLanguageSelect}},
      {"Schedules",
       "Routing by time, date and day",
       "Schedules",
       "GRP_SCHEDULES",
       false,
       {kBlockTimeControl, kBlockDateControl, kBlockDayControl}},
      {"Messaging",
       "Voice, fax and speech messaging",
       "Messaging",
       "GRP_MESSAGING",
       false,
       {kBlockExpressVoiceMessaging, kBlockExpressFaxMessaging, kBlockMultimediaMessaging,
        kBlockSpeechActivatedMessaging}},
      {"Fax", "Fax documents", "Fax", "GRP_FAX", false, {kBlockFaxSelect, kBlockFaxSend, kBlockFaxItemMaintenance}},
      {"Maintenance",
       "Items, passwords and commands",
       "Maintenance",
       "GRP_MAINTENANCE",
       false,
       {kBlockVoiceItemMaintenance, kBlockPasswordCheck, kBlockRemoteActivation, kBlockCustomCommands}},
      // Filled by each program with its own blocks: none of the catalogue's.
      {"SuperBlocks", "The program's SuperBlocks", "SuperBlocks", "GRP_SUPERBLOCKS", false, {}},
      {"Verification Blocks",
       "The program's verification blocks",
       "Verification Blocks",
       "GRP_VERIFICATION",
       false,
       {}},
      {"Custom", "The program's custom blocks", "Custom", "GRP_CUSTOM", false, {}},
  };
  // Kept apart from the current groups, so the old types appear only when this kind is asked for,
  // while FindBlockType finds them in any case.
  static const std::vector<GroupDef> obsolete = {
      {"Old PowerBlocks",
       "Block types of earlier releases",
       "Old PowerBlocks",
       "GRP_OLD",
       false,
       {kBlockOldMenu, kBlockOldAnnouncement, kBlockOldThruDial, kBlockOldTimeControl}},
  };
  // The function returns a reference, so even the empty answer for an unknown kind needs an object
  // that outlives the call.
  static const std::vector<GroupDef> none;
  if (kind == kBlockListCurrent)
    return current;
  if (kind == kBlockListObsolete)
    return obsolete;
  return none;
}

// Each feature bit a type carries must be met, and the first one missing decides. Custom Commands
// carries two: with speech recognition present but the server version not met, it passes the third
// test and fails the fourth. A type with none of these bits is available everywhere. A new feature
// bit needs its own test here, or it has no effect.
bool IsTypeAvailable(const BlockTypeDef& def, const FeatureSet& features) {
  if ((def.features & kNeedsAdvancedApps) && !features.advancedApps)
    return false;
  if ((def.features & kNeedsFaxMessaging) && !features.faxMessaging)
    return false;
  if ((def.features & kNeedsSpeechRecognition) && !features.speechRecognition)
    return false;
  if ((def.features & kNeedsServerVersion) && !features.meetsServerVersion)
    return false;
  return true;
}

} // namespace vokmodel

namespace vokmodel {

// Gives the position of a symbol in the type's list, or -1 for a null or unknown name. For Call
// Transfer, "Transfer to" gives 1 and "Extension number for transfer" gives 2. Inserting a symbol
// in a row shifts the positions of those behind it.
int32_t SymbolIndex(const BlockTypeDef& def, const char* symbolName) {
  if (symbolName == nullptr)
    return -1;
  for (std::size_t i = 0; i < def.symbols.size(); ++i) {
    // The match is exact, including case, blanks and punctuation, so a name changed in the table
    // must be changed wherever it is asked for. Should a name occur twice, the first one counts.
    if (std::strcmp(def.symbols[i].name, symbolName) == 0)
      return static_cast<int32_t>(i);
  }
  return -1;
}

} // namespace vokmodel
