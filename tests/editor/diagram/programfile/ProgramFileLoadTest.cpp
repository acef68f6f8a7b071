// Loading program files: the hand-written sample in the file's text form,
// the rules for older versions, and a table of damaged files, each of which
// gives its message or fix-up and leaves the editor working.
#include "BenchmarkProgram.h"
#include "ProgramFile.h"
#include "ProgramFileTestKit.h"

#include <AppMainWindow.h>
#include <ClassIds.h>
#include <Goto.h>
#include <GotoBlock.h>
#include <ListWalk.h>
#include <PowerBlockIcon.h>
#include <ReferenceInfo.h>
#include <Segment.h>

#include <fstream>
#include <functional>
#include <set>

namespace {

// The message box text of a load that ends in failure. With a log stream the same text arrives as
// a log line with "ERROR: " in front, which the log tests spell out in full.
const char* const kReadFailed = "Error reading file or unexpected end of file";

// The sample lies beside the test program.
std::string SamplePath() {
  // The path comes from the running module and not from the current directory, so the tests find
  // their files wherever they are started from. The buffer starts as zeros and holds at most
  // MAX_PATH characters.
  char module[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, module, MAX_PATH);
  std::string path = module;
  // Cuts the module's name off just after the last backslash: "C:\out\tests.exe" becomes "C:\out\"
  // before the fixture's path is added. Without a backslash, npos + 1 wraps to 0 and the result is
  // a relative path.
  return path.substr(0, path.find_last_of('\\') + 1) + "programfile-fixtures\\Sample.ed";
}

// Reads the file anew on each call, so a caller owns its lines and may damage them without
// touching another test's copy.
std::vector<std::string> SampleLines() { return FileLines(SamplePath()); }

// Damaged files that the fuzzer found faults with lie beside the sample.
std::string DamagedPath(const char* name) {
  const std::string sample = SamplePath();
  // Keeps the sample's folder up to and including its last backslash, so both kinds of fixture
  // move together if the folder in SamplePath changes.
  return sample.substr(0, sample.find_last_of('\\') + 1) + "damaged\\" + name;
}

// The position of the first line that equals the text exactly. The line must be present: a missing
// one is recorded as a test failure, but the result is then lines.size(), and callers use the
// result as an index or an iterator offset.
std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
  // Whole lines are compared, not parts of them, so a changed record in the sample file needs the
  // same change in each test that names it.
  const auto at = std::find(lines.begin(), lines.end(), line);
  EXPECT_NE(at, lines.end()) << line;
  return static_cast<std::size_t>(at - lines.begin());
}

// Puts one whole line in place of another and so keeps the number and order of lines. A later
// IndexOf for the old text no longer finds it.
void Replace(std::vector<std::string>& lines, const std::string& from, const std::string& to) {
  lines[IndexOf(lines, from)] = to;
}

// A file of the version with one block End of the given type on its main
// page; the Program record has all fields unless another one is given.
std::vector<std::string> OneBlockFile(const std::string& version, int type, const std::string& programRecord = "") {
  // The ids are fixed: the page has 2, the block has 3 and names page 2 as its owner, and the last
  // line gives 3 as the last id. The model part says type 396 for End whatever type is asked for,
  // so a test that passes another type sees what the loader makes of the PowerBlocks record. The
  // GotoBlocks section is empty, which leaves the output boxes to the loader.
  return {"{FileHeader}",
          "[Kestrane Cadenzo Graphical Editor File," + version + ",]",
          "{EndofFileHeader}",
          "{ModelProgram}",
          "Version\t1",
          "Page\tMain\t1\t0\t1",
          "Block\tEnd\t396\t\t0",
          "{EndofModelProgram}",
          "{Program}",
          programRecord.empty() ? SampleLines()[IndexOf(SampleLines(), "{Program}") + 1] : programRecord,
          "{EndofProgram}",
          "{Pages}",
          "[2,Main,0,]",
          "{EndofPages}",
          "{PowerBlocks}",
          "[3,End,,10,10,0,0,0,0,0,2," + std::to_string(type) + ",,]",
          "{EndofPowerBlocks}",
          "{GotoBlocks}",
          "{EndofGotoBlocks}",
          "{Gotos}",
          "{EndofGotos}",
          "{Segments}",
          "{EndofSegments}",
          "{TextNotes}",
          "{EndOfTextNotes}",
          "3"};
}

// Adds two helpers to the shared fixture. A test takes the sample's lines or a OneBlockFile,
// changes a few of them, and hands them to LoadLines, which goes through a real file on disk. The
// fixture's scripted questions and boxes give the answers a user would give and keep what was
// asked, so a test plans its answers before it loads and looks at the texts afterwards.
class ProgramFileLoad : public ProgramFileTest {
protected:
  // Each call overwrites the same Variant.ed, so a test that needs an earlier variant again has to
  // write it again. With a null log the load reports through message boxes and questions. With a
  // log, errors go to the stream and a question stops the load.
  std::unique_ptr<Program> LoadLines(const std::vector<std::string>& lines, vokLineStream* log = nullptr) {
    const std::string path = PathOf("Variant.ed");
    WriteFileLines(path, lines);
    return Load(path, log);
  }
  // Collects the ids of the program, its pages, their blocks and the blocks' gotos, and checks on
  // the way that no two objects share one. Some tests call it for that check alone and drop the
  // result. Output boxes and segments are not visited; their records name an owner's id.
  static std::set<int32_t> Ids(const Program& program) {
    std::set<int32_t> ids;
    std::size_t count = 0;
    // The set swallows a repeated id while the counter does not. Four objects with ids 1, 2, 3 and
    // 3 give a set of 3 and a count of 4, and the comparison at the end fails.
    auto note = [&](ProgramObject& object) {
      ids.insert(object.GetID());
      ++count;
    };
    // The lambda takes a non-const object so that it can also be handed straight to ForEachOf for
    // the gotos. It only reads the id, so the cast changes nothing in the program.
    note(const_cast<Program&>(program));
    ForEachOf<Page>(program.Pages(), [&](Page& page) {
      note(page);
      ForEachOf<PowerBlock>(page.PowerBlocks(), [&](PowerBlock& block) {
        note(block);
        ForEachOf<Goto>(block.Gotos(), note);
      });
    });
    EXPECT_EQ(ids.size(), count) << "ids are unique";
    return ids;
  }
};

// Follows single records of the sample into the objects made from them: the program's fields, the
// pages, the blocks, their output boxes, and the gotos with their lines. It also checks that
// diagram objects hold the handles under which the model knows them.
TEST_F(ProgramFileLoad, TheHandWrittenSampleLoadsAsItSays) {
  std::unique_ptr<Program> loaded = Load(SamplePath());
  ASSERT_NE(loaded, nullptr);
  // An intact file must load without a question, and whatever the loader fixes up on the way must
  // not mark the program as changed.
  EXPECT_TRUE(questions.Questions().empty());
  EXPECT_FALSE(loaded->IsModified());
  EXPECT_EQ(loaded->GetLastObjectId(), 17);
  EXPECT_EQ(loaded->GetZoomLevel(), 80);
  const ProgramProperties& p = loaded->Properties();
  EXPECT_EQ(p.custID, 12);
  EXPECT_EQ(p.appID, 345);
  EXPECT_STREQ(p.description, "Sales line, orders and returns");
  EXPECT_STREQ(p.verificationContactID, "clerk");
  EXPECT_EQ(p.telsetMaintPsswd[0], 10);
  EXPECT_EQ(p.telsetMaintPsswd[7], 80);
  EXPECT_STREQ(p.expansionDigits, "99");
  EXPECT_EQ(p.modificationNum, 7);
  EXPECT_EQ(p.VolumeID, 3);
  EXPECT_STREQ(p.EDFilePath, "C:\\Programs\\Sales.ed");

  Page* main = loaded->FindPage("Main");
  Page* orders = loaded->FindPage("Orders");
  ASSERT_NE(main, nullptr);
  ASSERT_NE(orders, nullptr);
  EXPECT_EQ(orders->GetType(), Page::kSuperBlockPage);
  // The diagram's page and the model's page are separate objects tied by the handle. Looking the
  // name up in the model must give the handle the page holds.
  EXPECT_EQ(main->GetHandle(), vokFindPage("Main"));
  PowerBlock* welcome = main->FindPowerBlock("Welcome");
  PowerBlock* menu = main->FindPowerBlock("Menu");
  PowerBlock* sales = main->FindPowerBlock("Sales");
  PowerBlock* end = main->FindPowerBlock("End");
  // The checks below dereference all four blocks, so the test stops here if one is missing.
  ASSERT_TRUE(welcome && menu && sales && end);
  EXPECT_EQ(welcome->GetBlockType(), vok::kBlockAnnouncement);
  EXPECT_STREQ(welcome->GetDescription(), "Greets the caller, then offers the menu");
  EXPECT_EQ(welcome->GetX(), 204);
  EXPECT_EQ(welcome->GetY(), 34);
  EXPECT_TRUE(welcome->IsFinished());
  // Compares addresses: the block must point at the icon of the current catalogue and not at a
  // copy of it.
  EXPECT_EQ(welcome->GetIcon(), doubles.current->FindIconByType(vok::kBlockAnnouncement));
  EXPECT_EQ(welcome->GotoBlocks().size(), 14u);
  // Comes from the record "[2,5,7,]": output number 2, offset 5, owner id 7, which is Sales.
  EXPECT_EQ(sales->FindGotoBlock("Busy")->GetOffset(), 5);

  Goto* busy = sales->FindGoto("Busy");
  ASSERT_NE(busy, nullptr);
  // The record "[16,2,0,4,7,8,]" reads as id 16, output 2, colour 0, flags 4, from block 7 to
  // block 8. The loader turns the id 8 into a pointer to End, which must be the same object that
  // the page returns.
  EXPECT_EQ(busy->GetTarget(), end);
  EXPECT_EQ(busy->GetFlags(), Goto::kFlagHandEdited);
  // Two segments that meet at 595,221: one runs down from 595,68 to that corner, the other lies
  // between the corner and 442,221. The comparison also fixes the order in which the goto holds
  // them.
  EXPECT_EQ(Rows(*busy), (std::vector<std::string>{"595,221,442,221", "595,68,595,221"}));
  EXPECT_EQ(sales->FindGoto("No Answer")->GetColor(), 255);
  EXPECT_EQ(menu->FindGoto("2")->GetTarget(), end);
  // File and model count outputs differently. The goto "2" of Menu is output 3 in its record
  // "[14,3,0,0,6,8,]" but index 1 in the model, and both must lead to End.
  EXPECT_EQ(vokGetGotoConnection(menu->GetHandle(), 1), end->GetHandle());
  PowerBlock* back = orders->FindPowerBlock("Back");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(orders->FindPowerBlock("Begin")->FindGoto("Start")->GetTarget(), back);
  // In the model, a block on another page is found under the page's name and its own joined by
  // "$".
  EXPECT_EQ(back->GetHandle(), vokFindPowerBlock("Orders$Back", 1, 0));
}

TEST_F(ProgramFileLoad, SavingTheHandWrittenSampleAgainGivesItsRecords) {
  std::unique_ptr<Program> loaded = Load(SamplePath());
  ASSERT_NE(loaded, nullptr);
  const std::string saved = PathOf("Again.ed");
  // SaveProgramFile returns 1 for success. Stopping here keeps the comparison below from reading a
  // file that was not written.
  ASSERT_EQ(SaveProgramFile(saved.c_str(), *loaded, nullptr), 1);
  const FileParts original = ReadFileParts(SamplePath());
  const FileParts again = ReadFileParts(saved);
  // Header, model part and the order of sections must agree line for line. Records inside a
  // section are sorted before they are compared, because a save may write them in another order
  // without changing their meaning.
  EXPECT_EQ(again.header, original.header);
  EXPECT_EQ(again.model, original.model);
  EXPECT_EQ(again.sectionOrder, original.sectionOrder);
  // Walks the original's sections only. A section that the save added would already show in the
  // comparison of the section order.
  for (const auto& section : original.sections)
    EXPECT_EQ(Sorted(again.sections.at(section.first)), Sorted(section.second)) << section.first;
  EXPECT_EQ(again.last, original.last);
}

// A page of many blocks of one type: each block's output boxes and gotos
// carry its outputs' names (one stored copy of each name for all blocks),
// the model holds the connections, and the program saved and opened again
// holds the same objects.
TEST_F(ProgramFileLoad, ManyBlocksOfOneTypeKeepTheirOutputsThroughSaveAndLoad) {
  constexpr int kBlocks = 60;
  const std::string path = PathOf("Many.ed");
  // Binary mode writes the generated line ends as they are, with no translation by the stream.
  std::ofstream(path, std::ios::binary) << GenerateBenchmarkProgram(kBlocks);
  std::unique_ptr<Program> loaded = Load(path);
  ASSERT_NE(loaded, nullptr);
  Page* main = loaded->FindPage("Main");
  ASSERT_NE(main, nullptr);
  const char* names[kBenchmarkGotosPerBlock] = {"No Answer", "Busy"};
  // Filled with the addresses of the names that the first block's gotos return. Each later name is
  // compared with these.
  const char* shared[kBenchmarkGotosPerBlock] = {};
  for (int i = 0; i < kBlocks; ++i) {
    PowerBlock* block = main->FindPowerBlock(("B" + std::to_string(i)).c_str());
    ASSERT_NE(block, nullptr) << i;
    // One more than the two gotos per block: an output keeps its box even when no goto leaves it.
    EXPECT_EQ(block->GotoBlocks().size(), 3u) << i;
    for (int k = 0; k < kBenchmarkGotosPerBlock; ++k) {
      Goto* line = block->FindGoto(names[k]);
      ASSERT_NE(line, nullptr) << i << " " << names[k];
      EXPECT_STREQ(line->GetName(), names[k]);
      // The targets wrap round at the end. With 60 blocks, B59 leads to B0 by "No Answer" (59 + 0
      // + 1 = 60, remainder 0) and to B1 by "Busy".
      const std::string target = "B" + std::to_string((i + k + 1) % kBlocks);
      ASSERT_NE(line->GetTarget(), nullptr);
      EXPECT_STREQ(line->GetTarget()->GetName(), target.c_str());
      // Checks the same connection in the model. The output's entry is first turned into the
      // model's own index, and the handle found there must be that of the goto's target.
      EXPECT_EQ(vokGetGotoConnection(block->GetHandle(), block->ModelOutputIndex(*block->GetOutputEntry(names[k]))),
                line->GetTarget()->GetHandle());
      GotoBlock* box = block->FindGotoBlock(names[k]);
      ASSERT_NE(box, nullptr);
      EXPECT_STREQ(box->GetName(), names[k]);
      if (shared[k] == nullptr)
        shared[k] = line->GetName();
      // Both sides are char pointers, so EXPECT_EQ compares addresses here and not text. Equal
      // text in separate copies would fail, though the EXPECT_STREQ checks above would pass.
      EXPECT_EQ(line->GetName(), shared[k]) << "one copy of the name";
      EXPECT_EQ(box->GetName(), shared[k]) << "one copy of the name";
    }
  }
  // The description is taken as text while the program still exists. The program is released
  // before the saved file is opened, so what is compared later cannot come from objects that are
  // still alive.
  const std::vector<std::string> before = Describe(*loaded);
  const std::string again = PathOf("ManyAgain.ed");
  ASSERT_EQ(SaveProgramFile(again.c_str(), *loaded, nullptr), 1);
  const FileParts saved = ReadFileParts(again);
  loaded.reset();
  EXPECT_EQ(saved.model, ReadFileParts(path).model);
  std::unique_ptr<Program> back = Load(again);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Describe(*back), before);
  // A second round of saving shows that the file has settled: a loss or change that only appears
  // when a loaded file is saved would show between the second and the third file.
  const std::string third = PathOf("ManyThird.ed");
  ASSERT_EQ(SaveProgramFile(third.c_str(), *back, nullptr), 1);
  const FileParts savedAgain = ReadFileParts(third);
  EXPECT_EQ(savedAgain.model, saved.model);
  for (const auto& section : saved.sections)
    EXPECT_EQ(Sorted(savedAgain.sections.at(section.first)), Sorted(section.second)) << section.first;
}

TEST_F(ProgramFileLoad, AFileThatCannotBeOpenedIsReported) {
  // One answer is planned for the first load alone. The second load has a log and must not open a
  // box, which the count of 1 at the end confirms.
  boxes.Then(IDOK);
  EXPECT_EQ(Load(PathOf("Missing.ed")), nullptr);
  EXPECT_EQ(boxes.Last().text, "Error opening selected file.");
  EXPECT_NE(boxes.Last().style & MB_ICONWARNING, 0u);

  LogLines log;
  EXPECT_EQ(Load(PathOf("Missing.ed"), log.Stream()), nullptr);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"ERROR: Error opening selected file."});
  // An error that goes to the log is also counted as a batch error, so that a run without a user
  // can tell that something failed.
  EXPECT_EQ(doubles.batchErrors, 1);
  EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(ProgramFileLoad, AnOlderFileIsReadByTheRulesOfItsVersion) {
  std::vector<std::string> lines = SampleLines();
  // Only the version in the header and the lines changed below make this an old file. The model
  // part keeps its present type numbers.
  Replace(lines, "[Kestrane Cadenzo Graphical Editor File,V9.01,]", "[Kestrane Cadenzo Graphical Editor File,V5.00,]");
  // The types of that version, and no TextNotes section.
  struct Renumbered {
    // The record as it stands in the sample, followed by the same record with its type 31 lower,
    // for example 393 and 362. No other field differs, so a difference after loading comes from
    // the type.
    const char* line;
    const char* old;
  } renumbered[] = {
      {"[5,Welcome,Greets the caller~, then offers the menu,204,34,0,14339,0,0,0,2,393,,]",
       "[5,Welcome,Greets the caller~, then offers the menu,204,34,0,14339,0,0,0,2,362,,]"},
      {"[6,Menu,,374,34,0,57345,0,0,0,2,402,,]", "[6,Menu,,374,34,0,57345,0,0,0,2,371,,]"},
      {"[7,Sales,,544,34,0,7,0,0,0,2,394,,]", "[7,Sales,,544,34,0,7,0,0,0,2,363,,]"},
      {"[8,End,,374,204,0,0,0,0,0,2,396,,]", "[8,End,,374,204,0,0,0,0,0,2,365,,]"},
      {"[10,Back,,34,204,0,0,0,0,0,3,401,,]", "[10,Back,,34,204,0,0,0,0,0,3,370,,]"},
  };
  for (const Renumbered& r : renumbered)
    Replace(lines, r.line, r.old);
  // The end of an erased range is exclusive, so 1 is added to take the closing marker away too. A
  // closing marker left behind would be a stray line after the Segments section.
  lines.erase(lines.begin() + static_cast<long>(IndexOf(lines, "{TextNotes}")),
              lines.begin() + static_cast<long>(IndexOf(lines, "{EndOfTextNotes}")) + 1);
  std::unique_ptr<Program> loaded = LoadLines(lines);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(questions.Questions().empty());
  Page* main = loaded->FindPage("Main");
  // The old numbers must come out as the present types: 362 as the announcement and 371 as the
  // menu. The goto and the last id below show that the rest of the file was read in step although
  // a section is absent.
  EXPECT_EQ(main->FindPowerBlock("Welcome")->GetBlockType(), vok::kBlockAnnouncement);
  EXPECT_EQ(main->FindPowerBlock("Menu")->GetBlockType(), vok::kBlockMenu);
  EXPECT_EQ(main->FindPowerBlock("Sales")->FindGoto("Busy")->GetTarget(), main->FindPowerBlock("End"));
  EXPECT_EQ(loaded->GetLastObjectId(), 17);
}

TEST_F(ProgramFileLoad, BlockTypesOfOlderVersionsAreRenumbered) {
  struct Case {
    const char* version;
    int type;
    int loadsAs;
  } cases[] = {{"V7.00", 362, vok::kBlockAnnouncement},
               {"V8.00", 374, vok::kBlockCallTransfer},
               {"V8.02", 392, vok::kBlockCallTransfer},
               {"V8.03", 392, vok::kBlockAnnouncement},
               {"V8.04", 393, vok::kBlockAnnouncement},
               // 391 stays 391, which the catalogue does not know.
               {"V8.03", 391, vok::kBlockObsolete}};
  for (const Case& c : cases) {
    // The model part of the generated file says 396 in every case, so the type checked below must
    // have come from the PowerBlocks record and the version's rule.
    std::unique_ptr<Program> loaded = LoadLines(OneBlockFile(c.version, c.type));
    ASSERT_NE(loaded, nullptr) << c.version;
    EXPECT_EQ(loaded->FindPage("Main")->FindPowerBlock("End")->GetBlockType(), c.loadsAs) << c.version << " " << c.type;
  }
}

TEST_F(ProgramFileLoad, AProgramRecordOfVersionEightOhTwoKeepsTheProgramsOwnZoom) {
  const std::string sampleRecord = SampleLines()[IndexOf(SampleLines(), "{Program}") + 1];
  // Zoom is the last field of the record. Cutting at "80,]" and adding "]" turns "...,80,]" into
  // "...,]", a record with one field less that is still closed properly.
  const std::string withoutZoom = sampleRecord.substr(0, sampleRecord.rfind("80,]")) + "]";
  std::unique_ptr<Program> loaded = LoadLines(OneBlockFile("V8.02", vok::kBlockEnd, withoutZoom));
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(questions.Questions().empty());
  // With no zoom in the record, the value that a new program starts with stays. The fields before
  // it must still land in their places, which the volume id and the path show.
  EXPECT_EQ(loaded->GetZoomLevel(), Program::kInitialZoom);
  EXPECT_EQ(loaded->Properties().VolumeID, 3);
  EXPECT_STREQ(loaded->Properties().EDFilePath, "C:\\Programs\\Sales.ed");
  // A file of version 7 has fields up to the modification number only.
  const std::string version7 = sampleRecord.substr(0, sampleRecord.find(",1,2,1,3,")) + ",]";
  // The new program is loaded in full before the assignment releases the first one, so for a
  // moment both exist.
  loaded = LoadLines(OneBlockFile("V7.00", vok::kBlockEnd, version7));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Properties().modificationNum, 7);
  EXPECT_EQ(loaded->Properties().VolumeID, 0);
}

TEST_F(ProgramFileLoad, ATypeBeyondTheCatalogueLoadsAsAnObsoleteBlock) {
  std::vector<std::string> lines = SampleLines();
  // The type changes in the diagram's record and in the model part, so the two still agree about
  // End.
  Replace(lines, "[8,End,,374,204,0,0,0,0,0,2,396,,]", "[8,End,,374,204,0,0,0,0,0,2,5000,,]");
  Replace(lines, "Block\tEnd\t396\t\t0", "Block\tEnd\t5000\t\t0");
  std::unique_ptr<Program> loaded = LoadLines(lines);
  ASSERT_NE(loaded, nullptr);
  PowerBlock* end = loaded->FindPage("Main")->FindPowerBlock("End");
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->GetBlockType(), vok::kBlockObsolete);
  // The block takes the shared icon for obsolete blocks, compared by address. It stays a full
  // block, and the gotos that named its id still reach it.
  EXPECT_EQ(end->GetIcon(), &ObsoleteReferenceIcon());
  EXPECT_EQ(loaded->FindPage("Main")->FindPowerBlock("Sales")->FindGoto("Busy")->GetTarget(), end);
}

TEST_F(ProgramFileLoad, AGotoOfAnOutputTheBlockLacksLoadsAsObsoleteAfterAWarning) {
  std::vector<std::string> lines = SampleLines();
  // Output 40 does not exist on Menu. Source and target stay valid, so only the output is in doubt
  // and the goto can be kept under the name "Obsolete".
  Replace(lines, "[14,3,0,0,6,8,]", "[14,40,0,0,6,8,]");
  boxes.Then(IDOK);
  std::unique_ptr<Program> loaded = LoadLines(lines);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(boxes.Last().text, "Unknown or obsolete goto encountered in PowerBlock Menu.");
  EXPECT_NE(boxes.Last().style & MB_ICONWARNING, 0u);
  EXPECT_NE(loaded->FindPage("Main")->FindPowerBlock("Menu")->FindGoto("Obsolete"), nullptr);

  LogLines log;
  // This is a warning and not a question, so the load succeeds with a log as well, although the
  // error is logged and counted. The logged text has no full stop at its end, unlike the text in
  // the box.
  ASSERT_NE(LoadLines(lines, log.Stream()), nullptr);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"ERROR: Unknown or obsolete goto encountered in PowerBlock Menu"});
  EXPECT_EQ(doubles.batchErrors, 1);
}

TEST_F(ProgramFileLoad, TwoRecordsOfOneIdLeaveTheFirstToReferencesAndIdsUnique) {
  std::vector<std::string> lines = SampleLines();
  // End takes the id of Sales, which comes first.
  Replace(lines, "[8,End,,374,204,0,0,0,0,0,2,396,,]", "[7,End,,374,204,0,0,0,0,0,2,396,,]");
  questions.AnswerAllWith(LSQuestionScript::Continue);
  std::unique_ptr<Program> loaded = LoadLines(lines);
  ASSERT_NE(loaded, nullptr);
  Page* main = loaded->FindPage("Main");
  PowerBlock* sales = main->FindPowerBlock("Sales");
  // The goto "Menu.1" named id 7 and reaches Sales; the gotos that named
  // End's old id 8 find nothing.
  EXPECT_EQ(main->FindPowerBlock("Menu")->FindGoto("1")->GetTarget(), sales);
  // The gotos 14, 15 and 16 of the sample end at id 8. None of them can find its target once End's
  // record says 7, so "2", which is goto 14, is dropped.
  EXPECT_EQ(main->FindPowerBlock("Menu")->FindGoto("2"), nullptr);
  // Three gotos lead to End's id and two segments belong to one of them.
  EXPECT_EQ(questions.Questions().size(), 5u);
  EXPECT_EQ(sales->GetID(), 7);
  // The second holder of id 7 gets a new id. It must lie above 17, the highest in the file, or it
  // could meet the id of another object.
  EXPECT_GT(main->FindPowerBlock("End")->GetID(), 17);
  // Called for its check that the renumbered block shares its id with no other object.
  Ids(*loaded);
}

TEST_F(ProgramFileLoad, AMissingOrLowLastIdStillGivesFreshIds) {
  std::vector<std::string> lines = SampleLines();
  // Lower than ids already used in the file. Taken at its word, the next new object would get 4,
  // which a block of the sample has.
  lines.back() = "3";
  std::unique_ptr<Program> low = LoadLines(lines);
  ASSERT_NE(low, nullptr);
  // The loader goes by the highest id it has met, here 17, when the last line says less. A file
  // without that line gives the same result.
  EXPECT_EQ(low->GetLastObjectId(), 17);
  lines.pop_back();
  std::unique_ptr<Program> missing = LoadLines(lines);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->GetLastObjectId(), 17);
  const std::set<int32_t> ids = Ids(*missing);
  // The next id handed out must be new to the whole program, which is the reason the last id is
  // kept at all.
  EXPECT_EQ(ids.count(missing->NextObjectId()), 0u);
}

TEST_F(ProgramFileLoad, FixUpsRebuildOutputBoxesThatNoLongerMatchAndLeaveTheProgramUnmodified) {
  std::vector<std::string> lines = SampleLines();
  // Sales without its output boxes.
  for (const char* box : {"[1,0,7,]", "[2,5,7,]", "[3,0,7,]"})
    lines.erase(lines.begin() + static_cast<long>(IndexOf(lines, box)));
  std::unique_ptr<Program> loaded = LoadLines(lines);
  ASSERT_NE(loaded, nullptr);
  PowerBlock* sales = loaded->FindPage("Main")->FindPowerBlock("Sales");
  // The three boxes come back from what the block's type says about its outputs. Rebuilding them
  // is a repair by the loader and not an edit by the user, so the program must not ask to be saved
  // because of it.
  EXPECT_EQ(sales->GotoBlocks().size(), 3u);
  EXPECT_NE(sales->FindGotoBlock("Busy"), nullptr);
  EXPECT_FALSE(loaded->IsModified());
}

// An old Menu without its output boxes: files before version 9 also get the
// outputs' default flags back.
TEST_F(ProgramFileLoad, OldBlocksOfFilesBeforeVersionNineGetTheirOutputFlagsReset) {
  for (const char* version : {"V8.04", "V9.01"}) {
    // The generated file has no output boxes, so in both versions they are rebuilt to the number
    // the type calls for. The version decides only about the flags.
    std::unique_ptr<Program> loaded = LoadLines(OneBlockFile(version, vok::kBlockOldMenu));
    ASSERT_NE(loaded, nullptr) << version;
    PowerBlock* old = loaded->FindPage("Main")->FindPowerBlock("End");
    EXPECT_EQ(old->GotoBlocks().size(), static_cast<std::size_t>(old->GetInfo()->numOutputs)) << version;
    const bool reset = std::string(version) == "V8.04";
    // Output 1 tells the two cases apart: it is visible after the reset for V8.04 and stays hidden
    // for V9.01.
    EXPECT_EQ(old->VisibleOutputs().Test(1), reset) << version;
  }
}

TEST_F(ProgramFileLoad, AnAbortedHeaderQuestionEndsTheLoadWithoutAFurtherMessage) {
  std::vector<std::string> lines = SampleLines();
  // The opening "[" is missing, so the line is no longer a record and the loader asks about the
  // header.
  lines[1] = "Kestrane Cadenzo Graphical Editor File,V9.01,]";
  // One answer for each of the two loads below. After Abort the user has already decided, and no
  // box may follow. After Continue the load runs on, fails on the broken header and has to say so.
  questions.Then(LSQuestionScript::Abort).Then(LSQuestionScript::Continue);
  EXPECT_EQ(LoadLines(lines), nullptr);
  EXPECT_TRUE(boxes.Boxes().empty());
  // Planned only now, so that the first load had no answer ready for a box it must not show.
  boxes.Then(IDOK);
  EXPECT_EQ(LoadLines(lines), nullptr);
  EXPECT_EQ(boxes.Last().text, kReadFailed);
  EXPECT_EQ(questions.Questions(), (std::vector<std::string>{"Invalid file header found.\n Continue Loading?",
                                                             "Invalid file header found.\n Continue Loading?"}));
}

TEST_F(ProgramFileLoad, AFileEndingInsideTheGotosFailsAlsoAfterNoFurtherWarnings) {
  std::vector<std::string> lines = SampleLines();
  // Goto 11 now ends at an id that no object has, which brings the question about a connection.
  Replace(lines, "[11,1,0,0,4,5,]", "[11,1,0,0,4,999,]");
  // Keeps the lines before the record of goto 14, so the file stops inside the Gotos section,
  // without its end marker and the sections after it.
  lines.resize(IndexOf(lines, "[14,3,0,0,6,8,]"));
  // The ticked check silences later questions of this load. It must not silence the failure
  // itself, which still comes as a box with the error icon.
  questions.Then(LSQuestionScript::CheckAndContinue);
  boxes.Then(IDOK);
  EXPECT_EQ(LoadLines(lines), nullptr);
  EXPECT_EQ(questions.Questions(),
            std::vector<std::string>{"Could not connect two blocks properly. \n Continue Loading?"});
  EXPECT_EQ(boxes.Last().text, kReadFailed);
  EXPECT_NE(boxes.Last().style & MB_ICONERROR, 0u);
}

namespace {
// The main window's source is given as a plain function, which cannot carry a window with it, so
// the handle lies here for QuestionOwner to return. It is null except during the test below.
HWND g_questionOwner = nullptr;
HWND QuestionOwner() { return g_questionOwner; }
} // namespace

// The question is owned by the main window, which it disables while it
// waits; and were another program made active meanwhile (a click on its page
// window), the load goes on with its own program.
TEST_F(ProgramFileLoad, AnotherProgramActivatedWhileTheQuestionWaitsLeavesTheLoadOnItsOwnProgram) {
  std::vector<std::string> lines = SampleLines();
  Replace(lines, "[11,1,0,0,4,5,]", "[11,1,0,0,4,999,]");
  // The first load runs with nothing in its way, and its description is the measure for the
  // second. It is released before the second load starts.
  questions.Then(LSQuestionScript::CheckAndContinue);
  std::unique_ptr<Program> undisturbed = LoadLines(lines);
  ASSERT_NE(undisturbed, nullptr);
  const std::vector<std::string> expected = Describe(*undisturbed);
  undisturbed.reset();

  // "STATIC" is a class that Windows provides, so none has to be registered. The window is never
  // shown; it only has to exist to own the dialog and be disabled by it.
  g_questionOwner = CreateWindowExA(0, "STATIC", "main", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(g_questionOwner, nullptr);
  JXSetMainWindowSource(&QuestionOwner);
  const std::vector<std::string> other = Describe(*program);
  questions.Then(LSQuestionScript::CheckAndContinue);
  // Runs while the dialog is open, in the middle of the load. Activating the fixture's own program
  // here changes the active model under the loader, just as a click on another page window would.
  questions.WhileAsking([&](HWND dialog) {
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), g_questionOwner);
    EXPECT_FALSE(IsWindowEnabled(g_questionOwner));
    program->Activate();
  });
  std::unique_ptr<Program> loaded = LoadLines(lines);
  // The source is taken back before the window is destroyed, so no one can be given a dead handle.
  // The checks that may end the test come after this, so a failed load does not leave the window
  // or the source behind for the next test.
  JXSetMainWindowSource(nullptr);
  DestroyWindow(g_questionOwner);
  g_questionOwner = nullptr;
  ASSERT_NE(loaded, nullptr);
  // One question for each load: the check ticked in the answer also covers the segment that
  // belonged to the dropped goto.
  EXPECT_EQ(questions.Questions().size(), 2u);
  EXPECT_EQ(Describe(*loaded), expected);
  EXPECT_EQ(Describe(*program), other);
  // The load must finish with its own program as the active model, although the other one was
  // activated on the way, and that other one must be unchanged.
  EXPECT_EQ(Program::ModelActive(), loaded.get());
}

TEST_F(ProgramFileLoad, WithALogEveryQuestionStopsTheLoadAndTheFailureIsLogged) {
  std::vector<std::string> lines = SampleLines();
  Replace(lines, "[11,1,0,0,4,5,]", "[11,1,0,0,4,999,]");
  LogLines log;
  // Nobody can answer when a log is given, so the question counts as a refusal and the load
  // returns null. The same damage loads without a log when the answer is Continue.
  EXPECT_EQ(LoadLines(lines, log.Stream()), nullptr);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"ERROR: Error reading file or unexpected end of file"});
  EXPECT_EQ(doubles.batchErrors, 1);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_TRUE(questions.Questions().empty());
  // The log stream holds only the failure. The text of the question that caused it goes to
  // voklslog.txt in the test's folder.
  EXPECT_NE(ReadTextFile(PathOf("voklslog.txt")).find(" 1 Could not connect two blocks properly."), std::string::npos);
}

// Each damaged file gives its questions (all answered Continue) and either
// loads without what was damaged or fails with the load's message; after it
// the editor loads the intact sample as before.
TEST_F(ProgramFileLoad, DamagedFilesGiveTheirMessagesAndLeaveTheEditorWorking) {
  const std::vector<std::string> sample = SampleLines();
  // The block's name goes in front of this text. A record cut short yields no name, so for that
  // case the question starts with the full stop.
  const std::string dropped = ". Could not load this PowerBlock.  It may be dropped.\n Continue Loading?";
  const std::string unconnected = "Could not connect two blocks properly. \n Continue Loading?";
  struct Case {
    std::string what;
    // Changes its own copy of the sample's lines in place, through Replace, insert, erase or a
    // cut.
    std::function<void(std::vector<std::string>&)> damage;
    // Whether a program comes back when each question is answered with Continue. If not, the load
    // must end with kReadFailed in a box.
    bool loads;
    std::string firstQuestion; // empty: no question
    // A damage that changes values of records that stay; without it, what
    // loads is a part of the intact program, nothing changed or made up.
    bool changesValues = false;
  };
  std::vector<Case> cases = {
      {"an empty file", [](auto& l) { l.clear(); }, false, ""},
      {"binary garbage", [](auto& l) { l = {std::string("\x01\x02\0\xff{FileHeader}", 17)}; }, false, ""},
      {"no header record", [](auto& l) { l.erase(l.begin() + 1); }, false,
       "Invalid file header found.\n Continue Loading?"},
      {"a version without V", [](auto& l) { l[1] = "[Kestrane Cadenzo Graphical Editor File,9.01,]"; }, false, ""},
      {"a damaged model part", [](auto& l) { Replace(l, "Connection\tDone\tMenu", "Connection\tDone\tNowhere"); },
       false, ""},
      {"no model part",
       [&](auto& l) {
         l.erase(l.begin() + static_cast<long>(IndexOf(l, "{ModelProgram}")),
                 l.begin() + static_cast<long>(IndexOf(l, "{EndofModelProgram}")) + 1);
       },
       false, ""},
      {"a page record with other delimiters", [](auto& l) { Replace(l, "[3,Orders,1,]", "(3,Orders,1,)"); }, true,
       "Load Error.\nContinue?"},
      {"a page the model does not know", [](auto& l) { Replace(l, "[3,Orders,1,]", "[3,Nowhere,1,]"); }, true,
       "Nowhere" + dropped},
      {"a block record cut short", [](auto& l) { Replace(l, "[8,End,,374,204,0,0,0,0,0,2,396,,]", "[8,End,,374"); },
       true, dropped},
      {"a block on a page that does not exist",
       [](auto& l) { Replace(l, "[8,End,,374,204,0,0,0,0,0,2,396,,]", "[8,End,,374,204,0,0,0,0,0,99,396,,]"); }, true,
       "End" + dropped},
      {"a block the model does not know",
       [](auto& l) { Replace(l, "[8,End,,374,204,0,0,0,0,0,2,396,,]", "[8,Stop,,374,204,0,0,0,0,0,2,396,,]"); }, true,
       "Stop" + dropped},
      {"a block twice",
       [](auto& l) { l.insert(l.begin() + IndexOf(l, "{EndofPowerBlocks}"), "[18,End,,1,1,0,0,0,0,0,2,396,,]"); }, true,
       "End" + dropped},
      {"huge numbers",
       [](auto& l) {
         // The numbers lie outside what the fields can hold. The record still has all its fields
         // and a valid page and type, so it is kept without a question and only its values differ
         // from the sample.
         Replace(l, "[8,End,,374,204,0,0,0,0,0,2,396,,]",
                 "[8,End,,99999999999999999999,-99999999999999999999,99999999999,-1,300,77777777777,-5,2,396,,]");
         Replace(l, "[2,5,7,]", "[99999999999999999999,5,7,]");
       },
       true, "", true},
      {"an unknown record in a section",
       [](auto& l) { l.insert(l.begin() + IndexOf(l, "{EndofGotoBlocks}"), "{Whatever}"); }, true, unconnected},
      {"an unknown section marker", [](auto& l) { Replace(l, "{Gotos}", "{Something}"); }, true, ""},
      {"a goto to nowhere", [](auto& l) { Replace(l, "[15,1,255,0,7,8,]", "[15,1,255,0,7,999,]"); }, true, unconnected},
      {"a goto from nowhere", [](auto& l) { Replace(l, "[15,1,255,0,7,8,]", "[15,1,255,0,999,8,]"); }, true,
       unconnected},
      {"a goto from a page", [](auto& l) { Replace(l, "[15,1,255,0,7,8,]", "[15,1,255,0,2,8,]"); }, true, unconnected},
      {"a goto to another page", [](auto& l) { Replace(l, "[15,1,255,0,7,8,]", "[15,1,255,0,7,10,]"); }, true,
       unconnected},
      {"a goto of an output twice",
       [](auto& l) { l.insert(l.begin() + IndexOf(l, "{EndofGotos}"), "[18,1,0,0,7,5,]"); }, true, unconnected},
      // These two leave a goto without its segments, to be routed again.
      {"a goto block of no block", [](auto& l) { Replace(l, "[1,0,9,]", "[1,0,11,]"); }, true, unconnected, true},
      {"a segment of a dropped goto", [](auto& l) { Replace(l, "[16,2,0,4,7,8,]", "[16,2,0,4,7,999,]"); }, true,
       unconnected},
      {"a segment of no goto", [](auto& l) { Replace(l, "[170,51,204,51,11,]", "[170,51,204,51,4,]"); }, true,
       unconnected, true},
      {"a text note on a block",
       [](auto& l) { l.insert(l.begin() + IndexOf(l, "{EndOfTextNotes}"), "[8,0,10,0,10,Arial,12,400,Hi,0,]"); }, true,
       "Error Loading Text Note.\n Continue?"},
      {"a text note record cut short",
       [](auto& l) { l.insert(l.begin() + IndexOf(l, "{EndOfTextNotes}"), "[2,0,10,0,10,Arial"); }, true,
       "Error Loading Text Note.\n Continue?"},
      {"an overlong line", [](auto& l) { l.insert(l.begin() + IndexOf(l, "{EndofGotos}"), std::string(100000, '[')); },
       true, unconnected},
      {"a line with a zero byte",
       [](auto& l) { Replace(l, "[15,1,255,0,7,8,]", std::string("[15,1,255\0,0,7,8,]", 18)); }, true, unconnected},
      {"no last line", [](auto& l) { l.pop_back(); }, true, ""},
      {"a text for the last id", [](auto& l) { l.back() = "many"; }, true, ""},
  };
  // The file cut before and after every marker line.
  for (std::size_t i = 0; i < sample.size(); ++i) {
    // Marker lines start with "{". The test for an empty line comes first because front() needs at
    // least one character.
    if (sample[i].empty() || sample[i].front() != '{')
      continue;
    // Keeping i lines drops the marker, keeping i + 1 leaves it as the last line. For the first
    // marker this gives an empty file and a file of one line, and the latter brings the question
    // about the header.
    for (std::size_t keep : {i, i + 1}) {
      // Only the last id may be missing.
      const bool loads = keep + 1 >= sample.size();
      // The number is captured by value, because the loop has moved on by the time the cut is
      // made. With N lines in the sample, keeping N - 1 loses just the last id and loads; keeping
      // fewer fails.
      cases.push_back({"cut after line " + std::to_string(keep), [keep](auto& l) { l.resize(keep); }, loads,
                       keep == 1 ? "Invalid file header found.\n Continue Loading?" : ""});
    }
  }

  questions.AnswerAllWith(LSQuestionScript::Continue);
  // The boxes differ from case to case, so they are answered with OK without a plan and their
  // texts are checked afterwards.
  boxes.AllowUnplanned(IDOK);
  std::set<std::string> whole;
  {
    // Each line of the intact program's description goes into the set, except the last id, which a
    // damaged file may rightly change. The block releases this program before the damaged files
    // are loaded.
    std::unique_ptr<Program> intact = Load(SamplePath());
    ASSERT_NE(intact, nullptr);
    for (const std::string& line : Describe(*intact))
      if (line.rfind("last id", 0) != 0)
        whole.insert(line);
  }
  for (const Case& c : cases) {
    // Starts from the intact lines each time, so damage from one case does not reach the next.
    std::vector<std::string> lines = sample;
    c.damage(lines);
    // Questions and boxes pile up over all cases. The counts taken before the load mark where this
    // case's own begin.
    const std::size_t questionsBefore = questions.Questions().size();
    const std::size_t boxesBefore = boxes.Boxes().size();
    std::unique_ptr<Program> loaded = LoadLines(lines);
    EXPECT_EQ(loaded != nullptr, c.loads) << c.what;
    const bool asked = questions.Questions().size() > questionsBefore;
    // Compares only the first question. One damage can bring more, for instance when a dropped
    // block takes its gotos with it.
    EXPECT_EQ(asked ? questions.Questions()[questionsBefore] : std::string(), c.firstQuestion) << c.what;
    if (!c.loads) {
      // Without a new box, Last() would still show the text of an earlier case and the check below
      // could pass by accident.
      ASSERT_GT(boxes.Boxes().size(), boxesBefore) << c.what;
      EXPECT_EQ(boxes.Last().text, kReadFailed) << c.what;
    } else {
      Ids(*loaded);
      EXPECT_FALSE(loaded->IsModified()) << c.what;
      EXPECT_NE(loaded->FindPage("Main"), nullptr) << c.what;
      // A load that drops damaged parts may leave lines out but not bring new ones, so each line
      // must occur in the intact description. Cases that alter values or have gotos routed again
      // are exempt.
      if (!c.changesValues)
        for (const std::string& line : Describe(*loaded))
          if (line.rfind("last id", 0) != 0)
            EXPECT_EQ(whole.count(line), 1u) << c.what << ": not in the intact program: " << line;
    }
    // The damaged program is released first, and then the sample must load as if nothing had
    // happened. Five blocks on Main show that nothing of the damaged one was mixed in.
    loaded.reset();
    std::unique_ptr<Program> intact = Load(SamplePath());
    ASSERT_NE(intact, nullptr) << "after " << c.what;
    EXPECT_EQ(intact->FindPage("Main")->PowerBlocks().getItemsInContainer(), 5) << "after " << c.what;
  }
}

// Files the fuzzer found faults with, in both forms: each loads or fails as
// listed, and what loads is saved without a question into a file that loads
// back as it was.
TEST_F(ProgramFileLoad, FilesTheFuzzerFoundFaultsWithLoadAndSaveSoundly) {
  struct Case {
    // The name of a file in the damaged folder, which DamagedPath turns into a full path.
    const char* file;
    bool loads;
    std::string firstBox; // empty: none
  };
  // Spelled just as the program shows it, since the comparison is exact.
  const std::string inconsistent = "Input file is inconsistant and can not be read.";
  const Case cases[] = {
      // A second goto of one output was kept: the save wrote a file that did
      // not load back.
      {"binary-goto-of-an-output-twice.ed", false, inconsistent},
      {"binary-fuzz-17621.ed", false, inconsistent},
      {"binary-fuzz-21360.ed", false, inconsistent},
  };
  questions.AnswerAllWith(LSQuestionScript::Continue);
  boxes.AllowUnplanned(IDOK);
  for (const Case& c : cases) {
    // The boxes of all files collect in one list, so the first new one is found at this index.
    const std::size_t boxesBefore = boxes.Boxes().size();
    std::unique_ptr<Program> loaded = Load(DamagedPath(c.file));
    EXPECT_EQ(loaded != nullptr, c.loads) << c.file;
    EXPECT_EQ(boxes.Boxes().size() > boxesBefore ? boxes.Boxes()[boxesBefore].text : std::string(), c.firstBox)
        << c.file;
    if (!loaded)
      continue;
    // Saving may not ask anything, so the count of questions must be the same after the save.
    const std::size_t asked = questions.Questions().size();
    const std::string again = PathOf("Again.ed");
    ASSERT_EQ(SaveProgramFile(again.c_str(), *loaded, nullptr), 1) << c.file;
    EXPECT_EQ(questions.Questions().size(), asked) << c.file;
    const std::vector<std::string> before = Describe(*loaded);
    loaded.reset();
    // Loading with a log makes the check strict: a question would stop the load and give null, so
    // the saved file has to be free of anything the loader would ask about.
    LogLines log;
    std::unique_ptr<Program> back = Load(again, log.Stream());
    ASSERT_NE(back, nullptr) << c.file;
    EXPECT_EQ(Describe(*back).size(), before.size()) << c.file;
  }
}

} // namespace
