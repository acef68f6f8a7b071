#include "ModelFile.h"

#include "ModelNames.h"
#include "ModelNumbers.h"
#include "ModelSession.h"
#include "TextPool.h"

#include <vok/VokSymbolData.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>
#include <unordered_set>

namespace vokmodel {

const char* const kModelPartStart = "{ModelProgram}";
const char* const kModelPartEnd = "{EndofModelProgram}";

namespace {

// Line keywords; the fields follow, separated by tabs.
const char* const kVersionLine = "Version";
const char* const kLibraryLine = "Library";
const char* const kSymbolLine = "Symbol";
const char* const kPageLine = "Page";
constexpr std::size_t kSymbolFields = 7;
// An item's own record and its confirmation record.
constexpr std::size_t kMaxItemRecords = 2;
// Begins every item text, so that an empty one is still a field at the line's end.
const char* const kTextMark = "=";
constexpr std::size_t kPageFields = 5;
constexpr std::size_t kPageFieldsExported = 6;
const char* const kBlockLine = "Block";
const char* const kConnectionLine = "Connection";
const char* const kSettingLine = "Setting";

constexpr int32_t kPartVersion = 1;
constexpr char kFieldSeparator = '\t';
constexpr char kEscape = '%';
constexpr std::size_t kMaxTypeName = 255;
constexpr const char* kHexDigits = "0123456789ABCDEF";

// Fields stay on one line and apart: the escape mark, tabs and every other
// control character are written as %XX.
std::string EscapeField(const std::string& text) {
  std::string escaped;
  for (unsigned char c : text) {
    if (c < 0x20 || c == static_cast<unsigned char>(kEscape) || c == 0x7F) {
      escaped += kEscape;
      escaped += kHexDigits[c >> 4];
      escaped += kHexDigits[c & 0xF];
    } else {
      escaped += static_cast<char>(c);
    }
  }
  return escaped;
}

int HexValue(char c) {
  const char* at = std::strchr(kHexDigits, c);
  return c != '\0' && at != nullptr ? static_cast<int>(at - kHexDigits) : -1;
}

bool UnescapeField(const std::string& text, std::string& plain) {
  plain.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != kEscape) {
      plain += text[i];
      continue;
    }
    if (i + 2 >= text.size())
      return false;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0)
      return false;
    plain += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

// Into the fields of the line before, so that their room is used again.
void SplitFields(const std::string& line, std::vector<std::string>& fields) {
  std::size_t count = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find(kFieldSeparator, start);
    if (count == fields.size())
      fields.emplace_back();
    fields[count++].assign(line, start, tab == std::string::npos ? std::string::npos : tab - start);
    if (tab == std::string::npos)
      break;
    start = tab + 1;
  }
  fields.resize(count);
}

class LineWriter {
public:
  explicit LineWriter(ModelLineSink& sink) : m_sink(sink) {}
  void Line(std::initializer_list<std::string> fields) { Join(fields.begin(), fields.end()); }
  void Line(const std::vector<std::string>& fields) { Join(fields.begin(), fields.end()); }
  void Raw(const std::string& line) { m_ok = m_sink.WriteLine(line) && m_ok; }
  bool Ok() const { return m_ok; }

private:
  // Into the line before, so that its room is used again.
  template <class It> void Join(It first, It last) {
    m_line.clear();
    for (It field = first; field != last; ++field) {
      if (!m_line.empty())
        m_line += kFieldSeparator;
      m_line += *field;
    }
    Raw(m_line);
  }

  ModelLineSink& m_sink;
  bool m_ok = true;
  std::string m_line;
};

std::string Number(long value) { return std::to_string(value); }

// What a sound part describes, before anything of it reaches the program.
struct ReadConnection {
  std::string output;
  std::string target;
};
struct ReadBlock {
  std::string name;
  int16_t type = 0;
  std::string customTypeName;
  bool finished = false;
  std::vector<ReadConnection> connections;
  // Symbol index and value, checked against the type's symbols.
  std::vector<std::pair<std::size_t, std::string>> settings;
};
struct ReadPage {
  std::string name;
  int32_t modelKind = 0;
  int32_t flag = 0;
  bool main = false;
  bool exported = false;
  std::vector<ReadBlock> blocks;
};
struct ReadSymbol {
  std::string name;
  int16_t type = 0;
  int16_t id = 0;
  int16_t refCount = 0;
  int32_t modelFlags = 0;
  int16_t systemFlag = 0;
  // The editor's data record: an item's kind and texts, or a list's number and count.
  bool hasData = false;
  int32_t dataNumbers[2] = {};
  std::vector<std::string> dataTexts;
};
struct ReadPart {
  std::vector<std::string> libraries;
  std::vector<ReadSymbol> symbols;
  std::vector<ReadPage> pages;
};

class PartParser {
public:
  PartParser(ModelLineSource& source, std::string& problem) : m_source(source), m_problem(problem) {}

  bool Parse(ReadPart& part) {
    std::string line;
    if (!Next(line) || line != kModelPartStart)
      return Fail("the model part does not begin with " + std::string(kModelPartStart));
    bool versionSeen = false;
    std::vector<std::string> raw;
    std::vector<std::string> fields;
    for (;;) {
      if (!Next(line))
        return Fail("the model part ends before " + std::string(kModelPartEnd));
      if (line == kModelPartEnd)
        return versionSeen || Fail("the model part has no version");
      SplitFields(line, raw);
      fields.resize(raw.size());
      for (std::size_t i = 0; i < raw.size(); ++i)
        if (!UnescapeField(raw[i], fields[i]))
          return Fail("a field is not escaped properly");
      const std::string& keyword = fields[0];
      bool ok = false;
      if (keyword == kVersionLine && !versionSeen)
        ok = versionSeen = ParseVersion(fields);
      else if (!versionSeen)
        ok = Fail("the model part has no version first");
      else if (keyword == kLibraryLine)
        ok = ParseLibrary(fields, part);
      else if (keyword == kSymbolLine)
        ok = ParseSymbol(fields, part);
      else if (keyword == kPageLine)
        ok = ParsePage(fields, part);
      else if (keyword == kBlockLine)
        ok = ParseBlock(fields, part);
      else if (keyword == kConnectionLine)
        ok = ParseConnection(fields, part);
      else if (keyword == kSettingLine)
        ok = ParseSetting(fields, part);
      else
        ok = Fail("unknown line");
      if (!ok)
        return false;
    }
  }

private:
  bool Next(std::string& line) {
    ++m_lineNumber;
    return m_source.ReadLine(line);
  }

  bool Fail(const std::string& what) {
    m_problem = what + " (line " + std::to_string(m_lineNumber) + " of the model part)";
    return false;
  }

  bool Count(const std::vector<std::string>& fields, std::size_t expected) {
    return fields.size() == expected || Fail("wrong number of fields");
  }

  bool Field(const std::string& text, long lowest, long highest, long& value) {
    return ParseWholeNumber(text, lowest, highest, value) || Fail("a number is missing or out of range");
  }

  // Pages, block model names and symbols share one set of names.
  bool Claim(const std::string& name) { return m_names.insert(name).second || Fail("a name is used twice"); }

  bool ParseVersion(const std::vector<std::string>& fields) {
    long version = 0;
    if (!Count(fields, 2) || !Field(fields[1], 1, INT32_MAX, version))
      return false;
    return version == kPartVersion || Fail("the model part is of an unknown version");
  }

  bool ParseLibrary(const std::vector<std::string>& fields, ReadPart& part) {
    if (!Count(fields, 2))
      return false;
    const std::string& name = fields[1];
    if (!IsValidSymbolName(name.c_str(), vok::kMaxLibraryName))
      return Fail("a library name is not valid");
    for (const std::string& present : part.libraries) {
      if (SameLibraryName(present, name))
        return Fail("a library is listed twice");
    }
    part.libraries.push_back(name);
    return true;
  }

  bool ParseSymbol(const std::vector<std::string>& fields, ReadPart& part) {
    long type = 0, id = 0, refCount = 0, modelFlags = 0, systemFlag = 0;
    if (fields.size() < kSymbolFields)
      return Fail("wrong number of fields");
    if (!Field(fields[2], INT16_MIN, INT16_MAX, type) || !Field(fields[3], INT16_MIN, INT16_MAX, id) ||
        !Field(fields[4], INT16_MIN, INT16_MAX, refCount) || !Field(fields[5], INT32_MIN, INT32_MAX, modelFlags) ||
        !Field(fields[6], INT16_MIN, INT16_MAX, systemFlag))
      return false;
    if (!IsValidSymbolName(fields[1].c_str(), vok::kMaxSymbolName))
      return Fail("a symbol name is not valid");
    ReadSymbol read{fields[1],
                    static_cast<int16_t>(type),
                    static_cast<int16_t>(id),
                    static_cast<int16_t>(refCount),
                    static_cast<int32_t>(modelFlags),
                    static_cast<int16_t>(systemFlag)};
    if (!ParseSymbolData(fields, read) || !Claim(fields[1]))
      return false;
    part.symbols.push_back(std::move(read));
    return true;
  }

  // An item's data: its kind and one text per record of its chain; a list's: its number and count.
  bool ParseSymbolData(const std::vector<std::string>& fields, ReadSymbol& read) {
    if (fields.size() == kSymbolFields)
      return true;
    read.hasData = true;
    long first = 0, second = 0;
    if (read.type == vok::kSymbolResPermList) {
      if (!Count(fields, kSymbolFields + 2) || !Field(fields[kSymbolFields], INT32_MIN, INT32_MAX, first) ||
          !Field(fields[kSymbolFields + 1], INT32_MIN, INT32_MAX, second))
        return false;
      read.dataNumbers[0] = static_cast<int32_t>(first);
      read.dataNumbers[1] = static_cast<int32_t>(second);
      return true;
    }
    if (read.type != vok::kSymbolVoiceFaxItem || fields.size() < kSymbolFields + 2 ||
        fields.size() > kSymbolFields + 1 + kMaxItemRecords)
      return Fail("wrong number of fields");
    if (!Field(fields[kSymbolFields], INT16_MIN, INT16_MAX, first))
      return false;
    read.dataNumbers[0] = static_cast<int32_t>(first);
    for (std::size_t i = kSymbolFields + 1; i < fields.size(); ++i) {
      if (fields[i].compare(0, std::strlen(kTextMark), kTextMark) != 0)
        return Fail("an item text is not marked");
      read.dataTexts.push_back(fields[i].substr(std::strlen(kTextMark)));
    }
    return true;
  }

  bool ParsePage(const std::vector<std::string>& fields, ReadPart& part) {
    long kind = 0, flag = 0, main = 0, exported = 0;
    if (m_unplaced)
      return Fail("a page follows blocks of no page");
    // An exported page carries a sixth field.
    if (fields.size() != kPageFieldsExported && !Count(fields, kPageFields))
      return false;
    if (!Field(fields[2], vok::kPageKindMainOrSuper, vok::kPageKindVerification, kind) ||
        !Field(fields[3], INT32_MIN, INT32_MAX, flag) || !Field(fields[4], 0, 1, main) ||
        (fields.size() == kPageFieldsExported && !Field(fields[5], 0, 1, exported)))
      return false;
    if (!IsValidObjectName(fields[1].c_str(), vok::kMaxPageName))
      return Fail("a page name is not valid");
    if (main != 0 && (kind != vok::kPageKindMainOrSuper || m_mainSeen))
      return Fail("a second main page, or one of the verification kind");
    m_mainSeen = m_mainSeen || main != 0;
    if (!Claim(fields[1]))
      return false;
    ReadPage page;
    page.name = fields[1];
    page.modelKind = static_cast<int32_t>(kind);
    page.flag = static_cast<int32_t>(flag);
    page.main = main != 0;
    page.exported = exported != 0;
    part.pages.push_back(std::move(page));
    return true;
  }

  bool ParseBlock(const std::vector<std::string>& fields, ReadPart& part) {
    long type = 0, finished = 0;
    // A program of the model's part alone: its blocks lie on no page until
    // the editor makes the main page they go on.
    if (part.pages.empty()) {
      ReadPage unplaced;
      unplaced.name = kUnplacedPageName;
      unplaced.modelKind = vok::kPageKindMainOrSuper;
      unplaced.main = true;
      part.pages.push_back(std::move(unplaced));
      m_mainSeen = true;
      m_unplaced = true;
    }
    if (!Count(fields, 5) || !Field(fields[2], INT16_MIN, INT16_MAX, type) || !Field(fields[4], 0, 1, finished))
      return false;
    if (!IsValidObjectName(fields[1].c_str(), vok::kMaxBlockName) || fields[3].size() > kMaxTypeName)
      return Fail("a block name or type name is not valid");
    ReadPage& page = part.pages.back();
    if (!Claim(ModelNameOf(page.name, page.main, fields[1])))
      return false;
    ReadBlock block;
    block.name = fields[1];
    block.type = static_cast<int16_t>(type);
    block.customTypeName = fields[3];
    block.finished = finished != 0;
    page.blocks.push_back(std::move(block));
    return true;
  }

  bool ParseConnection(const std::vector<std::string>& fields, ReadPart& part) {
    if (part.pages.empty() || part.pages.back().blocks.empty())
      return Fail("a connection comes before any block");
    if (!Count(fields, 3))
      return false;
    std::vector<ReadConnection>& connections = part.pages.back().blocks.back().connections;
    for (const ReadConnection& present : connections) {
      if (SameName(present.output, fields[1]))
        return Fail("an output is connected twice");
    }
    connections.push_back(ReadConnection{fields[1], fields[2]});
    return true;
  }

  bool ParseSetting(const std::vector<std::string>& fields, ReadPart& part) {
    if (part.pages.empty() || part.pages.back().blocks.empty())
      return Fail("a setting comes before any block");
    if (!Count(fields, 3))
      return false;
    ReadBlock& block = part.pages.back().blocks.back();
    const BlockTypeDef* def = FindBlockType(block.type);
    const int32_t index = def != nullptr ? SymbolIndex(*def, fields[1].c_str()) : -1;
    if (index < 0)
      return Fail("a setting names a symbol the block type does not have");
    for (const auto& present : block.settings) {
      if (present.first == static_cast<std::size_t>(index))
        return Fail("a setting is given twice");
    }
    // The value is tried on a scratch store, so that a bad one is found now.
    BlockSettingsStore scratch(def);
    if (!scratch.SetValueText(static_cast<std::size_t>(index), fields[2]))
      return Fail("a setting's value does not fit its symbol");
    block.settings.emplace_back(static_cast<std::size_t>(index), fields[2]);
    return true;
  }

  ModelLineSource& m_source;
  std::string& m_problem;
  int m_lineNumber = 0;
  bool m_mainSeen = false;
  bool m_unplaced = false;
  std::unordered_set<std::string> m_names;
};

// Connections are checked once every block is known: a SuperBlock
// reference's outputs come from the page it refers to.
bool ApplyConnections(ModelProgram& program, const ReadPart& part, std::string& problem) {
  std::unordered_map<std::string, ModelBlock*> byModelName;
  for (const auto& page : program.Pages()) {
    for (const auto& block : page->Blocks())
      byModelName.emplace(block->ModelName(), block.get());
  }
  for (std::size_t p = 0; p < part.pages.size(); ++p) {
    const ReadPage& readPage = part.pages[p];
    ModelPage& page = *program.Pages()[p];
    for (std::size_t b = 0; b < readPage.blocks.size(); ++b) {
      ModelBlock& block = *page.Blocks()[b];
      if (readPage.blocks[b].connections.empty())
        continue;
      const std::vector<const char*> outputs = block.ModelOutputs();
      for (const ReadConnection& connection : readPage.blocks[b].connections) {
        const auto target = byModelName.find(connection.target);
        const bool knownOutput = std::any_of(outputs.begin(), outputs.end(),
                                             [&](const char* output) { return SameName(output, connection.output); });
        if (target == byModelName.end() || &target->second->Page() != &page || !knownOutput) {
          problem = "the block " + block.ModelName() + " has a connection that cannot be made";
          return false;
        }
        block.SetConnection(connection.output, target->second->Handle());
      }
    }
  }
  return true;
}

// The data record of a read symbol, allocated as the editor allocates its own.
void* NewSymbolData(const ReadSymbol& read) {
  if (!read.hasData)
    return nullptr;
  if (read.type == vok::kSymbolResPermList)
    return vok::NewResPermData(read.dataNumbers[0], read.dataNumbers[1]);
  ItemRC* first = nullptr;
  ItemRC** link = &first;
  for (const std::string& text : read.dataTexts) {
    ItemRC* record = vok::NewItemData(static_cast<int16_t>(read.dataNumbers[0]), text.c_str());
    if (record == nullptr) {
      vok::FreeItemData(first);
      throw std::bad_alloc();
    }
    *link = record;
    link = &record->Next;
  }
  return first;
}

void Apply(ModelProgram& program, const ReadPart& part) {
  for (const std::string& library : part.libraries)
    program.AddLibrary(Intern(library));
  for (const ReadSymbol& read : part.symbols) {
    Symbol& symbol = program.AddSymbol(read.name, read.type, read.id, read.modelFlags, NewSymbolData(read));
    symbol.RefCnt = read.refCount;
    symbol.SystemFlag = read.systemFlag;
  }
  for (const ReadPage& readPage : part.pages) {
    ModelPage& page = program.RestorePage(readPage.name, readPage.modelKind, readPage.flag, readPage.main);
    page.SetExported(readPage.exported);
    for (const ReadBlock& readBlock : readPage.blocks) {
      ModelBlock& block = page.AddBlock(readBlock.type, readBlock.name, readBlock.customTypeName);
      block.SetFinished(readBlock.finished);
      for (const auto& setting : readBlock.settings)
        block.Settings().SetValueText(setting.first, setting.second);
    }
    program.SetActivePage(&page);
  }
}

void Clear(ModelProgram& program) {
  program.SetActivePage(nullptr);
  while (!program.Pages().empty())
    program.RemovePage(*program.Pages().back());
  for (Symbol* symbol : program.AllSymbols()) {
    vok::FreeSymbolData(symbol->Type, symbol->Variable);
    program.DeleteSymbol(symbol->Name, symbol->Type);
  }
  while (!program.Libraries().empty())
    program.RemoveLibrary(program.Libraries().back());
}

} // namespace

namespace {

void AppendSymbolData(const Symbol& symbol, std::vector<std::string>& fields) {
  if (symbol.Variable == nullptr)
    return;
  if (symbol.Type == vok::kSymbolResPermList) {
    const ResPermRC* list = static_cast<const ResPermRC*>(symbol.Variable);
    fields.push_back(Number(list->ListId));
    fields.push_back(Number(list->Count));
  } else if (symbol.Type == vok::kSymbolVoiceFaxItem) {
    const ItemRC* item = static_cast<const ItemRC*>(symbol.Variable);
    fields.push_back(Number(item->Kind));
    for (std::size_t n = 0; item != nullptr && n < kMaxItemRecords; item = item->Next, ++n)
      fields.push_back(kTextMark + EscapeField(item->Description != nullptr ? item->Description : ""));
  }
}

} // namespace

int32_t WriteModelPart(const ModelProgram& program, ModelLineSink& sink) {
  LineWriter out(sink);
  out.Raw(kModelPartStart);
  out.Line({kVersionLine, Number(kPartVersion)});
  for (const char* library : program.Libraries())
    out.Line({kLibraryLine, EscapeField(library)});
  for (const Symbol* symbol : program.AllSymbols()) {
    std::vector<std::string> fields = {kSymbolLine,
                                       EscapeField(symbol->Name),
                                       Number(symbol->Type),
                                       Number(symbol->ID),
                                       Number(symbol->RefCnt),
                                       Number(symbol->ModelFlags),
                                       Number(symbol->SystemFlag)};
    AppendSymbolData(*symbol, fields);
    out.Line(fields);
  }
  for (const auto& page : program.Pages()) {
    if (page->IsExported())
      out.Line({kPageLine, EscapeField(page->Name()), Number(page->ModelKind()), Number(page->Flag()),
                Number(page->IsMain() ? 1 : 0), Number(1)});
    else
      out.Line({kPageLine, EscapeField(page->Name()), Number(page->ModelKind()), Number(page->Flag()),
                Number(page->IsMain() ? 1 : 0)});
    for (const auto& block : page->Blocks()) {
      out.Line({kBlockLine, EscapeField(block->Name()), Number(block->Type()), EscapeField(block->CustomTypeName()),
                Number(block->IsFinished() ? 1 : 0)});
      const BlockSettingsStore& settings = block->Settings();
      for (std::size_t i = 0; i < settings.Size(); ++i) {
        bool has = false;
        const std::string value = settings.ValueText(i, has);
        if (has)
          out.Line({kSettingLine, EscapeField(settings.Definition(i)->name), EscapeField(value)});
      }
      for (const char* output : block->ModelOutputs()) {
        const ModelBlock* target = FindBlock(block->ConnectionOf(output));
        if (target != nullptr)
          out.Line({kConnectionLine, EscapeField(output), EscapeField(target->ModelName())});
      }
    }
  }
  out.Raw(kModelPartEnd);
  return out.Ok() ? vok::kOk : vok::kErrFile;
}

int32_t ReadModelPart(ModelProgram& program, ModelLineSource& source, std::string& problem) {
  if (!program.Pages().empty() || !program.AllSymbols().empty() || !program.Libraries().empty())
    return vok::kErrInvalidArgument;
  ReadPart part;
  PartParser parser(source, problem);
  if (!parser.Parse(part))
    return vok::kErrFile;
  Apply(program, part);
  if (!ApplyConnections(program, part, problem)) {
    Clear(program);
    return vok::kErrFile;
  }
  return vok::kOk;
}

} // namespace vokmodel
