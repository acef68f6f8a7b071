// New and open without a server: the program folder's files stand for the
// server's applications.

#include "LocalApplications.h"
#include "ProgDir.h"

#include <MfcApp.h>
#include <TestSeams.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Runs each test against a temporary program folder. SetUp stores the present ProgDir value,
// points ProgDir at the folder and puts a default program there; TearDown writes the stored value
// back, so the tests leave the machine's setting as it was.
class LocalApplications : public ::testing::Test {
protected:
  void SetUp() override {
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, JX_PRODUCT_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    // The buffer is all zeros and one byte is held back from the size, so a value stored without
    // its terminator still reads as a string.
    char value[MAX_PATH] = "";
    DWORD size = sizeof value - 1, type = 0;
    had = RegQueryValueExA(key, "ProgDir", nullptr, &type, reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS;
    previous = value;
    Set(key, folder.Path());
    RegCloseKey(key);
    CreateDirectoryA(folder.File("default").c_str(), nullptr);
    WriteTextFile(folder.File("default\\default.ed"), "the default program");
    previousAnswerer = AfxSetMessageBoxAnswerer(&boxes);
  }
  void TearDown() override {
    AfxSetMessageBoxAnswerer(previousAnswerer);
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, JX_PRODUCT_KEY, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
      return;
    // A value that was absent before is deleted again, because an empty ProgDir is not the same as
    // none.
    if (had)
      Set(key, previous);
    else
      RegDeleteValueA(key, "ProgDir");
    RegCloseKey(key);
  }
  static void Set(HKEY key, const std::string& value) {
    // REG_SZ data counts its terminating zero, hence the size plus one.
    RegSetValueExA(key, "ProgDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
  }
  static JXAppListEntry Request(const char* name, int32_t id) {
    JXAppListEntry request = {};
    request.CustomerNumber = 1;
    request.AppID = id;
    // The entry is zeroed and the copy stops one byte short, so a name that is too long is cut but
    // stays terminated.
    std::strncpy(request.Name, name, sizeof request.Name - 1);
    request.VolumeID = 1;
    return request;
  }

  TempFolder folder;
  MessageBoxScript boxes;
  JXMessageBoxAnswerer* previousAnswerer = nullptr;
  bool had = false;
  std::string previous;
};

} // namespace

TEST_F(LocalApplications, NewCopiesTheDefaultProgramAndAnswersNameAndID) {
  JXAppListEntry request = Request("Banking", 1000);
  JXAppProperties answer;
  // The 0x5A fill exposes any checked field that the call forgets to set. VolumeID must come back
  // as 0 although the request carries 1.
  std::memset(&answer, 0x5A, sizeof answer);
  ASSERT_EQ(LocalFileNew(&request, &answer), JX_RC_OK);
  EXPECT_EQ(ReadTextFile(folder.File("Banking.ed")), "the default program");
  EXPECT_STREQ(answer.Name, "Banking");
  EXPECT_EQ(answer.AppID, 1000);
  EXPECT_EQ(answer.VolumeID, 0);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(LocalApplications, NewOverAnExistingFileAsksFirst) {
  WriteTextFile(folder.File("Banking.ed"), "work of the user");
  JXAppListEntry request = Request("Banking", 1000);
  JXAppProperties answer;
  // The answer is queued before the call that raises the box. After IDNO the user's file must be
  // unchanged; after IDYES below, the same request replaces it.
  boxes.Then(IDNO);
  EXPECT_EQ(LocalFileNew(&request, &answer), JX_RC_OPEN_DECLINED);
  EXPECT_EQ(ReadTextFile(folder.File("Banking.ed")), "work of the user");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_NE(boxes.Last().text.find("'Banking'"), std::string::npos);
  EXPECT_TRUE(boxes.Last().style & MB_YESNO);

  boxes.Then(IDYES);
  EXPECT_EQ(LocalFileNew(&request, &answer), JX_RC_OK);
  EXPECT_EQ(ReadTextFile(folder.File("Banking.ed")), "the default program");
}

TEST_F(LocalApplications, NamesThatAreNoFileOfTheFolderAreRefused) {
  // The names cover a parent path, a forward slash, a device name, a trailing dot, an empty name
  // and a wildcard. They are refused without a message box.
  for (const char* name : {"..\\outside", "a/b", "CON", "trailing.", "", "x*"}) {
    JXAppListEntry request = Request(name, 1000);
    JXAppProperties answer;
    EXPECT_EQ(LocalFileNew(&request, &answer), JX_RC_NOT_OPENED) << name;
  }
  EXPECT_FALSE(FileExists(folder.File("outside.ed")));
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(LocalApplications, NewWithoutTheDefaultProgramFails) {
  DeleteFileA(folder.File("default\\default.ed").c_str());
  JXAppListEntry request = Request("Banking", 1000);
  JXAppProperties answer;
  EXPECT_EQ(LocalFileNew(&request, &answer), JX_RC_NOT_OPENED);
  EXPECT_FALSE(FileExists(folder.File("Banking.ed")));
}

TEST_F(LocalApplications, OpenTakesAFullLengthNameWhole) {
  // Sixty characters must come back uncut. The test writes no file of that name, so the open
  // succeeds without one.
  const std::string sixty(60, 'n');
  JXAppListEntry request = Request(sixty.c_str(), 7);
  JXAppProperties answer;
  std::memset(&answer, 0x5A, sizeof answer);
  ASSERT_EQ(LocalFileOpen(&request, &answer), JX_RC_OK);
  EXPECT_EQ(std::string(answer.Name), sixty);
  EXPECT_EQ(answer.AppID, 7);
  EXPECT_EQ(answer.Exported, 0);
}
