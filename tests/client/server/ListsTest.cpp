// The lists an open application hands over on the stand-in server: the
// applications it imports and the restriction/permission lists it uses, as
// taken at open, changed, kept by a save and taken back by a close.

#include "ServerRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// Compared word for word with the box shown when a list names an application that is missing or
// not exported.
const char* const kImportsMissing = "Some of the imported applications do not exist or not exported";

// Adds to the server fixture a directory probe and helpers that read back, as sorted texts, what
// the library wrote for an application.
class ListsTest : public ServerTest {
protected:
  void SetUp() override {
    // The base comes first, because the probe is opened on the context it sets up.
    ServerTest::SetUp();
    probe = std::make_unique<DirectoryProbe>("100", "2", context);
  }
  void TearDown() override {
    // The reverse of SetUp: the probe goes while the server fixture still stands.
    probe.reset();
    ServerTest::TearDown();
  }
  // A new application, open in the library.
  void New(int32_t appID, const char* name) {
    JXAppProperties properties = {};
    JXAppListEntry request = Request(appID, name);
    // An assertion inside a helper returns from the helper only. The test goes on after a failure
    // here, and its later checks fail as well.
    ASSERT_EQ(JXFileNew(&request, &properties), JX_RC_OK);
  }
  // The applications the directory says the application imports, sorted.
  std::vector<std::string> ImportsOnServer(int32_t appID) {
    // One value for each import entry. Sorting makes the result independent of the directory's
    // order; the IDs all have four digits, so the order as text is also the order by number.
    auto found = probe->Search(L"(&(objectclass=APPIMP)(appimpid=" + std::to_wstring(appID) + L"))", L"impedappid");
    std::sort(found.begin(), found.end());
    return found;
  }
  // The use counts of its restriction/permission lists, sorted.
  std::vector<std::string> ResPermsOnServer(int32_t appID) {
    std::vector<std::string> lists;
    for (const std::string& count :
         probe->Search(L"(&(objectclass=APPRPL)(apprplid=" + std::to_wstring(appID) + L"))", L"count"))
      lists.push_back(count);
    // Sorted as text, which would put 10 before 9. The counts expected in these tests have one
    // digit.
    std::sort(lists.begin(), lists.end());
    return lists;
  }
  std::unique_ptr<DirectoryProbe> probe;
};

using Texts = std::vector<std::string>;

TEST_F(ListsTest, ImportsHandedOverAtOpenAreCheckedWrittenAndKeptByTheClose) {
  New(1560, "Lists Open");
  // 1003 is exported, 1005 is not, 1999 does not exist: the user is told, the list is written all the same.
  JXImportEntry imports[] = {{1, 1003, 0}, {1, 1005, 0}, {1, 1999, 0}, {0, 0, 0}, {1, 1002, 0}};
  // The last field is the restriction/permission list, left out here; the imports are handed over
  // on their own.
  JXAppListsRecord lists = {1, 1560, imports, nullptr};
  MessageBoxScript boxes;
  boxes.Then(IDOK);
  // The notice is no failure: the call returns OK after the user has pressed OK.
  ASSERT_EQ(JXGetDataFromCZ(&lists), JX_RC_OK);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, kImportsMissing);
  EXPECT_EQ(boxes.Last().style & MB_TYPEMASK, static_cast<UINT>(MB_OK));
  // 1002 stands behind the empty entry and is therefore missing from the result.
  EXPECT_EQ(ImportsOnServer(1560), (Texts{"1003", "1005", "1999"})) << "the list ends at its first empty entry";

  // Handed over at open, the list is the saved one: a close leaves it.
  ASSERT_EQ(JXFileClose(1, 1560), JX_RC_OK);
  EXPECT_EQ(ImportsOnServer(1560), (Texts{"1003", "1005", "1999"}));
  // Still the one box from the hand-over, so the close did not show the notice again.
  EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(ListsTest, ExportedImportsNeedNoNoticeAndAnEmptyListRemovesTheEntries) {
  New(1561, "Lists Exported");
  MessageBoxScript boxes;
  JXImportEntry imports[] = {{1, 1003, 0}, {1, 1002, 0}, {0, 0, 0}};
  JXAppListsRecord lists = {1, 1561, imports, nullptr};
  ASSERT_EQ(JXGetDataFromCZ(&lists), JX_RC_OK);
  EXPECT_EQ(ImportsOnServer(1561), (Texts{"1002", "1003"}));
  // A null list counts as an empty one and clears what was written before.
  lists.Imports = nullptr;
  ASSERT_EQ(JXGetDataFromCZ(&lists), JX_RC_OK);
  EXPECT_TRUE(ImportsOnServer(1561).empty());
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(JXFileClose(1, 1561), JX_RC_OK);
}

// The two hand-over calls accept an application that is not open and do nothing, while the calls
// that change or ask are refused.
TEST_F(ListsTest, ListsOfAnApplicationThatIsNotOpen) {
  JXImportEntry imports[] = {{1, 1003, 0}, {0, 0, 0}};
  JXResPermUseEntry uses[] = {{1, 1562, 0, 6, 1}, {0, 0, 0, 0, 0}};
  JXAppListsRecord lists = {1, 1562, imports, uses};
  EXPECT_EQ(JXGetDataFromCZ(&lists), JX_RC_OK);
  EXPECT_EQ(JXGetResPermDataFromCZ(1, 1562, uses), JX_RC_OK);
  EXPECT_EQ(JXFileImport(&lists), JX_RC_APP_NOT_OPEN);
  EXPECT_EQ(JXResPermUsed(1, 1562, &lists), JX_RC_APP_NOT_OPEN);
  // An arbitrary start value; finding 7 afterwards shows that a refused call leaves the output
  // alone.
  int32_t imported = 7;
  EXPECT_EQ(JXIsImported(1, 1562, &imported), JX_RC_APP_NOT_OPEN);
  EXPECT_EQ(imported, 7);
  EXPECT_TRUE(ImportsOnServer(1562).empty()) << "nothing is written for an application that is not open";
  EXPECT_TRUE(ResPermsOnServer(1562).empty());
}

TEST_F(ListsTest, ChangesAfterTheOpenAreTakenBackByACloseWithoutSave) {
  New(1563, "Lists Undone");
  JXImportEntry atOpen[] = {{1, 1003, 0}, {0, 0, 0}};
  // As the filters below show, the fourth field is the list's ID and the fifth its use count: list
  // 6, used twice.
  JXResPermUseEntry usesAtOpen[] = {{1, 1563, 0, 6, 2}, {0, 0, 0, 0, 0}};
  JXAppListsRecord lists = {1, 1563, atOpen, nullptr};
  ASSERT_EQ(JXGetDataFromCZ(&lists), JX_RC_OK);
  // The use lists have a hand-over call of their own, which is why the record above carries none.
  ASSERT_EQ(JXGetResPermDataFromCZ(1, 1563, usesAtOpen), JX_RC_OK);
  EXPECT_EQ(ResPermsOnServer(1563), Texts{"2"});

  JXImportEntry changed[] = {{1, 1002, 0}, {1, 1001, 0}, {0, 0, 0}};
  JXResPermUseEntry usesChanged[] = {{1, 1563, 0, 6, 3}, {1, 1563, 0, 4, 1}, {0, 0, 0, 0, 0}};
  lists = {1, 1563, changed, usesChanged};
  // The change is written to the directory at once, not at the save, so the close has something to
  // take back.
  ASSERT_EQ(JXFileImport(&lists), JX_RC_OK);
  ASSERT_EQ(JXResPermUsed(1, 1563, &lists), JX_RC_OK);
  EXPECT_EQ(ImportsOnServer(1563), (Texts{"1001", "1002"}));
  EXPECT_EQ(ResPermsOnServer(1563), (Texts{"1", "3"}));
  // Checks an ID together with its count, since the sorted counts alone do not tell which list
  // they belong to.
  EXPECT_TRUE(probe->Exists(L"(&(objectclass=APPRPL)(apprplid=1563)(rplid=4)(count=1))"));

  ASSERT_EQ(JXFileClose(1, 1563), JX_RC_OK);
  // 1001 and 1002 are gone and 1003 is back, although nothing was saved in between.
  EXPECT_EQ(ImportsOnServer(1563), Texts{"1003"}) << "the close wrote the saved list back";
  EXPECT_EQ(ResPermsOnServer(1563), Texts{"2"});
  EXPECT_TRUE(probe->Exists(L"(&(objectclass=APPRPL)(apprplid=1563)(rplid=6)(count=2))"));
}

TEST_F(ListsTest, ASaveKeepsTheChangedLists) {
  New(1564, "Lists Saved");
  JXImportEntry changed[] = {{1, 1002, 0}, {0, 0, 0}};
  JXResPermUseEntry uses[] = {{1, 1564, 0, 4, 5}, {0, 0, 0, 0, 0}};
  JXAppListsRecord lists = {1, 1564, changed, uses};
  // No list was handed over at open in this test, so a close without the save would have nothing
  // of its own to keep.
  ASSERT_EQ(JXFileImport(&lists), JX_RC_OK);
  ASSERT_EQ(JXResPermUsed(1, 1564, &lists), JX_RC_OK);
  JXAppProperties properties = {};
  // The third argument is 0 here, where the complete saves pass 1, and the test supplies no
  // runtime file.
  ASSERT_EQ(JXFileSave(1, 1564, 0, 11, &properties), JX_RC_OK);
  ASSERT_EQ(JXFileClose(1, 1564), JX_RC_OK);
  // The version the save made holds them.
  const std::wstring version = std::to_wstring(properties.VersionNumber);
  // The version number comes from the properties the save filled in, which ties the entries to
  // that version and not to an earlier one.
  EXPECT_TRUE(probe->Exists(L"(&(objectclass=APPIMP)(appimpid=1564)(impedappid=1002)(appvernum=" + version + L"))"));
  EXPECT_TRUE(probe->Exists(L"(&(objectclass=APPRPL)(apprplid=1564)(rplid=4)(count=5)(appvernum=" + version + L"))"));
}

TEST_F(ListsTest, AnApplicationIsImportedOnceAnotherListsIt) {
  New(1565, "Lists Library");
  New(1566, "Lists User");
  // Neither of the two answers, so the 0 expected below must have been written by the call.
  int32_t imported = -1;
  ASSERT_EQ(JXIsImported(1, 1565, &imported), JX_RC_OK);
  EXPECT_EQ(imported, 0);
  JXImportEntry imports[] = {{1, 1565, 0}, {0, 0, 0}};
  JXAppListsRecord lists = {1, 1566, imports, nullptr};
  MessageBoxScript boxes;
  boxes.Then(IDOK); // 1565 is not exported
  ASSERT_EQ(JXGetDataFromCZ(&lists), JX_RC_OK);
  ASSERT_EQ(JXIsImported(1, 1565, &imported), JX_RC_OK);
  EXPECT_EQ(imported, 1);
  // Another application's import counts whether or not that one is open.
  ASSERT_EQ(JXFileClose(1, 1566), JX_RC_OK);
  // The answer comes from the entries in the directory: 1566 is closed by now, and its import
  // still counts.
  ASSERT_EQ(JXIsImported(1, 1565, &imported), JX_RC_OK);
  EXPECT_EQ(imported, 1);
  EXPECT_EQ(JXFileClose(1, 1565), JX_RC_OK);
}

// The server deletes an application whole: its versions, its lists and its
// media records go with its entry, and what others own stays.
TEST_F(ListsTest, ADeletedApplicationTakesItsVersionsListsAndMediaAlong) {
  New(1567, "Lists Gone");
  // The second application gets the same import, list ID and media item, to show that the delete
  // goes by owner and not by matching content.
  New(1568, "Lists Kept");
  JXImportEntry imports[] = {{1, 1002, 0}, {0, 0, 0}};
  JXResPermUseEntry uses[] = {{1, 1567, 0, 4, 5}, {0, 0, 0, 0, 0}};
  JXResPermUseEntry keptUses[] = {{1, 1568, 0, 4, 2}, {0, 0, 0, 0, 0}};
  JXAppListsRecord lists = {1, 1567, imports, uses};
  JXAppListsRecord keptLists = {1, 1568, imports, keptUses};
  JXItemRecord item = {};
  item.ItemID = 3;
  item.MediaType = 14;
  strcpy(item.Name, "Greeting");
  // Takes both applications through the same steps, up to a saved version and a closed session,
  // since an open application cannot be deleted.
  for (JXAppListsRecord* each : {&lists, &keptLists}) {
    ASSERT_EQ(JXFileImport(each), JX_RC_OK);
    ASSERT_EQ(JXResPermUsed(1, each->AppID, each), JX_RC_OK);
    // Operation 21 creates the item's record.
    ASSERT_EQ(JXManipulateItem(1, each->AppID, 21, &item), JX_RC_OK);
    JXAppProperties properties = {};
    ASSERT_EQ(JXFileSave(1, each->AppID, 0, 11, &properties), JX_RC_OK);
    ASSERT_EQ(JXFileClose(1, each->AppID), JX_RC_OK);
  }
  // The media records in the files the application's versions name.
  auto mediaFiles = [&](int32_t appID) {
    // The versions point at their media files, so the records are reached through the paths found
    // here.
    return probe->Search(L"(&(objectclass=APPPROFILE)(appprofid=" + std::to_wstring(appID) + L"))", L"misafilepath");
  };
  // Reads the file of every media record in the directory and counts those whose file is among the
  // given ones.
  auto records = [&](const Texts& files) {
    int count = 0;
    for (const auto& record : probe->Search(L"(objectclass=MMFSRECORD)", L"mmfsfileid"))
      count += std::count(files.begin(), files.end(), record) > 0 ? 1 : 0;
    return count;
  };
  // Has to be collected before the delete, because the version entries that name the files
  // disappear with it.
  const Texts goneFiles = mediaFiles(1567);
  // Without records beforehand, the count of zero after the delete would prove nothing.
  ASSERT_GT(records(goneFiles), 0);
  ASSERT_FALSE(ImportsOnServer(1567).empty());

  ASSERT_EQ(JXFileDelete(1, 1567, "Lists Gone", 0), JX_RC_OK);
  EXPECT_FALSE(probe->Exists(L"(&(objectclass=APPPROFILE)(appprofid=1567))")) << "no version stays";
  EXPECT_TRUE(ImportsOnServer(1567).empty());
  EXPECT_TRUE(ResPermsOnServer(1567).empty());
  EXPECT_EQ(records(goneFiles), 0);
  EXPECT_TRUE(probe->Exists(L"(&(objectclass=APPPROFILE)(appprofid=1568))"));
  EXPECT_FALSE(ImportsOnServer(1568).empty());
  EXPECT_FALSE(ResPermsOnServer(1568).empty());
  // The files of 1568 can be looked up afterwards, as its versions are still there.
  EXPECT_GT(records(mediaFiles(1568)), 0);
  EXPECT_TRUE(probe->Exists(L"(&(objectclass=APPPROFILE)(appprofid=1002))")) << "the imported application stays";
}

} // namespace
