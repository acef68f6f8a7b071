/*
 * Turns a program's libraries, symbols, pages, blocks, settings and connections into tab-separated
 * keyword lines and builds them again from such lines. Writing walks the program once and sends
 * the lines through one LineWriter to the sink. Reading has three steps in a fixed order: Parse
 * puts pages and blocks into the program at once but only collects the rest, MakeConnections
 * resolves the collected connections by name, and Apply adds libraries and symbols last. A failed
 * step or an exception empties the program again, which is why reading starts only from an empty
 * one.
 */
#include "ModelFile.h"

#include "CountedTexts.h"
#include "ModelNames.h"
#include "ModelNumbers.h"
#include "NameIndex.h"
#include "ModelSession.h"
#include "TextPool.h"

#include <vok/VokSymbolData.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

namespace vokmodel {

const char* const kModelPartStart = "{ModelProgram}";
const char* const kModelPartEnd = "{EndofModelProgram}";

namespace {

// Line keywords; the fields follow, separated by tabs.
const char* const kVersionLine = "Version";
const char* const kLibraryLine = "Library";
const char* const kSymbolLine = "Symbol";
const char* const kPageLine = "Page";
// The keyword counts too: keyword, name, type, ID, reference count, model flags and system flag.
// Fields from index 7 on belong to the optional data record.
constexpr std::size_t kSymbolFields = 7;
// An item's own record and its confirmation record.
constexpr std::size_t kMaxItemRecords = 2;
// Begins every item text, so that an empty one is still a field at the line's end.
const char* const kTextMark = "=";
// Keyword, name, kind, flag and the main page mark.
constexpr std::size_t kPageFields = 5;
constexpr std::size_t kPageFieldsExported = 6;
const char* const kBlockLine = "Block";
const char* const kConnectionLine = "Connection";
const char* const kSettingLine = "Setting";

// ParseVersion accepts this number alone, so raising it refuses every part written with the old
// one unless the parser learns both.
constexpr int32_t kPartVersion = 1;
constexpr char kFieldSeparator = '\t';
constexpr char kEscape = '%';
constexpr std::size_t kMaxTypeName = 255;
constexpr const char* kHexDigits = "0123456789ABCDEF";

// Takes upper case digits only, as kHexDigits writes them: "%0A" is read, "%0a" is a bad escape.
int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// A field of a line split in place; a zero byte follows its bytes.
struct FieldText {
  // Points into the line's own room, so a field must be copied if it is needed after the next line
  // is read.
  const char* text;
  std::size_t size;
  const char* c_str() const { return text; }
  std::string str() const { return std::string(text, size); }
};

// Splits the line in place at its tabs and undoes the escapes, so that no
// field is copied; the fields of the line before give their room. False for
// a bad escape.
bool SplitFields(ModelLine& line, std::vector<FieldText>& fields) {
  fields.clear();
  // One buffer is read at "at" and written at "out". The field "a%09b" shrinks from five bytes to
  // three: a, a tab and b.
  char* out = line.text;
  const char* at = line.text;
  const char* const end = at + line.size;
  for (;;) {
    char* const start = out;
    while (at != end && *at != kFieldSeparator) {
      if (*at != kEscape) {
        *out++ = *at++;
        continue;
      }
      // The mark and its two digits must all lie before the end, or the digits would be read from
      // beyond the line.
      if (end - at < 3)
        return false;
      const int high = HexValue(at[1]);
      const int low = HexValue(at[2]);
      if (high < 0 || low < 0)
        return false;
      *out++ = static_cast<char>(high * 16 + low);
      at += 3;
    }
    // The size is taken before the zero byte is written, so it does not count that byte.
    fields.push_back(FieldText{start, static_cast<std::size_t>(out - start)});
    // An escape takes three bytes and a separator one, so the end of a field
    // never overtakes what is still to be read.
    *out++ = '\0';
    // Tested after the field is stored, so a tab at the line's end still gives a last empty field,
    // and an empty line gives one empty field. Callers may therefore use fields[0] without a
    // check.
    if (at == end)
      break;
    ++at;
  }
  return true;
}

// A comparison of a line's field with a keyword, inline: a load compares
// every line with several.
bool Is(const char* text, std::size_t size, const char* keyword) {
  std::size_t i = 0;
  for (; i < size; ++i) {
    // A longer text fails at the keyword's closing zero. The second test is for a text that has a
    // zero byte at just that place, where the loop would otherwise run past the keyword.
    if (text[i] != keyword[i] || keyword[i] == '\0')
      return false;
  }
  // The keyword must end here as well, or "Set" would pass for "Setting".
  return keyword[i] == '\0';
}
// For lines not yet split: the start and end marks are recognised before SplitFields changes any
// bytes.
bool Is(const ModelLine& line, const char* keyword) { return Is(line.text, line.size, keyword); }
bool Is(const FieldText& field, const char* keyword) { return Is(field.text, field.size, keyword); }

// One line at a time, into the room of the line before. Fields stay on one
// line and apart: the escape mark, tabs and every other control character
// are written as %XX.
class LineWriter {
public:
  explicit LineWriter(ModelLineSink& sink) : m_sink(sink) {}
  // A line is built by Start, then its fields in order, then End; nothing reaches the sink before
  // End.
  LineWriter& Start(const char* keyword) {
    m_line.clear();
    Escaped(keyword, std::strlen(keyword));
    return *this;
  }
  LineWriter& Text(const std::string& text) { return Separated().Escaped(text.data(), text.size()); }
  LineWriter& Text(const char* text) { return Separated().Escaped(text, std::strlen(text)); }
  LineWriter& MarkedText(const char* text) {
    Separated().Escaped(kTextMark, std::strlen(kTextMark));
    return Escaped(text, std::strlen(text));
  }
  LineWriter& Number(long value) {
    Separated();
    // As std::to_string writes it.
    char digits[24];
    // The digits come out lowest first, so they are stored from the back: -45 stores 5, then 4,
    // then the sign, and is copied forwards from there.
    char* first = digits + sizeof digits;
    // Negated as an unsigned number, because the lowest long has no positive counterpart in a
    // long.
    unsigned long magnitude = value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    // The body runs at least once, so that zero is written as "0" and not as an empty field.
    do {
      *--first = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
      *--first = '-';
    for (; first != digits + sizeof digits; ++first)
      m_line.push_back(*first);
    return *this;
  }
  void End() { Raw(m_line); }
  // The sink is called even after an earlier failure; m_ok stays false once a line has failed, so
  // one check at the end is enough.
  void Raw(const std::string& line) { m_ok = m_sink.WriteLine(line) && m_ok; }
  bool Ok() const { return m_ok; }

private:
  LineWriter& Separated() {
    // A line of empty fields so far gets no separator, as a join of them would not.
    if (!m_line.empty())
      m_line.push_back(kFieldSeparator);
    return *this;
  }
  LineWriter& Escaped(const char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
      // As a plain char, a byte from 0x80 up may be negative; it would then pass for a control
      // character and index outside kHexDigits. Such bytes are written unchanged.
      const unsigned char c = static_cast<unsigned char>(text[i]);
      // A tab becomes "%09" and the mark itself "%25", so a tab in the finished line is always a
      // separator.
      if (c < 0x20 || c == static_cast<unsigned char>(kEscape) || c == 0x7F) {
        m_line.push_back(kEscape);
        m_line.push_back(kHexDigits[c >> 4]);
        m_line.push_back(kHexDigits[c & 0xF]);
      } else {
        m_line.push_back(static_cast<char>(c));
      }
    }
    return *this;
  }

  ModelLineSink& m_sink;
  bool m_ok = true;
  std::string m_line;
};

// What a sound part describes, before it reaches the program; pages and
// blocks go in as they are read, and leave again when the part is not sound.
struct ReadSymbol {
  // ParseSymbol fills the first six members by position, so their order must match its
  // initialiser.
  std::string name;
  int16_t type = 0;
  int16_t id = 0;
  int16_t refCount = 0;
  int32_t modelFlags = 0;
  int16_t systemFlag = 0;
  // The editor's data record: an item's kind and texts, or a list's number and count.
  bool hasData = false;
  // An item uses the first number alone, for its kind; a list uses both.
  int32_t dataNumbers[2] = {};
  std::vector<std::string> dataTexts;
};
struct ReadPart {
  std::vector<std::string> libraries;
  std::vector<ReadSymbol> symbols;
};

// A connection is made once every block is known: a SuperBlock reference's
// outputs come from the page it refers to. Its names lie in one text, each
// after its length and ended by a null: a connection takes no heap block of
// its own, and the list stays small enough for the heap to use its room again.
struct ReadConnection {
  // Stays good while more blocks are read, since a page holds each block through a pointer of its
  // own. The two numbers below are positions in m_connectionText.
  ModelBlock* block;
  uint32_t output;
  uint32_t target;
};

// Serves one read: Parse first, then MakeConnections on the same object, which uses the names and
// connections Parse left in the members. When either returns false, the problem text is set and
// the program may hold pages already, which the caller must clear.
class PartParser {
public:
  PartParser(ModelProgram& program, ModelLineSource& source, std::string& problem)
      : m_program(program), m_source(source), m_problem(problem) {}

  bool Parse(ReadPart& part) {
    ModelLine line;
    if (!Next(line) || !Is(line, kModelPartStart))
      return Fail("the model part does not begin with " + std::string(kModelPartStart));
    bool versionSeen = false;
    std::vector<FieldText> fields;
    for (;;) {
      if (!Next(line))
        return Fail("the model part ends before " + std::string(kModelPartEnd));
      // Reaching the end mark is the only way to succeed; a part holding nothing but its version
      // is accepted.
      if (Is(line, kModelPartEnd))
        return versionSeen || Fail("the model part has no version");
      if (!SplitFields(line, fields))
        return Fail("a field is not escaped properly");
      const FieldText& keyword = fields[0];
      bool ok = false;
      // A second version line does not pass this test and ends below as an unknown line.
      if (Is(keyword, kVersionLine) && !versionSeen)
        ok = versionSeen = ParseVersion(fields);
      else if (!versionSeen)
        ok = Fail("the model part has no version first");
      else if (Is(keyword, kLibraryLine))
        ok = ParseLibrary(fields, part);
      else if (Is(keyword, kSymbolLine))
        ok = ParseSymbol(fields, part);
      else if (Is(keyword, kPageLine))
        ok = ParsePage(fields);
      else if (Is(keyword, kBlockLine))
        ok = ParseBlock(fields);
      else if (Is(keyword, kConnectionLine))
        ok = ParseConnection(fields);
      else if (Is(keyword, kSettingLine))
        ok = ParseSetting(fields);
      else
        ok = Fail("unknown line");
      if (!ok)
        return false;
    }
  }

  // Connections of one block lie next to each other, because they are read while that block is the
  // current one. The block's outputs are therefore fetched once, at the first connection of each
  // run.
  bool MakeConnections() {
    std::vector<const char*> room;
    const std::vector<const char*>* outputs = nullptr;
    for (std::size_t i = 0; i < m_connections.size(); ++i) {
      const ReadConnection& connection = m_connections[i];
      ModelBlock& block = *connection.block;
      if (i == 0 || m_connections[i - 1].block != &block) {
        outputs = &block.ModelOutputs(room);
        // Counts the whole run ahead, so that the block makes room for its connections in one go.
        std::size_t count = 1;
        while (i + count < m_connections.size() && m_connections[i + count].block == &block)
          ++count;
        block.ReserveConnections(count);
      }
      const char* output = m_connectionText.At(connection.output);
      ModelBlock* target = nullptr;
      // Page and symbol names are in the index with a null block, so a name can be found and still
      // not be a target.
      const bool knownTarget =
          m_names.Find(m_connectionText.At(connection.target), m_connectionText.LengthAt(connection.target), target) &&
          target != nullptr;
      const bool knownOutput =
          std::any_of(outputs->begin(), outputs->end(), [&](const char* name) { return SameName(name, output); });
      // Both ends must lie on the same page, and the output must be one the source block has by
      // now.
      if (!knownTarget || &target->Page() != &block.Page() || !knownOutput) {
        m_problem = "the block " + block.ModelName() + " has a connection that cannot be made";
        return false;
      }
      // The target is kept as a handle, not as a pointer; WriteModelPart looks it up again through
      // FindBlock.
      block.SetConnection(std::string(output, m_connectionText.LengthAt(connection.output)), target->Handle());
    }
    return true;
  }

private:
  bool Next(ModelLine& line) {
    ++m_lineNumber;
    return m_source.ReadLine(line);
  }

  // Returns false in every case, so that a check can be written as "condition || Fail(text)".
  bool Fail(const std::string& what) {
    m_problem = what + " (line " + std::to_string(m_lineNumber) + " of the model part)";
    return false;
  }

  bool Count(const std::vector<FieldText>& fields, std::size_t expected) {
    return fields.size() == expected || Fail("wrong number of fields");
  }

  // The limits passed in are those of the type the value is cast to later, so the casts in the
  // callers lose nothing.
  bool Field(const FieldText& field, long lowest, long highest, long& value) {
    return ParseWholeNumber(field.text, field.size, lowest, highest, value) ||
           Fail("a number is missing or out of range");
  }

  // Pages, block model names and symbols share one set of names.
  bool Claim(const FieldText& name) {
    // Stores no block with the name: it is taken, but MakeConnections will not accept it as a
    // target.
    return m_names.Insert(name.text, name.size, nullptr) || Fail("a name is used twice");
  }

  bool ParseVersion(const std::vector<FieldText>& fields) {
    long version = 0;
    if (!Count(fields, 2) || !Field(fields[1], 1, INT32_MAX, version))
      return false;
    return version == kPartVersion || Fail("the model part is of an unknown version");
  }

  bool ParseLibrary(const std::vector<FieldText>& fields, ReadPart& part) {
    if (!Count(fields, 2))
      return false;
    const std::string name = fields[1].str();
    if (!IsValidSymbolName(name.c_str(), vok::kMaxLibraryName))
      return Fail("a library name is not valid");
    for (const std::string& present : part.libraries) {
      // Libraries are compared among themselves only and are not claimed, so a library may share
      // its name with a page or a symbol.
      if (SameLibraryName(present, name))
        return Fail("a library is listed twice");
    }
    part.libraries.push_back(name);
    return true;
  }

  bool ParseSymbol(const std::vector<FieldText>& fields, ReadPart& part) {
    long type = 0, id = 0, refCount = 0, modelFlags = 0, systemFlag = 0;
    // Only the lower limit is checked here, as the number of further fields depends on the symbol
    // type; ParseSymbolData checks that.
    if (fields.size() < kSymbolFields)
      return Fail("wrong number of fields");
    if (!Field(fields[2], INT16_MIN, INT16_MAX, type) || !Field(fields[3], INT16_MIN, INT16_MAX, id) ||
        !Field(fields[4], INT16_MIN, INT16_MAX, refCount) || !Field(fields[5], INT32_MIN, INT32_MAX, modelFlags) ||
        !Field(fields[6], INT16_MIN, INT16_MAX, systemFlag))
      return false;
    if (!IsValidSymbolName(fields[1].c_str(), vok::kMaxSymbolName))
      return Fail("a symbol name is not valid");
    ReadSymbol read{fields[1].str(),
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
  bool ParseSymbolData(const std::vector<FieldText>& fields, ReadSymbol& read) {
    // Seven fields mean a symbol without a data record, whatever its type.
    if (fields.size() == kSymbolFields)
      return true;
    read.hasData = true;
    long first = 0, second = 0;
    if (read.type == vok::kSymbolResPermList) {
      // A list has exactly nine fields, its number and count being the last two.
      if (!Count(fields, kSymbolFields + 2) || !Field(fields[kSymbolFields], INT32_MIN, INT32_MAX, first) ||
          !Field(fields[kSymbolFields + 1], INT32_MIN, INT32_MAX, second))
        return false;
      read.dataNumbers[0] = static_cast<int32_t>(first);
      read.dataNumbers[1] = static_cast<int32_t>(second);
      return true;
    }
    // An item has nine or ten fields: seven, the kind, and one or two texts. Every other type with
    // extra fields is refused.
    if (read.type != vok::kSymbolVoiceFaxItem || fields.size() < kSymbolFields + 2 ||
        fields.size() > kSymbolFields + 1 + kMaxItemRecords)
      return Fail("wrong number of fields");
    if (!Field(fields[kSymbolFields], INT16_MIN, INT16_MAX, first))
      return false;
    read.dataNumbers[0] = static_cast<int32_t>(first);
    for (std::size_t i = kSymbolFields + 1; i < fields.size(); ++i) {
      // The mark is taken off again, so "=" alone gives an empty text and "=abc" gives "abc".
      const std::size_t markSize = std::strlen(kTextMark);
      if (fields[i].size < markSize || std::memcmp(fields[i].text, kTextMark, markSize) != 0)
        return Fail("an item text is not marked");
      read.dataTexts.emplace_back(fields[i].text + markSize, fields[i].size - markSize);
    }
    return true;
  }

  bool ParsePage(const std::vector<FieldText>& fields) {
    long kind = 0, flag = 0, main = 0, exported = 0;
    // Once blocks without a page were put on the page made for them, that page must stay the only
    // one.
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
    // Only a page of the main or super kind can be the main page, and only one page of the part.
    if (main != 0 && (kind != vok::kPageKindMainOrSuper || m_mainSeen))
      return Fail("a second main page, or one of the verification kind");
    m_mainSeen = m_mainSeen || main != 0;
    // Claimed before the page is made, so that a name used twice adds no page.
    if (!Claim(fields[1]))
      return false;
    m_page = &m_program.RestorePage(fields[1].str(), static_cast<int32_t>(kind), static_cast<int32_t>(flag), main != 0);
    m_page->SetExported(exported != 0);
    m_program.SetActivePage(m_page);
    // A setting or connection right after a page line is thus refused, instead of going to the
    // last block of the page before.
    m_block = nullptr;
    return true;
  }

  bool ParseBlock(const std::vector<FieldText>& fields) {
    long type = 0, finished = 0;
    // A program of the model's part alone: its blocks lie on no page until
    // the editor makes the main page they go on.
    if (m_page == nullptr) {
      // This page's own name is not claimed, and as it is a main page its blocks go by their plain
      // names.
      m_page = &m_program.RestorePage(kUnplacedPageName, vok::kPageKindMainOrSuper, 0, true);
      m_program.SetActivePage(m_page);
      m_mainSeen = true;
      m_unplaced = true;
    }
    if (!Count(fields, 5) || !Field(fields[2], INT16_MIN, INT16_MAX, type) || !Field(fields[4], 0, 1, finished))
      return false;
    if (!IsValidObjectName(fields[1].c_str(), vok::kMaxBlockName) || fields[3].size > kMaxTypeName)
      return Fail("a block name or type name is not valid");
    // On the main page the field itself is the model name and needs no copy. On page P, block B
    // becomes "P$B", so two pages may each have a block B.
    const char* modelName = fields[1].text;
    std::size_t modelNameSize = fields[1].size;
    if (!m_page->IsMain()) {
      m_modelName = ModelNameOf(m_page->Name(), false, fields[1].str());
      modelName = m_modelName.data();
      modelNameSize = m_modelName.size();
    }
    // The entry is filled only when the block exists, a few lines below; add no other name to the
    // index in between, as the entry might move.
    ModelBlock** entry = m_names.Add(modelName, modelNameSize);
    if (entry == nullptr)
      return Fail("a name is used twice");
    m_block = &m_page->AddBlock(static_cast<int16_t>(type), fields[1].str(), fields[3].str());
    m_block->SetFinished(finished != 0);
    *entry = m_block;
    // The list of settings already given belongs to one block, so it starts afresh with each.
    m_blockSettings.clear();
    return true;
  }

  bool ParseConnection(const std::vector<FieldText>& fields) {
    if (m_block == nullptr)
      return Fail("a connection comes before any block");
    if (!Count(fields, 3))
      return false;
    // Searching from the back can stop at the first connection of another block, since those of
    // the current one are the last in the list.
    for (auto present = m_connections.rbegin(); present != m_connections.rend() && present->block == m_block;
         ++present) {
      if (SameName(m_connectionText.At(present->output), fields[1].c_str()))
        return Fail("an output is connected twice");
    }
    // Both names are copied, as the line's bytes are gone when the next line is read. Whether
    // output and target exist is left to MakeConnections, so a connection may name a block that
    // comes later.
    const uint32_t output = Keep(fields[1]);
    const uint32_t target = Keep(fields[2]);
    m_connections.push_back(ReadConnection{m_block, output, target});
    return true;
  }

  uint32_t Keep(const FieldText& text) { return m_connectionText.Add(text.text, text.size); }

  bool ParseSetting(const std::vector<FieldText>& fields) {
    if (m_block == nullptr)
      return Fail("a setting comes before any block");
    if (!Count(fields, 3))
      return false;
    const BlockTypeDef* def = FindBlockType(m_block->Type());
    // A block type without a definition gives -1 too, so such a block can have no settings.
    const int32_t index = def != nullptr ? SymbolIndex(*def, fields[1].c_str()) : -1;
    if (index < 0)
      return Fail("a setting names a symbol the block type does not have");
    for (const std::size_t present : m_blockSettings) {
      if (present == static_cast<std::size_t>(index))
        return Fail("a setting is given twice");
    }
    // A value that does not fit leaves the store as it was.
    if (!m_block->Settings().SetValueText(static_cast<std::size_t>(index), fields[2].str()))
      return Fail("a setting's value does not fit its symbol");
    m_blockSettings.push_back(static_cast<std::size_t>(index));
    return true;
  }

  ModelProgram& m_program;
  ModelLineSource& m_source;
  std::string& m_problem;
  int m_lineNumber = 0;
  bool m_mainSeen = false;
  bool m_unplaced = false;
  // The blocks by model name; pages and symbols with none.
  NameIndex m_names;
  ModelPage* m_page = nullptr;
  // Null from a page line until the first block of that page.
  ModelBlock* m_block = nullptr;
  std::string m_modelName;
  std::vector<std::size_t> m_blockSettings;
  std::vector<ReadConnection> m_connections;
  CountedTexts m_connectionText;
};

// The data record of a read symbol, allocated as the editor allocates its own.
void* NewSymbolData(const ReadSymbol& read) {
  if (!read.hasData)
    return nullptr;
  if (read.type == vok::kSymbolResPermList)
    return vok::NewResPermData(read.dataNumbers[0], read.dataNumbers[1]);
  ItemRC* first = nullptr;
  // Points to the place where the next record belongs: first the head, then the Next of the record
  // just added. The chain thus keeps the order of the texts.
  ItemRC** link = &first;
  for (const std::string& text : read.dataTexts) {
    ItemRC* record = vok::NewItemData(static_cast<int16_t>(read.dataNumbers[0]), text.c_str());
    if (record == nullptr) {
      // The records built so far are not yet owned by a symbol, so they are freed here before the
      // exception leaves.
      vok::FreeItemData(first);
      throw std::bad_alloc();
    }
    *link = record;
    link = &record->Next;
  }
  return first;
}

// Runs only when parsing and connecting have succeeded. It can still throw when memory runs out,
// and the caller then clears the program.
void Apply(ModelProgram& program, const ReadPart& part) {
  for (const std::string& library : part.libraries)
    program.AddLibrary(Intern(library));
  for (const ReadSymbol& read : part.symbols) {
    Symbol& symbol = program.AddSymbol(read.name, read.type, read.id, read.modelFlags, NewSymbolData(read));
    // AddSymbol takes neither of these two, so they are set afterwards; the stored count replaces
    // the one the new symbol began with.
    symbol.RefCnt = read.refCount;
    symbol.SystemFlag = read.systemFlag;
  }
}

void Clear(ModelProgram& program) {
  // Done first, so that the program does not keep a page as active while it is being removed.
  program.SetActivePage(nullptr);
  while (!program.Pages().empty())
    program.RemovePage(*program.Pages().back());
  for (Symbol* symbol : program.AllSymbols()) {
    // The data goes before the symbol, because its type and address are read from the symbol.
    vok::FreeSymbolData(symbol->Type, symbol->Variable);
    program.DeleteSymbol(symbol->Name, symbol->Type);
  }
  while (!program.Libraries().empty())
    program.RemoveLibrary(program.Libraries().back());
}

} // namespace

// The order matters to the parser: the version before all else, each page before its blocks, and
// each block right before its settings and connections.
int32_t WriteModelPart(const ModelProgram& program, ModelLineSink& sink) {
  LineWriter out(sink);
  out.Raw(kModelPartStart);
  out.Start(kVersionLine).Number(kPartVersion).End();
  for (const char* library : program.Libraries())
    out.Start(kLibraryLine).Text(library).End();
  for (const Symbol* symbol : program.AllSymbols()) {
    out.Start(kSymbolLine)
        .Text(symbol->Name)
        .Number(symbol->Type)
        .Number(symbol->ID)
        .Number(symbol->RefCnt)
        .Number(symbol->ModelFlags)
        .Number(symbol->SystemFlag);
    // A symbol without data, or of a type other than these two, ends after its seven fields.
    if (symbol->Variable != nullptr && symbol->Type == vok::kSymbolResPermList) {
      const ResPermRC* list = static_cast<const ResPermRC*>(symbol->Variable);
      out.Number(list->ListId).Number(list->Count);
    } else if (symbol->Variable != nullptr && symbol->Type == vok::kSymbolVoiceFaxItem) {
      const ItemRC* item = static_cast<const ItemRC*>(symbol->Variable);
      out.Number(item->Kind);
      // Stops after two records, the most that ParseSymbolData accepts. A missing description is
      // written like an empty one.
      for (std::size_t n = 0; item != nullptr && n < kMaxItemRecords; item = item->Next, ++n)
        out.MarkedText(item->Description != nullptr ? item->Description : "");
    }
    out.End();
  }
  std::vector<const char*> room;
  for (const auto& page : program.Pages()) {
    out.Start(kPageLine)
        .Text(page->Name())
        .Number(page->ModelKind())
        .Number(page->Flag())
        .Number(page->IsMain() ? 1 : 0);
    if (page->IsExported())
      out.Number(1);
    out.End();
    for (const auto& block : page->Blocks()) {
      out.Start(kBlockLine)
          .Text(block->Name())
          .Number(block->Type())
          .Text(block->CustomTypeName())
          .Number(block->IsFinished() ? 1 : 0)
          .End();
      const BlockSettingsStore& settings = block->Settings();
      for (std::size_t i = 0; i < settings.Size(); ++i) {
        bool has = false;
        const std::string value = settings.ValueText(i, has);
        // Only settings that have a value get a line; the rest are left out and stay unset when
        // read back.
        if (has)
          out.Start(kSettingLine).Text(settings.Definition(i)->name).Text(value).End();
      }
      for (const char* output : block->ModelOutputs(room)) {
        const ModelBlock* target = FindBlock(block->ConnectionOf(output));
        // An output without a connection, or whose block cannot be found, gets no line. The target
        // is written by its model name, the key under which the parser indexes blocks.
        if (target != nullptr)
          out.Start(kConnectionLine).Text(output).Text(target->ModelName()).End();
      }
    }
  }
  out.Raw(kModelPartEnd);
  return out.Ok() ? vok::kOk : vok::kErrFile;
}

int32_t ReadModelPart(ModelProgram& program, ModelLineSource& source, std::string& problem) {
  // Checked before anything is read, because a failure clears the whole program and would take
  // earlier content with it.
  if (!program.Pages().empty() || !program.AllSymbols().empty() || !program.Libraries().empty())
    return vok::kErrInvalidArgument;
  ReadPart part;
  PartParser parser(program, source, problem);
  try {
    // Apply is inside the try block as well, so an exception halfway through the symbols also
    // leaves an empty program.
    if (parser.Parse(part) && parser.MakeConnections()) {
      Apply(program, part);
      return vok::kOk;
    }
  } catch (...) {
    Clear(program);
    throw;
  }
  Clear(program);
  return vok::kErrFile;
}

} // namespace vokmodel
