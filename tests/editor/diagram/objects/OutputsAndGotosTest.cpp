/*
 * Checks how a block's outputs, its goto boxes, its gotos and the model's connections stay in
 * step. Most tests connect or delete through the block and then ask the model for the result,
 * while the synchronising tests change the model first and let SyncGotos bring the editor after
 * it. Grouped outputs add a second layer: a collapsed group is represented by its header, an
 * expanded one by its members. The visible outputs change at once on expanding, but the boxes
 * follow only when they are rebuilt.
 */
#include "DiagramTestKit.h"

#include <ObjectChange.h>
#include <Goto.h>
#include <GroupIcon.h>
#include <ListWalk.h>
#include <PowerBlockIcon.h>

#include <string>
#include <vector>

namespace {

// A Menu block's outputs: the header "Choices" of group 1 over the twelve
// keys, then "No Response", "Invalid Choice" and the hidden "Rotary". The
// model numbers its connections without the header.
const char* const kMenuKeys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "*", "#"};
// Also used for the "Weekdays" group of the Day Control block, which is group 1 as well.
constexpr uint8_t kMenuGroup = 1;
// The twelve keys take the model's indexes 0 to 11, so the first output after them is 12.
constexpr int32_t kMenuNoResponse = 12;
// A Day Control block: the header "Weekdays" of group 1 over Monday to Friday.
const char* const kWeekdays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"};
constexpr int32_t kDayMonday = 0;
constexpr int32_t kDayTuesday = 1;

std::vector<std::string> GotoNames(const PowerBlock& block) {
  std::vector<std::string> names;
  ForEachOf<Goto>(block.Gotos(), [&names](Goto& g) { names.push_back(g.GetName()); });
  return names;
}

// An output without a box counts as not shown, so a misspelt name also gives false.
bool BoxShown(const PowerBlock& block, const char* output) {
  GotoBlock* box = block.FindGotoBlock(output);
  return box != nullptr && box->GetShown() != 0;
}

class OutputsAndGotos : public DiagramTest {
protected:
  PowerBlock* menu = AddBlock(vok::kBlockMenu, "Menu1");
  PowerBlock* day = AddBlock(vok::kBlockDayControl, "Day1");
  PowerBlock* end = AddBlock(vok::kBlockEnd, "End");
  PowerBlock* other = AddBlock(vok::kBlockAnnouncement, "Announcement1");
};

TEST_F(OutputsAndGotos, ANewBlockShowsItsHeadersAndUngroupedOutputs) {
  // Visibility and boxes are tested apart, because the two can disagree, as they do for "Rotary".
  const OutputBitSet& visible = menu->VisibleOutputs();
  struct Case {
    const char* output;
    bool visible;
    bool boxShown;
  } cases[] = {
      {"Choices", true, true},        {"1", false, false},     {"#", false, false}, {"No Response", true, true},
      {"Invalid Choice", true, true}, {"Rotary", false, true}, // hidden, but its box is drawn by name
  };
  for (const Case& c : cases) {
    const PowerBlockOutputInfo* entry = menu->GetOutputEntry(c.output);
    ASSERT_NE(entry, nullptr) << c.output;
    // The set is indexed by the output's bit number from its description, not by its place in the
    // list.
    EXPECT_EQ(visible.Test(entry->bitNumber), c.visible) << c.output;
    EXPECT_EQ(BoxShown(*menu, c.output), c.boxShown) << c.output;
  }
  // Each output has a box, the hidden ones too; only the shown state differs.
  EXPECT_EQ(menu->GotoBlocks().size(), menu->GetInfo()->numOutputs);
  EXPECT_FALSE(menu->OutputsChanged());
  for (int bit = 1; bit <= 40; ++bit)
    EXPECT_FALSE(menu->ExpandedGroups().Test(bit)) << bit;
}

TEST_F(OutputsAndGotos, AnOutputIsActiveWhenItAppliesAndItsBoxIsShown) {
  EXPECT_TRUE(menu->IsOutputActive("Choices"));
  EXPECT_TRUE(menu->IsOutputActive("No Response"));
  EXPECT_FALSE(menu->IsOutputActive("1")) << "box not shown";
  EXPECT_FALSE(menu->IsOutputActive("Nothing"));
  // The twelve keys do not count, as their boxes stay hidden while the group is collapsed.
  EXPECT_EQ(menu->CountActiveOutputs(), 4); // Choices, No Response, Invalid Choice, Rotary
}

TEST_F(OutputsAndGotos, ModelOutputIndexesLeaveGroupHeadersOut) {
  EXPECT_EQ(menu->ModelOutputIndex(*menu->GetOutputEntry("1")), 0);
  // "#" is the twelfth key, hence 11; with the header counted it would be 12.
  EXPECT_EQ(menu->ModelOutputIndex(*menu->GetOutputEntry("#")), 11);
  EXPECT_EQ(menu->ModelOutputIndex(*menu->GetOutputEntry("No Response")), kMenuNoResponse);
  // The header "Weekdays" is left out and the five weekdays take 0 to 4, so Saturday is 5.
  EXPECT_EQ(day->ModelOutputIndex(*day->GetOutputEntry("Saturday")), 5);
}

TEST_F(OutputsAndGotos, ConnectingAnOutputMakesTheModelsGoto) {
  Goto* made = menu->ConnectOutput(end, "No Response", false);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetTarget(), end);
  EXPECT_EQ(made->GetSource(), menu);
  // A new goto has no route yet and starts out marked for routing.
  EXPECT_TRUE(made->IsRoutePending());
  EXPECT_EQ(made->GetColor(), 0);
  EXPECT_EQ(vokGetGotoConnection(menu->GetHandle(), kMenuNoResponse), end->GetHandle());
  EXPECT_EQ(frame.Count(DiagramFrameServices::kBlocksRemovedMessage), 1);

  // The answer is queued before the call, because the refused connection shows a message box.
  boxes.Then(IDOK);
  EXPECT_EQ(menu->ConnectOutput(other, "No Response", false), nullptr);
  EXPECT_EQ(boxes.Last().text,
            "A goto already exists from the selected starting point. Please delete the existing goto first.");
  // The refusal leaves the first goto in place and adds no second one.
  EXPECT_EQ(GotoNames(*menu), std::vector<std::string>{"No Response"});
}

// One call on the header makes thirteen gotos in the editor but only twelve connections in the
// model, which does not know the header.
TEST_F(OutputsAndGotos, ConnectingAGroupHeaderConnectsEveryMember) {
  Goto* header = menu->ConnectOutput(end, "Choices", false);
  ASSERT_NE(header, nullptr);
  EXPECT_TRUE(header->TestFlags(Goto::kFlagGroupHeader));
  // The list holds the header first and then the members from last to first: "Choices", "#", "*",
  // "0" and so on down to "1".
  std::vector<std::string> expected(std::rbegin(kMenuKeys), std::rend(kMenuKeys));
  expected.insert(expected.begin(), "Choices");
  EXPECT_EQ(GotoNames(*menu), expected);
  for (int32_t key = 0; key < 12; ++key)
    EXPECT_EQ(vokGetGotoConnection(menu->GetHandle(), key), end->GetHandle()) << kMenuKeys[key];
  // "No Response" lies outside the group and must stay unconnected.
  EXPECT_EQ(vokGetGotoConnection(menu->GetHandle(), kMenuNoResponse), nullptr);
  // The frame is told once for the whole group, not once for each goto.
  EXPECT_EQ(frame.Count(DiagramFrameServices::kBlocksRemovedMessage), 1);

  // Removing the header's goto takes the members' gotos and model twins along.
  menu->RemoveGoto(*header);
  EXPECT_TRUE(menu->Gotos().isEmpty());
  for (int32_t key = 0; key < 12; ++key)
    EXPECT_EQ(vokGetGotoConnection(menu->GetHandle(), key), nullptr) << kMenuKeys[key];
}

TEST_F(OutputsAndGotos, AGotoTheModelRefusesIsNotKept) {
  Page* sub = AddPage("Sub", Page::kSuperBlockPage);
  // The target lies on another page than the menu, a connection the model does not accept.
  PowerBlock* elsewhere = AddBlock(*sub, vok::kBlockEnd, "End");
  boxes.Then(IDOK);
  EXPECT_EQ(menu->ConnectOutput(elsewhere, "No Response", false), nullptr);
  EXPECT_EQ(boxes.Last().text, "Error creating goto object.");
  EXPECT_TRUE(menu->Gotos().isEmpty());
  // A failed connection must not announce a change to the frame.
  EXPECT_EQ(frame.Count(DiagramFrameServices::kBlocksRemovedMessage), 0);
}

TEST_F(OutputsAndGotos, DeletingAGotoDissolvesTheModelsConnection) {
  Goto* made = other->ConnectOutput(end, "Done", false);
  ASSERT_NE(made, nullptr);
  // Connecting may already have left traces here and in the modified flag, so both are cleared to
  // record the deletion alone.
  settings.finishedAsked.clear();
  program->ClearModified();
  other->DeleteGoto(*made);
  EXPECT_TRUE(other->Gotos().isEmpty());
  EXPECT_EQ(vokGetGotoConnection(other->GetHandle(), 0), nullptr);
  EXPECT_EQ(settings.finishedAsked, std::vector<std::string>{"Announcement1"});
  EXPECT_TRUE(program->IsModified());
}

TEST_F(OutputsAndGotos, SynchronisingTakesOverTheModelsConnections) {
  // The connection is made in the model directly, so the editor's block knows nothing of it yet.
  ASSERT_EQ(vokCreateGoto(menu->GetHandle(), end->GetHandle(), kMenuNoResponse), vok::kOk);
  // With the first argument true, SyncGotos only reports whether the two sides differ; with false
  // it also brings the editor's gotos into step.
  EXPECT_TRUE(menu->SyncGotos(true, true, false));
  EXPECT_TRUE(menu->Gotos().isEmpty()) << "check only changes nothing";
  program->ClearModified();

  // The third argument decides whether gotos taken over are flagged as new; the later call with
  // false leaves kFlagNew unset.
  EXPECT_TRUE(menu->SyncGotos(false, true, true));
  Goto* taken = menu->FindGoto("No Response");
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->GetTarget(), end);
  EXPECT_TRUE(taken->TestFlags(Goto::kFlagLabelStub | Goto::kFlagNew));
  EXPECT_FALSE(taken->IsNotNew());
  EXPECT_TRUE(program->IsModified());
  EXPECT_FALSE(menu->SyncGotos(true, true, false)) << "in step now";
  // Running it again with nothing left to do reports no change.
  EXPECT_FALSE(menu->SyncGotos(false, true, false));

  // The model moved the connection: the old goto goes, a new one comes.
  ASSERT_EQ(vokDeleteGoto(menu->GetHandle(), "No Response"), vok::kOk);
  ASSERT_EQ(vokCreateGoto(menu->GetHandle(), other->GetHandle(), kMenuNoResponse), vok::kOk);
  EXPECT_TRUE(menu->SyncGotos(false, true, false));
  ASSERT_NE(menu->FindGoto("No Response"), nullptr);
  // The output kept its name but not its target, so comparing names alone would miss this
  // difference.
  EXPECT_EQ(menu->FindGoto("No Response")->GetTarget(), other);
  EXPECT_FALSE(menu->FindGoto("No Response")->TestFlags(Goto::kFlagNew));

  // The model dropped it: the editor's goto goes too, without asking the model.
  ASSERT_EQ(vokDeleteGoto(menu->GetHandle(), "No Response"), vok::kOk);
  EXPECT_TRUE(menu->SyncGotos(false, true, false));
  EXPECT_TRUE(menu->Gotos().isEmpty());
}

TEST_F(OutputsAndGotos, GotosOfOutputsTheBlockLostAreDropped) {
  // A description with one more output than the model's block has.
  PowerBlockInfo wider = *other->GetInfo();
  // Bit numbers start at 1 while the array starts at 0, so the entry at index numOutputs gets the
  // bit numOutputs + 1.
  wider.outputs[wider.numOutputs] = {"Gone", 0, static_cast<uint8_t>(wider.numOutputs + 1), 0};
  ++wider.numOutputs;
  const PowerBlockInfo* original = other->GetInfo();
  other->SetInfo(&wider);
  // The model's block has no output "Gone", so this goto exists in the editor only; "Done" below
  // is connected in the model as well.
  ASSERT_NE(other->ConnectOutput(end, "Gone", true), nullptr);
  ASSERT_NE(other->ConnectOutput(end, "Done", false), nullptr);
  // Restored before synchronising, so that "Gone" is no longer an output; the block also must not
  // keep a pointer to the local description.
  other->SetInfo(original);

  EXPECT_TRUE(other->SyncGotos(true, true, false));
  EXPECT_TRUE(other->SyncGotos(false, true, false));
  EXPECT_EQ(GotoNames(*other), std::vector<std::string>{"Done"});
  // Dropping the lost output's goto must leave the model's connection of "Done" alone.
  EXPECT_EQ(vokGetGotoConnection(other->GetHandle(), 0), end->GetHandle());
}

TEST_F(OutputsAndGotos, ACollapsedGroupThatLeadsApartIsExpandedBySynchronising) {
  ASSERT_EQ(vokCreateGoto(day->GetHandle(), end->GetHandle(), kDayMonday), vok::kOk);
  // Monday and Tuesday now lead to different blocks, which a single goto of the header cannot
  // show.
  ASSERT_EQ(vokCreateGoto(day->GetHandle(), other->GetHandle(), kDayTuesday), vok::kOk);
  const PowerBlockOutputInfo* header = day->GetOutputEntry("Weekdays");

  // Without expanding, the gotos are only marked for rerouting.
  EXPECT_TRUE(day->SyncGotos(false, false, false));
  EXPECT_FALSE(day->ExpandedGroups().Test(header->bitNumber));
  // The marks are cleared so that those found after the next call come from it and not from the
  // making of the gotos.
  ForEachOf<Goto>(day->Gotos(), [](Goto& g) { g.ClearFlags(Goto::kFlagRoutePending); });
  // Still true on a second run: as long as expanding is not allowed, the disagreement remains and
  // is reported each time.
  EXPECT_TRUE(day->SyncGotos(false, false, false));
  ForEachOf<Goto>(day->Gotos(), [](Goto& g) { EXPECT_TRUE(g.IsRoutePending()) << g.GetName(); });

  EXPECT_TRUE(day->SyncGotos(false, true, false));
  EXPECT_TRUE(day->ExpandedGroups().Test(header->bitNumber));
  // Expanding swaps the bits: the header's goes out and those of its five members come in.
  EXPECT_FALSE(day->VisibleOutputs().Test(header->bitNumber));
  for (const char* weekday : kWeekdays)
    EXPECT_TRUE(day->VisibleOutputs().Test(day->GetOutputEntry(weekday)->bitNumber)) << weekday;
  EXPECT_FALSE(day->SyncGotos(false, true, false)) << "an expanded group is not checked";
}

TEST_F(OutputsAndGotos, AGroupCollapsesOnlyWhenItsMembersAgree) {
  const PowerBlockOutputInfo* header = day->GetOutputEntry("Weekdays");
  day->ExpandOutputGroup(kMenuGroup);
  // Starts as a real block to show that the call overwrites it with null when no member is
  // connected.
  PowerBlock* target = other;
  EXPECT_TRUE(day->CanCollapseOutputGroup(kMenuGroup, target));
  EXPECT_EQ(target, nullptr) << "no member connected";

  for (const char* weekday : kWeekdays)
    ASSERT_NE(day->ConnectOutput(end, weekday, false), nullptr) << weekday;
  // All five members lead to the same block, so the group may collapse and that block is handed
  // back through the reference.
  EXPECT_TRUE(day->CanCollapseOutputGroup(kMenuGroup, target));
  EXPECT_EQ(target, end);
  ASSERT_TRUE(day->CollapseOutputGroup(kMenuGroup));
  EXPECT_FALSE(day->ExpandedGroups().Test(header->bitNumber));
  EXPECT_TRUE(day->VisibleOutputs().Test(header->bitNumber));
  EXPECT_FALSE(day->VisibleOutputs().Test(day->GetOutputEntry("Monday")->bitNumber));
  // Nobody connected the header; collapsing made its goto from the common target of the members.
  ASSERT_NE(day->FindGoto("Weekdays"), nullptr);
  EXPECT_EQ(day->FindGoto("Weekdays")->GetTarget(), end);
  EXPECT_TRUE(day->FindGoto("Weekdays")->TestFlags(Goto::kFlagGroupHeader));
  EXPECT_FALSE(day->SyncGotos(true, true, false)) << "header and members agree";

  // One member leads elsewhere: refused, nothing changes.
  day->ExpandOutputGroup(kMenuGroup);
  // An output holds one goto at a time, so Friday's has to be deleted before it can lead
  // elsewhere.
  day->DeleteGoto(*day->FindGoto("Friday"));
  ASSERT_NE(day->ConnectOutput(other, "Friday", false), nullptr);
  EXPECT_FALSE(day->CanCollapseOutputGroup(kMenuGroup, target));
  EXPECT_FALSE(day->CollapseOutputGroup(kMenuGroup));
  // A refused collapse leaves the group expanded.
  EXPECT_TRUE(day->ExpandedGroups().Test(header->bitNumber));

  // None connected: the header's goto goes.
  for (const char* weekday : kWeekdays)
    day->DeleteGoto(*day->FindGoto(weekday));
  // Five unconnected members agree as well, so collapsing succeeds, but there is no target for a
  // header goto.
  ASSERT_TRUE(day->CollapseOutputGroup(kMenuGroup));
  EXPECT_EQ(day->FindGoto("Weekdays"), nullptr);
  EXPECT_TRUE(day->Gotos().isEmpty());
}

TEST_F(OutputsAndGotos, RebuiltBoxesFollowTheVisibleOutputs) {
  day->ExpandOutputGroup(kMenuGroup);
  EXPECT_TRUE(BoxShown(*day, "Weekdays")) << "boxes follow only when rebuilt";
  EXPECT_FALSE(BoxShown(*day, "Monday"));
  day->RebuildGotoBlocks();
  EXPECT_FALSE(BoxShown(*day, "Weekdays"));
  EXPECT_TRUE(BoxShown(*day, "Monday"));
  // Saturday belongs to no group, so its box is shown before and after.
  EXPECT_TRUE(BoxShown(*day, "Saturday"));
}

TEST_F(OutputsAndGotos, ACopiedBlockTakesTheShownStateOfTheSourcesBoxes) {
  day->ExpandOutputGroup(kMenuGroup);
  // The boxes are rebuilt first, so that the source's state differs from that of a new block,
  // which would show "Weekdays" and hide "Monday".
  day->RebuildGotoBlocks();
  int32_t refused = 0;
  // The copy is given the source's boxes as its last argument and takes their shown state by
  // output name.
  PowerBlock copy(mainPage, "Day1", day->GetInfo(), day->GetIcon(), 0, 0, &refused, day->GetHandle(),
                  PowerBlock::kModelLess, &day->GotoBlocks());
  EXPECT_FALSE(BoxShown(copy, "Weekdays"));
  EXPECT_TRUE(BoxShown(copy, "Monday"));
}

TEST_F(OutputsAndGotos, OutputsChangedComparesTheBoxesWithTheDescription) {
  EXPECT_FALSE(day->OutputsChanged());
  // Only the description is replaced; the boxes still belong to the old outputs, and that mismatch
  // is what OutputsChanged reports.
  day->SetInfo(menu->GetInfo());
  EXPECT_TRUE(day->OutputsChanged());
  day->RebuildGotoBlocks();
  EXPECT_FALSE(day->OutputsChanged());
}

TEST_F(OutputsAndGotos, MovingABlockReroutesItsGotosAndThoseLeadingToIt) {
  // One goto leads to the menu, one leaves it and one has no end at it, so each case is covered.
  Goto* in = other->ConnectOutput(menu, "Done", false);
  Goto* out = menu->ConnectOutput(end, "No Response", false);
  Goto* elsewhere = day->ConnectOutput(end, "Saturday", false);
  for (Goto* g : {in, out, elsewhere})
    g->ClearFlags(Goto::kFlagRoutePending);
  menu->MoveTo(200, 300);
  // MoveTo keeps the position as given: 200 is no multiple of 34 and is not snapped to the grid.
  EXPECT_EQ(menu->GetX(), 200);
  EXPECT_EQ(menu->GetY(), 300);
  EXPECT_TRUE(in->IsRoutePending());
  EXPECT_TRUE(out->IsRoutePending());
  EXPECT_FALSE(elsewhere->IsRoutePending());
}

} // namespace
