/*
 * Runs the editor's copy and paste sequence against the model, with a clipboard program kept
 * beside a source program. A copy empties the clipboard, sets the clip type and then names the
 * blocks, symbols or page to take. A paste puts them on the active page, so the tests activate the
 * target page first. Between the two, vokGetAllNameConflicts offers records in which the caller
 * decides on clashing names, and vokWhatIsNewName tells afterwards what each old name became.
 */
#include "ModelTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The clipboard program with its main page "Clipboard", as the editor makes it.
class ModelClipboardTest : public ::testing::Test {
protected:
  // The member source is already built when this body runs. Its main page is activated last, after
  // the clipboard's own page was made, so that a test starts by adding blocks to the source and
  // not to the clipboard.
  ModelClipboardTest() {
    clipboard = vokAddProgram(nullptr, vok::kProgramClipboard);
    clipboardPage = vokCreatePage("Clipboard", vok::kPageKindMainOrSuper, 0);
    vokActivateProgram(source.Handle());
    vokActivatePage(source.MainPage());
  }
  // This body runs before the members are destroyed, so the clipboard is emptied and removed while
  // the source program still exists.
  ~ModelClipboardTest() override {
    vokEmptyClipboard();
    vokRemoveProgram(clipboard);
  }

  // Copies the named blocks of the source's main page, as the editor's Copy does.
  void CopyBlocks(const std::vector<const char*>& names) {
    vokActivatePage(source.MainPage());
    // Emptying first keeps an earlier copy out of this one. With no names given, the helper does
    // just this and leaves an empty clipboard for other items.
    ASSERT_EQ(vokEmptyClipboard(), vok::kOk);
    for (const char* name : names) {
      // Type 1 stands for single blocks and type 2, used further down, for a page. A failed ASSERT
      // leaves only this helper, not the test that called it.
      ASSERT_EQ(vokSetClipType(1), vok::kOk);
      ASSERT_EQ(vokCopyPowerblocks(name), vok::kOk) << name;
    }
  }

  static std::string NewName(const char* old) {
    // Starts as "x" so that an empty name written by the call can be told from a buffer left
    // untouched. The empty answer has a meaning: no new block was made.
    char name[vok::kNameBufferSize] = "x";
    EXPECT_EQ(vokWhatIsNewName(old, name), vok::kOk);
    return name;
  }

  static std::vector<std::string> ConflictNames() {
    TClipInfo* list[16] = {};
    const int32_t count = vokGetAllNameConflicts(list, 16);
    std::vector<std::string> names;
    // Bounded by the room as well as by the count, so a larger count cannot lead past the 16
    // entries.
    for (int32_t i = 0; i < count && i < 16; ++i)
      names.push_back(list[i]->Name);
    return names;
  }

  TestProgram source;
  vokHandleType clipboard = nullptr;
  vokHandleType clipboardPage = nullptr;
};

TEST_F(ModelClipboardTest, CopiedBlocksKeepTheirConnectionAndPasteOntoASuperBlockPageUnderItsNames) {
  vokHandleType menu = source.AddBlock(vok::kBlockMenu, "Menu1");
  vokHandleType hello = source.AddBlock(vok::kBlockAnnouncement, "Hello");
  ASSERT_EQ(vokCreateGoto(menu, hello, 0), vok::kOk);
  CopyBlocks({"Hello", "Menu1"}); // the target first: the connection still follows

  // The last argument chooses where to look: 1 for the clipboard, 0 for the program itself.
  vokHandleType menuCopy = vokFindPowerBlock("Menu1", 1, 1);
  vokHandleType helloCopy = vokFindPowerBlock("Hello", 1, 1);
  ASSERT_NE(menuCopy, nullptr);
  ASSERT_NE(helloCopy, nullptr);
  EXPECT_EQ(vokGetGotoConnection(menuCopy, 0), helloCopy);
  EXPECT_EQ(vokCanIPaste(0), 1);
  EXPECT_EQ(vokCanIPaste(1), 0) << "no page was copied";

  vokHandleType sub = source.AddPage("Sub", vok::kPageKindMainOrSuper);
  ASSERT_EQ(vokActivatePage(sub), vok::kOk);
  // The source's main page has both names, yet nothing clashes: on the page Sub the blocks become
  // "Sub$Menu1" and "Sub$Hello", which are free. Conflicts are judged for the active page, so it
  // is set before asking.
  EXPECT_TRUE(ConflictNames().empty());
  ASSERT_EQ(vokPastePowerblocks(0, 12), vok::kOk);
  EXPECT_EQ(NewName("Menu1"), "Sub$Menu1");
  vokHandleType pasted = vokFindPowerBlock("Sub$Menu1", 1, 0);
  ASSERT_NE(pasted, nullptr);
  // The copied connection must lead to the pasted Hello, neither to the clipboard's copy nor to
  // the original.
  EXPECT_EQ(vokGetGotoConnection(pasted, 0), vokFindPowerBlock("Sub$Hello", 1, 0));
  EXPECT_EQ(vokGetGotoConnection(menu, 0), hello) << "the original keeps its own goto";
}

TEST_F(ModelClipboardTest, ASecondPasteOnTheSamePageRenamesAndFollowsTheConflictDecisions) {
  source.AddBlock(vok::kBlockAnnouncement, "abc1");
  source.AddBlock(vok::kBlockAnnouncement, "x09");
  source.AddBlock(vok::kBlockAnnouncement, "Keep");
  CopyBlocks({"abc1", "x09", "Keep"});

  EXPECT_EQ(ConflictNames(), (std::vector<std::string>{"abc1", "x09", "Keep"}));
  // The entries point to the clipboard's own records. What is written to Skip and NewName through
  // them is what the next paste follows.
  TClipInfo* list[4] = {};
  ASSERT_EQ(vokGetAllNameConflicts(list, 4), 3);
  list[1]->Skip = 1;                  // x09 is not pasted
  lstrcpyA(list[2]->NewName, "Kept"); // Keep takes the name chosen
  ASSERT_EQ(vokPastePowerblocks(0, 12), vok::kOk);

  // The trailing number counts up to the next free name: abc1 is taken, so the copy becomes abc2.
  EXPECT_EQ(NewName("abc1"), "abc2");
  EXPECT_NE(vokFindPowerBlock("abc2", 1, 0), nullptr);
  EXPECT_EQ(vokFindPowerBlock("x10", 1, 0), nullptr);
  EXPECT_EQ(NewName("Keep"), "Kept");
  EXPECT_NE(vokFindPowerBlock("Kept", 1, 0), nullptr);

  // The clipboard stays for another paste, which finds the next free names.
  ASSERT_GE(vokGetAllNameConflicts(list, 4), 0);
  // Now abc1 and abc2 are both taken, which gives abc3. x09 was skipped the first time, so x10 is
  // still free and the count from 09 reaches it.
  ASSERT_EQ(vokPastePowerblocks(0, 12), vok::kOk);
  EXPECT_EQ(NewName("abc1"), "abc3");
  EXPECT_EQ(NewName("x09"), "x10");
}

TEST_F(ModelClipboardTest, TheEndBlockOfACopyStandsForTheEndOfThePageItLandsOn) {
  vokHandleType end = source.AddBlock(vok::kBlockEnd, "End");
  vokHandleType hello = source.AddBlock(vok::kBlockAnnouncement, "Hello");
  ASSERT_EQ(vokCreateGoto(hello, end, 0), vok::kOk);
  CopyBlocks({"Hello", "End"});

  ASSERT_EQ(vokPastePowerblocks(0, 12), vok::kOk);
  EXPECT_EQ(NewName("End"), "") << "it maps onto the page's own End";
  // Hello is still on the page, so its copy has another name, which is looked up through the old
  // one.
  vokHandleType pasted = vokFindPowerBlock(NewName("Hello").c_str(), 1, 0);
  ASSERT_NE(pasted, nullptr);
  // The goto ends at the page's original End, the same handle as before the copy.
  EXPECT_EQ(vokGetGotoConnection(pasted, 0), end);
}

TEST_F(ModelClipboardTest, APageCopyPastesUnderAFreeNameWhenTheTargetHasThePage) {
  vokHandleType sub = source.AddPage("Sub", vok::kPageKindMainOrSuper);
  ASSERT_NE(sub, nullptr);
  source.AddBlock(vok::kBlockAnnouncement, "Hello");
  ASSERT_EQ(vokEmptyClipboard(), vok::kOk);
  // The two vokPageToCopy calls, with 1 here and 0 below, enclose the copying of a page. Within
  // them the clipboard gets a page of the same name, then the page's symbol and its blocks are
  // added while the source's page is active again.
  ASSERT_EQ(vokPageToCopy("Sub", 1), vok::kOk);
  vokActivateProgram(clipboard);
  ASSERT_NE(vokCreatePage("Sub", vok::kPageKindMainOrSuper, 1), nullptr);
  vokActivatePage(sub);
  ASSERT_EQ(vokSetClipType(2), vok::kOk);
  ASSERT_EQ(vokAddSymToClipboard("Sub"), vok::kOk);
  ASSERT_EQ(vokCopyPowerblocks("Sub$Hello"), vok::kOk);
  EXPECT_NE(vokFindPowerBlock("Sub$Hello", 1, 1), nullptr);
  ASSERT_EQ(vokPageToCopy("Sub", 0), vok::kOk);
  EXPECT_EQ(vokCanIPaste(1), 1);
  EXPECT_EQ(vokCanIPaste(0), 0) << "the last copy was a page";

  // Prepares a page paste and is undone with 0 at the end. The page itself is made by the caller:
  // it asks for the new name, "Sub1" as "Sub" is taken, and creates that page. The paste then only
  // has to fill it, turning "Sub$Hello" into "Sub1$Hello".
  ASSERT_EQ(vokSetupPasteSuperVerBlock(1), vok::kOk);
  vokActivatePage(source.MainPage());
  ASSERT_EQ(vokIsSuperBeingPasted("Sub"), 1);
  ASSERT_EQ(NewName("Sub"), "Sub1");
  vokHandleType made = vokCreatePage("Sub1", vok::kPageKindMainOrSuper, 0);
  ASSERT_NE(made, nullptr);
  // Sets the main page again after the new page was made, since the paste starts from the active
  // page.
  vokActivatePage(source.MainPage());
  ASSERT_EQ(vokPastePowerblocks(1, 12), vok::kOk);
  EXPECT_EQ(NewName("Sub$Hello"), "Sub1$Hello");
  EXPECT_NE(vokFindPowerBlock("Sub1$Hello", 1, 0), nullptr);
  EXPECT_EQ(vokIsSuperBeingPasted("Sub"), 1) << "asked after the paste, the answer stands";
  vokSetupPasteSuperVerBlock(0);
}

TEST_F(ModelClipboardTest, SymbolsTravelWithTheCopyAndReferencesAreCounted) {
  Symbol* welcome = nullptr;
  ASSERT_EQ(vokAddSymbol(&welcome, "Welcome", vok::kSymbolVoiceFaxItem, 0, 7, 0, 0, nullptr), 1);
  CopyBlocks({});
  ASSERT_EQ(vokAddSymToClipboard("Welcome"), vok::kOk);
  EXPECT_EQ(vokAddSymToClipboard("Nothing"), vok::kErrInvalidArgument);
  TClipInfo* items[4] = {};
  ASSERT_EQ(vokGetClipboardList(items, 4), 1);
  EXPECT_STREQ(items[0]->Name, "Welcome");
  EXPECT_EQ(items[0]->SourceId, 7);

  // Made between copy and paste, so the symbol lands in a different program. It is therefore a new
  // object there, but keeps the ID 7.
  TestProgram target;
  ASSERT_EQ(vokPastePowerblocks(0, 13), vok::kOk);
  Symbol* pasted = vokFindSymbol("Welcome");
  ASSERT_NE(pasted, nullptr);
  EXPECT_NE(pasted, welcome);
  EXPECT_EQ(pasted->ID, 7);
  EXPECT_EQ(vokReferenceVariable("Welcome", 2), vok::kOk);
  // The count stands at 2 here; taking 5 away would give -3 and is held at 0.
  EXPECT_EQ(vokReferenceVariable("Welcome", -5), vok::kOk);
  EXPECT_EQ(pasted->RefCnt, 0) << "a count never goes below nothing";
  EXPECT_EQ(vokReferenceVariable("Nothing", 1), vok::kErrInvalidArgument);
}

TEST_F(ModelClipboardTest, ReservedBlockNamesAndRefusals) {
  EXPECT_EQ(vokItsAReservedPB("Begin"), 1);
  // Reserved names are compared without case. A null name answers -1, which is distinct from the
  // plain no.
  EXPECT_EQ(vokItsAReservedPB("end"), 1);
  EXPECT_EQ(vokItsAReservedPB("Menu1"), 0);
  EXPECT_EQ(vokItsAReservedPB(nullptr), -1);
  EXPECT_EQ(vokCopyPowerblocks("Nowhere"), vok::kErrInvalidArgument);
  EXPECT_EQ(vokSetClipType(7), vok::kErrInvalidArgument);
  EXPECT_EQ(vokWhatIsNewName("x", nullptr), vok::kErrInvalidArgument);
  EXPECT_EQ(vokUpdatePBInfo(nullptr), vok::kErrInvalidHandle);
}

} // namespace
