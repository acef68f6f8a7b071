// The settings symbols of blocks, the outputs as the settings record lists
// them, the find dialog's queries and the walk of a program's blocks.
#include "ModelTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The cell is untyped storage, so the bytes are copied out instead of being read through a cast
// pointer, which would depend on alignment and aliasing.
int16_t Int16At(void* cell) {
  int16_t n = 0;
  std::memcpy(&n, cell, sizeof n);
  return n;
}

int32_t Int32At(void* cell) {
  int32_t n = 0;
  std::memcpy(&n, cell, sizeof n);
  return n;
}

TEST(VokBlockSettings, SymbolsHaveOffsetsTypesAndCellsOfTheirStorage) {
  TestProgram program;
  vokHandleType menu = program.AddBlock(vok::kBlockMenu, "Menu1");
  // An offset belongs to a block type and symbol name, and is passed back together with both when
  // the cell is requested. Zero is a valid offset; -1 means the symbol is unknown.
  const int32_t choices = vokSDOGetSymbolOffset(vok::kBlockMenu, "Menu choices");
  const int32_t retries = vokSDOGetSymbolOffset(vok::kBlockMenu, "Max number of no responses");
  const int32_t allow = vokSDOGetSymbolOffset(vok::kBlockMenu, "Max no responses");
  ASSERT_GE(choices, 0);
  ASSERT_GE(retries, 0);
  ASSERT_GE(allow, 0);
  EXPECT_EQ(vokSDOGetSymbolOffset(vok::kBlockMenu, "No such symbol"), -1);
  EXPECT_EQ(vokSDOGetSymbolOffset(vok::kBlockMenu, nullptr), -1);
  EXPECT_EQ(vokSDOGetSymbolType(vok::kBlockMenu, "Menu choices"), vok::kSymbolVoiceFaxItem);
  EXPECT_EQ(vokSDOGetSymbolType(vok::kBlockThruDial, "Restriction/permission list"), vok::kSymbolResPermList);
  // Type 0 is a known symbol of no special kind and must stay distinct from -1, which the next
  // line expects for an unknown name.
  EXPECT_EQ(vokSDOGetSymbolType(vok::kBlockMenu, "Max no responses"), 0);
  EXPECT_EQ(vokSDOGetSymbolType(vok::kBlockMenu, "No such symbol"), -1);

  // A text symbol has no buffer until one is allocated; numbers have their initial values.
  EXPECT_EQ(vokSDOGetSymbolPtr(vok::kBlockMenu, "Menu choices", menu, choices), nullptr);
  // The two similar names have different widths: "Max number of no responses" is a 32-bit number
  // starting at 3, "Max no responses" a 16-bit one starting at 0. Each must be read with the
  // helper of its width.
  void* count = vokSDOGetSymbolPtr(vok::kBlockMenu, "Max number of no responses", menu, retries);
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(Int32At(count), 3);
  void* flag = vokSDOGetSymbolPtr(vok::kBlockMenu, "Max no responses", menu, allow);
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(Int16At(flag), 0);

  // Wrong offset, type, block or a number symbol: no cell, no buffer.
  EXPECT_EQ(vokSDOGetSymbolPtr(vok::kBlockMenu, "Max no responses", menu, retries), nullptr);
  EXPECT_EQ(vokSDOGetSymbolPtr(vok::kBlockAnnouncement, "Max no responses", menu, allow), nullptr);
  EXPECT_EQ(vokSDOGetSymbolPtr(vok::kBlockMenu, "Max no responses", nullptr, allow), nullptr);
  EXPECT_EQ(vokSDOAllocateMem(vok::kBlockMenu, "Max no responses", menu, allow), nullptr);
}

TEST(VokBlockSettings, AnAllocationReplacesTheBufferWithAnEmptyOneOfTheStatedCapacity) {
  TestProgram program;
  vokHandleType menu = program.AddBlock(vok::kBlockMenu, "Menu1");
  const int32_t offset = vokSDOGetSymbolOffset(vok::kBlockMenu, "Menu choices");
  char* first = vokSDOAllocateMem(vok::kBlockMenu, "Menu choices", menu, offset);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first[0], '\0');
  // The whole stated capacity is the caller's to fill.
  std::memset(first, 'x', vok::kSymbolTextCapacity - 1);
  EXPECT_EQ(vokSDOGetSymbolPtr(vok::kBlockMenu, "Menu choices", menu, offset), first);
  // Treat first as dead from here on, since the block now answers with second. The two addresses
  // are not compared, because an allocator may hand out the same one again.
  char* second = vokSDOAllocateMem(vok::kBlockMenu, "Menu choices", menu, offset);
  ASSERT_NE(second, nullptr);
  // The first buffer was filled with 'x', so an empty text here shows that no old content was
  // carried over.
  EXPECT_EQ(second[0], '\0');
  EXPECT_EQ(vokSDOGetSymbolPtr(vok::kBlockMenu, "Menu choices", menu, offset), second);
}

TEST(VokBlockSettings, OutputsAreListedWithTheNamesOfTheirTargets) {
  TestProgram program;
  vokHandleType transfer = program.AddBlock(vok::kBlockCallTransfer, "Transfer");
  vokHandleType end = program.AddBlock(vok::kBlockEnd, "Finish");
  // Output numbers count from 0: output 1 is "Busy", the second of three, so "Finish" is expected
  // in connections[1] below.
  ASSERT_EQ(vokCreateGoto(transfer, end, 1), vok::kOk);
  std::vector<std::string> names, connections;
  // The list has no count call; a null name marks its end, here at index 3.
  for (int32_t i = 0;; ++i) {
    const char* name = vokSDOGetOutputDataName(vok::kBlockCallTransfer, i, transfer);
    if (name == nullptr)
      break;
    names.push_back(name);
    const char* connection = vokSDOGetOutputDataConnection(vok::kBlockCallTransfer, i, transfer);
    // This must stop the test on null, because building a std::string from a null pointer is
    // undefined.
    ASSERT_NE(connection, nullptr);
    connections.push_back(connection);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"No Answer", "Busy", "Rotary"}));
  EXPECT_EQ(connections[1], "Finish");
  // An output without a target answers with an empty text, while an output that does not exist,
  // such as index 3 below, answers with null.
  EXPECT_EQ(connections[0], "");
  EXPECT_EQ(vokSDOGetOutputDataName(vok::kBlockMenu, 0, transfer), nullptr) << "another type's question";
  EXPECT_EQ(vokSDOGetOutputDataConnection(vok::kBlockCallTransfer, 3, transfer), nullptr);
}

TEST(VokBlockQueries, CountListTypeAndCompletenessOfTheProgramsBlocks) {
  TestProgram program;
  vokHandleType menu = program.AddBlock(vok::kBlockMenu, "Menu1");
  vokHandleType page = program.AddPage("Sub", vok::kPageKindMainOrSuper);
  // AddPage has made Sub the active page, so Done lands there without an explicit activation, as
  // Sub$Done below confirms. Main must be activated again before the reference is added.
  vokHandleType inner = program.AddBlock(vok::kBlockEnd, "Done");
  vokActivatePage(program.MainPage());
  vokHandleType reference = program.AddBlock(vok::kBlockSuperBlockReference, "UseSub", "Sub");
  ASSERT_NE(page, nullptr);

  // The three are Menu1, Done and UseSub, counted across both pages; the pages themselves do not
  // count.
  ASSERT_EQ(vokGetNumPBs(program.Handle()), 3);
  std::vector<vokHandleType> handles(3);
  ASSERT_EQ(vokGetAllPBSymbols(program.Handle(), handles.data(), 3), 3);
  EXPECT_NE(std::find(handles.begin(), handles.end(), inner), handles.end());
  EXPECT_EQ(vokGetAllPBSymbols(program.Handle(), handles.data(), 1), 1) << "no more than the room";

  EXPECT_EQ(vokGetPBType(menu), vok::kBlockMenu);
  EXPECT_EQ(vokIsPBComplete(menu), 0);
  // A new block starts out incomplete and changes when it is marked finished.
  ASSERT_EQ(vokSDOSetIconFinished(menu, 1), vok::kOk);
  EXPECT_EQ(vokIsPBComplete(menu), 1);
  EXPECT_EQ(std::string(vokGetSymbolName(inner)), "Sub$Done");
  EXPECT_EQ(std::string(vokGetSymbolName(menu)), "Main$Menu1");
  EXPECT_EQ(std::string(vokGetSBName(reference)), "Sub");
  EXPECT_EQ(vokGetSBName(menu), nullptr);
  EXPECT_EQ(vokIsPBInPage(inner, "Sub"), 1);
  EXPECT_EQ(vokIsPBInPage(menu, "Sub"), 0);
  EXPECT_EQ(vokIsPBUseVariable(menu, "x"), 0);
  EXPECT_EQ(vokUpdatePBInfo(menu), vok::kOk);

  const char* names[1] = {};
  // Unlike vokGetAllPBSymbols, whose result is limited by the room given, this returns the full
  // count of 2 although just one name fits. A caller must not use the result as the number of
  // entries written.
  EXPECT_EQ(vokGetAllPageNames(program.Handle(), names, 1), 2) << "counts all, writes what fits";
  EXPECT_EQ(std::string(names[0]), "Main");

  vokDeletePowerBlock(menu, 0);
  // Each query has its own answer for a stale handle: kNoBlockType, -1 or kErrInvalidHandle.
  EXPECT_EQ(vokGetPBType(menu), vok::kNoBlockType);
  EXPECT_EQ(vokIsPBComplete(menu), -1);
  EXPECT_EQ(vokUpdatePBInfo(menu), vok::kErrInvalidHandle);
}

TEST(VokBlockQueries, TheEntryWalkGivesEveryBlockOnceThenStartsAgain) {
  TestProgram program;
  program.AddBlock(vok::kBlockBegin, "Begin");
  program.AddBlock(vok::kBlockMenu, "Menu1");
  std::vector<std::string> walked;
  // The position of the walk is kept between calls, and the null that ends it also rewinds it. A
  // loop left early would make the next walk start in the middle.
  for (const PowerBlockEntry* entry = vokGetPowerBlockInfo(program.Handle()); entry != nullptr;
       entry = vokGetPowerBlockInfo(program.Handle()))
    walked.push_back(entry->name);
  EXPECT_EQ(walked.size(), 2u);
  const PowerBlockEntry* again = vokGetPowerBlockInfo(program.Handle());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(std::string(again->name), walked[0]);
}

} // namespace
