// The session's part in a block copy and in the conflict questions of a paste.

#include <JXWinApp.h>
#include <TConflictResolveObj.h>
#include <TestSeams.h>

#include <JXFaultHandler.h>

#include <gtest/gtest.h>

namespace {

class SessionClipboard : public ::testing::Test {
protected:
  void SetUp() override {
    previousHandler = GetFaultHandler();
    SetFaultHandler(&session);
    session.ConnectToServer("");
  }
  void TearDown() override { SetFaultHandler(previousHandler); }

  JXWinApp session{GetModuleHandleA(nullptr)};
  MessageBoxScript boxes;
  JXFaultHandlerObj* previousHandler = nullptr;
};

TEST_F(SessionClipboard, CopiedBlocksAreRecordedAndWithoutItemsNothingClashes) {
  EXPECT_TRUE(session.IsBlockClipboardEmpty());
  EXPECT_EQ(session.SetBlocksCopied(), 0);
  EXPECT_FALSE(session.IsBlockClipboardEmpty());
  // No clipboard application: the copy comes from no application, and it holds no item.
  EXPECT_FALSE(session.IsClipboardFromActiveApp());
  EXPECT_FALSE(session.FindItem(-1, 0, "Welcome"));
  EXPECT_FALSE(session.FindItem(TConflictResolveObj::kMediaVoice, 1, nullptr));
  ConflictItemQueries* queries = session.GetConflictItemQueries();
  ASSERT_NE(queries, nullptr);
  EXPECT_FALSE(queries->IsClipboardFromActiveApp());
  EXPECT_FALSE(queries->IsItemIdInUse(TConflictResolveObj::kMediaVoice, 1)) << "no application is open";
  EXPECT_FALSE(queries->ClipboardHasItemNamed(""));
  EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
