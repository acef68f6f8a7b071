/*
 * Checks the loop and unreachable-block diagnostics by building small programs on a page and
 * comparing the exact texts they produce. Tests place blocks by name, link their outputs, and then
 * either question a CUserAppChecker directly or run the whole diagnostics at a level and collect
 * the message boxes. The order is fixed: blocks before gotos, gotos before the checker, and the
 * analysis before its text is formatted. Block names serve as node identity throughout, and node
 * numbers depend on the order of placement, so expected texts do too.
 */
#include "DiagramTestKit.h"

#include <Goto.h>
#include <ListWalk.h>
#include <ProgramDiagnostics.h>
#include <UIAppOptions.h>
#include <UserAppChecker.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const kLoopCaption = "Cadenzo Program Diagnostics - Powerblock Loop Analysis";
const char* const kUnreachableCaption = "Cadenzo Program Diagnostics";
// The loop box shows this head, the formatted loops and the tail in one text, and the comparison
// is exact, down to tabs and line ends.
const char* const kLoopHead =
    "\nWARNING\tWARNING\tWARNING\tWARNING\tWARNING\n\n"
    "Description:\nWhen building applications, each output of a block should proceed to a new block.\n"
    "Creating loops in an application can cause serious problems for the system and should be avoided.\n"
    "System problems may include system slow down, high CPU usage or ring-no-answer.\n\n"
    "These areas of the program contain loops: \n";
const char* const kLoopTail = "\n\nTo disable program diagnostics, select Options->Program Diagnostics->None\n\n";
// The unreachable box has a head but no tail; its text ends with the formatted blocks.
const char* const kUnreachableHead = "Description:  This analysis has determined that some blocks in your application\n"
                                     "are unreachable.  This could indicate that a connection to a block has been\n"
                                     "deleted or that an unused block is present in an application.\n\n"
                                     "The following blocks are unreachable in this application:\n\n";

constexpr int32_t kBegin = vok::kBlockBegin;
constexpr int32_t kAnnounce = vok::kBlockAnnouncement;
constexpr int32_t kMenu = vok::kBlockMenu;
constexpr int32_t kEnd = vok::kBlockEnd;

struct BlockSpec {
  const char* name;
  int32_t type;
};

// "source", output, "target" on the main page.
struct LinkSpec {
  const char* source;
  const char* output;
  const char* target;
};

// An empty expected text also means that the matching found flag must be false. The order of
// blocks matters because it sets the node numbers and with them the order of names in both texts.
struct GraphCase {
  const char* title;
  std::vector<BlockSpec> blocks; // in the order they are placed
  std::vector<LinkSpec> links;
  const char* loops;       // FormatLoops
  const char* unreachable; // FormatUnreachable
};

class ProgramDiagnostics : public DiagramTest {
protected:
  // Without a page the blocks go to the main page. The map holds one block for each name, so
  // placing a name again replaces the earlier pointer, though the earlier block stays in the
  // program.
  void Place(const std::vector<BlockSpec>& specs, Page* page = nullptr) {
    for (const BlockSpec& spec : specs)
      blocks[spec.name] = AddBlock(page ? *page : *mainPage, spec.type, spec.name);
  }
  // A refused connection is reported with the block and output but does not stop the test, so a
  // caller that goes on to use the goto has to check it for null.
  Goto* Link(PowerBlock* source, const char* output, PowerBlock* target) {
    Goto* made = source->ConnectOutput(target, output, false);
    EXPECT_NE(made, nullptr) << source->GetName() << ":" << output;
    return made;
  }
  void Link(const std::vector<LinkSpec>& links) {
    // Looking up with at makes a misspelt name throw, where the index operator would quietly add a
    // null block.
    for (const LinkSpec& link : links)
      Link(blocks.at(link.source), link.output, blocks.at(link.target));
  }
  // The texts of the boxes that the diagnostics show at the level.
  std::vector<RecordedBox> Run(int32_t level) {
    MessageBoxScript script;
    // Any box is answered with OK, so a test can count the boxes afterwards without planning them.
    script.AllowUnplanned(IDOK);
    // The result is 1 whether or not something was found, and also at the level that checks
    // nothing.
    EXPECT_EQ(RunProgramDiagnosticsAtLevel(*program, level), 1);
    return script.Boxes();
  }

  std::map<std::string, PowerBlock*> blocks;
};

// Each loop is one quoted line with two spaces before every name, while unreachable names are
// quoted without a separator. Unreachable here means without an incoming goto: Z is reported, but
// W is not, since Z leads to it, nor are X and Y, which lead to each other. A menu leading to
// itself is no loop, unlike an announcement. In the last case C, B, A, M and Begin are nodes 0 to
// 4, so the search goes from M to B before A, and the inner loop B, C is complete before M, A.
const GraphCase kGraphs[] = {
    {"two blocks that lead to each other",
     {{"Begin", kBegin}, {"A", kAnnounce}, {"B", kAnnounce}},
     {{"Begin", "Start", "A"}, {"A", "Done", "B"}, {"B", "Done", "A"}},
     "\"  A  B\"\n",
     ""},
    {"an announcement that leads to itself",
     {{"Begin", kBegin}, {"A", kAnnounce}},
     {{"Begin", "Start", "A"}, {"A", "Done", "A"}},
     "\"  A\"\n",
     ""},
    {"a menu that repeats itself",
     {{"Begin", kBegin}, {"M", kMenu}, {"End", kEnd}},
     {{"Begin", "Start", "M"}, {"M", "1", "M"}, {"M", "No Response", "End"}},
     "",
     ""},
    {"no Begin: its loops are not searched",
     {{"A", kAnnounce}, {"B", kAnnounce}, {"C", kAnnounce}},
     {{"A", "Done", "B"}, {"B", "Done", "A"}},
     "",
     "\"C\"\n "},
    {"islands: a lone block is reported, a circle and what the lone block leads to are not",
     {{"Begin", kBegin}, {"A", kAnnounce}, {"X", kAnnounce}, {"Y", kAnnounce}, {"Z", kAnnounce}, {"W", kEnd}},
     {{"Begin", "Start", "A"}, {"X", "Done", "Y"}, {"Y", "Done", "X"}, {"Z", "Done", "W"}},
     "",
     "\"Z\"\n "},
    {"Begin, Rotary and Continue are never unreachable",
     {{"Begin", kBegin},
      {"Rotary", vok::kBlockRotaryDial},
      {"Continue", vok::kBlockContinue},
      {"C", kEnd},
      {"D", kEnd}},
     {},
     "",
     // Newest blocks are met first: D is node 0.
     "\"D\"\"C\"\n "},
    {"two loops, each in the order of the search",
     {{"Begin", kBegin}, {"M", kMenu}, {"A", kAnnounce}, {"B", kAnnounce}, {"C", kAnnounce}},
     {{"Begin", "Start", "M"},
      {"M", "1", "A"},
      {"A", "Done", "M"},
      {"M", "2", "B"},
      {"B", "Done", "C"},
      {"C", "Done", "B"}},
     "\"  B  C\"\n\"  M  A\"\n",
     ""},
};

TEST_F(ProgramDiagnostics, ATableOfSmallGraphsGivesItsLoopsAndUnreachableBlocks) {
  for (const GraphCase& graph : kGraphs) {
    SCOPED_TRACE(graph.title);
    // All cases share one fixture, so the previous graph is taken down first; leftover blocks
    // would add nodes and change the numbering.
    blocks.clear();
    for (PowerBlock* block : ElementsOf<PowerBlock>(mainPage->PowerBlocks()))
      mainPage->RemovePowerBlock(*block);
    Place(graph.blocks);
    Link(graph.links);

    CUserAppChecker checker(*program);
    checker.RunLoopAnalysis();
    checker.FindUnreachable();
    std::string loops, unreachable;
    checker.FormatLoops(loops);
    checker.FormatUnreachable(unreachable);
    EXPECT_EQ(loops, graph.loops);
    EXPECT_EQ(unreachable, graph.unreachable);
    // The flags are derived from the expected texts, so flag and text have to agree in every case.
    EXPECT_EQ(checker.LoopsFound(), *graph.loops != '\0');
    EXPECT_EQ(checker.UnreachableFound(), *graph.unreachable != '\0');
  }
}

TEST_F(ProgramDiagnostics, ProgramWithoutBeginGetsNoBeginNode) {
  Place({{"A", kAnnounce}, {"B", kAnnounce}});
  Link(blocks["A"], "Done", blocks["B"]);
  CUserAppChecker checker(*program);
  checker.RunLoopAnalysis();
  checker.FindUnreachable();
  EXPECT_EQ(checker.GetIndex("Begin"), CUserAppChecker::kNoNode);
  // Counted after the failed lookup, so a lookup that inserted a node would give 3.
  EXPECT_EQ(checker.NodeCount(), 2) << "looking names up adds no node";
  EXPECT_FALSE(checker.LoopsFound());
}

// The first checker shows that B has an incoming goto before the change, so the later finding
// comes from the renamed output alone.
TEST_F(ProgramDiagnostics, AGotoFromAnOutputTheModelDoesNotApplyLeadsNowhere) {
  Place({{"Begin", kBegin}, {"A", kAnnounce}, {"B", kEnd}});
  Link(blocks["Begin"], "Start", blocks["A"]);
  Goto* toB = Link(blocks["A"], "Done", blocks["B"]);
  ASSERT_NE(toB, nullptr);
  {
    CUserAppChecker checker(*program);
    checker.FindUnreachable();
    EXPECT_FALSE(checker.UnreachableFound());
  }
  // The line still stands, but its output is not one the model applies.
  toB->SetName("Retired");
  // Confirms the premise: if the model did apply "Retired", the checks below would say nothing
  // about skipped outputs.
  ASSERT_EQ(vokSDOIsOutputOptionalApplicable(kAnnounce, blocks["A"]->GetHandle(), "Retired") & vok::kOutputApplies, 0u);
  // A new checker is needed, since the first one analysed the program as it was before the
  // renaming.
  CUserAppChecker checker(*program);
  checker.FindUnreachable();
  EXPECT_FALSE(checker.HasEdge(checker.GetIndex("A"), checker.GetIndex("B")));
  EXPECT_TRUE(checker.HasNoIncomingEdge(checker.GetIndex("B")));
  std::string text;
  checker.FormatUnreachable(text);
  EXPECT_EQ(text, "\"B\"\n ");
}

// Four blocks give three nodes. The second Shared leads only to itself, yet the shared node has
// both gotos, to End and to itself, and so counts as a loop.
TEST_F(ProgramDiagnostics, BlocksOfOneNameOnSeveralPagesAreOneNode) {
  Place({{"Begin", kBegin}, {"Shared", kAnnounce}, {"End", kEnd}});
  Link(blocks["Begin"], "Start", blocks["Shared"]);
  Link(blocks["Shared"], "Done", blocks["End"]);
  Page* sub = AddPage("Sub", Page::kSuperBlockPage);
  PowerBlock* again = AddBlock(*sub, kAnnounce, "Shared");
  Link(again, "Done", again);

  CUserAppChecker checker(*program);
  checker.RunLoopAnalysis();
  EXPECT_EQ(checker.NodeCount(), 3);
  std::string loops;
  checker.FormatLoops(loops);
  EXPECT_EQ(loops, "\"  Shared\"\n") << "the other page's goto makes the one node lead to itself";
}

TEST_F(ProgramDiagnostics, AProgramOfHundredsOfBlocksKeepsEveryGotoAndTheSearchOrder) {
  // Rows of more than one word of 64 blocks: a menu leads to blocks far
  // apart in the numbering, and each leads back to it.
  Place({{"Begin", kBegin}, {"M", kMenu}});
  std::vector<PowerBlock*> chain;
  for (int i = 0; i < 200; ++i) {
    const std::string name = "A" + std::to_string(i);
    chain.push_back(AddBlock(*mainPage, kAnnounce, name.c_str(), (i % 20) * 300, (i / 20) * 200));
  }
  std::vector<std::pair<PowerBlock*, PowerBlock*>> links{{blocks["Begin"], blocks["M"]}};
  Link(blocks["Begin"], "Start", blocks["M"]);
  // Targets spread over the numbering put the menu's edges in different words of its row: 202
  // nodes need four words of 64.
  const std::pair<const char*, int> menuLinks[] = {{"1", 190}, {"2", 3}, {"3", 100}, {"No Response", 64}};
  for (const auto& link : menuLinks) {
    Link(blocks["M"], link.first, chain[static_cast<std::size_t>(link.second)]);
    links.emplace_back(blocks["M"], chain[static_cast<std::size_t>(link.second)]);
  }
  for (int i = 0; i < 200; ++i) {
    const bool backToMenu = i == 190 || i == 3 || i == 100 || i == 64;
    // The four menu targets lead straight back, so the search from Begin meets just these and the
    // menu. The others lead by a fixed step, 0 to 11 and 5 to 196 for example; loops among them
    // are out of reach and must not be reported.
    PowerBlock* target = backToMenu ? blocks["M"] : chain[static_cast<std::size_t>((i * 37 + 11) % 200)];
    Link(chain[static_cast<std::size_t>(i)], "Done", target);
    links.emplace_back(chain[static_cast<std::size_t>(i)], target);
  }

  CUserAppChecker checker(*program);
  checker.RunLoopAnalysis();
  checker.FindUnreachable();
  ASSERT_EQ(checker.NodeCount(), 202);
  // Holding the links as number pairs lets the check cover all 202 by 202 pairs, so an invented
  // edge fails just as a lost one does.
  std::set<std::pair<int32_t, int32_t>> expected;
  for (const auto& link : links)
    expected.emplace(checker.GetIndex(link.first->GetName()), checker.GetIndex(link.second->GetName()));
  for (int32_t v = 0; v < checker.NodeCount(); ++v) {
    for (int32_t w = 0; w < checker.NodeCount(); ++w)
      ASSERT_EQ(checker.HasEdge(v, w), expected.count({v, w}) == 1) << v << " to " << w;
  }

  // The search takes the menu's targets in ascending node order.
  std::vector<std::pair<int32_t, std::string>> targets;
  // The expected order is taken from the checker's own numbers. With the newest block as node 0,
  // A190 is node 9 and A3 node 196, so the text reads M, A190, A100, A64, A3.
  for (const auto& link : menuLinks) {
    const std::string name = chain[static_cast<std::size_t>(link.second)]->GetName();
    targets.emplace_back(checker.GetIndex(name), name);
  }
  std::sort(targets.begin(), targets.end());
  std::string loop = "\"  M";
  for (const auto& target : targets)
    loop += "  " + target.second;
  loop += "\"\n";
  std::string loops;
  checker.FormatLoops(loops);
  EXPECT_EQ(loops, loop);
}

TEST_F(ProgramDiagnostics, TheBoxesCarryTheirCaptionsTextsAndStyles) {
  Place({{"Begin", kBegin}, {"A", kAnnounce}, {"B", kAnnounce}, {"Lost", kEnd}});
  Link({{"Begin", "Start", "A"}, {"A", "Done", "B"}, {"B", "Done", "A"}});
  blocks.clear();

  const std::vector<RecordedBox> boxes = Run(DIAG_MEDIUM);
  // The count is fatal because both boxes are read by index below. The loop box comes first and
  // has the warning icon; the other has none.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, kLoopCaption);
  EXPECT_EQ(boxes[0].text, std::string(kLoopHead) + "\"  A  B\"\n" + kLoopTail);
  EXPECT_EQ(boxes[0].style, static_cast<UINT>(MB_OK | MB_ICONWARNING));
  EXPECT_EQ(boxes[1].caption, kUnreachableCaption);
  EXPECT_EQ(boxes[1].text, std::string(kUnreachableHead) + "\"Lost\"\n ");
  EXPECT_EQ(boxes[1].style, static_cast<UINT>(MB_OK));
}

// The program has both a loop and a block nothing leads to, so a missing caption can only come
// from the level. Medium and high show the same boxes here.
TEST_F(ProgramDiagnostics, TheLevelSelectsWhatIsChecked) {
  Place({{"Begin", kBegin}, {"A", kAnnounce}, {"Lost", kEnd}});
  Link({{"Begin", "Start", "A"}, {"A", "Done", "A"}});
  struct {
    int32_t level;
    std::vector<std::string> captions;
  } const levels[] = {
      {DIAG_NONE, {}},
      {DIAG_LOW, {kLoopCaption}},
      {DIAG_MEDIUM, {kLoopCaption, kUnreachableCaption}},
      {DIAG_HIGH, {kLoopCaption, kUnreachableCaption}},
  };
  for (const auto& entry : levels) {
    SCOPED_TRACE(entry.level);
    std::vector<std::string> captions;
    for (const RecordedBox& box : Run(entry.level))
      captions.push_back(box.caption);
    EXPECT_EQ(captions, entry.captions);
  }
}

// The highest level is used so that every check runs. End has no goto of its own, which is not a
// finding.
TEST_F(ProgramDiagnostics, ACleanProgramShowsNothing) {
  Place({{"Begin", kBegin}, {"A", kAnnounce}, {"End", kEnd}});
  Link({{"Begin", "Start", "A"}, {"A", "Done", "End"}});
  EXPECT_TRUE(Run(DIAG_HIGH).empty());
}

} // namespace
