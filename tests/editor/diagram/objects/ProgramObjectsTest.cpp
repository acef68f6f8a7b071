/*
 * Checks the editor's programs, pages and blocks against the twins they have in the vok model. A
 * test builds a small diagram through the fixture, edits it, and then looks at both sides: the
 * editor's lists and finders, and the vok calls that take a twin's handle or name. What an edit
 * reports on the way lands in the fixture's recorders for boxes, frame, services and settings, so
 * tests clear or count those just before the step they measure. The tests without the fixture hold
 * the block type table against fixed numbers and the model's catalogue, and try a page rename with
 * a null name.
 */
#include "DiagramTestKit.h"

#include <BlockTypeTable.h>
#include <ObjectChange.h>
#include <Goto.h>
#include <GroupIcon.h>
#include <ListWalk.h>
#include <PowerBlockIcon.h>
#include <ReferenceInfo.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Output numbers of a Call Transfer block in the model: "No Answer", "Busy", "Rotary".
constexpr int32_t kTransferRotary = 2;

// Probes a twin by asking the model for its info and throwing the info away. Nothing but the
// invalid-handle error counts as gone, so a call that fails for another reason does not pass for a
// removed block.
bool TwinIsGone(vokHandleType block) {
  PowerBlockInfo info = {};
  return vokGetPowerBlockInfo(block, &info) == vok::kErrInvalidHandle;
}

// Keeps the order of the walk, which the tests compare, and copies the names so that the result
// does not depend on the pages staying alive.
std::vector<std::string> PageNames(const Program& program) {
  std::vector<std::string> names;
  ForEachOf<Page>(program.Pages(), [&names](Page& page) { names.push_back(page.GetName()); });
  return names;
}

using ProgramObjects = DiagramTest;

TEST_F(ProgramObjects, ANewMainPageGetsItsDefaultBlocksOnTheGrid) {
  ASSERT_TRUE(mainPage->CreateMainDefaultBlocks());
  // Blocks are walked newest first, so this also fixes the order of creation: Begin, End,
  // Attendant, Rotary.
  EXPECT_EQ(BlockNames(*mainPage), (std::vector<std::string>{"Rotary", "Attendant", "End", "Begin"}));
  struct Expected {
    const char* name;
    int32_t type;
    int32_t x, y; // the built-in places on the grid of 34 and 17
  } expected[] = {
      {"Begin", vok::kBlockBegin, 34, 34},
      {"End", vok::kBlockEnd, 34, 493},
      {"Attendant", vok::kBlockCallTransfer, 170, 408},
      {"Rotary", vok::kBlockRotaryDial, 34, 408},
  };
  // The places are whole grid steps, 34 across and 17 down: 170 is 5 x 34, 408 is 24 x 17 and 493
  // is 29 x 17. The icon is compared by address, because a block shares the catalogue's icon, and
  // the handle has to be the one the model finds under the same name.
  for (const Expected& e : expected) {
    PowerBlock* block = mainPage->FindPowerBlock(e.name);
    ASSERT_NE(block, nullptr) << e.name;
    EXPECT_EQ(block->GetBlockType(), e.type) << e.name;
    EXPECT_EQ(block->GetX(), e.x) << e.name;
    EXPECT_EQ(block->GetY(), e.y) << e.name;
    EXPECT_EQ(block->GetIcon(), &catalogue.IconOf(e.type)) << e.name;
    EXPECT_EQ(vokFindPowerBlock(e.name, 1, 0), block->GetHandle()) << e.name;
  }
  PowerBlock* rotary = mainPage->FindPowerBlock("Rotary");
  PowerBlock* attendant = mainPage->FindPowerBlock("Attendant");
  // The editor finds a goto by the name of its output, the model finds a connection by the
  // output's number. Both have to lead from Rotary to the attendant; in the model it is output 0.
  Goto* done = rotary->FindGoto("Done");
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->GetTarget(), attendant);
  EXPECT_EQ(vokGetGotoConnection(rotary->GetHandle(), 0), attendant->GetHandle());
  // The model's own connection of the attendant appears as a labelled stub.
  Goto* back = attendant->FindGoto("Rotary");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetTarget(), rotary);
  EXPECT_TRUE(back->TestFlags(Goto::kFlagLabelStub));
  EXPECT_FALSE(back->TestFlags(Goto::kFlagNew)) << "not for an output named Rotary";
  EXPECT_EQ(vokGetGotoConnection(attendant->GetHandle(), kTransferRotary), rotary->GetHandle());
}

TEST_F(ProgramObjects, SuperBlockAndVerificationPagesGetTheirBeginAndEnds) {
  Page* super = AddPage("Sub", Page::kSuperBlockPage);
  // The page kind passed in decides which blocks are made: a SuperBlock page gets a Begin alone, a
  // verification page gets Begin, Success and Failure, in that order.
  ASSERT_TRUE(super->CreateSuperDefaultBlocks(Page::kSuperBlockPage));
  EXPECT_EQ(BlockNames(*super), std::vector<std::string>{"Begin"});
  // A block on a page other than the main one is looked up as page name, dollar sign, block name;
  // the main page's blocks above are found by their bare names.
  EXPECT_EQ(vokFindPowerBlock("Sub$Begin", 1, 0), super->FindPowerBlock("Begin")->GetHandle());

  Page* check = AddPage("Check", Page::kVerificationPage);
  ASSERT_TRUE(check->CreateSuperDefaultBlocks(Page::kVerificationPage));
  EXPECT_EQ(BlockNames(*check), (std::vector<std::string>{"Failure", "Success", "Begin"}));
  PowerBlock* failure = check->FindPowerBlock("Failure");
  EXPECT_EQ(failure->GetBlockType(), vok::kBlockVerificationEnd);
  // Places are rounded down to the grid, not to the nearest step: 500 becomes 14 x 34 = 476
  // although 510 is nearer, and 150 becomes 8 x 17 = 136 although 153 is nearer.
  EXPECT_EQ(failure->GetX(), 476); // 500 and 150 on the grid
  EXPECT_EQ(failure->GetY(), 136);
  EXPECT_EQ(vokFindPowerBlock("Check$Failure", 1, 0), failure->GetHandle());
}

TEST_F(ProgramObjects, ABlockTheModelCannotRegisterIsReported) {
  ASSERT_TRUE(mainPage->CreateSuperDefaultBlocks(Page::kSuperBlockPage));
  // The answer has to be queued before the call, since the failing call puts up its message box
  // before it returns.
  boxes.Then(IDOK);
  EXPECT_FALSE(mainPage->CreateSuperDefaultBlocks(Page::kSuperBlockPage)) << "a second Begin on the page";
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "Unable to register default PowerBlocks.");
  EXPECT_NE(boxes.Last().style & MB_ICONWARNING, 0u);
  // The refused Begin must not stay behind in the editor: the page still has the one block from
  // the first call.
  EXPECT_EQ(BlockNames(*mainPage), std::vector<std::string>{"Begin"});
}

TEST_F(ProgramObjects, PagesAreWalkedNewestFirstAndFoundByExactName) {
  Page* a = AddPage("A", Page::kSuperBlockPage);
  Page* b = AddPage("B", Page::kSuperBlockPage);
  // Main was added first and so comes last in the walk; GetMainPage can therefore not rely on
  // taking the first page.
  EXPECT_EQ(PageNames(*program), (std::vector<std::string>{"B", "A", "Main"}));
  EXPECT_EQ(program->GetMainPage(), mainPage);
  EXPECT_EQ(program->FindPage("A"), a);
  EXPECT_EQ(program->FindPage("B"), b);
  EXPECT_EQ(program->FindPage("Main"), mainPage);
  // Names are compared with their case, so neither "a" nor "main" finds a page.
  EXPECT_EQ(program->FindPage("a"), nullptr);
  EXPECT_EQ(program->FindPage("main"), nullptr);
}

TEST_F(ProgramObjects, BlocksAreFoundOnAnyPageByNameAndByHandle) {
  PowerBlock* menu = AddBlock(vok::kBlockMenu, "Menu1");
  Page* sub = AddPage("Sub", Page::kSuperBlockPage);
  PowerBlock* begin = AddBlock(*sub, vok::kBlockBegin, "Begin");
  EXPECT_EQ(program->FindPowerBlock("Menu1"), menu);
  // The block lies on the second page, so the search by name and the one by handle have to go
  // beyond the main page.
  EXPECT_EQ(program->FindPowerBlock("Begin"), begin);
  EXPECT_EQ(program->FindPowerBlock("menu1"), nullptr);
  EXPECT_EQ(program->FindPowerBlockByHandle(begin->GetHandle()), begin);
  // A null handle must find nothing, even though blocks exist on both pages.
  EXPECT_EQ(program->FindPowerBlockByHandle(nullptr), nullptr);
  EXPECT_EQ(begin->GetProgram(), program.get());
  EXPECT_EQ(begin->GetPage(), sub);
  EXPECT_EQ(sub->GetProgram(), program.get());
  // GetPage on the program itself gives null: a program lies on no page.
  EXPECT_EQ(program->GetPage(), nullptr);
}

TEST_F(ProgramObjects, ObjectIdsComeFromTheProgramsCounterOnFirstRequest) {
  PowerBlock* menu = AddBlock(vok::kBlockMenu, "Menu1");
  PowerBlock* end = AddBlock(vok::kBlockEnd, "End");
  // Adding objects takes no number. The counter is still 0 here although a page and two blocks
  // exist, and the first object to be asked gets 1, whatever the order of creation.
  EXPECT_EQ(program->GetLastObjectId(), 0);
  EXPECT_EQ(end->GetID(), 1);
  EXPECT_EQ(mainPage->GetID(), 2);
  EXPECT_EQ(end->GetID(), 1) << "kept once given";
  // The program draws its own id from the same counter as its pages and blocks, hence 3 after the
  // block's 1 and the page's 2.
  EXPECT_EQ(program->GetID(), 3);
  EXPECT_EQ(menu->GetID(), 4);
  EXPECT_EQ(program->GetLastObjectId(), 4);
  // The next id is the counter plus one, so after 40 the goto block gets 41. Setting the counter
  // below an id already given out would hand that id out again.
  program->SetLastObjectId(40);
  EXPECT_EQ(menu->GotoBlocks().front()->GetID(), 41);
}

TEST_F(ProgramObjects, ChangesSetTheModifiedFlagAndRetitleTheWindows) {
  EXPECT_TRUE(program->IsModified()) << "adding the main page";
  program->ClearModified();
  EXPECT_FALSE(program->IsModified());
  // The counts are read after ClearModified and compared as differences, so updates made by the
  // set-up do not matter. One added block has to cause exactly one caption and one command update.
  const int captions = services.captionUpdates;
  const int commands = services.commandUpdates;
  PowerBlock* menu = AddBlock(vok::kBlockMenu, "Menu1");
  EXPECT_TRUE(program->IsModified());
  EXPECT_EQ(services.captionUpdates, captions + 1);
  EXPECT_EQ(services.commandUpdates, commands + 1);
  PowerBlock* end = AddBlock(vok::kBlockEnd, "End");

  // The changes build on one another and must run in this order: the goto is made before it is
  // deleted, the page Sub is added before it is removed, and the block the others work on goes
  // last.
  struct Change {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"move", [&] { menu->MoveTo(100, 100); }},
      {"rename",
       [&] {
         int32_t error = 0;
         menu->Rename("Menu2", error);
       }},
      {"goto", [&] { menu->ConnectOutput(end, "No Response", false); }},
      {"delete goto", [&] { menu->DeleteGoto(*menu->FindGoto("No Response")); }},
      {"page", [&] { AddPage("Sub", Page::kSuperBlockPage); }},
      {"remove page", [&] { program->RemovePage(*program->FindPage("Sub")); }},
      {"remove block", [&] { mainPage->RemovePowerBlock(*menu); }},
  };
  for (const Change& c : changes) {
    // Clearing the flag before each step shows that this very change set it, not an earlier one.
    program->ClearModified();
    c.change();
    EXPECT_TRUE(program->IsModified()) << c.what;
  }
}

TEST_F(ProgramObjects, RenamingRenamesTheModelsTwin) {
  PowerBlock* menu = AddBlock(vok::kBlockMenu, "Menu1");
  AddBlock(vok::kBlockEnd, "End");
  // Starts at -1 so that the 0 expected below must have been written by Rename.
  int32_t error = -1;
  ASSERT_TRUE(menu->Rename("Choices", error));
  EXPECT_EQ(error, 0);
  EXPECT_STREQ(menu->GetName(), "Choices");
  EXPECT_EQ(vokFindPowerBlock("Choices", 1, 0), menu->GetHandle());
  // A successful rename sends the frame this message once. The count is checked again after the
  // refused rename and has to be 1 still.
  EXPECT_EQ(frame.Count(DiagramFrameServices::kBlocksRemovedMessage), 1);
  EXPECT_EQ(frame.frameMessages.back().lParam, 1);

  program->ClearModified();
  // End already has this name on the page. A refusal must report the model's error and leave
  // everything else as it was: name, modified flag and messages to the frame.
  EXPECT_FALSE(menu->Rename("End", error));
  EXPECT_EQ(error, vok::kErrNameInUse);
  EXPECT_STREQ(menu->GetName(), "Choices");
  EXPECT_FALSE(program->IsModified());
  EXPECT_EQ(frame.Count(DiagramFrameServices::kBlocksRemovedMessage), 1);
}

TEST_F(ProgramObjects, RemovingABlockTakesItsTwinAndTheGotosThatLedThere) {
  PowerBlock* menu = AddBlock(vok::kBlockMenu, "Menu1");
  PowerBlock* announcement = AddBlock(vok::kBlockAnnouncement, "Announcement1");
  PowerBlock* end = AddBlock(vok::kBlockEnd, "End");
  ASSERT_NE(menu->ConnectOutput(end, "No Response", false), nullptr);
  ASSERT_NE(announcement->ConnectOutput(end, "Done", false), nullptr);
  ASSERT_NE(menu->ConnectOutput(announcement, "Invalid Choice", false), nullptr);
  // The handle is read now because RemovePowerBlock destroys the block; afterwards the pointer may
  // not be used.
  vokHandleType twin = end->GetHandle();
  // Drops what the set-up recorded, so that the list below holds what the removal released and
  // nothing more.
  settings.released.clear();

  mainPage->RemovePowerBlock(*end);
  EXPECT_TRUE(TwinIsGone(twin));
  EXPECT_EQ(BlockNames(*mainPage), (std::vector<std::string>{"Announcement1", "Menu1"}));
  EXPECT_EQ(menu->FindGoto("No Response"), nullptr);
  EXPECT_EQ(announcement->FindGoto("Done"), nullptr);
  // Gotos that lead to the removed block go, while the same block's goto to another target stays.
  EXPECT_NE(menu->FindGoto("Invalid Choice"), nullptr);
  EXPECT_EQ(settings.released, std::vector<std::string>{"End"});
  // The gotos went before the block, so the model had nothing left to tell.
  EXPECT_TRUE(frame.notifications.empty());
}

TEST_F(ProgramObjects, RemovingAPageTakesItsTwinAndItsBlocksTwins) {
  PowerBlock* keep = AddBlock(vok::kBlockMenu, "Menu1");
  Page* sub = AddPage("Sub", Page::kSuperBlockPage);
  PowerBlock* begin = AddBlock(*sub, vok::kBlockBegin, "Begin");
  PowerBlock* end = AddBlock(*sub, vok::kBlockEnd, "End");
  ASSERT_NE(begin->ConnectOutput(end, "Start", false), nullptr);
  // The handles of the page and its blocks are saved first, because the removal destroys the
  // editor's objects that hold them.
  vokHandleType pageTwin = sub->GetHandle();
  vokHandleType blockTwins[] = {begin->GetHandle(), end->GetHandle()};

  program->RemovePage(*sub);
  // Activating the page serves as the probe for its twin: the model answers with the
  // invalid-handle error once the page is gone.
  EXPECT_EQ(vokActivatePage(pageTwin), vok::kErrInvalidHandle);
  for (vokHandleType twin : blockTwins)
    EXPECT_TRUE(TwinIsGone(twin));
  EXPECT_EQ(program->FindPage("Sub"), nullptr);
  // The main page and its block are the control: they would be lost too if the removal reached
  // further than the one page.
  EXPECT_FALSE(TwinIsGone(keep->GetHandle()));
  EXPECT_EQ(vokFindPage("Main"), mainPage->GetHandle());
}

// The whole program goes with one vokRemoveProgram: single removals of pages,
// blocks or gotos would have the model tell about the SuperBlock reference
// and the blocks that led to a deleted one.
TEST_F(ProgramObjects, TearingDownTheProgramLeavesTheTwinsToTheModelProgram) {
  ASSERT_TRUE(mainPage->CreateMainDefaultBlocks());
  Page* check = AddPage("Check", Page::kVerificationPage);
  ASSERT_TRUE(check->CreateSuperDefaultBlocks(Page::kVerificationPage));
  // The reference below is made by the constructor directly, and the model creates blocks on its
  // active page. Work on Check came in between, so the main page has to be made active again
  // first.
  mainPage->Activate();
  PowerBlockIcon& superIcon = ObsoleteReferenceIcon();
  int32_t refused = 0;
  // A copy is changed here, since the icon's own description is shared by whatever else uses the
  // icon.
  PowerBlockInfo referenceInfo = *superIcon.GetInfo();
  referenceInfo.typeName = "Check";
  referenceInfo.blockType = vok::kBlockSuperBlockReference;
  auto* reference = new PowerBlock(mainPage, "Verify", &referenceInfo, &superIcon, 0, 0, &refused);
  ASSERT_NE(reference->GetHandle(), nullptr);
  mainPage->AddPowerBlock(*reference);
  PowerBlock* begin = mainPage->FindPowerBlock("Begin");
  ASSERT_NE(begin->ConnectOutput(mainPage->FindPowerBlock("End"), "Start", false), nullptr);
  vokHandleType programTwin = program->GetHandle();
  vokHandleType pageTwin = check->GetHandle();
  // Cleared after the last edit and before the program goes, so that anything found below comes
  // from the teardown itself.
  frame.notifications.clear();
  settings.released.clear();

  program.reset();
  EXPECT_TRUE(frame.notifications.empty());
  EXPECT_TRUE(settings.released.empty()) << "no settings record while the program goes";
  EXPECT_EQ(vokActivateProgram(programTwin), vok::kErrInvalidHandle);
  EXPECT_EQ(vokActivatePage(pageTwin), vok::kErrInvalidHandle);
}

TEST_F(ProgramObjects, AModelLessCopyLeavesTheTwinItWasGivenAlone) {
  PowerBlock* menu = AddBlock(vok::kBlockMenu, "Menu1");
  // Making Menu1 has already asked once whether it is finished; the copy must not add a second
  // question.
  settings.finishedAsked.clear();
  int32_t refused = 0;
  // The copy gets the handle of Menu1 and the kModelLess flag. It is not added to a page, so the
  // test deletes it by hand; without the flag's effect the delete would take the twin of Menu1
  // along.
  auto* copy = new PowerBlock(mainPage, "Menu1", menu->GetInfo(), menu->GetIcon(), 0, 0, &refused, menu->GetHandle(),
                              PowerBlock::kModelLess, &menu->GotoBlocks());
  delete copy;
  EXPECT_FALSE(TwinIsGone(menu->GetHandle()));
  EXPECT_TRUE(settings.finishedAsked.empty());
  EXPECT_TRUE(settings.released.empty());
}

TEST_F(ProgramObjects, ANewBlockAsksItsSettingsWhetherItIsFinished) {
  PowerBlock* menu = AddBlock(vok::kBlockMenu, "Menu1");
  EXPECT_EQ(settings.finishedAsked, std::vector<std::string>{"Menu1"});
  // 23001 is the record that EachTypeNamesTheRecordOfItsSettings expects for type 402.
  EXPECT_EQ(menu->GetRecordTypeId(), 23001);
  EXPECT_FALSE(menu->IsFinished());
  // The state is set in the model alone, so IsFinished has to read it there and may not answer
  // from what was true when the block was made.
  ASSERT_EQ(vokSDOSetIconFinished(menu->GetHandle(), 1), vok::kOk);
  EXPECT_TRUE(menu->IsFinished());
}

// Whatever its flags, a block that goes tells the frame directly, which
// may hold it as its current block.
TEST_F(ProgramObjects, DestroyingABlockTellsTheFrameToForgetIt) {
  PowerBlock* menu = AddBlock(vok::kBlockMenu, "Menu1");
  PowerBlock* other = AddBlock(vok::kBlockMenu, "Menu2");
  // One block is marked as current and the other is not, so both ways are tried.
  menu->SetFlags(menu->GetFlags() | PowerBlock::kFlagCurrent);
  mainPage->RemovePowerBlock(*menu);
  mainPage->RemovePowerBlock(*other);
  // The blocks no longer exist here: the pointers are compared as addresses and must not be
  // followed.
  EXPECT_EQ(services.destroyedBlocks, (std::vector<const PowerBlock*>{menu, other}));
  EXPECT_EQ(frame.Count(DiagramFrameServices::kOpenPageMessage), 0);
}

TEST_F(ProgramObjects, WhichBlocksMayBeDeleted) {
  Page* check = AddPage("Check", Page::kVerificationPage);
  ASSERT_TRUE(check->CreateSuperDefaultBlocks(Page::kVerificationPage));
  // The model's active page decides where the blocks made by AddBlock get their twins, so the main
  // page is activated after the work on Check.
  mainPage->Activate();
  struct Case {
    int32_t type;
    const char* name;
  } undeletable[] = {{vok::kBlockBegin, "Begin"},
                     {vok::kBlockEnd, "End"},
                     {vok::kBlockContinue, "Continue"},
                     {vok::kBlockRotaryDial, "Rotary"}};
  for (const Case& c : undeletable)
    EXPECT_FALSE(AddBlock(c.type, c.name)->CanDelete()) << c.name;
  EXPECT_TRUE(AddBlock(vok::kBlockMenu, "Menu1")->CanDelete());
  EXPECT_TRUE(AddBlock(vok::kBlockVerificationEnd, "Loose")->CanDelete()) << "an end block off a verification page";

  // Begin, Success and Failure are on the page, so just two ends exist and neither may go. A third
  // end, added below, makes the same block deletable.
  PowerBlock* success = check->FindPowerBlock("Success");
  boxes.Then(IDOK);
  EXPECT_FALSE(success->CanDelete()) << "two end blocks are the least";
  EXPECT_EQ(boxes.Last().text, "You cannot delete the End PowerBlock from a Verification Block.");
  EXPECT_NE(boxes.Last().style & MB_ICONERROR, 0u);
  check->Activate();
  AddBlock(*check, vok::kBlockVerificationEnd, "Third");
  EXPECT_TRUE(success->CanDelete());
  // A single box in the whole test also shows that Begin, End, Continue and Rotary were refused
  // without a message.
  EXPECT_EQ(boxes.Boxes().size(), 1u);
}

// The pairs are written out as numbers instead of being read from BlockTypeTable, so a row changed
// by mistake fails here.
TEST(BlockTypes, EachTypeNamesTheRecordOfItsSettings) {
  struct Case {
    int32_t type;
    uint16_t record;
  } cases[] = {
      {393, 23002},
      {394, 23007},
      {395, 23012},
      {396, 23022},
      {397, 23009},
      {398, 23016},
      {399, 23017},
      {400, 23019},
      {401, 23023},
      {402, 23001},
      {403, 23005},
      {404, 23020},
      {405, 23003},
      {406, 23006},
      {407, 23018},
      {408, 23014},
      {142, 23013},
      {409, 23015},
      {410, 23008},
      {411, 23010},
      {412, 23011},
      {413, 23004},
      {414, 23021},
      {415, 23025},
      {289, 23026},
      // Types the table does not list are obsolete.
      {181, 23026},
      {-100, 23026},
      {-101, 23026},
      {0, 23026},
      {416, 23026},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BlockTypeToRecordId(c.type), c.record) << c.type;
  // The cases above try the lookup; this loop goes through the rows themselves, so it also covers
  // a row that no case names.
  for (const BlockTypeEntry& entry : BlockTypeTable)
    EXPECT_NE(entry.recordTypeId, 23024) << "no block's settings are an output row";
}

// The editor's table and the model's catalogue name the same block types:
// a type the model lists but the table lacks would get obsolete settings, a
// row the model does not know would never be used.
TEST(BlockTypeTableAndCatalogue, NameTheSameBlockTypes) {
  IconInfoTable table = {};
  const int32_t groups = vokGetPowerBlockList(table, vok::kBlockListCurrent, 1, 1, 1, 1);
  ASSERT_GT(groups, 0);
  // Sets are used because the comparison is about which types occur: a type found in two groups or
  // two rows counts once.
  std::set<int32_t> catalogue;
  // The call returns the number of groups, which bounds the outer loop. Within a group the end is
  // a record without a type name.
  for (int32_t g = 0; g < groups; ++g)
    for (int i = 0; IconGroupBlock(table[g], i)->typeName != nullptr; ++i)
      catalogue.insert(IconGroupBlock(table[g], i)->blockType);
  std::set<int32_t> listed;
  // Rows that lead to the obsolete record are left out, so a catalogue type that has no better row
  // than that counts as missing.
  for (const BlockTypeEntry& entry : BlockTypeTable)
    if (entry.recordTypeId != kObsoleteRecordTypeId)
      listed.insert(entry.type);
  // The Success and Failure ends of a verification page have no settings of
  // their own: their type takes the closing row's.
  catalogue.erase(vok::kBlockVerificationEnd);
  for (int32_t type : catalogue)
    EXPECT_EQ(listed.count(type), 1u) << "the model lists type " << type << " but the table has no row for it";
  // Guards the exception made above: should this type ever get a row with its own record, the test
  // fails here and the erase has to go.
  EXPECT_EQ(BlockTypeToRecordId(vok::kBlockVerificationEnd), kObsoleteRecordTypeId);
  for (int32_t type : listed)
    EXPECT_EQ(catalogue.count(type), 1u) << "the table lists type " << type << " that the model does not know";
}

TEST_F(ProgramObjects, CompletenessOfTheProgramByMode) {
  PowerBlock* menu = AddBlock(vok::kBlockMenu, "Menu1");
  // A new menu block is unfinished. It spoils kEveryPage, but not the mode that leaves the main
  // page out.
  EXPECT_FALSE(program->IsComplete(Program::kEveryPage));
  EXPECT_TRUE(program->IsComplete(Program::kEveryPageButMain));
  EXPECT_TRUE(program->IsComplete(Program::kOnlyMainPages)) << "no completeness test";
  // 7 is none of the named modes; such a value gives true here although a block is unfinished.
  EXPECT_TRUE(program->IsComplete(7));
  ASSERT_EQ(vokSDOSetIconFinished(menu->GetHandle(), 1), vok::kOk);
  EXPECT_TRUE(program->IsComplete(Program::kEveryPage));

  Page* sub = AddPage("Sub", Page::kSuperBlockPage);
  AddBlock(*sub, vok::kBlockBegin, "Begin");
  // Menu1 is finished by now, so the second page alone turns the answers to false, even for
  // kOnlyMainPages, which did not mind the unfinished Menu1 above.
  EXPECT_FALSE(program->IsComplete(Program::kEveryPage));
  EXPECT_FALSE(program->IsComplete(Program::kEveryPageButMain));
  EXPECT_FALSE(program->IsComplete(Program::kOnlyMainPages));
}

// The model tells the frame about the attendant while the Rotary block is
// still being made; the frame's handler finds the attendant and synchronises
// it before the new block is on the page.
TEST_F(ProgramObjects, ModelNotificationsDuringEditsFindAConsistentProgram) {
  PowerBlock* attendant = AddBlock(vok::kBlockCallTransfer, "Attendant");
  int handled = 0;
  // Stands in for the frame's handler and reacts to changed outputs alone. It runs inside
  // AddBlock, while the twin of the Rotary block exists but the page does not have the block yet.
  frame.onNotification = [&](const ModelNotification& n) {
    if (n.code != vok::kNotifyBlockOutputs)
      return;
    ++handled;
    if (PowerBlock* block = program->FindPowerBlockByHandle(n.block))
      block->SyncGotos(false, false, true);
  };
  PowerBlock* rotary = AddBlock(vok::kBlockRotaryDial, "Rotary");
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(attendant->FindGoto("Rotary"), nullptr) << "the Rotary block was not on the page yet";
  // The same call now makes the goto that it could not make inside the handler, because its target
  // can be found on the page.
  EXPECT_TRUE(attendant->SyncGotos(false, false, true));
  ASSERT_NE(attendant->FindGoto("Rotary"), nullptr);

  // Removing the Rotary block: the editor's goto into it goes first, so the
  // model has nothing to tell; the page stays consistent either way.
  mainPage->RemovePowerBlock(*rotary);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(attendant->FindGoto("Rotary"), nullptr);
  // The connection is gone from the model as well, not just from the editor's list.
  EXPECT_EQ(vokGetGotoConnection(attendant->GetHandle(), kTransferRotary), nullptr);
}

TEST_F(ProgramObjects, ARemovedPageIsNotFoundByNotificationsWhileItGoes) {
  Page* sub = AddPage("Sub", Page::kSuperBlockPage);
  PowerBlock* menu = AddBlock(*sub, vok::kBlockMenu, "Menu1");
  PowerBlock* end = AddBlock(*sub, vok::kBlockEnd, "End");
  ASSERT_NE(menu->ConnectOutput(end, "No Response", false), nullptr);
  int found = 0;
  // Counts the notified blocks that can still be found through the program. Whether the model
  // notifies during the removal is left open; if it does, the page's blocks must no longer be
  // reachable.
  frame.onNotification = [&](const ModelNotification& n) {
    if (program->FindPowerBlockByHandle(n.block) != nullptr)
      ++found;
  };
  program->RemovePage(*sub);
  EXPECT_EQ(found, 0);
}

TEST_F(ProgramObjects, PropertiesThatAreAcceptedAreAnnouncedAndChecked) {
  PowerBlock* menu = AddBlock(vok::kBlockMenu, "Menu1");
  settings.sheetAnswer = IDOK;
  settings.finishedAsked.clear();
  program->ClearModified();
  // Starts as true so that the false expected below must have been written by the call.
  bool changed = true;
  EXPECT_FALSE(menu->EditProperties(changed));
  EXPECT_FALSE(changed);
  // Accepting the sheet counts as a modification even though no output changed, which is why the
  // result is false and the flag is set.
  EXPECT_TRUE(program->IsModified());
  EXPECT_EQ(settings.finishedAsked, std::vector<std::string>{"Menu1"});
  // The views of the outgoing gotos are deleted first and created again second; the order of the
  // two broadcasts is part of the check.
  ASSERT_EQ(services.broadcasts.size(), 2u);
  EXPECT_EQ(services.broadcasts[0].object, menu);
  EXPECT_EQ(services.broadcasts[0].kind, kChangeDeleteViews);
  EXPECT_EQ(services.broadcasts[0].flags, kChangeOutgoingGotos);
  EXPECT_EQ(services.broadcasts[1].kind, kChangeCreateViews);
  EXPECT_EQ(services.broadcasts[1].flags, kChangeOutgoingGotos);

  // A cancelled sheet announces nothing and leaves the flag alone.
  settings.sheetAnswer = IDCANCEL;
  services.broadcasts.clear();
  program->ClearModified();
  menu->EditProperties(changed);
  EXPECT_TRUE(services.broadcasts.empty());
  EXPECT_FALSE(program->IsModified());
}

TEST_F(ProgramObjects, APropertySheetThatConnectedAnOutputReportsAChangeOnly) {
  PowerBlock* menu = AddBlock(vok::kBlockMenu, "Menu1");
  PowerBlock* end = AddBlock(vok::kBlockEnd, "End");
  constexpr int32_t kMenuNoResponse = 12;
  // Connects the output in the model while the sheet is open, behind the editor's back, as a
  // property sheet may do. Output 12 is the one that turns up as "No Response" below.
  settings.duringSheet = [&](PowerBlock& block) {
    ASSERT_EQ(vokCreateGoto(block.GetHandle(), end->GetHandle(), kMenuNoResponse), vok::kOk);
  };
  settings.sheetAnswer = IDOK;
  bool changed = false;
  EXPECT_TRUE(menu->EditProperties(changed));
  EXPECT_TRUE(changed);
  EXPECT_TRUE(menu->Gotos().isEmpty()) << "check only";
  // EditProperties merely noticed the difference; the goto comes into being with this call, which
  // returns true because it changed something.
  EXPECT_TRUE(menu->SyncGotos(false, true, false));
  ASSERT_NE(menu->FindGoto("No Response"), nullptr);
  EXPECT_EQ(menu->FindGoto("No Response")->GetTarget(), end);
}

TEST_F(ProgramObjects, UpdatingFromTheModelNeverWritesIntoTheIconsDescription) {
  PowerBlock* menu = AddBlock(vok::kBlockMenu, "Menu1");
  const PowerBlockInfo* shared = catalogue.IconOf(vok::kBlockMenu).GetInfo();
  EXPECT_EQ(menu->GetInfo(), shared);
  EXPECT_FALSE(menu->TestFlags(PowerBlock::kFlagOwnInfo));
  // A byte copy of the shared description. The comparisons below notice a changed number or
  // pointer in it, but not a change in the texts that the pointers lead to.
  PowerBlockInfo before = *shared;

  // The update gives the block a description of its own and sets kFlagOwnInfo; up to then it used
  // the icon's by address.
  menu->UpdateFromModel(true);
  EXPECT_NE(menu->GetInfo(), shared);
  EXPECT_TRUE(menu->TestFlags(PowerBlock::kFlagOwnInfo));
  EXPECT_STREQ(menu->GetInfo()->typeName, "Menu");
  EXPECT_EQ(menu->GetInfo()->numOutputs, before.numOutputs);
  EXPECT_EQ(std::memcmp(&before, shared, sizeof before), 0);
  // A block whose flags say it owns its copy (as read from a file) still does not write through.
  PowerBlock* other = AddBlock(vok::kBlockMenu, "Menu2");
  // Sets the flag while the block still uses the icon's description, so the flag and the pointer
  // disagree. The update must not take the flag's word for it.
  other->SetFlags(PowerBlock::kFlagOwnInfo);
  other->UpdateFromModel(false);
  EXPECT_NE(other->GetInfo(), shared);
  EXPECT_EQ(std::memcmp(&before, shared, sizeof before), 0);
}

// A reference takes its page's exits from the model, and keeps them and its
// page through a rename; the palette's group follows the page.
TEST_F(ProgramObjects, RenamingASuperBlockPageRenamesItsReferences) {
  Page* sub = AddPage("Sub", Page::kSuperBlockPage);
  ASSERT_TRUE(sub->CreateSuperDefaultBlocks(Page::kSuperBlockPage));
  ASSERT_NE(AddBlock(*sub, vok::kBlockVerificationEnd, "Done", 300, 50), nullptr);
  ASSERT_NE(AddBlock(*sub, vok::kBlockVerificationEnd, "Busy", 300, 150), nullptr);
  // The icons of SuperBlock pages come from a rebuild, so the page and its two exits have to exist
  // before this call.
  program->RebuildPaletteIcons();
  ASSERT_NE(program->GetSuperBlockGroup(), nullptr);
  PowerBlockIcon* icon = program->GetSuperBlockGroup()->FindIconByName("Sub");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetBlockType(), vok::kBlockSuperBlockReference);
  mainPage->Activate();
  int32_t refused = 0;
  auto* reference = new PowerBlock(mainPage, "Ref", icon->GetInfo(), icon, 0, 0, &refused);
  ASSERT_NE(reference->GetHandle(), nullptr);
  // The order matters: the update fetches the page's exits from the model, and the goto blocks are
  // then built from those outputs. FindGotoBlock("Done") below relies on both.
  reference->UpdateFromModel(true);
  reference->RebuildGotoBlocks();
  mainPage->AddPowerBlock(*reference);
  PowerBlock* other = AddBlock(vok::kBlockMenu, "Menu1");
  EXPECT_STREQ(reference->GetCustomTypeName(), "Sub");
  EXPECT_EQ(other->GetCustomTypeName(), nullptr);
  ASSERT_EQ(reference->GetInfo()->numOutputs, 2);
  // Collected in a set because the order of the exits does not matter here.
  std::set<std::string> exits;
  for (int i = 0; i < reference->GetInfo()->numOutputs; ++i)
    exits.insert(reference->GetInfo()->outputs[i].name);
  EXPECT_EQ(exits, (std::set<std::string>{"Done", "Busy"}));
  EXPECT_NE(reference->FindGotoBlock("Done"), nullptr);
  PowerBlock* menu = other;
  ASSERT_NE(reference->ConnectOutput(menu, "Done", false), nullptr);

  // The rename goes step by step: the model's page first, then the editor's, then the references
  // that still carry the old name, and the palette last.
  ASSERT_EQ(vokRenamePage(sub->GetHandle(), "Renamed", Page::kSuperBlockPage, 0), vok::kOk);
  sub->SetName("Renamed");
  services.broadcasts.clear();
  PageRenameInfo rename("Sub", "Renamed");
  program->ForEachPage(RenameSuperBlockReferences, &rename);
  program->RebuildPaletteIcons();
  EXPECT_STREQ(reference->GetCustomTypeName(), "Renamed");
  EXPECT_STREQ(reference->GetInfo()->typeName, "Renamed");
  // Losing the page on the way would leave the reference with the obsolete icon and the default
  // description, without its exits.
  EXPECT_NE(reference->GetIcon(), &ObsoleteReferenceIcon());
  EXPECT_NE(reference->GetInfo(), &DefaultReferenceInfo());
  EXPECT_EQ(reference->GetInfo()->numOutputs, 2) << "the exits stay";
  ASSERT_NE(reference->FindGoto("Done"), nullptr);
  EXPECT_EQ(reference->FindGoto("Done")->GetTarget(), menu);
  EXPECT_EQ(program->GetSuperBlockGroup()->FindIconByName("Sub"), nullptr);
  EXPECT_NE(program->GetSuperBlockGroup()->FindIconByName("Renamed"), nullptr);
  // Menu1 is on the same page but refers to no page, so the reference alone has its views made
  // again.
  ASSERT_EQ(services.broadcasts.size(), 1u);
  EXPECT_EQ(services.broadcasts[0].object, reference);
  EXPECT_EQ(services.broadcasts[0].kind, kChangeRecreateViews);
  EXPECT_STREQ(icon->GetInfo()->typeName, "Sub") << "the icon's description is left alone";
}

// A reference whose page is gone, and which no library offers, is drawn as
// obsolete.
TEST_F(ProgramObjects, AReferenceToNoPageIsObsolete) {
  mainPage->Activate();
  // Works on a copy, so the shared default description keeps its own type name.
  PowerBlockInfo referenceInfo = DefaultReferenceInfo();
  referenceInfo.typeName = "Nowhere";
  referenceInfo.blockType = vok::kBlockSuperBlockReference;
  int32_t refused = 0;
  auto* reference = new PowerBlock(mainPage, "Ref", &referenceInfo, nullptr, 0, 0, &refused);
  ASSERT_NE(reference->GetHandle(), nullptr);
  mainPage->AddPowerBlock(*reference);
  // The block was made without an icon; this update looks for one by the type name, finds neither
  // a page nor a library called "Nowhere", and falls back to the shared obsolete icon and
  // description.
  reference->UpdateFromModel(false);
  EXPECT_EQ(reference->GetIcon(), &ObsoleteReferenceIcon());
  EXPECT_EQ(reference->GetInfo(), &DefaultReferenceInfo());
}

// Ungrouped outputs carry group number 0; collapsing "group 0" would hide them all.
TEST_F(ProgramObjects, GroupZeroIsNoGroupToCollapse) {
  PowerBlock* menu = AddBlock(vok::kBlockMenu, "Menu1");
  PowerBlock* target = nullptr;
  // Taken by value before the attempt, so the bits can be compared byte by byte once the collapse
  // has been refused.
  const OutputBitSet before = menu->VisibleOutputs();
  EXPECT_FALSE(menu->CanCollapseOutputGroup(0, target));
  EXPECT_FALSE(menu->CollapseOutputGroup(0));
  EXPECT_EQ(std::memcmp(menu->VisibleOutputs().bytes, before.bytes, sizeof before.bytes), 0);
}

TEST(PageRenameInfos, NullNamesAreEmpty) {
  PageRenameInfo info(nullptr, "New");
  // A null name reads as an empty text, so it can be compared like the other one.
  EXPECT_STREQ(info.oldName, "");
  EXPECT_STREQ(info.newName, "New");
}

} // namespace
