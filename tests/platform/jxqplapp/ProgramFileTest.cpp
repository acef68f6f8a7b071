// The model's part of a program file: written from a program, read back into
// a new one, and refused whole when it is damaged.
#include "ModelTestKit.h"

#include <vok/VokSymbolData.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A line stream over lines in memory, as the editor's stream is for the model.
class MemoryLines {
public:
  explicit MemoryLines(std::vector<std::string> lines = {}) : m_lines(std::move(lines)) {
    // The stream holds this object's address, so a MemoryLines must stay where it was made: a
    // copy's stream would still read and write the original's lines.
    m_stream.context = this;
    m_stream.readLine = Read;
    m_stream.writeLine = Write;
  }
  vokLineStream* Stream() { return &m_stream; }
  const std::vector<std::string>& Lines() const { return m_lines; }
  std::size_t ReadPosition() const { return m_next; }
  bool failWrites = false;

private:
  // Answers 1 for a line and 0 with an empty buffer at the end. A line longer than capacity - 1
  // characters is cut to leave room for the closing zero, and the rest of it is dropped, so
  // capacity must be at least 1.
  static int32_t VOKAPI Read(void* context, char* buffer, int32_t capacity) {
    auto* self = static_cast<MemoryLines*>(context);
    buffer[0] = '\0';
    if (self->m_next >= self->m_lines.size())
      return 0;
    const std::string& line = self->m_lines[self->m_next++];
    const std::size_t length = std::min<std::size_t>(line.size(), static_cast<std::size_t>(capacity) - 1);
    std::memcpy(buffer, line.data(), length);
    buffer[length] = '\0';
    return 1;
  }
  static int32_t VOKAPI Write(void* context, const char* text) {
    auto* self = static_cast<MemoryLines*>(context);
    // A refused write answers 0 and keeps nothing, which lets a test play a stream that fails from
    // its first line.
    if (self->failWrites)
      return 0;
    self->m_lines.push_back(text);
    return 1;
  }

  std::vector<std::string> m_lines;
  // Index of the next line to read, which is also the number of lines handed out so far.
  std::size_t m_next = 0;
  vokLineStream m_stream;
};

// Main with a Begin, a Menu, a custom block and a SuperBlock reference to a
// verification page; gotos among them; a symbol and a library.
struct SampleProgram {
  // The program lives as long as the sample, so a test that wants to read the lines into another
  // program lets the sample go out of scope first.
  TestProgram program;
  SampleProgram() {
    vokHandleType begin = program.AddBlock(vok::kBlockBegin, "Begin");
    vokHandleType menu = program.AddBlock(vok::kBlockMenu, "Menu1");
    vokHandleType end = program.AddBlock(vok::kBlockEnd, "End");
    // A tab separates fields in the written lines and a percent sign starts an escape, so this
    // type name comes back whole only if both are escaped on writing.
    program.AddBlock(vok::kBlockCustom, "Mine", "Custom\ttype 100%");
    program.AddPage("Check", vok::kPageKindVerification);
    program.AddBlock(vok::kBlockVerificationEnd, "Success");
    program.AddBlock(vok::kBlockVerificationEnd, "Failure");
    // Adding Check made it the active page, so its two end blocks went there; the reference
    // belongs on Main again, beside the End block it is connected to.
    vokActivatePage(program.MainPage());
    vokHandleType reference = program.AddBlock(vok::kBlockSuperBlockReference, "Verify", "Check");
    // The last argument picks the output; 0, 2 and 1 are used so that a reader that always
    // connects the first output would be noticed.
    EXPECT_EQ(vokCreateGoto(begin, menu, 0), vok::kOk);
    EXPECT_EQ(vokCreateGoto(menu, end, 2), vok::kOk);
    EXPECT_EQ(vokCreateGoto(reference, end, 1), vok::kOk);
    EXPECT_EQ(vokSDOSetIconFinished(menu, 1), vok::kOk);
    const int32_t choices = vokSDOGetSymbolOffset(vok::kBlockMenu, "Menu choices");
    // The offset of the symbol comes first, then the room for its text, then the text, which again
    // holds a tab and a percent sign.
    std::strcpy(vokSDOAllocateMem(vok::kBlockMenu, "Menu choices", menu, choices), "12\tand 100%");
    const int32_t allow = vokSDOGetSymbolOffset(vok::kBlockMenu, "Max no responses");
    const int16_t one = 1;
    // The setting is a 16-bit number, so exactly the 2 bytes of the int16_t are copied into the
    // block's data.
    std::memcpy(vokSDOGetSymbolPtr(vok::kBlockMenu, "Max no responses", menu, allow), &one, sizeof one);
    Symbol* item = nullptr;
    EXPECT_EQ(vokAddSymbol(&item, "Welcome prompt", vok::kSymbolVoiceFaxItem, 0, 7, 0, 0, nullptr), 1);
    // The count is set by hand to a value that adding the symbol would not give by itself, so that
    // the read must restore it from the lines.
    item->RefCnt = 3;
    EXPECT_NE(vokImportRLL(program.Handle(), "SALES.12", nullptr), nullptr);
  }
};

// Takes no program: the write goes by whichever program is active, so the caller must have one
// alive. The tests use it both for the source and for the program read back.
std::vector<std::string> Written() {
  MemoryLines out;
  uint16_t state = 0;
  EXPECT_EQ(vokWriteProgram(nullptr, out.Stream(), &state), vok::kOk);
  return out.Lines();
}

// Compares a second write with the first instead of checking fields one by one, so a value lost or
// reordered in the read shows up as a differing line.
TEST(VokProgramFile, APartReadIntoANewProgramWritesTheSameLinesAgain) {
  std::vector<std::string> lines;
  {
    SampleProgram sample;
    lines = Written();
  }
  // This stops the test before front() and back(), which must not be called on an empty vector.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front(), "{ModelProgram}");
  EXPECT_EQ(lines.back(), "{EndofModelProgram}");

  // The sample is gone by now, so this empty program is the active one that the read fills and the
  // next write puts out.
  TestProgramShell copy;
  MemoryLines in(lines);
  uint16_t state = 0;
  ASSERT_EQ(vokReadProgram(nullptr, in.Stream(), &state, nullptr), vok::kOk);
  EXPECT_EQ(Written(), lines);

  // The settings came back with the block.
  vokHandleType menu = vokFindPowerBlock("Menu1", 1, 0);
  ASSERT_NE(menu, nullptr);
  const char* choices = static_cast<const char*>(vokSDOGetSymbolPtr(
      vok::kBlockMenu, "Menu choices", menu, vokSDOGetSymbolOffset(vok::kBlockMenu, "Menu choices")));
  ASSERT_NE(choices, nullptr);
  EXPECT_STREQ(choices, "12\tand 100%");
  int16_t allow = 0;
  std::memcpy(&allow,
              vokSDOGetSymbolPtr(vok::kBlockMenu, "Max no responses", menu,
                                 vokSDOGetSymbolOffset(vok::kBlockMenu, "Max no responses")),
              sizeof allow);
  EXPECT_EQ(allow, 1);
}

// Checks the values themselves, since equal lines alone would not show that handles, connections
// and flags are right in the program that was read.
TEST(VokProgramFile, TheReadProgramHasThePagesBlocksGotosSymbolsAndLibraries) {
  std::vector<std::string> lines;
  {
    SampleProgram sample;
    lines = Written();
  }
  TestProgramShell copy;
  MemoryLines in(lines);
  uint16_t state = 0;
  ASSERT_EQ(vokReadProgram(nullptr, in.Stream(), &state, nullptr), vok::kOk);

  vokHandleType main = vokFindPage("Main");
  ASSERT_NE(main, nullptr);
  ASSERT_NE(vokFindPage("Check"), nullptr);
  vokHandleType begin = vokFindPowerBlock("Begin", 1, 0);
  vokHandleType menu = vokFindPowerBlock("Menu1", 1, 0);
  vokHandleType end = vokFindPowerBlock("End", 1, 0);
  vokHandleType reference = vokFindPowerBlock("Verify", 1, 0);
  // A block on a page other than the main one is found under the page's name, a dollar sign and
  // its own name; blocks on Main go by their plain names.
  ASSERT_NE(vokFindPowerBlock("Check$Success", 1, 0), nullptr);
  EXPECT_EQ(vokGetGotoConnection(begin, 0), menu);
  EXPECT_EQ(vokGetGotoConnection(menu, 2), end);
  EXPECT_EQ(vokGetGotoConnection(reference, 1), end);
  EXPECT_EQ(vokIsPowerBlockFinished(menu), 1);
  // Begin was never marked finished in the sample, so the mark must have come back for the menu
  // alone.
  EXPECT_EQ(vokIsPowerBlockFinished(begin), 0);
  EXPECT_EQ(InfoTypeName(vokFindPowerBlock("Mine", 1, 0)), "Custom\ttype 100%");
  EXPECT_EQ(InfoTypeName(reference), "Check");

  Symbol* item = vokFindSymbol("Welcome prompt");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Type, vok::kSymbolVoiceFaxItem);
  EXPECT_EQ(item->ID, 7);
  EXPECT_EQ(item->RefCnt, 3);
  EXPECT_EQ(item->Variable, nullptr);
  const char* libraries[2] = {};
  ASSERT_EQ(vokGetRLList(copy.Handle(), libraries, 2), 1);
  EXPECT_STREQ(libraries[0], "SALES.12");

  // The first main page stays the main page: its blocks keep their plain names.
  vokHandleType added = vokCreatePage("Sub", vok::kPageKindMainOrSuper, 0);
  ASSERT_NE(added, nullptr);
  ASSERT_NE(vokCreatePowerBlock(vok::kBlockBegin, "Begin", nullptr, nullptr), nullptr);
  EXPECT_NE(vokFindPowerBlock("Sub$Begin", 1, 0), nullptr);
}

TEST(VokProgramFile, ReadingStopsRightBeforeTheEditorsProgramSection) {
  std::vector<std::string> lines;
  {
    TestProgram program;
    lines = Written();
  }
  const std::size_t partLength = lines.size();
  // These two lines stand for what the editor writes after the model's part in the same stream;
  // the model must leave them for the editor.
  lines.push_back("{Program}");
  lines.push_back("[1,]");
  TestProgramShell copy;
  MemoryLines in(lines);
  uint16_t state = 0;
  ASSERT_EQ(vokReadProgram(nullptr, in.Stream(), &state, nullptr), vok::kOk);
  // One line read too many would give partLength + 1 here, and the editor would miss its own start
  // line.
  EXPECT_EQ(in.ReadPosition(), partLength);
}

TEST(VokProgramFile, APartCanBeReadFromAFileWithoutAStream) {
  std::vector<std::string> lines;
  {
    SampleProgram sample;
    lines = Written();
  }
  char path[MAX_PATH] = {};
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  // With 0 as its number this call creates the file as well as naming it, so the test has to
  // delete it at the end.
  GetTempFileNameA(folder, "vok", 0, path);
  FILE* file = std::fopen(path, "wt");
  ASSERT_NE(file, nullptr);
  for (const std::string& line : lines)
    std::fprintf(file, "%s\n", line.c_str());
  std::fclose(file);

  TestProgramShell copy;
  file = std::fopen(path, "rt");
  ASSERT_NE(file, nullptr);
  uint16_t state = 0;
  // With a file and no stream the lines are read from the file itself; it is opened in text mode
  // both times, so line ends are translated back.
  EXPECT_EQ(vokReadProgram(file, nullptr, &state, nullptr), vok::kOk);
  std::fclose(file);
  DeleteFileA(path);
  EXPECT_NE(vokFindPowerBlock("Check$Failure", 1, 0), nullptr);
}

// Each damage is refused whole: the program stays empty and the log says why.
TEST(VokProgramFile, ADamagedPartIsRefusedAndLeavesTheProgramEmpty) {
  const std::string start = "{ModelProgram}";
  const std::string version = "Version\t1";
  const std::string end = "{EndofModelProgram}";
  // The fields after the name begin with the kind, where the cases below use 1 for a main page or
  // SuperBlock and 2 for a verification page; the last field marks the main page.
  const std::string main = "Page\tMain\t1\t0\t1";
  // Some cases sit just past a limit: 40000 is more than a signed 16-bit number holds (32767),
  // 70000 is more than any 16-bit number holds (65535), and the long page name has 16 characters.
  // Others give the same name twice or refer to something the part does not have.
  struct Case {
    const char* what;
    std::vector<std::string> lines;
  } cases[] = {
      {"nothing at all", {}},
      {"no start line", {version, main, end}},
      {"the editor's section first", {"{Program}"}},
      {"cut before its end", {start, version, main}},
      {"the editor's section before the end", {start, version, main, "{Program}"}},
      {"no version", {start, main, end}},
      {"an unknown version", {start, "Version\t2", end}},
      {"a version that is no number", {start, "Version\tone", end}},
      {"an unknown line", {start, version, "Whatever\t1", end}},
      {"a keyword longer than a known one", {start, version, main, "Blocks\tBegin\t142\t\t0", end}},
      {"a keyword cut short", {start, version, "Pag\tMain\t1\t0\t1", end}},
      {"a keyword with a zero byte after it", {start, version, "Page%00\tMain\t1\t0\t1", end}},
      {"a page with a field missing", {start, version, "Page\tMain\t1\t0", end}},
      {"a page of an unknown kind", {start, version, "Page\tMain\t3\t0\t1", end}},
      {"a huge number", {start, version, "Page\tMain\t99999999999999999999\t0\t1", end}},
      {"a page name with a blank", {start, version, "Page\tMy page\t1\t0\t1", end}},
      {"a page name with an escaped tab", {start, version, "Page\tMy%09page\t1\t0\t1", end}},
      {"a page name with a control character", {start, version, "Page\tMy%01page\t1\t0\t1", end}},
      {"a page name with a delete character", {start, version, "Page\tMy%7Fpage\t1\t0\t1", end}},
      {"a page name too long", {start, version, "Page\tABCDEFGHIJKLMNOP\t1\t0\t1", end}},
      {"two pages of one name", {start, version, main, "Page\tMain\t1\t0\t0", end}},
      {"two main pages", {start, version, main, "Page\tSub\t1\t0\t1", end}},
      {"a verification page as main", {start, version, "Page\tCheck\t2\t0\t1", end}},
      // Blocks of no page make a program of the model's part alone.
      {"a page after blocks of no page", {start, version, "Block\tBegin\t142\t\t0", main, end}},
      {"two blocks of one name", {start, version, main, "Block\tBegin\t142\t\t0", "Block\tBegin\t142\t\t0", end}},
      {"a block named like a page", {start, version, main, "Block\tMain\t142\t\t0", end}},
      {"a block type beyond 16 bits", {start, version, main, "Block\tBegin\t40000\t\t0", end}},
      {"a connection before any block", {start, version, main, "Connection\tStart\tEnd", end}},
      {"a connection to no block", {start, version, main, "Block\tBegin\t142\t\t0", "Connection\tStart\tNowhere", end}},
      {"a connection of an output the block lacks",
       {start, version, main, "Block\tBegin\t142\t\t0", "Block\tEnd\t396\t\t0", "Connection\tNo such\tEnd", end}},
      {"an output connected twice",
       {start, version, main, "Block\tBegin\t142\t\t0", "Block\tEnd\t396\t\t0", "Connection\tStart\tEnd",
        "Connection\tStart\tEnd", end}},
      {"a connection to another page",
       {start, version, main, "Block\tBegin\t142\t\t0", "Page\tSub\t1\t0\t0", "Block\tEnd\t396\t\t0",
        "Connection\tStart\tSub$End", end}},
      {"a broken escape", {start, version, "Page\tMa%G1in\t1\t0\t1", end}},
      {"an escape cut by the line's end", {start, version, "Page\tMain%4\t1\t0\t1", end}},
      {"a symbol without a name", {start, version, "Symbol\t\t35\t1\t0\t0\t0", end}},
      {"a symbol named like a page", {start, version, main, "Symbol\tMain\t35\t1\t0\t0\t0", end}},
      {"a setting before any block", {start, version, main, "Setting\tMenu choices\t12", end}},
      {"a setting of a symbol the type lacks",
       {start, version, main, "Block\tBegin\t142\t\t0", "Setting\tMenu choices\t12", end}},
      {"a number setting that is no number",
       {start, version, main, "Block\tMenu1\t402\t\t0", "Setting\tMax no responses\tyes", end}},
      {"a 16-bit setting beyond 16 bits",
       {start, version, main, "Block\tMenu1\t402\t\t0", "Setting\tMax no responses\t70000", end}},
      {"a text setting too long for its buffer",
       {start, version, main, "Block\tMenu1\t402\t\t0", "Setting\tMenu choices\t" + std::string(600, '1'), end}},
      {"a setting given twice",
       {start, version, main, "Block\tMenu1\t402\t\t0", "Setting\tMenu choices\t1", "Setting\tMenu choices\t2", end}},
      {"an item text without its mark", {start, version, "Symbol\tWelcome\t35\t1\t0\t0\t0\t0\tHello", end}},
      {"an item with three records", {start, version, "Symbol\tWelcome\t35\t1\t0\t0\t0\t3\t=a\t=b\t=c", end}},
      {"a list's data with its count missing", {start, version, "Symbol\tRP4\t21\t4\t0\t0\t0\t4", end}},
      {"data on a symbol of another type", {start, version, "Symbol\tX\t7\t1\t0\t0\t0\t1\t2", end}},
      {"a library listed twice", {start, version, "Library\tSALES.12", "Library\tsales.12", end}},
      {"a line too long for the model", {start, version, "Library\t" + std::string(5000, 'x'), end}},
  };
  for (const Case& c : cases) {
    // A new program for each case keeps one damage from hiding or causing another, and it is the
    // active program the read goes into.
    TestProgramShell program;
    MemoryLines in(c.lines);
    MemoryLines log;
    uint16_t state = 0;
    // Any error will do here; the exact code and wording are checked in the next test.
    EXPECT_NE(vokReadProgram(nullptr, in.Stream(), &state, log.Stream()), vok::kOk) << c.what;
    EXPECT_EQ(vokFindPage("Main"), nullptr) << c.what;
    EXPECT_EQ(vokFindPowerBlock("Begin", 1, 0), nullptr) << c.what;
    // With no array and capacity 0 this only counts the libraries, so it shows that none was left
    // attached.
    EXPECT_EQ(vokGetRLList(program.Handle(), nullptr, 0), 0) << c.what;
    EXPECT_EQ(vokGetTreeSize(vok::kSymbolVoiceFaxItem), 0) << c.what;
    // There must be exactly one line: a second would mean that later faults are told too. The test
    // stops here otherwise, because the next check reads the first line.
    ASSERT_EQ(log.Lines().size(), 1u) << c.what;
    // Searching backwards from position 0 can match only at the start of the line, so a result of
    // 0 means that the line begins with this text.
    EXPECT_EQ(log.Lines()[0].rfind("ERROR: The program's model part cannot be read: ", 0), 0u) << log.Lines()[0];
  }
}

// Pages and blocks go into the program as they are read: a fault found later
// takes them out again, the first fault is the one told, and the program then
// takes a sound part with the same names.
TEST(VokProgramFile, ARefusedPartTellsItsFirstFaultAndLeavesNoTraceForTheNextRead) {
  const std::string start = "{ModelProgram}";
  const std::string version = "Version\t1";
  const std::string end = "{EndofModelProgram}";
  const std::string main = "Page\tMain\t1\t0\t1";
  const std::string begin = "Block\tBegin\t142\t\t0";
  struct Case {
    std::vector<std::string> lines;
    const char* problem;
  } cases[] = {
      {{start, version, main, begin, "Connection\tStart\tNowhere", "Whatever", end},
       "unknown line (line 6 of the model part)"},
      {{start, version, main, begin, "Connection\tStart\tNowhere", "Block\tOther\t142\t\t0",
        "Connection\tNo such\tBegin", end},
       "the block Begin has a connection that cannot be made"},
      {{start, version, main, "Page\tSub\t1\t0\t0", "Block\tX\t142\t\t0", "Connection\tStart\tNowhere", end},
       "the block Sub$X has a connection that cannot be made"},
      {{start, version, main, begin, "Block\tMenu1\t402\t\t0", "Setting\tMenu choices\t1",
        "Setting\tMax no responses\tyes", end},
       "a setting's value does not fit its symbol (line 7 of the model part)"},
      {{start, version, main, begin, "Block\tBegin\t142\t\t0", end}, "a name is used twice (line 5 of the model part)"},
  };
  for (const Case& c : cases) {
    // The same program is used for the refused part and then for the sound one, so anything left
    // over from the first read would make the second fail.
    TestProgramShell program;
    MemoryLines in(c.lines);
    MemoryLines log;
    uint16_t state = 0;
    EXPECT_EQ(vokReadProgram(nullptr, in.Stream(), &state, log.Stream()), vok::kErrFile) << c.problem;
    ASSERT_EQ(log.Lines().size(), 1u) << c.problem;
    EXPECT_EQ(log.Lines()[0], std::string("ERROR: The program's model part cannot be read: ") + c.problem + ".");
    EXPECT_EQ(vokFindPage("Main"), nullptr) << c.problem;
    EXPECT_EQ(vokFindPowerBlock("Begin", 1, 0), nullptr) << c.problem;
    // Counts the blocks as well, since the search above would miss one left behind under another
    // name, such as Menu1.
    EXPECT_EQ(vokGetNumPBs(program.Handle()), 0) << c.problem;

    // The connection names End one line before the block End appears, so this also shows that a
    // target may come later in the part.
    MemoryLines sound({start, version, main, begin, "Connection\tStart\tEnd", "Block\tEnd\t396\t\t0", end});
    MemoryLines soundLog;
    // On a failure the message adds the log's first line, if there is one, so the reason for the
    // refusal can be seen.
    ASSERT_EQ(vokReadProgram(nullptr, sound.Stream(), &state, soundLog.Stream()), vok::kOk)
        << c.problem << (soundLog.Lines().empty() ? "" : soundLog.Lines()[0]);
    EXPECT_EQ(vokGetNumPBs(program.Handle()), 2) << c.problem;
    const vokHandleType read = vokFindPowerBlock("Begin", 1, 0);
    ASSERT_NE(read, nullptr) << c.problem;
    EXPECT_EQ(vokGetGotoConnection(read, 0), vokFindPowerBlock("End", 1, 0)) << c.problem;
  }
}

// The editor's data records of items and lists come back with their symbols,
// allocated as the editor allocates its own.
TEST(VokProgramFile, ItemAndListDataRecordsComeBackWithTheirSymbols) {
  std::vector<std::string> lines;
  {
    TestProgram program;
    Symbol* symbol = nullptr;
    // The item gets a chain of two records, the first with a tab and a percent sign in its text
    // and the second with an empty text, which must still come back as a record of its own.
    ItemRC* fax = vok::NewItemData(vok::kItemKindFax, "Order form\tfor 100%");
    fax->Next = vok::NewItemData(vok::kItemKindFax, "");
    // The first record is handed over as the symbol's Variable and leads to the second through
    // Next; the test does not free them afterwards.
    ASSERT_EQ(vokAddSymbol(&symbol, "Form", vok::kSymbolVoiceFaxItem, 1, 4, 1, 0, fax), 1);
    ASSERT_EQ(
        vokAddSymbol(&symbol, "Hello", vok::kSymbolVoiceFaxItem, 1, 2, 1, 0, vok::NewItemData(vok::kItemKindVoice, "")),
        1);
    // The list is number 6 with a count of 2, the two values checked after the read.
    ASSERT_EQ(vokAddSymbol(&symbol, "RP6", vok::kSymbolResPermList, 1, 6, 1, 0, vok::NewResPermData(6, 2)), 1);
    lines = Written();
  }
  TestProgramShell copy;
  MemoryLines in(lines);
  uint16_t state = 0;
  ASSERT_EQ(vokReadProgram(nullptr, in.Stream(), &state, nullptr), vok::kOk);
  EXPECT_EQ(Written(), lines);

  const ItemRC* form = static_cast<const ItemRC*>(vokFindSymbol("Form")->Variable);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Kind, vok::kItemKindFax);
  EXPECT_STREQ(form->Description, "Order form\tfor 100%");
  ASSERT_NE(form->Next, nullptr);
  EXPECT_EQ(form->Next->Kind, vok::kItemKindFax);
  EXPECT_STREQ(form->Next->Description, "");
  // The chain must end after its second record, so the read may not add an extra one.
  EXPECT_EQ(form->Next->Next, nullptr);
  const ItemRC* hello = static_cast<const ItemRC*>(vokFindSymbol("Hello")->Variable);
  ASSERT_NE(hello, nullptr);
  EXPECT_EQ(hello->Kind, vok::kItemKindVoice);
  EXPECT_STREQ(hello->Description, "");
  EXPECT_EQ(hello->Next, nullptr);
  const ResPermRC* list = static_cast<const ResPermRC*>(vokFindSymbol("RP6")->Variable);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->ListId, 6);
  EXPECT_EQ(list->Count, 2);
}

TEST(VokProgramFile, OnlyAnEmptyActiveProgramTakesAPart) {
  std::vector<std::string> lines;
  {
    TestProgram program;
    lines = Written();
  }
  uint16_t state = 0;
  {
    // This program already has its Main page, so it is not empty and the read is refused although
    // it is active.
    TestProgram busy;
    MemoryLines in(lines);
    EXPECT_EQ(vokReadProgram(nullptr, in.Stream(), &state, nullptr), vok::kErrInvalidArgument);
  }
  MemoryLines in(lines);
  EXPECT_EQ(vokReadProgram(nullptr, in.Stream(), &state, nullptr), vok::kErrNoActiveProgram);
  // Without a program the answer is the same whether or not a stream is given: the active program
  // is checked before the source of the lines.
  EXPECT_EQ(vokReadProgram(nullptr, nullptr, &state, nullptr), vok::kErrNoActiveProgram);
  TestProgramShell shell;
  // Now a program is active, so the missing file and stream are what is refused, in the read and
  // in the write alike.
  EXPECT_EQ(vokReadProgram(nullptr, nullptr, &state, nullptr), vok::kErrInvalidArgument);
  EXPECT_EQ(vokWriteProgram(nullptr, nullptr, &state), vok::kErrInvalidArgument);
}

TEST(VokProgramFile, AWriteTheStreamRefusesFailsTheWrite) {
  SampleProgram sample;
  MemoryLines out;
  // The stream refuses from the first line on, and the write must pass that on as a file error
  // instead of reporting success.
  out.failWrites = true;
  uint16_t state = 0;
  EXPECT_EQ(vokWriteProgram(nullptr, out.Stream(), &state), vok::kErrFile);
}

TEST(VokLoadedBlocks, DefaultDescriptionsAndObsoleteMarks) {
  TestProgram program;
  vokHandleType menu = program.AddBlock(vok::kBlockMenu, "Menu1");
  // The type name names a library, and that is what sets this block apart from the next one of the
  // same type, which has none and so uses the default description.
  vokHandleType imported = program.AddBlock(vok::kBlockImportedApplication, "Sales", "SALES.12");
  vokHandleType plainImport = program.AddBlock(vok::kBlockImportedApplication, "Other");
  EXPECT_EQ(vokUsesDefaultPowerBlockInfo(menu), 1);
  EXPECT_EQ(vokUsesDefaultPowerBlockInfo(imported), 0);
  EXPECT_EQ(vokUsesDefaultPowerBlockInfo(plainImport), 1);
  EXPECT_EQ(vokUsesDefaultPowerBlockInfo(nullptr), -1);
  EXPECT_EQ(vokTurnObsoletePBPink(menu), vok::kOk);
  // A page's handle is a live handle but not a block's, so it is refused like an unknown one.
  EXPECT_EQ(vokTurnObsoletePBPink(program.MainPage()), vok::kErrInvalidHandle);
  ASSERT_EQ(vokDeletePowerBlock(menu, 0), vok::kOk);
  // The handle of a deleted block is used on purpose: the model must recognise that it no longer
  // stands for a block.
  EXPECT_EQ(vokUsesDefaultPowerBlockInfo(menu), -1);
  EXPECT_EQ(vokTurnObsoletePBPink(menu), vok::kErrInvalidHandle);
}

// The index that keeps loading linear must follow every change of names.
TEST(VokBlockLookup, FollowsRenamesDeletionsAndPageRenames) {
  TestProgram program;
  vokHandleType menu = program.AddBlock(vok::kBlockMenu, "Menu1");
  EXPECT_EQ(vokFindPowerBlock("Menu1", 1, 0), menu);
  ASSERT_EQ(vokRenamePowerBlock(menu, "Menu2", nullptr), vok::kOk);
  EXPECT_EQ(vokFindPowerBlock("Menu1", 1, 0), nullptr);
  EXPECT_EQ(vokFindPowerBlock("Menu2", 1, 0), menu);
  vokHandleType again = program.AddBlock(vok::kBlockMenu, "Menu1");
  // The name is free again after the rename, and a search must now give the new block; an entry
  // left over from before would still lead to the renamed one.
  EXPECT_EQ(vokFindPowerBlock("Menu1", 1, 0), again);
  ASSERT_EQ(vokDeletePowerBlock(menu, 0), vok::kOk);
  EXPECT_EQ(vokFindPowerBlock("Menu2", 1, 0), nullptr);
  vokHandleType sub = program.AddPage("Sub", vok::kPageKindMainOrSuper);
  // Adding Sub made it the active page, so this block's full name is Sub$Begin.
  vokHandleType begin = program.AddBlock(vok::kBlockBegin, "Begin");
  EXPECT_EQ(vokFindPowerBlock("Sub$Begin", 1, 0), begin);
  // Renaming the page changes the full names of the blocks on it although the blocks themselves
  // are not touched, so the index has to be updated for them too.
  ASSERT_EQ(vokRenamePage(sub, "Other", 1, 0), vok::kOk);
  EXPECT_EQ(vokFindPowerBlock("Sub$Begin", 1, 0), nullptr);
  EXPECT_EQ(vokFindPowerBlock("Other$Begin", 1, 0), begin);
  // Removing the page removes its blocks, and their names must leave the index with them.
  ASSERT_EQ(vokRemovePage(sub, 0), vok::kOk);
  EXPECT_EQ(vokFindPowerBlock("Other$Begin", 1, 0), nullptr);
}

} // namespace

namespace {

TEST(VokProgramFile, AnExportedSuperBlockStaysExportedAfterAWriteAndARead) {
  std::vector<std::string> lines;
  {
    TestProgram program;
    program.AddPage("Orders", vok::kPageKindMainOrSuper);
    // A second page of the same kind without the flag shows that the read restores the flag page
    // by page and does not set it for all.
    program.AddPage("Kept", vok::kPageKindMainOrSuper);
    ASSERT_EQ(vokSetPageType(program.Handle(), "Orders", 1), vok::kOk);
    lines = Written();
  }
  TestProgramShell copy;
  MemoryLines in(lines);
  uint16_t state = 0;
  ASSERT_EQ(vokReadProgram(nullptr, in.Stream(), &state, nullptr), vok::kOk);
  EXPECT_EQ(vokGetPageType(copy.Handle(), "Orders"), 1);
  EXPECT_EQ(vokGetPageType(copy.Handle(), "Kept"), 0);
}

} // namespace

namespace {

TEST(VokProgramFile, VariablesAndSentencesStayWithTheBlocksThatUseThem) {
  std::vector<std::string> lines;
  {
    TestProgram program;
    Symbol* symbol = nullptr;
    // The two symbols share their id and differ in name and type, and the blocks below refer to
    // them by name.
    ASSERT_EQ(vokAddSymbol(&symbol, "Caller_number", vok::kSymbolVariable, 1, 0, 1, 0, nullptr), 1);
    ASSERT_EQ(vokAddSymbol(&symbol, "Opening_hours", vok::kSymbolVoiceSentence, 1, 0, 1, 0, nullptr), 1);
    vokHandleType transfer = program.AddBlock(vok::kBlockCallTransfer, "Transfer");
    const int32_t extension = vokSDOGetSymbolOffset(vok::kBlockCallTransfer, "Extension number for transfer");
    // The setting's text is the variable's own name, and that is how the block comes to use the
    // variable.
    std::strcpy(vokSDOAllocateMem(vok::kBlockCallTransfer, "Extension number for transfer", transfer, extension),
                "Caller_number");
    vokHandleType menu = program.AddBlock(vok::kBlockMenu, "Menu1");
    const int32_t choices = vokSDOGetSymbolOffset(vok::kBlockMenu, "Menu choices");
    std::strcpy(vokSDOAllocateMem(vok::kBlockMenu, "Menu choices", menu, choices), "Opening_hours");
    lines = Written();
  }
  TestProgramShell copy;
  MemoryLines in(lines);
  uint16_t state = 0;
  ASSERT_EQ(vokReadProgram(nullptr, in.Stream(), &state, nullptr), vok::kOk);
  EXPECT_EQ(Written(), lines);
  ASSERT_NE(vokFindSymbol("Caller_number"), nullptr);
  EXPECT_EQ(vokFindSymbol("Caller_number")->Type, vok::kSymbolVariable);
  // The use is asked of the program that was read, so both the setting's text and the symbol must
  // have come back for the two to be matched.
  EXPECT_EQ(vokIsPBUseVariable(vokFindPowerBlock("Transfer", 1, 0), "Caller_number"), 1);
  EXPECT_EQ(vokIsPBUseVSentence(vokFindPowerBlock("Menu1", 1, 0), "Opening_hours"), 1);
}

} // namespace
