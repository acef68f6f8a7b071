/*
 * Checks the renaming of voice and fax items: a free name is taken over, a refused one changes
 * nothing. AddItem puts a symbol into the active program, so a TestProgram has to exist before it
 * is called.
 */
#include "ModelTestKit.h"

#include <gtest/gtest.h>

namespace {

Symbol* AddItem(const char* name, int32_t type = vok::kSymbolVoiceFaxItem) {
  Symbol* symbol = nullptr;
  EXPECT_EQ(vokAddSymbol(&symbol, name, type, 1, 3, 1, 0, nullptr), 1) << name;
  return symbol;
}

TEST(VokRenameVoiceFaxItem, RenamesAnItemUnderAFreeName) {
  TestProgram program;
  Symbol* item = AddItem("Welcome");
  ASSERT_EQ(vokRenameVoiceFaxItem(item, "Greeting"), vok::kOk);
  EXPECT_STREQ(item->Name, "Greeting");
  EXPECT_EQ(vokFindSymbol("Greeting"), item);
  EXPECT_EQ(vokFindSymbol("Welcome"), nullptr);
  // Its own name again is no conflict.
  EXPECT_EQ(vokRenameVoiceFaxItem(item, "Greeting"), vok::kOk);
}

TEST(VokRenameVoiceFaxItem, RefusesWhatWouldBreakTheNames) {
  TestProgram program;
  program.AddBlock(vok::kBlockMenu, "Menu1");
  Symbol* item = AddItem("Welcome");
  AddItem("Goodbye");
  Symbol* list = AddItem("RP6", vok::kSymbolResPermList);
  // Never added to a program, so it must be refused although it is a valid object.
  Symbol stranger{};
  // One refused call with its answer. A name clashes with blocks as well as with other items, and
  // the long one has 42 characters.
  struct Case {
    Symbol* symbol;
    const char* name;
    int32_t answer;
  } cases[] = {
      {item, "Goodbye", vok::kErrNameInUse},
      {item, "Menu1", vok::kErrNameInUse},
      {item, "", vok::kErrInvalidName},
      {item, nullptr, vok::kErrInvalidName},
      {item, "a23456789012345678901234567890123456789012", vok::kErrInvalidName},
      {list, "RP7", vok::kErrInvalidHandle},
      {&stranger, "Other", vok::kErrInvalidHandle},
      {nullptr, "Other", vok::kErrInvalidHandle},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vokRenameVoiceFaxItem(c.symbol, c.name), c.answer) << (c.name ? c.name : "(null)");
    EXPECT_STREQ(item->Name, "Welcome");
  }
}

TEST(VokRenameVoiceFaxItem, NeedsAnActiveProgram) {
  Symbol* item = nullptr;
  {
    // The program ends with this block while the pointer stays, so the call must answer from the
    // missing program and not from the item.
    TestProgram program;
    item = AddItem("Welcome");
  }
  EXPECT_EQ(vokRenameVoiceFaxItem(item, "Greeting"), vok::kErrNoActiveProgram);
}

} // namespace
