/*
 * Checks a program's symbols through the vok calls: adding, finding, listing by type, clashing
 * names, refused names, deletion, and the answers given when no program is active. The calls are
 * not handed a program but work on the active one, so all tests but the last begin by holding a
 * TestProgram. Add and OfType wrap adding and listing and check the results themselves, so a test
 * that only needs a symbol in place can ignore what Add returns.
 */
#include "ModelTestKit.h"

#include <vok/VokSymbolData.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The out pointer starts as the non-null marker 1, so a call that leaves it untouched cannot pass
// for one that wrote null.
Symbol* Add(const char* name, int32_t type, int32_t id, void* data, int32_t hidden = 0) {
  Symbol* symbol = reinterpret_cast<Symbol*>(1);
  const int32_t added = vokAddSymbol(&symbol, name, type, 1, id, 1, hidden, data);
  EXPECT_EQ(added, 1) << name;
  return symbol;
}

// Asks for the count, sizes the buffer by it and lets the second call fill it; both calls must
// give the same number. A negative size, the answer without an active program, becomes an empty
// vector here, where a plain cast to size_t would ask for a huge one.
std::vector<Symbol*> OfType(int32_t type) {
  const int32_t size = vokGetTreeSize(type);
  std::vector<Symbol*> symbols(static_cast<std::size_t>(size > 0 ? size : 0));
  EXPECT_EQ(vokGetATypeOfSymbols(type, symbols.data()), size);
  return symbols;
}

TEST(VokSymbols, ASymbolKeepsWhatItWasGiven) {
  TestProgram program;
  // The program frees the data record with itself.
  ItemRC* itemRecord = vok::NewItemData(vok::kItemKindVoice, "Hello");
  Symbol* symbol = Add("Welcome", vok::kSymbolVoiceFaxItem, 5, itemRecord);
  ASSERT_NE(symbol, nullptr);
  EXPECT_STREQ(symbol->Name, "Welcome");
  EXPECT_EQ(symbol->Type, vok::kSymbolVoiceFaxItem);
  EXPECT_EQ(symbol->ID, 5);
  // The symbol holds the very pointer it was given, not a copy of the record.
  EXPECT_EQ(symbol->Variable, itemRecord);
  EXPECT_EQ(symbol->RefCnt, 0);
  EXPECT_EQ(symbol->ModelFlags, 0);
  EXPECT_EQ(symbol->SystemFlag, 0);
  EXPECT_EQ(vokFindSymbol("Welcome"), symbol);
  // The editor counts references in place.
  symbol->RefCnt = 2;
  EXPECT_EQ(vokFindSymbol("Welcome")->RefCnt, 2);
}

TEST(VokSymbols, TreeSizeAndListAgreePerType) {
  TestProgram program;
  Symbol* first = Add("Welcome", vok::kSymbolVoiceFaxItem, 1, nullptr);
  Add("RP4", vok::kSymbolResPermList, 4, nullptr);
  Symbol* second = Add("Goodbye", vok::kSymbolVoiceFaxItem, 2, nullptr);
  Symbol* hidden = Add("System", vok::kSymbolVoiceFaxItem, 3, nullptr, 1);
  // Welcome, Goodbye, System is the order of adding, not the alphabetical one. RP4 has another
  // type and is left out, while a symbol added as hidden still counts.
  EXPECT_EQ(OfType(vok::kSymbolVoiceFaxItem), (std::vector<Symbol*>{first, second, hidden}));
  EXPECT_EQ(hidden->ModelFlags, 1);
  EXPECT_EQ(vokGetTreeSize(vok::kSymbolResPermList), 1);
  EXPECT_EQ(vokGetTreeSize(99), 0);
  // A null buffer is accepted while there is nothing to write, as for type 99, and answered with
  // -1 once there are symbols to store.
  EXPECT_EQ(vokGetATypeOfSymbols(99, nullptr), 0);
  EXPECT_EQ(vokGetATypeOfSymbols(vok::kSymbolVoiceFaxItem, nullptr), -1);
}

TEST(VokSymbols, SymbolsBelongToTheActiveProgram) {
  TestProgram a;
  Add("Welcome", vok::kSymbolVoiceFaxItem, 1, nullptr);
  // Constructing b makes it the active program, so the symbol of a is out of sight until a is
  // activated again.
  TestProgram b;
  EXPECT_EQ(vokGetTreeSize(vok::kSymbolVoiceFaxItem), 0);
  EXPECT_EQ(vokFindSymbol("Welcome"), nullptr);
  ASSERT_EQ(vokActivateProgram(a.Handle()), vok::kOk);
  EXPECT_EQ(vokGetTreeSize(vok::kSymbolVoiceFaxItem), 1);
}

TEST(VokSymbols, PagesBlocksAndSymbolsShareTheirNames) {
  TestProgram program;
  program.AddBlock(vok::kBlockBegin, "Begin");
  Add("Welcome", vok::kSymbolVoiceFaxItem, 1, nullptr);
  // No line here adds "Main": a new TestProgram already uses that name.
  for (const char* name : {"Main", "Begin", "Welcome"})
    EXPECT_EQ(vokIsNameInUse(name), 1) << name;
  EXPECT_EQ(vokIsNameInUse("Free"), 0);
  EXPECT_EQ(vokIsNameInUse(nullptr), 0);
  // Only the first pass starts from the marker 1, so it is the refusal of "Main" that shows the
  // out pointer being set to null.
  Symbol* symbol = reinterpret_cast<Symbol*>(1);
  for (const char* name : {"Main", "Begin", "Welcome"}) {
    EXPECT_EQ(vokAddSymbol(&symbol, name, vok::kSymbolVoiceFaxItem, 1, 9, 1, 0, nullptr), 0) << name;
    EXPECT_EQ(symbol, nullptr);
  }
  int32_t refused = 0;
  // The clash counts the other way round too: neither a block nor a page can take a symbol's name.
  // The block call gives its reason through refused, the page call just answers null.
  EXPECT_EQ(vokCreatePowerBlock(vok::kBlockMenu, "Welcome", &refused, nullptr), nullptr);
  EXPECT_EQ(refused, vok::kErrNameInUse);
  EXPECT_EQ(vokCreatePage("Welcome", vok::kPageKindMainOrSuper, 0), nullptr);
}

TEST(VokSymbols, NamesThatCannotBeSymbols) {
  TestProgram program;
  Symbol* symbol = nullptr;
  const std::string tooLong(vok::kMaxSymbolName + 1, 'x');
  const std::string longest(vok::kMaxSymbolName, 'y');
  EXPECT_EQ(vokAddSymbol(&symbol, nullptr, vok::kSymbolVoiceFaxItem, 1, 1, 1, 0, nullptr), 0);
  EXPECT_EQ(vokAddSymbol(&symbol, "", vok::kSymbolVoiceFaxItem, 1, 1, 1, 0, nullptr), 0);
  EXPECT_EQ(vokAddSymbol(&symbol, tooLong.c_str(), vok::kSymbolVoiceFaxItem, 1, 1, 1, 0, nullptr), 0);
  // The limit counts characters without the terminator: a name of exactly that length comes back
  // whole, and one character more is refused, not cut.
  EXPECT_EQ(vokAddSymbol(&symbol, longest.c_str(), vok::kSymbolVoiceFaxItem, 1, 1, 1, 0, nullptr), 1);
  EXPECT_EQ(std::string(symbol->Name), longest);
  // The out pointer is optional, and a name may contain a space.
  EXPECT_EQ(vokAddSymbol(nullptr, "Spoken name", vok::kSymbolVoiceFaxItem, 1, 1, 1, 0, nullptr), 1);
}

TEST(VokSymbols, DeletedSymbolsAreGoneAndTheirNamesFree) {
  TestProgram program;
  Add("Welcome", vok::kSymbolVoiceFaxItem, 1, nullptr);
  EXPECT_EQ(vokDeleteSymbol("Welcome", vok::kSymbolResPermList), vok::kErrInvalidArgument) << "type must match";
  EXPECT_EQ(vokDeleteSymbol("Welcome", vok::kSymbolVoiceFaxItem), vok::kOk);
  EXPECT_EQ(vokFindSymbol("Welcome"), nullptr);
  EXPECT_EQ(vokGetTreeSize(vok::kSymbolVoiceFaxItem), 0);
  EXPECT_EQ(vokIsNameInUse("Welcome"), 0);
  EXPECT_EQ(vokDeleteSymbol("Welcome", vok::kSymbolVoiceFaxItem), vok::kErrInvalidArgument);
  EXPECT_EQ(vokDeleteSymbol(nullptr, vok::kSymbolVoiceFaxItem), vok::kErrInvalidArgument);
}

TEST(VokSymbols, WithoutAnActiveProgram) {
  // Adding a program and removing it again leaves none active. The count is then -1, which differs
  // from the 0 of an active program that has no such symbols.
  vokHandleType program = vokAddProgram(nullptr, vok::kProgramForEditing);
  vokRemoveProgram(program);
  Symbol* symbol = reinterpret_cast<Symbol*>(1);
  EXPECT_EQ(vokAddSymbol(&symbol, "Welcome", vok::kSymbolVoiceFaxItem, 1, 1, 1, 0, nullptr), 0);
  EXPECT_EQ(symbol, nullptr);
  EXPECT_EQ(vokGetTreeSize(vok::kSymbolVoiceFaxItem), -1);
  EXPECT_EQ(vokGetATypeOfSymbols(vok::kSymbolVoiceFaxItem, nullptr), -1);
  EXPECT_EQ(vokFindSymbol("Welcome"), nullptr);
  EXPECT_EQ(vokDeleteSymbol("Welcome", vok::kSymbolVoiceFaxItem), vok::kErrNoActiveProgram);
}

} // namespace
