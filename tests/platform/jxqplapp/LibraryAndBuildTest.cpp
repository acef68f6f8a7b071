/*
 * Checks how a program attaches libraries and how the runtime file is built. A library is asked
 * for as a name with an id, such as "SALES.12", or by the name of a file, in which case the id is
 * read from the file. MakeLibraryFile joins the two halves: it builds a small program and copies
 * the resulting runtime file to the library's name. InFolder makes a temporary folder the current
 * one so that such files are found, and LogLines gathers the messages of refused calls.
 */
#include "ModelTestKit.h"

#include <TestSeams.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs the test in a folder of its own: libraries are also looked for there.
class InFolder {
public:
  // The old folder must be read before the change, as the destructor returns to it.
  InFolder() {
    GetCurrentDirectoryA(MAX_PATH, m_previous);
    SetCurrentDirectoryA(m_folder.Path().c_str());
  }
  // Runs before m_folder is destroyed. Windows does not remove a folder that is a process's
  // current one, so the test has to leave it first.
  ~InFolder() { SetCurrentDirectoryA(m_previous); }
  const TempFolder& Folder() const { return m_folder; }

private:
  TempFolder m_folder;
  char m_previous[MAX_PATH] = {};
};

struct LogLines {
  std::vector<std::string> lines;
  // The stream carries the address of this object as its context, so a copy of a LogLines would
  // still write into the original.
  vokLineStream stream{this, nullptr, &LogLines::Write};

  static int32_t VOKAPI Write(void* context, const char* text) {
    static_cast<LogLines*>(context)->lines.push_back(text);
    return 1;
  }
};

std::vector<std::string> Libraries(vokHandleType program) {
  const char* names[8] = {};
  // The answer is the number of libraries attached, which can be larger than the room given; the
  // loop therefore checks both.
  const int32_t count = vokGetRLList(program, names, 8);
  std::vector<std::string> list;
  for (int32_t i = 0; i < count && i < 8; ++i)
    list.push_back(names[i]);
  return list;
}

// A library file as an exported application leaves it: its runtime file under the name ".RLL".
void MakeLibraryFile(const std::string& folder, const char* name, int32_t applicationId) {
  // vokBuildProgram takes no handle and builds the active program, which is this one. It ends with
  // the function, so a test makes its own program afterwards.
  TestProgram library;
  library.AddBlock(vok::kBlockBegin, "Begin");
  const std::string program = folder + name + ".ed";
  ASSERT_EQ(vokBuildProgram(program.c_str(), 1, applicationId, 0, nullptr, 0, 0, 0), vok::kOk);
  ASSERT_TRUE(CopyFileA((folder + name + ".run").c_str(), (folder + name + ".RLL").c_str(), FALSE));
}

TEST(VokLibraries, AnImportedApplicationIsListedByItsNameAndId) {
  TestProgram program;
  const char* first = vokImportRLL(program.Handle(), "Sales.12", nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first, "SALES.12");
  // The same pointer comes back for a request that differs only in case, so the second call added
  // no entry.
  EXPECT_EQ(vokImportRLL(program.Handle(), "SALES.12", nullptr), first) << "attached once";
  ASSERT_NE(vokImportRLL(program.Handle(), "ORDERS.7", nullptr), nullptr);
  EXPECT_EQ(Libraries(program.Handle()), (std::vector<std::string>{"SALES.12", "ORDERS.7"}));
  const char* names[1] = {};
  // With room for one name the call fills one and still answers 2. A null list is accepted only
  // together with a room of 0, as a way to ask for the count.
  EXPECT_EQ(vokGetRLList(program.Handle(), names, 1), 2);
  EXPECT_EQ(names[0], first);
  EXPECT_EQ(vokGetRLList(program.Handle(), nullptr, 0), 2);
  EXPECT_EQ(vokGetRLList(program.Handle(), nullptr, 1), -1);
}

TEST(VokLibraries, EachProgramHasItsOwnList) {
  TestProgram a;
  TestProgram b;
  // Program b was made last, yet the library goes to the program whose handle is passed.
  ASSERT_NE(vokImportRLL(a.Handle(), "SALES.12", nullptr), nullptr);
  EXPECT_TRUE(Libraries(b.Handle()).empty());
}

TEST(VokLibraries, RequestsThatNameNoLibrary) {
  InFolder here;
  TestProgram program;
  LogLines log;
  // None of these may attach anything: they lack a name, carry a path or drive, name a file that
  // is not there, have an unsuitable ending or are too long. The last one has 32 characters with
  // its id.
  const char* refused[] = {nullptr,
                           "",
                           ".12",
                           "A\\B.12",
                           "..\\SALES.12",
                           "C:SALES.12",
                           "MISSING.RLL",
                           "MISSING",
                           "SALES.TXT",
                           "*.12",
                           "ANAMEOFTHIRTYTWOCHARACTERSXX.123"};
  for (const char* request : refused)
    EXPECT_EQ(vokImportRLL(program.Handle(), request, &log.stream), nullptr) << (request ? request : "(null)");
  EXPECT_TRUE(Libraries(program.Handle()).empty());
  // One message for each refusal, null included. Index 6 is the request "MISSING.RLL", whose
  // message must name it.
  EXPECT_EQ(log.lines.size(), sizeof refused / sizeof refused[0]);
  EXPECT_NE(log.lines[6].find("MISSING.RLL"), std::string::npos) << log.lines[6];
}

TEST(VokLibraries, ASuperBlockLibraryTakesTheIdFromItsFile) {
  InFolder here;
  // The id 44 is known only from the file, as neither request below contains it. With or without
  // the ending, and in either case, the name leads to the same entry.
  MakeLibraryFile(here.Folder().Path(), "ROUTE", 44);
  TestProgram program;
  const char* byName = vokImportRLL(program.Handle(), "ROUTE", nullptr);
  ASSERT_NE(byName, nullptr);
  EXPECT_STREQ(byName, "ROUTE.44");
  EXPECT_EQ(vokImportRLL(program.Handle(), "route.rll", nullptr), byName);
}

TEST(VokLibraries, AFileThatIsNoLibraryIsRefused) {
  InFolder here;
  WriteTextFile(here.Folder().File("JUNK.RLL"), "not a library\n");
  TestProgram program;
  EXPECT_EQ(vokImportRLL(program.Handle(), "JUNK", nullptr), nullptr);
}

TEST(VokLibraries, RemovalComparesWithoutCase) {
  TestProgram program;
  ASSERT_NE(vokImportRLL(program.Handle(), "SALES.12", nullptr), nullptr);
  ASSERT_NE(vokImportRLL(program.Handle(), "ORDERS.7", nullptr), nullptr);
  EXPECT_EQ(vokRemoveRLL(program.Handle(), "sales.12"), vok::kOk);
  EXPECT_EQ(Libraries(program.Handle()), std::vector<std::string>{"ORDERS.7"});
  // This is the spelling it was attached under, so the refusal shows that the entry is gone.
  EXPECT_EQ(vokRemoveRLL(program.Handle(), "SALES.12"), vok::kErrInvalidArgument);
  EXPECT_EQ(vokRemoveRLL(program.Handle(), nullptr), vok::kErrInvalidArgument);
}

TEST(VokLibraries, InUseWhileABlockRefersToIt) {
  TestProgram program;
  ASSERT_NE(vokImportRLL(program.Handle(), "SALES.12", nullptr), nullptr);
  EXPECT_EQ(vokRLLInUse(program.Handle(), "SALES.12"), 0);
  // The third argument ties the block to the library. Deleting the block is enough to free the
  // library again.
  vokHandleType block = program.AddBlock(vok::kBlockImportedApplication, "Sales", "SALES.12");
  EXPECT_EQ(vokRLLInUse(program.Handle(), "SALES.12"), 1);
  ASSERT_EQ(vokDeletePowerBlock(block, 0), vok::kOk);
  EXPECT_EQ(vokRLLInUse(program.Handle(), "SALES.12"), 0);
}

TEST(VokBuild, WritesTheRuntimeFileBesideTheProgramFile) {
  TempFolder folder;
  TestProgram program;
  vokHandleType begin = program.AddBlock(vok::kBlockBegin, "Begin");
  vokHandleType end = program.AddBlock(vok::kBlockEnd, "End");
  ASSERT_EQ(vokCreateGoto(begin, end, 0), vok::kOk);
  ASSERT_NE(vokImportRLL(program.Handle(), "ORDERS.7", nullptr), nullptr);
  ASSERT_EQ(vokBuildProgram(folder.File("SALES.ed").c_str(), 1, 12, 0, nullptr, 0, 0, 0), vok::kOk);
  std::string runtime = ReadTextFile(folder.File("SALES.run"));
  // Drops carriage returns so that the lines below match whichever line ending was written. Each
  // of them ends with its line feed, so "AppID=12" would not be found in "AppID=123".
  runtime.erase(std::remove(runtime.begin(), runtime.end(), '\r'), runtime.end());
  for (const char* line : {"{VokRuntime}\n", "Application=SALES\n", "Customer=1\n", "AppID=12\n", "Library=ORDERS.7\n",
                           "Page=Main|1|1\n", "Block=Begin|142|\n", "Goto=Begin|Start|End\n", "{EndofVokRuntime}\n"})
    EXPECT_NE(runtime.find(line), std::string::npos) << line << "in\n" << runtime;
  EXPECT_FALSE(FileExists(folder.File("SALES.ed"))) << "the program file is the editor's";
}

TEST(VokBuild, APathWithoutExtensionGetsOne) {
  TempFolder folder;
  TestProgram program;
  ASSERT_EQ(vokBuildProgram(folder.File("PLAIN").c_str(), 1, 3, 0, nullptr, 0, 0, 0), vok::kOk);
  EXPECT_TRUE(FileExists(folder.File("PLAIN.run")));
}

TEST(VokBuild, FailuresAreReportedInTheLog) {
  TempFolder folder;
  LogLines log;
  {
    TestProgram program;
    // The folder "missing" does not exist, so the file cannot be created. The second of the two
    // messages names the runtime file, not the path that was passed.
    EXPECT_EQ(vokBuildProgram(folder.File("missing\\SALES.ed").c_str(), 1, 12, 0, &log.stream, 0, 0, 0), vok::kErrFile);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[1].find("SALES.run"), std::string::npos) << log.lines[1];
    EXPECT_EQ(vokBuildProgram(nullptr, 1, 12, 0, nullptr, 0, 0, 0), vok::kErrInvalidArgument);
  }
  // Emptied so that the count below covers only the build without a program, which must stop with
  // one message and write no file.
  log.lines.clear();
  EXPECT_EQ(vokBuildProgram(folder.File("SALES.ed").c_str(), 1, 12, 0, &log.stream, 0, 0, 0), vok::kErrNoActiveProgram);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_FALSE(FileExists(folder.File("SALES.run")));
}

} // namespace
