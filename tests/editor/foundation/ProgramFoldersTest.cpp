/*
 * Checks how the program folder is found in the registry and how programs, descriptions and
 * libraries in it are listed, written and deleted. The tests work on the real product key under
 * HKEY_LOCAL_MACHINE and on real files, so each one starts by removing the key and clears it away
 * again. Most use a fixture that records a temporary folder as "ProgDir"; the default folder is
 * used when the key is missing. The searches also change the current directory, which several
 * tests check.
 */
#include <ProgramFolders.h>
#include <TestSeams.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

namespace {

void DeleteProductKey() { RegDeleteTreeA(HKEY_LOCAL_MACHINE, kProductRegistryKey); }

void SetProductValue(const char* name, const std::string& value) {
  HKEY key = nullptr;
  // A failed assertion leaves only this helper, not the test that called it.
  ASSERT_EQ(
      RegCreateKeyExA(HKEY_LOCAL_MACHINE, kProductRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
      ERROR_SUCCESS);
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
}

void CreateProductKeyOnly() {
  HKEY key = nullptr;
  RegCreateKeyExA(HKEY_LOCAL_MACHINE, kProductRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  RegCloseKey(key);
}

std::string CurrentFolder() {
  char buf[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, buf);
  std::string s(buf);
  // GetCurrentDirectoryA gives a trailing backslash only for a drive's root. Adding it elsewhere
  // makes the result comparable with the folder paths used here.
  if (s.back() != '\\')
    s += '\\';
  return s;
}

std::set<std::string> AllPrograms() {
  std::set<std::string> found;
  char path[kPathBufferSize];
  // First and next share one buffer, which must be empty once the search ends. The set makes the
  // comparison independent of the order in which files are found.
  for (bool more = FindFirstProgram(path); more; more = FindNextProgram(path))
    found.insert(path);
  EXPECT_STREQ(path, "");
  return found;
}

// A program folder of the test's own, recorded as "ProgDir".
class ProgramFolder : public testing::Test {
protected:
  void SetUp() override {
    // A run that was broken off may have left values behind, so the key is removed before the
    // folder is recorded.
    DeleteProductKey();
    SetProductValue("ProgDir", folder.Path());
    CreateDirectoryA(folder.File("Export").c_str(), nullptr);
  }
  void TearDown() override { DeleteProductKey(); }
  TempFolder folder;
};

} // namespace

TEST(ProgramFolderRegistry, KeyAndValueDecideTheResult) {
  DeleteProductKey();
  // Three cases are told apart: without the key the buffer is not touched, with the key but no
  // value it becomes empty, and with the value it holds the folder. The text set beforehand makes
  // the first two distinguishable.
  char buf[kPathBufferSize] = "untouched";
  EXPECT_FALSE(GetProgDir(buf));
  EXPECT_STREQ(buf, "untouched");
  GetHelpDir(buf);
  EXPECT_STREQ(buf, "untouched");

  CreateProductKeyOnly();
  EXPECT_FALSE(GetProgDir(buf));
  EXPECT_STREQ(buf, "");
  std::strcpy(buf, "x");
  GetHelpDir(buf);
  EXPECT_STREQ(buf, "");

  SetProductValue("ProgDir", "D:\\Programs\\");
  SetProductValue("HelpDir", "D:\\Help\\");
  EXPECT_TRUE(GetProgDir(buf));
  EXPECT_STREQ(buf, "D:\\Programs\\");
  GetHelpDir(buf);
  EXPECT_STREQ(buf, "D:\\Help\\");
  DeleteProductKey();
}

// The product's fixed default folder, made empty for the test and taken away
// after it, also when the test fails: what an earlier run left there would be
// found as programs.
class EmptyDefaultProgramFolder {
public:
  EmptyDefaultProgramFolder() {
    RemoveTree(kRoot);
    // CreateDirectoryA makes one level at a time, so the parents come first.
    CreateDirectoryA(kRoot, nullptr);
    CreateDirectoryA("C:\\Kestrane\\Wevo", nullptr);
    CreateDirectoryA(kDefaultProgramFolder, nullptr);
  }
  ~EmptyDefaultProgramFolder() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The search leaves the default folder as the current directory, and Windows does not remove a
    // directory that a process is standing in. The process therefore moves away before the tree is
    // deleted.
    SetCurrentDirectoryA(temp);
    RemoveTree(kRoot);
  }
  EmptyDefaultProgramFolder(const EmptyDefaultProgramFolder&) = delete;
  EmptyDefaultProgramFolder& operator=(const EmptyDefaultProgramFolder&) = delete;

private:
  static constexpr const char* kRoot = "C:\\Kestrane";
};

TEST(ProgramFolderRegistry, WithoutTheKeyTheDefaultFolderIsSearched) {
  // The fallback applies only while the key is missing, so it is deleted before anything else.
  DeleteProductKey();
  EmptyDefaultProgramFolder folder;
  std::string dir = kDefaultProgramFolder;
  WriteTextFile(dir + "ALPHA.ed", "a");
  WriteTextFile(dir + "BETA.ed", "b");
  WriteTextFile(dir + "NOTES.txt", "n");

  EXPECT_EQ(AllPrograms(), (std::set<std::string>{dir + "ALPHA.ed", dir + "BETA.ed"}));
  EXPECT_EQ(CurrentFolder(), dir);
}

TEST_F(ProgramFolder, ProgramSearchFindsOnlyNormalProgramFiles) {
  WriteTextFile(folder.File("SALES.ed"), "x");
  WriteTextFile(folder.File("SALES.dsc"), "x");
  WriteTextFile(folder.File("HIDDEN.ed"), "x");
  SetFileAttributesA(folder.File("HIDDEN.ed").c_str(), FILE_ATTRIBUTE_HIDDEN);
  // A directory with a matching name must be skipped just like the hidden file and the other
  // extension.
  CreateDirectoryA(folder.File("DIR.ed").c_str(), nullptr);
  EXPECT_EQ(AllPrograms(), (std::set<std::string>{folder.File("SALES.ed")}));
  EXPECT_EQ(CurrentFolder(), folder.Path());
}

TEST_F(ProgramFolder, AnEmptyFolderHasNoPrograms) {
  char path[kPathBufferSize] = "junk";
  EXPECT_FALSE(FindFirstProgram(path));
  EXPECT_STREQ(path, "");
  // Asking for the next program after a failed first search is allowed and simply fails again.
  EXPECT_FALSE(FindNextProgram(path));
}

TEST_F(ProgramFolder, AFolderWithoutTrailingBackslashStillJoinsPaths) {
  // The last character of the path is its backslash. The expected path still has exactly one
  // between folder and file name.
  std::string bare = folder.Path().substr(0, folder.Path().size() - 1);
  SetProductValue("ProgDir", bare);
  WriteTextFile(folder.File("ONE.ed"), "x");
  EXPECT_EQ(AllPrograms(), (std::set<std::string>{folder.File("ONE.ed")}));
}

TEST_F(ProgramFolder, DescriptionIsTextModeWithATerminatingZero) {
  EXPECT_FALSE(HasProgramDescription("SALES"));
  EXPECT_TRUE(WriteProgramDescription("SALES", "Sales line\nsecond"));
  EXPECT_TRUE(HasProgramDescription("SALES"));
  std::string bytes = ReadTextFile(folder.File("SALES.dsc"));
  // The line feed is written as carriage return and line feed, and a zero byte ends the file. The
  // zero is added as a character, because a string literal would be cut off at it.
  EXPECT_EQ(bytes, std::string("Sales line\r\nsecond") + '\0');
  EXPECT_EQ(CurrentFolder(), folder.Path());
}

TEST_F(ProgramFolder, AnExistingDescriptionIsNotOverwritten) {
  WriteTextFile(folder.File("SALES.dsc"), "old");
  EXPECT_FALSE(WriteProgramDescription("SALES", "new"));
  EXPECT_EQ(ReadTextFile(folder.File("SALES.dsc")), "old");
}

TEST_F(ProgramFolder, NamesThatReachOutsideTheFolderAreRefused) {
  TempFolder outside;
  std::string escape =
      "..\\" + outside.Path().substr(outside.Path().rfind('\\', outside.Path().size() - 2) + 1) + "EVIL";
  const std::string names[] = {escape, "..", ".", "*", "SA?ES", "C:EVIL", "a/b", ""};
  for (const auto& name : names) {
    EXPECT_FALSE(WriteProgramDescription(name.c_str(), "x")) << name;
    EXPECT_FALSE(HasProgramDescription(name.c_str())) << name;
  }
  EXPECT_FALSE(FileExists(outside.File("EVIL.dsc")));
}

TEST_F(ProgramFolder, DeleteProgramFilesTakesOnlyThatProgramsFiles) {
  TempFolder elsewhere;
  for (const char* f : {"SALES.ed", "SALES.dsc", "SALES.BAK", "sales.run", "SALES", "SALESX.ed", "OTHER.ed", "SALE.ed",
                        "SALES.v2.ed", "SALES.v2.BAK", "Sales.EU.run"})
    WriteTextFile(folder.File(f), "x");
  WriteTextFile(elsewhere.File("SALES.ed"), "keep");

  // Only the base name SALES is taken from the argument, not its directory: the files in the
  // program folder go, and the one in the folder named here stays. Case does not matter, and a
  // file without an extension counts too. The extension starts at the last point, so SALES.v2.ed
  // belongs to the program SALES.v2.
  DeleteProgramFiles((elsewhere.Path() + "SALES.ed").c_str());

  for (const char* gone : {"SALES.ed", "SALES.dsc", "SALES.BAK", "sales.run", "SALES"})
    EXPECT_FALSE(FileExists(folder.File(gone))) << gone;
  // Another program's files, whose name only begins with this one's and a point.
  for (const char* kept : {"SALESX.ed", "OTHER.ed", "SALE.ed", "SALES.v2.ed", "SALES.v2.BAK", "Sales.EU.run"})
    EXPECT_TRUE(FileExists(folder.File(kept))) << kept;
  EXPECT_TRUE(FileExists(elsewhere.File("SALES.ed")));
}

TEST_F(ProgramFolder, DeleteProgramFilesTreatsWildcardsLiterally) {
  for (const char* f : {"SALES.ed", "OTHER.ed", "A.dsc"})
    WriteTextFile(folder.File(f), "x");
  // Used as a pattern, five question marks would match both SALES and OTHER. The last three paths
  // have no base name at all, and nothing may be deleted for them either.
  for (const char* path : {"C:\\x\\*.ed", "C:\\x\\S*.ed", "C:\\x\\?????.ed", "C:\\x\\.ed", "", "C:\\x\\"})
    DeleteProgramFiles(path);
  for (const char* kept : {"SALES.ed", "OTHER.ed", "A.dsc"})
    EXPECT_TRUE(FileExists(folder.File(kept))) << kept;
}

TEST_F(ProgramFolder, LibrariesComeWithTheirDescriptions) {
  WriteTextFile(folder.File("Export\\ROUTE.RLL"), "x");
  // The library's name ends at its first point, so this one is listed as BILLING. It has no
  // description file and gets an empty text.
  WriteTextFile(folder.File("Export\\BILLING.v2.rll"), "x");
  // Descriptions lie in the program folder, not in Export beside the libraries. Only the first
  // line is handed out, without its line end.
  WriteTextFile(folder.File("ROUTE.dsc"), std::string("Routing library\r\nmore") + '\0');
  std::set<std::pair<std::string, std::string>> found;
  char name[kPathBufferSize];
  char description[kPathBufferSize];
  for (bool more = FindFirstRll(name, description); more; more = FindNextRll(name, description)) {
    found.insert({name, description});
    EXPECT_EQ(CurrentFolder(), folder.Path());
  }
  EXPECT_EQ(found, (std::set<std::pair<std::string, std::string>>{{"ROUTE", "Routing library"}, {"BILLING", ""}}));
  EXPECT_STREQ(name, "");
  EXPECT_STREQ(description, "");
}

TEST_F(ProgramFolder, LibraryDescriptionIsCutTo99Characters) {
  WriteTextFile(folder.File("Export\\LONG.rll"), "x");
  // The 150 characters have no line end, so the length limit alone decides where the text stops.
  WriteTextFile(folder.File("LONG.dsc"), std::string(150, 'd'));
  char name[kPathBufferSize];
  char description[kPathBufferSize];
  ASSERT_TRUE(FindFirstRll(name, description));
  EXPECT_EQ(std::string(description), std::string(99, 'd'));
}

TEST_F(ProgramFolder, AnEmptyLibraryFolderYieldsNothing) {
  // Both buffers start with text, to show that a search without a result clears them.
  char name[kPathBufferSize] = "junk";
  char description[kPathBufferSize] = "junk";
  EXPECT_FALSE(FindFirstRll(name, description));
  EXPECT_STREQ(name, "");
  EXPECT_STREQ(description, "");
  EXPECT_EQ(CurrentFolder(), folder.Path());
}
