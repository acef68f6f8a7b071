// Program files of the older binary form, made byte by byte here: the model's
// part of a program built through the editor, then the binary records.

#include "LegacyBytes.h"
#include "ProgramFileTestKit.h"

#include <Goto.h>
#include <GotoBlock.h>
#include <LegacyProgramFile.h>
#include <ListWalk.h>
#include <ProgramFile.h>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

using namespace legacy;
const char kReadFailed[] = "Error reading file or unexpected end of file";

class LegacyFileTest : public ProgramFileTest {
protected:
  // The blocks are first made through the editor, so the model part of each file knows the names
  // Begin and Voice1 that the binary records use. The first output of Begin supplies the bit
  // number written to the files and the name searched for after the load.
  LegacyFileTest() {
    begin = AddBlock(*mainPage, vok::kBlockBegin, "Begin", 40, 40);
    voice = AddBlock(*mainPage, vok::kBlockExpressVoiceMessaging, "Voice1", 300, 40);
    startOutput = begin->GetInfo()->outputs[0];
  }

  // Header, model part and the Program record.
  LegacyBytes Start(const char* version) {
    LegacyBytes file;
    file.Header(version).Raw(TakeModelPart()).Word(kProgramWord).Long(30);
    return file;
  }
  static void Page(LegacyBytes& file, int32_t id, const char* name, int type) { file.Page(id, name, type); }
  static void Block(LegacyBytes& file, int32_t id, const char* name, int x, int y, int32_t pageId, int type,
                    uint8_t setBytes = 5) {
    file.Block(id, name, x, y, pageId, type, setBytes);
  }
  static void GotoLine(LegacyBytes& file, int32_t id, int bit, int32_t startId, int32_t endId) {
    file.GotoLine(id, bit, startId, endId);
  }
  static void Finish(LegacyBytes& file, int32_t lastId) { file.Finish(lastId); }

  std::unique_ptr<Program> LoadBytes(const LegacyBytes& file) {
    const std::string path = PathOf("Legacy.ed");
    // Binary mode keeps bytes of value 10 from being widened to a line end. The unnamed stream
    // closes at the end of the statement, so the file is complete before the load opens it.
    std::ofstream(path, std::ios::binary) << file.Bytes();
    return Load(path);
  }

  // Returns the first block of that name on any page, or null. The type is written as ::Page
  // because the fixture's own Page function hides it.
  static PowerBlock* BlockNamed(Program& loaded, const char* name) {
    for (::Page* page : ElementsOf<::Page>(loaded.Pages()))
      for (PowerBlock* block : ElementsOf<PowerBlock>(page->PowerBlocks()))
        if (std::strcmp(block->GetName(), name) == 0)
          return block;
    return nullptr;
  }

  PowerBlock* begin = nullptr;
  PowerBlock* voice = nullptr;
  PowerBlockOutputInfo startOutput{};
};

TEST_F(LegacyFileTest, ABinaryFileBringsBackPagesBlocksGotosAndSegments) {
  LegacyBytes file = Start("V2.04");
  Page(file, 1, "Main", 0);
  Block(file, 10, "Begin", 40, -5, 1, vok::kBlockBegin);
  Block(file, 11, "Voice1", 300, 40, 1, vok::kBlockExpressVoiceMessaging);
  file.Word(kGotoBlockWord).Word(startOutput.bitNumber).Word(7).Long(10);
  GotoLine(file, 20, startOutput.bitNumber, 10, 11);
  file.Word(kSegmentWord).Word(100).Word(60).Word(280).Word(60).Long(20);
  Finish(file, 25);

  std::unique_ptr<Program> loaded = LoadBytes(file);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(boxes.Boxes().empty());
  PowerBlock* loadedBegin = BlockNamed(*loaded, "Begin");
  ASSERT_NE(loadedBegin, nullptr);
  EXPECT_EQ(loadedBegin->GetX(), 40);
  EXPECT_EQ(loadedBegin->GetY(), 0); // negative positions become 0
  EXPECT_NE(loadedBegin->GetHandle(), nullptr);
  Goto* gotoLine = loadedBegin->FindGoto(startOutput.name);
  ASSERT_NE(gotoLine, nullptr);
  ASSERT_NE(gotoLine->GetTarget(), nullptr);
  EXPECT_STREQ(gotoLine->GetTarget()->GetName(), "Voice1");
  EXPECT_EQ(gotoLine->GetColor(), 3);
  EXPECT_EQ(Rows(*gotoLine), std::vector<std::string>{"100,60,280,60"});
  ASSERT_NE(loadedBegin->FindGotoBlock(startOutput.name), nullptr);
  EXPECT_EQ(loadedBegin->FindGotoBlock(startOutput.name)->GetOffset(), 7);
  // The end record gives 25 as the last id, although the highest id among the records is 20, so
  // new ids must start beyond 25.
  EXPECT_GE(loaded->GetLastObjectId(), 25);
  EXPECT_FALSE(loaded->IsModified());
}

// A damaged file may give two objects one id: the second gets a fresh one
// above every id the file holds, and the save after it has no duplicates.
TEST_F(LegacyFileTest, ClashingIdsAreRenumberedAndTheSaveKeepsThemUnique) {
  LegacyBytes file = Start("V2.04");
  Page(file, 1, "Main", 0);
  Block(file, 10, "Begin", 40, 40, 1, vok::kBlockBegin);
  // Takes the id 10 that Begin already has.
  Block(file, 10, "Voice1", 300, 40, 1, vok::kBlockExpressVoiceMessaging);
  Finish(file, 25);
  std::unique_ptr<Program> loaded = LoadBytes(file);
  ASSERT_NE(loaded, nullptr);
  PowerBlock* first = BlockNamed(*loaded, "Begin");
  PowerBlock* second = BlockNamed(*loaded, "Voice1");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetID(), 10);
  EXPECT_GT(second->GetID(), 25) << "a fresh id above the file's last";
  EXPECT_GE(loaded->GetLastObjectId(), second->GetID());

  const std::string saved = PathOf("Saved.ed");
  // Saving and loading once more shows that the fresh id reached the file and that the clash does
  // not return.
  ASSERT_EQ(SaveProgramFile(saved.c_str(), *loaded, nullptr), 1);
  std::unique_ptr<Program> again = Load(saved);
  ASSERT_NE(again, nullptr);
  PowerBlock* firstAgain = BlockNamed(*again, "Begin");
  PowerBlock* secondAgain = BlockNamed(*again, "Voice1");
  ASSERT_NE(firstAgain, nullptr);
  ASSERT_NE(secondAgain, nullptr);
  EXPECT_NE(firstAgain->GetID(), secondAgain->GetID());
}

TEST_F(LegacyFileTest, ABitSetCountBeyondTheSetIsReadPast) {
  LegacyBytes file = Start("V2.04");
  Page(file, 1, "Main", 0);
  // Each of the two sets now claims and holds 200 bytes. The fifth byte must still be kept, and
  // finding Voice1 afterwards proves that the reader skipped the surplus and met the next record
  // at its true start.
  Block(file, 10, "Begin", 40, 40, 1, vok::kBlockBegin, 200);
  Block(file, 11, "Voice1", 300, 40, 1, vok::kBlockExpressVoiceMessaging);
  Finish(file, 25);
  std::unique_ptr<Program> loaded = LoadBytes(file);
  ASSERT_NE(loaded, nullptr);
  PowerBlock* loadedBegin = BlockNamed(*loaded, "Begin");
  ASSERT_NE(loadedBegin, nullptr);
  EXPECT_EQ(loadedBegin->VisibleOutputs().bytes[4], 0xff);
  EXPECT_NE(BlockNamed(*loaded, "Voice1"), nullptr);
}

// One file version with the block type written to the file and the type expected after loading it.
struct TypeCase {
  const char* version;
  int written;
  int loaded;
};

class LegacyTypeTest : public LegacyFileTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(LegacyTypeTest, TypesFrom336MoveUpInFilesUpTo203) {
  const TypeCase& c = GetParam();
  LegacyBytes file = Start(c.version);
  Page(file, 1, "Main", 0);
  // This version has a different block record: eight plain bytes stand where newer files have two
  // counted sets, so the fixture's Block cannot write it.
  if (std::strcmp(c.version, "V2.02") == 0) {
    file.Word(kBlockWord).Long(11).Str("Voice1").Str("").Word(300).Word(40).Word(0);
    file.Raw(std::string(8, '\0')).Long(1).Word(c.written);
  } else {
    Block(file, 11, "Voice1", 300, 40, 1, c.written);
  }
  Finish(file, 25);
  std::unique_ptr<Program> loaded = LoadBytes(file);
  ASSERT_NE(loaded, nullptr);
  ASSERT_NE(BlockNamed(*loaded, "Voice1"), nullptr);
  EXPECT_EQ(BlockNamed(*loaded, "Voice1")->GetBlockType(), c.loaded);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, LegacyTypeTest,
    ::testing::Values(TypeCase{"V2.03", vok::kBlockExpressVoiceMessaging - 1, vok::kBlockExpressVoiceMessaging},
                      TypeCase{"V2.02", vok::kBlockExpressVoiceMessaging - 1, vok::kBlockExpressVoiceMessaging},
                      TypeCase{"V2.04", vok::kBlockExpressVoiceMessaging, vok::kBlockExpressVoiceMessaging}));

// In this version a block has four plain bytes of bits, and goto bits are numbered four lower than
// now. The test writes bitNumber - 4 and finds the goto under the output's current name, so the
// load must have added the four back. The stored box offset of 9 is not taken over, because the
// boxes are made anew, and the line waits for a new route.
TEST_F(LegacyFileTest, FilesUpTo201RaiseGotoBitsAndRebuildTheirGotoBlocks) {
  LegacyBytes file = Start("V2.01");
  Page(file, 1, "Main", 0);
  file.Word(kBlockWord).Long(10).Str("Begin").Str("").Word(40).Word(40).Word(0);
  file.Raw(std::string(4, '\xff')).Long(1).Word(vok::kBlockBegin);
  file.Word(kBlockWord).Long(11).Str("Voice1").Str("").Word(300).Word(40).Word(0);
  file.Raw(std::string(4, '\xff')).Long(1).Word(vok::kBlockExpressVoiceMessaging);
  file.Word(kGotoBlockWord).Word(startOutput.bitNumber - 4).Word(9).Long(10);
  GotoLine(file, 20, startOutput.bitNumber - 4, 10, 11);
  Finish(file, 25);
  std::unique_ptr<Program> loaded = LoadBytes(file);
  ASSERT_NE(loaded, nullptr);
  PowerBlock* loadedBegin = BlockNamed(*loaded, "Begin");
  ASSERT_NE(loadedBegin, nullptr);
  Goto* gotoLine = loadedBegin->FindGoto(startOutput.name);
  ASSERT_NE(gotoLine, nullptr);
  EXPECT_TRUE(gotoLine->IsRoutePending());
  GotoBlock* box = loadedBegin->FindGotoBlock(startOutput.name);
  ASSERT_NE(box, nullptr);
  EXPECT_NE(box->GetOffset(), 9);
}

TEST_F(LegacyFileTest, AnUnknownRecordWordStopsTheLoad) {
  LegacyBytes file = Start("V2.04");
  Page(file, 1, "Main", 0);
  // 361 lies just above the segment word and is none of the record words these files use.
  file.Word(361);
  Finish(file, 25);
  // Two messages are planned: the first names the cause, the second is the general read error that
  // follows it.
  boxes.Then(IDOK).Then(IDOK);
  EXPECT_EQ(LoadBytes(file), nullptr);
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Unknown record type in file.  Can not load program.");
  EXPECT_EQ(boxes.Boxes()[1].text, kReadFailed);
}

TEST_F(LegacyFileTest, ABlockOnAPageTheFileDoesNotHoldMakesTheFileInconsistent) {
  LegacyBytes file = Start("V2.04");
  Page(file, 1, "Main", 0);
  // The block names page 99, while the file holds page 1 alone.
  Block(file, 10, "Begin", 40, 40, 99, vok::kBlockBegin);
  Finish(file, 25);
  boxes.Then(IDOK).Then(IDOK);
  EXPECT_EQ(LoadBytes(file), nullptr);
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Input file is inconsistant and can not be read.");
  EXPECT_EQ(boxes.Boxes()[1].text, kReadFailed);
}

TEST_F(LegacyFileTest, ACutOffFileFailsWithoutReadingPastItsEnd) {
  LegacyBytes file = Start("V2.04");
  Page(file, 1, "Main", 0);
  // The record breaks off after the name, where the next text's count should follow, and no end
  // record comes. A plain cut gives the general read error without a message about the cause.
  file.Word(kBlockWord).Long(10).Str("Begin");
  boxes.Then(IDOK);
  EXPECT_EQ(LoadBytes(file), nullptr);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, kReadFailed);
}

TEST_F(LegacyFileTest, AShortFileOfAnotherFormFailsToRead) {
  program.reset();
  LegacyBytes file;
  // The text has neither header nor model part, so the load must fail with the single general
  // message.
  file.Raw("not a program\n");
  boxes.Then(IDOK);
  EXPECT_EQ(LoadBytes(file), nullptr);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, kReadFailed);
}

} // namespace
