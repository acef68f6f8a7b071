// The model's blocks and their connection lists come from pools: what a
// program of them took is all given back when the program goes.
#include "ModelBlock.h"
#include "ModelPage.h"
#include "ModelProgram.h"

#include <classlib/SmallBlockAllocator.h>
#include <vok/VokTypes.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vokmodel::ModelBlock;
using vokmodel::ModelPage;
using vokmodel::ModelProgram;

namespace {

TEST(ModelBlockPool, BlocksWithSettingsAndConnectionsGiveTheirRoomBackWithTheirProgram) {
  const long long blocksBefore = ModelBlock::PooledInUse();
  // Both counts are baselines: the later checks compare with them, so blocks already in use before
  // the test do not matter.
  const long long smallBefore = SmallBlocksInUse();
  {
    ModelProgram program(nullptr, vok::kProgramForEditing);
    ModelPage& page = program.RestorePage("Main", vok::kPageKindMainOrSuper, 0, true);
    std::vector<ModelBlock*> blocks;
    for (int i = 0; i < 600; ++i)
      blocks.push_back(&page.AddBlock(vok::kBlockCallTransfer, "B" + std::to_string(i), ""));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      // The targets wrap round, so each block gets two connections; for block 599, (599 + 2) % 600
      // is 1.
      blocks[i]->SetConnection("No Answer", blocks[(i + 1) % blocks.size()]->Handle());
      blocks[i]->SetConnection("Busy", blocks[(i + 2) % blocks.size()]->Handle());
    }
    EXPECT_EQ(ModelBlock::PooledInUse(), blocksBefore + 600);
    EXPECT_GT(SmallBlocksInUse(), smallBefore);
    EXPECT_EQ(blocks[599]->ConnectionOf("Busy"), blocks[1]->Handle());
    program.SetActivePage(nullptr);
    // The page takes its 600 blocks with it, so neither the page reference nor the pointers in the
    // vector may be used after this.
    program.RemovePage(page);
    EXPECT_EQ(ModelBlock::PooledInUse(), blocksBefore);
  }
  // Small blocks are compared only after the scope ends, as the program may hold some while it
  // lives.
  EXPECT_EQ(SmallBlocksInUse(), smallBefore);
}

} // namespace
