/*
 * Checks the list each block keeps of the gotos that lead to it. The tests connect, retarget and
 * delete gotos and remove whole blocks, and after each change compare the list with the expected
 * names. They also compare it with a full scan of the page's outgoing gotos, which finds entries
 * that are lacking, stale or doubled on any block of the page. The last test uses the list
 * indirectly, through the marking of gotos for rerouting.
 */
#include "DiagramTestKit.h"

#include <Goto.h>
#include <ListWalk.h>
#include <Page.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// "source:output" of each goto that leads to the block, sorted.
std::vector<std::string> Incoming(const PowerBlock& block) {
  std::vector<std::string> names;
  for (Goto* line : block.IncomingGotos())
    names.push_back(std::string(line->GetSource()->GetName()) + ":" + line->GetName());
  // Sorted so that the expectations do not depend on the order in which the index holds the gotos.
  std::sort(names.begin(), names.end());
  return names;
}

// The index against a scan of every goto of the page.
void ExpectIndexMatchesPage(const Page& page) {
  for (PowerBlock* block : ElementsOf<PowerBlock>(page.PowerBlocks())) {
    // Built from the sources' side, independent of the index: a goto belongs here when its target
    // is this block.
    std::set<Goto*> scanned;
    for (PowerBlock* source : ElementsOf<PowerBlock>(page.PowerBlocks()))
      for (Goto* line : ElementsOf<Goto>(source->Gotos()))
        if (line->GetTarget() == block)
          scanned.insert(line);
    const std::set<Goto*> indexed(block->IncomingGotos().begin(), block->IncomingGotos().end());
    EXPECT_EQ(indexed, scanned) << block->GetName();
    // The set above hides duplicates; an index holding the same goto twice would give sizes 1 and
    // 2 here.
    EXPECT_EQ(indexed.size(), block->IncomingGotos().size()) << block->GetName() << " lists a goto twice";
  }
}

using Names = std::vector<std::string>;

// The members are initialized after the base class and in this order, so every test starts with
// four unconnected blocks on the main page.
class IncomingGotos : public DiagramTest {
protected:
  PowerBlock* menu = AddBlock(vok::kBlockMenu, "Menu1");
  PowerBlock* end = AddBlock(vok::kBlockEnd, "End");
  PowerBlock* first = AddBlock(vok::kBlockAnnouncement, "Announcement1");
  PowerBlock* second = AddBlock(vok::kBlockAnnouncement, "Announcement2");
};

TEST_F(IncomingGotos, TheIndexFollowsCreateRetargetAndDeleteOfGotos) {
  Goto* fromMenu = menu->ConnectOutput(end, "No Response", false);
  Goto* fromFirst = first->ConnectOutput(end, "Done", false);
  Goto* toFirst = menu->ConnectOutput(first, "Invalid Choice", false);
  ASSERT_TRUE(fromMenu && fromFirst && toFirst);
  EXPECT_EQ(Incoming(*end), (Names{"Announcement1:Done", "Menu1:No Response"}));
  EXPECT_EQ(Incoming(*first), (Names{"Menu1:Invalid Choice"}));
  ExpectIndexMatchesPage(*mainPage);

  // Retargeting has to touch two lists, taking the goto out of the old target's and entering it in
  // the new target's.
  fromMenu->SetTarget(second);
  EXPECT_EQ(Incoming(*end), (Names{"Announcement1:Done"}));
  EXPECT_EQ(Incoming(*second), (Names{"Menu1:No Response"}));
  ExpectIndexMatchesPage(*mainPage);

  // The goto is destroyed by its source block, yet the entry to disappear is kept at the target.
  first->DeleteGoto(*fromFirst);
  EXPECT_TRUE(Incoming(*end).empty());
  ExpectIndexMatchesPage(*mainPage);
}

TEST_F(IncomingGotos, RemovingABlockTakesItsIncomingAndOutgoingGotosOutOfTheIndex) {
  ASSERT_NE(menu->ConnectOutput(end, "No Response", false), nullptr);
  ASSERT_NE(first->ConnectOutput(end, "Done", false), nullptr);
  ASSERT_NE(menu->ConnectOutput(first, "Invalid Choice", false), nullptr);
  ASSERT_NE(second->ConnectOutput(first, "Done", false), nullptr);

  // Menu1 has gotos to both End and Announcement1, so one entry must vanish from each of their
  // lists while the other sources' entries stay.
  mainPage->RemovePowerBlock(*menu);
  EXPECT_EQ(Incoming(*end), (Names{"Announcement1:Done"}));
  EXPECT_EQ(Incoming(*first), (Names{"Announcement2:Done"}));
  ExpectIndexMatchesPage(*mainPage);

  // Now the removed block is source and target at once: its own goto leaves End's list, and the
  // one from Announcement2 is deleted at its source.
  mainPage->RemovePowerBlock(*first);
  EXPECT_TRUE(Incoming(*end).empty());
  EXPECT_EQ(second->FindGoto("Done"), nullptr) << "the goto to the removed block went with it";
  ExpectIndexMatchesPage(*mainPage);
}

TEST_F(IncomingGotos, MarkingABlocksGotosReachesThoseThatLeadToIt) {
  Goto* in = first->ConnectOutput(end, "Done", false);
  Goto* out = end == nullptr ? nullptr : second->ConnectOutput(first, "Done", false);
  ASSERT_TRUE(in && out);
  // The flags are cleared first, so that a set flag afterwards can only come from the call under
  // test.
  in->ClearFlags(Goto::kFlagRoutePending);
  out->ClearFlags(Goto::kFlagRoutePending);
  mainPage->MarkGotosForReroute(*end);
  EXPECT_TRUE(in->IsRoutePending());
  // This goto runs from Announcement2 to Announcement1 and does not touch End, so it keeps its
  // route.
  EXPECT_FALSE(out->IsRoutePending());
}

} // namespace
