/*
 * Gives the save and load tests a live program in a folder of their own, and ways to compare what
 * was written with what was read. The fixture makes a program with one main page, and its helpers
 * add pages, blocks and gotos through the same classes the editor uses, so that each object has
 * its counterpart in the model. Saved files are read back as plain lines and split into header,
 * model part and sections, independently of the loader. Programs in memory are turned into sorted
 * text, so two of them can be compared as lists of strings. The services that the diagram and file
 * code use are replaced for the lifetime of one object and then put back.
 */
#include "ProgramFileTestKit.h"

#include <FontObject.h>
#include <JXTextUI.h>

#include <Goto.h>
#include <GotoBlock.h>
#include <GroupIcon.h>
#include <ListWalk.h>
#include <PowerBlockIcon.h>
#include <Segment.h>
#include <ProgramFile.h>

#include <algorithm>
#include <cstring>
#include <sstream>

namespace {

std::unique_ptr<PaletteIconTable> TableOf(int32_t kind) {
  IconGroupInfo** storage = CatalogueStorage(kind);
  // The catalogue must be filled before the table is built over the same storage. The check on the
  // count makes an empty catalogue fail here and not later as a missing icon.
  EXPECT_GT(vokGetPowerBlockList(storage, kind, 1, 1, 1, 1), 0);
  return std::make_unique<PaletteIconTable>(storage);
}

// Each byte is converted to int because a stream would print a uint8_t as a character. Bytes 0 and
// 1 give "0.1.".
std::string Bytes(const OutputBitSet& set) {
  std::ostringstream text;
  for (uint8_t byte : set.bytes)
    text << static_cast<int>(byte) << ".";
  return text.str();
}

// Records begin with '[', so the braces are enough to tell the two apart. The length test keeps a
// bare "{}" from counting as a marker.
bool IsMarker(const std::string& line) { return line.size() > 2 && line.front() == '{' && line.back() == '}'; }

// Both spellings are needed: most sections close with "{Endof", but the text notes close with
// "{EndOf".
bool IsEndMarker(const std::string& line) {
  return IsMarker(line) && (line.compare(0, 6, "{Endof") == 0 || line.compare(0, 6, "{EndOf") == 0);
}

} // namespace

// The object installs itself as both services and remembers what was set before, so the destructor
// can restore exactly that. Code that calls the services has to run while this object lives.
ProgramFileDoubles::ProgramFileDoubles()
    : current(TableOf(vok::kBlockListCurrent)), obsolete(TableOf(vok::kBlockListObsolete)),
      m_previousDiagram(SetDiagramServices(this)), m_previousFile(SetProgramFileServices(this)) {}

ProgramFileDoubles::~ProgramFileDoubles() {
  SetDiagramServices(m_previousDiagram);
  SetProgramFileServices(m_previousFile);
}

LogLines::LogLines() {
  // The stream holds the address of this object, so a copied or moved LogLines would still write
  // into the first one.
  m_stream.context = this;
  m_stream.readLine = nullptr;
  m_stream.writeLine = Write;
}

int32_t VOKAPI LogLines::Write(void* context, const char* text) {
  // The text is copied into a string, so the caller may reuse its buffer after the call. One call
  // gives one entry, even if the text contains line breaks.
  static_cast<LogLines*>(context)->m_lines.push_back(text);
  return 1;
}

std::vector<std::string> FileLines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream text(ReadTextFile(path));
  std::string line;
  while (std::getline(text, line)) {
    // getline splits at LF only and leaves the CR at the end of the line. "a\r\n\r\nb" gives "a",
    // "" and "b"; a final line end adds no empty line.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void WriteFileLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  WriteTextFile(path, text);
}

// Reads the file in three passes over one index: header, model part, sections. Without a
// {ModelProgram} line everything lands in the header and the other parts stay empty, which a test
// then sees as missing sections.
FileParts ReadFileParts(const std::string& path) {
  FileParts parts;
  const std::vector<std::string> lines = FileLines(path);
  std::size_t i = 0;
  for (; i < lines.size() && lines[i] != "{ModelProgram}"; ++i)
    parts.header.push_back(lines[i]);
  for (; i < lines.size(); ++i) {
    // The model's lines are kept unread, with both markers, so nothing inside them can be mistaken
    // for one of the editor's sections.
    parts.model.push_back(lines[i]);
    if (lines[i] == "{EndofModelProgram}") {
      // The break skips the loop's own increment. Without this step the next loop would meet
      // {EndofModelProgram} while no section is open and take it for the start of one.
      ++i;
      break;
    }
  }
  std::string section;
  for (; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (section.empty()) {
      if (IsMarker(line)) {
        section = line;
        parts.sectionOrder.push_back(line);
        // Looking up the key creates an empty list, so a section without records is still present
        // and at() on it does not throw.
        parts.sections[line];
      } else {
        // A plain line between sections overwrites the one before it, so after the loop this holds
        // the last such line, for example "2" in the smallest file.
        parts.last = line;
      }
    } else if (IsEndMarker(line)) {
      section.clear();
    } else {
      parts.sections[section].push_back(line);
    }
  }
  return parts;
}

std::vector<std::string> Sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Writes one line per object with its fields and its owner's ID, so a failing comparison shows
// which object differs. The final sort is needed because a load reverses the lists; whatever must
// keep its order is numbered or put on a single line.
std::vector<std::string> Describe(const Program& program) {
  std::vector<std::string> lines;
  const ProgramProperties& p = program.Properties();
  std::ostringstream head;
  head << "program " << const_cast<Program&>(program).GetID() << " zoom " << program.GetZoomLevel() << " cust "
       << p.custID << " app " << p.appID << " name " << p.name << " description " << p.description << " password ";
  for (uint8_t byte : p.telsetMaintPsswd)
    head << static_cast<int>(byte) << ".";
  head << " locked " << p.lockingUserID << " paths " << p.RUNFilePath << "|" << p.EDFilePath << " flags "
       << p.importable << p.compiledOK << p.Visible << " version " << p.VersionNum;
  lines.push_back(head.str());
  ForEachOf<Page>(program.Pages(), [&](Page& page) {
    std::ostringstream text;
    // For a page, "twin" means that the model's lookup by name returns the very handle the page
    // holds. For a block it only means that there is a handle.
    text << "page " << page.GetID() << " " << page.GetName() << " type " << page.GetType()
         << (page.GetHandle() == vokFindPage(page.GetName()) ? " twin" : " no twin");
    lines.push_back(text.str());
    ForEachOf<JXTextUI>(page.TextNotes(), [&](JXTextUI& note) {
      std::ostringstream n;
      const RECT r = note.GetRect();
      const FontObject* font = note.GetFont();
      n << "note on " << page.GetID() << " at " << r.left << "," << r.right << "," << r.top << "," << r.bottom
        << " font " << (font ? font->GetFace() : "<none>") << " " << (font ? font->GetRequestedHeight() : 0) << " "
        << (font ? font->GetWeight() : 0) << " " << (font ? int(font->IsItalic()) : 0) << " text " << note.GetText();
      lines.push_back(n.str());
    });
    ForEachOf<PowerBlock>(page.PowerBlocks(), [&](PowerBlock& block) {
      std::ostringstream b;
      b << "block " << block.GetID() << " " << block.GetName() << " on " << page.GetID() << " at " << block.GetX()
        << "," << block.GetY() << " type " << block.GetBlockType() << " flags " << block.GetFlags() << " visible "
        << Bytes(block.VisibleOutputs()) << " expanded " << Bytes(block.ExpandedGroups()) << " description "
        << (block.GetDescription() ? block.GetDescription() : "<none>") << " custom "
        << (block.GetCustomTypeName() ? block.GetCustomTypeName() : "<none>") << " info "
        << (block.GetInfo() && block.GetInfo()->typeName ? block.GetInfo()->typeName : "<none>")
        << (block.GetHandle() != nullptr ? " twin" : " no twin");
      lines.push_back(b.str());
      int index = 0;
      for (const auto& box : block.GotoBlocks()) {
        std::ostringstream g;
        // The running index records the position of the box within its block, which the final sort
        // would otherwise lose.
        g << "box " << block.GetID() << "#" << index++ << " " << box->GetName() << " shown " << box->GetShown()
          << " offset " << box->GetOffset();
        lines.push_back(g.str());
      }
      ForEachOf<Goto>(block.Gotos(), [&](Goto& gotoLine) {
        std::ostringstream g;
        g << "goto " << gotoLine.GetID() << " " << gotoLine.GetName() << " from " << block.GetID() << " to "
          << (gotoLine.GetTarget() ? gotoLine.GetTarget()->GetID() : 0) << " color " << gotoLine.GetColor() << " flags "
          << gotoLine.GetFlags() << " segments";
        // All segments go into the goto's one line, so their order along the goto is compared as
        // well.
        for (int i = 0; i < gotoLine.SegmentCount(); ++i) {
          const Segment* s = gotoLine.SegmentAt(i);
          g << " (" << s->x1 << "," << s->y1 << ")-(" << s->x2 << "," << s->y2 << ")";
        }
        lines.push_back(g.str());
      });
    });
  });
  lines.push_back("last id " + std::to_string(program.GetLastObjectId()));
  return Sorted(lines);
}

// Gives one string per segment, unsorted, so tests can check the path in order. A segment from
// 34,60 to 34,80 becomes "34,60,34,80".
std::vector<std::string> Rows(const Goto& gotoLine) {
  std::vector<std::string> rows;
  for (int i = 0; i < gotoLine.SegmentCount(); ++i) {
    const Segment* s = gotoLine.SegmentAt(i);
    rows.push_back(std::to_string(s->x1) + "," + std::to_string(s->y1) + "," + std::to_string(s->x2) + "," +
                   std::to_string(s->y2));
  }
  return rows;
}

ProgramFileTest::ProgramFileTest() {
  char previous[MAX_PATH] = {};
  ::GetCurrentDirectoryA(MAX_PATH, previous);
  m_previousFolder = previous;
  // The current folder is changed before the program is created, so that files opened by a
  // relative name from then on land in the test's folder.
  EXPECT_TRUE(::SetCurrentDirectoryA(folder.Path().c_str()));
  program = std::make_unique<Program>(PathOf("Test.ed").c_str(), Program::kForEditing);
  EXPECT_NE(program->GetHandle(), nullptr);
  mainPage = AddPage("Main", Page::kMainPage);
}

ProgramFileTest::~ProgramFileTest() {
  // The program goes first, while the services and the folder it was made with are still there:
  // members are destroyed only after this body. The current folder is then left because Windows
  // does not remove a folder that a process is in.
  program.reset();
  ::SetCurrentDirectoryA(m_previousFolder.c_str());
}

Page* ProgramFileTest::AddPage(const char* name, uint32_t type) {
  program->Activate();
  auto* page = new Page(program.get(), name, type, Page::kProgramPage);
  // The helpers that return a value use EXPECT, since ASSERT can only be used in functions
  // returning void. A failure is recorded and the helper goes on.
  EXPECT_NE(page->GetHandle(), nullptr) << name;
  program->AddPage(*page);
  return page;
}

PowerBlock* ProgramFileTest::AddBlockFromIcon(Page& page, PowerBlockIcon& icon, const char* name, int32_t x,
                                              int32_t y) {
  // The page is activated before the block is constructed, just as AddPage activates the program
  // before it constructs a page.
  page.Activate();
  int32_t refused = -1;
  auto* block = new PowerBlock(&page, name, icon.GetInfo(), &icon, x, y, &refused);
  EXPECT_NE(block->GetHandle(), nullptr) << name;
  page.AddPowerBlock(*block);
  return block;
}

PowerBlock* ProgramFileTest::AddBlock(Page& page, int32_t type, const char* name, int32_t x, int32_t y) {
  // The current table is searched first and the obsolete one only if the type is missing there.
  // This is how kBlockOldMenu gets its icon.
  PowerBlockIcon* icon = doubles.current->FindIconByType(type);
  if (icon == nullptr)
    icon = doubles.obsolete->FindIconByType(type);
  EXPECT_NE(icon, nullptr) << "type " << type;
  return AddBlockFromIcon(page, *icon, name, x, y);
}

Goto* ProgramFileTest::Connect(PowerBlock& from, const char* output, PowerBlock& to) {
  Goto* made = from.ConnectOutput(&to, output, false);
  EXPECT_NE(made, nullptr) << from.GetName() << "." << output;
  return made;
}

// Builds a program whose values are hard to store as text: commas and a line break in
// descriptions, a zero byte inside the password, a hidden box, a coloured goto and an imported
// block. An ASSERT that fails in here ends only this method, not the test that called it.
void ProgramFileTest::BuildSample() {
  ProgramProperties& p = program->Properties();
  p.custID = 12;
  p.appID = 345;
  std::strcpy(p.name, "Sales line");
  std::strcpy(p.description, "Orders, returns\r\nand questions");
  const uint8_t password[8] = {1, 2, 250, 0, 7, 8, 9, 255};
  // The password is copied by length because its fourth byte is 0, where a string copy would stop.
  std::memcpy(p.telsetMaintPsswd, password, sizeof password);
  std::strcpy(p.lockingUserID, "admin");
  std::strcpy(p.EDFilePath, "C:\\Programs\\Sales.ed");
  p.importable = true;
  p.Visible = true;
  p.VersionNum = 3;
  program->SetZoomLevel(75);

  PowerBlock* begin = AddBlock(*mainPage, vok::kBlockBegin, "Begin", 34, 34);
  PowerBlock* menu = AddBlock(*mainPage, vok::kBlockMenu, "Menu1", 200, 40);
  PowerBlock* announce = AddBlock(*mainPage, vok::kBlockAnnouncement, "Hello", 400, 40);
  PowerBlock* transfer = AddBlock(*mainPage, vok::kBlockCallTransfer, "Attendant", 170, 408);
  PowerBlock* end = AddBlock(*mainPage, vok::kBlockEnd, "End", 34, 493);
  PowerBlock* old = AddBlock(*mainPage, vok::kBlockOldMenu, "OldMenu", 600, 40);
  menu->SetDescription("Main menu, with choices");
  ASSERT_NE(vokImportRLL(program->GetHandle(), "SALES.12", nullptr), nullptr);
  // The import changes the model; the editor's library groups are rebuilt from it by this call.
  // Only then can the icon for SALES.12 be looked up.
  program->ReloadLibraryIcons();
  ASSERT_FALSE(program->LibraryGroups().isEmpty());
  auto& libraries = static_cast<GroupIcon&>(program->LibraryGroups().peekHead());
  PowerBlockIcon* sales = libraries.FindIconByName("SALES.12");
  ASSERT_NE(sales, nullptr);
  PowerBlock* imported = AddBlockFromIcon(*mainPage, *sales, "Sales", 600, 300);

  Goto* start = Connect(*begin, "Start", *menu);
  // The two segments meet at 34,80, so the goto has a bend and the order of its segments can be
  // checked.
  start->AddSegment(34, 60, 34, 80, -1);
  start->AddSegment(34, 80, 200, 80, -1);
  Connect(*menu, "1", *announce);
  Connect(*announce, "Done", *end)->SetColor(0x0000FF);
  Connect(*transfer, "No Answer", *end);
  Connect(*imported, "Return", *end);
  Connect(*old, "1", *end);
  transfer->FindGotoBlock("Busy")->SetShown(0);
  transfer->FindGotoBlock("Busy")->SetOffset(5);

  Page* sub = AddPage("Sub", Page::kSuperBlockPage);
  // Each of the three pages has a block called "Begin", so a load that looked blocks up by name
  // without regard to the page would bind the wrong one.
  PowerBlock* subBegin = AddBlock(*sub, vok::kBlockBegin, "Begin", 34, 34);
  PowerBlock* subEnd = AddBlock(*sub, vok::kBlockContinue, "Back", 34, 300);
  Connect(*subBegin, "Start", *subEnd);
  Page* check = AddPage("Check", Page::kVerificationPage);
  AddBlock(*check, vok::kBlockBegin, "Begin", 34, 34);
  AddBlock(*check, vok::kBlockVerificationEnd, "Success", 300, 100);
  AddBlock(*check, vok::kBlockVerificationEnd, "Failure", 500, 100);
}

std::unique_ptr<Program> ProgramFileTest::Load(const std::string& path, vokLineStream* log) {
  // The caller owns the loaded program. A failed load gives an empty pointer, which tests must
  // check before using it.
  return std::unique_ptr<Program>(LoadProgramFile(path.c_str(), log));
}

// Gets the model's lines by saving the program and cutting them out of the file, joined with a
// plain LF. The fixture's program is destroyed before the return, so neither it nor mainPage may
// be used afterwards.
std::string ProgramFileTest::TakeModelPart() {
  const std::string text = PathOf("model.ed");
  EXPECT_EQ(SaveProgramFile(text.c_str(), *program, nullptr), 1);
  std::string part;
  for (const std::string& line : ReadFileParts(text).model)
    part += line + "\n";
  program.reset();
  return part;
}
