// The DLL's exports in local mode: started without a server address, the
// library uses no server and answers from its built-in values.

#include <jx/JXClientApi.h>

#include <TestSeams.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Starts the library once for the whole suite, so the tests share one running instance and one log
// file.
class LocalModeTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // Static, because the log inside the folder is read by a test long after this function has
    // returned.
    static TempFolder folder;
    // Without a program folder the log lands in the current folder.
    char previous[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, previous);
    // The current folder is changed just around the start, which is when the log's place is
    // decided.
    SetCurrentDirectoryA(folder.Path().c_str());
    ASSERT_EQ(JXInitCadenzo(0, 1, 0, "", "", nullptr, 0, "100", 2, 0, "", "2", 636, 0), JX_RC_OK);
    SetCurrentDirectoryA(previous);
    logPath = folder.File("CadenzoLog.txt");
  }
  static std::string logPath;
};

std::string LocalModeTest::logPath;

TEST_F(LocalModeTest, TheStartOpensTheLog) {
  std::ifstream in(logPath);
  std::stringstream text;
  text << in.rdbuf();
  // rfind with position 0 can match only at the very start, so this is a prefix check and later
  // log lines do not matter.
  EXPECT_EQ(text.str().rfind("Start Logging -> Log Level:2 LogInterval:0\n", 0), 0u);
}

TEST_F(LocalModeTest, StartUpQueriesAnswerTheBuiltInValues) {
  int32_t id = 0;
  EXPECT_EQ(JXGetUnusedID(&id), JX_RC_OK);
  EXPECT_EQ(id, 1000);
  int32_t advanced = 0, fax = 0, speech = 0;
  EXPECT_EQ(JXAdvancedAppEnabled(&advanced, &fax, &speech), JX_RC_OK);
  // The flags start at 0, so with values of 0 or 1 the sum is 3 only if all three were set.
  EXPECT_EQ(advanced + fax + speech, 3);
  // The call reports success but leaves the buffer alone, so a caller must fill it beforehand. The
  // length of -5 below checks the same for JXGetCustProf.
  char version[JX_SERVER_VERSION_SIZE] = "untouched";
  EXPECT_EQ(JXGetServerVersion(0, 0, version, sizeof version), JX_RC_OK);
  EXPECT_STREQ(version, "untouched");
  int16_t length = -5;
  EXPECT_EQ(JXGetCustProf(0, &length), JX_RC_OK);
  EXPECT_EQ(length, -5);
}

TEST_F(LocalModeTest, OperationsOnApplicationsDoNothing) {
  JXAppProperties properties;
  memset(&properties, 0x5A, sizeof properties);
  EXPECT_EQ(JXFileSave(1, 77, 1, 11, &properties), JX_RC_OK);
  // Four fill bytes of 0x5A make 0x5A5A5A5A, so the save has not written the ID.
  EXPECT_EQ(properties.AppID, 0x5A5A5A5A);
  EXPECT_EQ(JXFileClose(1, 77), JX_RC_OK);
  EXPECT_EQ(JXFileDelete(1, 77, "x", 0), JX_RC_OK);
  JXItemRecord item = {};
  EXPECT_EQ(JXManipulateItem(1, 77, 21, &item), JX_RC_OK);
  int32_t imported = 0;
  // The one query here that does not answer OK: with no application open, there is nothing to ask
  // about.
  EXPECT_EQ(JXIsImported(1, 77, &imported), JX_RC_APP_NOT_OPEN);
  EXPECT_EQ(JXAttachView(nullptr), JX_RC_OK);
  EXPECT_EQ(JXDetachView(nullptr), JX_RC_OK);
  EXPECT_EQ(JXAboutDlg(), JX_RC_OK);
  // The suite's start is not repeated, so tests that run after this one call the library after its
  // termination and still expect answers.
  EXPECT_EQ(JXTermCadenzo(), JX_RC_OK);
}

TEST_F(LocalModeTest, OpenClearsThePropertiesAndTakesNameAndID) {
  JXAppListEntry request = {};
  request.CustomerNumber = 1;
  request.AppID = 4321;
  strcpy(request.Name, "Order Desk");
  JXAppProperties properties;
  // The fill makes a cleared field visible. CustomerNumber must be 0 although the request carries
  // 1, so only the name and the ID are taken over.
  memset(&properties, 0x77, sizeof properties);
  ASSERT_EQ(JXFileOpen(&request, &properties), JX_RC_OK);
  EXPECT_EQ(properties.AppID, 4321);
  EXPECT_STREQ(properties.Name, "Order Desk");
  EXPECT_EQ(properties.CustomerNumber, 0);
  EXPECT_EQ(properties.Reserved[3], 0);
  EXPECT_EQ(properties.EdFilePath[0], 0);
}

TEST_F(LocalModeTest, TheFixedListsComeWithTheirEndMarkers) {
  JXLanguageEntry* languages = nullptr;
  ASSERT_EQ(JXLanguagesToDisplay(&languages), JX_RC_OK);
  EXPECT_STREQ(languages[0].Name, "English");
  EXPECT_EQ(languages[2].PromptLanguageID, 7);
  // Three languages are followed by an entry whose CustomerNumber is 0, which is where a reader
  // has to stop. The caller frees the list with JXFreeAllocatedMemory.
  EXPECT_EQ(languages[3].CustomerNumber, 0);
  EXPECT_EQ(JXFreeAllocatedMemory(languages), JX_RC_OK);

  JXVolumeEntry* volumes = nullptr;
  ASSERT_EQ(JXVolumeToDisplay(&volumes), JX_RC_OK);
  EXPECT_EQ(volumes[2].VolumeNumber, 11);
  EXPECT_STREQ(volumes[2].VolumeText, "11");
  // The volumes end at a VolumeNumber of 0, and the lists below end at a ListID of 0 after two
  // entries.
  EXPECT_EQ(volumes[3].VolumeNumber, 0);
  JXFreeAllocatedMemory(volumes);

  JXResPermEntry* lists = nullptr;
  ASSERT_EQ(JXResPermToDisplay(&lists), JX_RC_OK);
  EXPECT_EQ(lists[0].ListID, 6);
  EXPECT_STREQ(lists[1].Name, "RPL 2");
  EXPECT_EQ(lists[2].ListID, 0);
  JXFreeAllocatedMemory(lists);
}

} // namespace
