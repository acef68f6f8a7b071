// Files of the model's part alone, written line by line here, imported onto
// one page "Main"; and the out-of-memory messages of both older forms.
#include "FuzzSeeds.h"
#include "LegacyBytes.h"
#include "ProgramFileTestKit.h"

#include <Goto.h>
#include <ListWalk.h>
#include <LoadObjects.h>
#include <ProgramFile.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Each test of a failed load expects exactly this text in the last box, after any box that names a
// particular cause.
const char kReadFailed[] = "Error reading file or unexpected end of file";

// A model part without pages: blocks, each with its connections.
class ModelOnlyFile {
public:
  // Writes five fields after the word Block's own place in the line: name, type number, custom
  // type and a closing 0, parted by tabs. An empty customType still keeps its place, so two tabs
  // then stand before the 0. Returning the object itself lets the calls be chained.
  ModelOnlyFile& Block(const std::string& name, int type, const std::string& customType = "") {
    m_lines += "Block\t" + name + "\t" + std::to_string(type) + "\t" + customType + "\t0\r\n";
    return *this;
  }
  // The line names only the output and the target, not the block it starts from: it belongs to the
  // Block line written last. The order of the calls therefore matters.
  ModelOnlyFile& Connection(const std::string& output, const std::string& target) {
    m_lines += "Connection\t" + output + "\t" + target + "\r\n";
    return *this;
  }
  // Adds a line as it stands, for what the two methods above cannot write, such as a Page line.
  ModelOnlyFile& Line(const std::string& line) {
    m_lines += line + "\r\n";
    return *this;
  }
  // The first and last lines are added to a fresh string at each call and m_lines stays as it is,
  // so a file can be extended after its text was taken.
  std::string Text() const { return "{ModelProgram}\r\nVersion\t1\r\n" + m_lines + "{EndofModelProgram}\r\n"; }

private:
  std::string m_lines;
};

// The objects of one class cannot be made while it lives.
class FailingLoadObjects {
public:
  // SetLoadObjectFailure hands back the setting it replaces. The destructor restores that one,
  // also when an ASSERT leaves the test early, so no later test inherits the failure.
  explicit FailingLoadObjects(classType classId) : m_previous(SetLoadObjectFailure(classId)) {}
  ~FailingLoadObjects() { SetLoadObjectFailure(m_previous); }

private:
  classType m_previous;
};

class ModelOnlyImport : public ProgramFileTest {
protected:
  // The stream is a temporary that closes at the end of its statement, so the bytes are on disk
  // before Load opens the file. Binary mode keeps each \r\n as written. Every call overwrites the
  // same Imported.ed.
  std::unique_ptr<Program> LoadText(const std::string& bytes, vokLineStream* log = nullptr) {
    const std::string path = PathOf("Imported.ed");
    std::ofstream(path, std::ios::binary) << bytes;
    return Load(path, log);
  }
  // Begin leads to Welcome, which leads to End.
  static ModelOnlyFile SmallProgram() {
    ModelOnlyFile file;
    // Welcome is named as a target before its own Block line comes, so each test built on this
    // program also covers a connection that points further down the file.
    file.Block("Begin", vok::kBlockBegin).Connection("Start", "Welcome");
    file.Block("Welcome", vok::kBlockAnnouncement).Connection("Done", "End");
    file.Block("End", vok::kBlockEnd);
    return file;
  }
  static std::vector<PowerBlock*> Blocks(Page& page) {
    std::vector<PowerBlock*> blocks;
    for (PowerBlock* block : ElementsOf<PowerBlock>(page.PowerBlocks()))
      blocks.push_back(block);
    return blocks;
  }
};

// The model's part as the model itself writes it, with its page "Main":
// the editor's main page takes the model's, and the blocks and their gotos come.
TEST_F(ModelOnlyImport, APartTheModelWroteIsImportedOntoItsOwnMainPage) {
  PowerBlock* begin = AddBlock(*mainPage, vok::kBlockBegin, "Begin", 40, 40);
  PowerBlock* welcome = AddBlock(*mainPage, vok::kBlockAnnouncement, "Welcome", 300, 40);
  ASSERT_NE(begin, nullptr);
  ASSERT_NE(welcome, nullptr);
  ASSERT_NE(begin->ConnectOutput(welcome, "Start", false), nullptr);
  const std::string part = TakeModelPart();
  // Makes sure the part really has a page line to import, which the files built by ModelOnlyFile
  // lack.
  ASSERT_NE(part.find("Main"), std::string::npos) << part;

  std::unique_ptr<Program> loaded = LoadText(part);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(loaded->Pages().getItemsInContainer(), 1);
  Page* main = loaded->FindPage("Main");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->GetType(), Page::kMainPage);
  // The same handle means the editor's page stands for the model's existing page and not for a
  // second one of that name.
  EXPECT_EQ(main->GetHandle(), vokFindPage("Main"));
  std::vector<std::string> names;
  for (PowerBlock* block : Blocks(*main))
    names.push_back(block->GetName());
  // Sorted, so that the order in which the page lists its blocks does not matter.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Begin", "Welcome"}));
  PowerBlock* loadedBegin = main->FindPowerBlock("Begin");
  ASSERT_NE(loadedBegin, nullptr);
  Goto* start = loadedBegin->FindGoto("Start");
  ASSERT_NE(start, nullptr);
  ASSERT_NE(start->GetTarget(), nullptr);
  EXPECT_STREQ(start->GetTarget()->GetName(), "Welcome");
}

TEST_F(ModelOnlyImport, TheBlocksLandOnMainWithTheirGotosFromTheModelsConnections) {
  std::unique_ptr<Program> loaded = LoadText(SmallProgram().Text());
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(loaded->Pages().getItemsInContainer(), 1);
  Page* main = loaded->FindPage("Main");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->GetType(), Page::kMainPage);
  EXPECT_EQ(main->GetHandle(), vokFindPage("Main"));
  PowerBlock* begin = main->FindPowerBlock("Begin");
  PowerBlock* welcome = main->FindPowerBlock("Welcome");
  PowerBlock* end = main->FindPowerBlock("End");
  ASSERT_TRUE(begin && welcome && end);
  EXPECT_EQ(begin->GetHandle(), vokFindPowerBlock("Begin", 1, 0));
  EXPECT_EQ(welcome->GetBlockType(), vok::kBlockAnnouncement);
  EXPECT_EQ(welcome->GetIcon(), doubles.current->FindIconByType(vok::kBlockAnnouncement));
  EXPECT_EQ(begin->GetX(), 50);
  EXPECT_EQ(begin->GetY(), 50);
  // Welcome is the second block, in column 1 of row 0: one column step of 256 after the first, 50
  // + 256 = 306.
  EXPECT_EQ(welcome->GetX(), 306);
  ASSERT_NE(begin->FindGoto("Start"), nullptr);
  EXPECT_EQ(begin->FindGoto("Start")->GetTarget(), welcome);
  ASSERT_NE(welcome->FindGoto("Done"), nullptr);
  EXPECT_EQ(welcome->FindGoto("Done")->GetTarget(), end);
  // Its layout is not saved yet.
  EXPECT_TRUE(loaded->IsModified());
}

TEST_F(ModelOnlyImport, TheModelsColumnAndRowGiveThePlace) {
  ModelOnlyFile file;
  // The model lays its blocks out in rows of eight: the eleventh is in
  // column 2 of row 1.
  for (int i = 0; i < 11; ++i)
    file.Block("B" + std::to_string(i), vok::kBlockCallTransfer);
  std::unique_ptr<Program> loaded = LoadText(file.Text());
  ASSERT_NE(loaded, nullptr);
  PowerBlock* eleventh = loaded->FindPage("Main")->FindPowerBlock("B10");
  ASSERT_NE(eleventh, nullptr);
  // B10 has index 10 = 1 * 8 + 2. Column 2 gives x = 50 + 2 * 256 = 562, and row 1 gives y = 50 +
  // 112 = 162.
  EXPECT_EQ(eleventh->GetX(), 562);
  EXPECT_EQ(eleventh->GetY(), 162);
}

TEST_F(ModelOnlyImport, AnImportSavesAndLoadsBackInTheTextForm) {
  std::unique_ptr<Program> loaded = LoadText(SmallProgram().Text());
  ASSERT_NE(loaded, nullptr);
  // Described now, because the program is freed before its saved copy is loaded, and only these
  // lines are left to compare with.
  const std::vector<std::string> imported = Describe(*loaded);
  const std::string path = PathOf("Saved.ed");
  ASSERT_EQ(SaveProgramFile(path.c_str(), *loaded, nullptr), 1);
  loaded.reset();
  LogLines log;
  std::unique_ptr<Program> back = Load(path, log.Stream());
  ASSERT_NE(back, nullptr) << (log.Lines().empty() ? "" : log.Lines().front());
  EXPECT_EQ(Describe(*back), imported);
}

TEST_F(ModelOnlyImport, ACustomBlockOfNoKnownGroupStaysAsAnObsoleteBlock) {
  ModelOnlyFile file = SmallProgram();
  file.Block("Mine", vok::kBlockCustom, "MyType");
  std::unique_ptr<Program> loaded = LoadText(file.Text());
  ASSERT_NE(loaded, nullptr);
  PowerBlock* mine = loaded->FindPage("Main")->FindPowerBlock("Mine");
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->GetBlockType(), vok::kBlockObsolete);
  // Only the editor's type changes to obsolete; the block still has its object in the model.
  EXPECT_NE(mine->GetHandle(), nullptr);
}

TEST_F(ModelOnlyImport, AFileTheModelCannotReadFailsAndLeavesNoProgram) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The first three cases spoil the small program after its Welcome block, so the model already
  // holds blocks when the reading fails. For "no end", the 25 characters cut off are the end line,
  // 19 and its \r\n, and the last four of the End block's line: tab, 0, \r, \n.
  const Case cases[] = {
      {"a connection to no block", SmallProgram().Connection("Busy", "Nowhere").Text()},
      {"a page after the blocks", SmallProgram().Line("Page\tMore\t1\t0\t0").Text()},
      {"no end", SmallProgram().Text().substr(0, SmallProgram().Text().size() - 25)},
      {"plain text", std::string(200, 'x')},
  };
  // The boxes are not planned one by one here; the loop counts them instead and wants exactly one
  // more for each case.
  boxes.AllowUnplanned(IDOK);
  for (const Case& c : cases) {
    const std::size_t before = boxes.Boxes().size();
    EXPECT_EQ(LoadText(c.bytes), nullptr) << c.what;
    ASSERT_EQ(boxes.Boxes().size(), before + 1) << c.what;
    EXPECT_EQ(boxes.Last().text, kReadFailed) << c.what;
    // Welcome was read before the fault in the first three cases, so finding it here would mean
    // that a failed import leaves blocks behind in the model.
    EXPECT_EQ(vokFindPowerBlock("Welcome", 1, 0), nullptr) << c.what;
  }
  // The model is left as it was: the same file loads when sound.
  EXPECT_NE(LoadText(SmallProgram().Text()), nullptr);
}

TEST_F(ModelOnlyImport, ABlockThatCannotBeMadeSaysSoAndFailsTheImport) {
  FailingLoadObjects failing(kClassPowerBlock);
  // Two boxes are planned in this order: first the one that names the class that could not be
  // made, then the general one for the whole load.
  boxes.Then(IDOK).Then(IDOK);
  EXPECT_EQ(LoadText(SmallProgram().Text()), nullptr);
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Out of memory error. [PowerBlock]");
  EXPECT_EQ(boxes.Boxes()[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(boxes.Boxes()[1].text, kReadFailed);
}

// A binary file whose record's object cannot be made names the record word,
// in a box or, for the command-line build, in its log.
TEST_F(ModelOnlyImport, ABinaryRecordThatCannotBeMadeNamesItsType) {
  PowerBlock* begin = AddBlock(*mainPage, vok::kBlockBegin, "Begin", 40, 40);
  AddBlock(*mainPage, vok::kBlockEnd, "End", 300, 40);
  // The goto record names its output by bit number, so the number is taken from a real Begin block
  // instead of being written down here.
  const int startBit = begin->GetInfo()->outputs[0].bitNumber;
  const std::string part = TakeModelPart();
  LegacyBytes file;
  file.Header("V2.04").Raw(part).Word(legacy::kProgramWord).Long(30);
  file.Page(1, "Main", 0);
  file.Block(10, "Begin", 40, 40, 1, vok::kBlockBegin);
  file.Block(11, "End", 300, 40, 1, vok::kBlockEnd);
  // The last two numbers repeat those given to the Begin and End records above, so the goto runs
  // from Begin to End.
  file.GotoLine(20, startBit, 10, 11);
  file.Finish(25);

  // Only gotos fail, so the page and both blocks before the goto record can still be made and the
  // message must come from that record.
  FailingLoadObjects failing(kClassGoto);
  boxes.Then(IDOK).Then(IDOK);
  EXPECT_EQ(LoadText(file.Bytes()), nullptr);
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Out of memory error. [type 359]");
  EXPECT_EQ(boxes.Boxes()[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(boxes.Boxes()[1].text, kReadFailed);

  // The failure is still set for this second load of the same bytes. With a log the message goes
  // there with "ERROR: " in front, and the count of boxes stays at the two from before.
  LogLines log;
  EXPECT_EQ(LoadText(file.Bytes(), log.Stream()), nullptr);
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines().front(), "ERROR: Out of memory error. [type 359]");
  EXPECT_GE(doubles.batchErrors, 1);
  EXPECT_EQ(boxes.Boxes().size(), 2u);
}

// A load makes thousands of objects, each of which marks the program
// modified; the frame hears of it once, whatever the form of the file.
TEST_F(ModelOnlyImport, EachFormOfLoadTellsTheFrameOfTheModifiedFlagOnce) {
  program.reset();
  for (const FuzzSeed& seed : FuzzSeeds()) {
    // The counter runs on over all seeds, so the difference is what counts. It is read after the
    // preceding seed's program was destroyed, which keeps that destruction out of the count.
    const int before = doubles.commandUpdates;
    std::unique_ptr<Program> loaded = LoadText(seed.bytes);
    ASSERT_NE(loaded, nullptr) << seed.name;
    EXPECT_EQ(doubles.commandUpdates - before, 1) << seed.name;
  }
}

} // namespace
