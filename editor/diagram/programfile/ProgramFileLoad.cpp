#include "BlockIconTable.h"
#include "LegacyProgramFile.h"
#include "LoadSaveStream.h"
#include "ObjectRecords.h"
#include "ProgramFile.h"
#include "ProgramFileHeader.h"
#include "ProgramFileText.h"

#include <BlockSettings.h>
#include <ListWalk.h>
#include <MessageBoxes.h>
#include <Page.h>
#include <PowerBlock.h>
#include <Program.h>
#include <diagram_ids.h>
#include <jxbuf/FileBuffer.h>
#include <vok/VokApi.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <new>

namespace {

constexpr char kVersionMark = 'V';
// Files below this version have no TextNotes section.
constexpr double kTextNotesFromVersion = 6.0;
// Files below this version reset the output flags of these old types when their outputs changed.
constexpr double kOutputFlagsKeptFromVersion = 9.0;
constexpr int32_t kTypesWithResetFlags[] = {vok::kBlockOldMenu, vok::kBlockOldTimeControl, vok::kBlockOldAnnouncement,
                                            vok::kBlockOldThruDial};

class ProgramFileReader {
public:
  ProgramFileReader(const char* path, vokLineStream* log) : m_path(path), m_log(log) { m_state.log = log; }
  ~ProgramFileReader() { m_state.ids.Empty(); }

  Program* Read();

private:
  enum class Outcome { Read, Failed, Aborted };

  void ReportOpenFailure();
  void ReportOutOfMemory();
  void ReportReadFailure();
  Outcome ReadText();
  Outcome ReadHeader();
  Outcome ReadSection(int kind, bool readStartMarker, const std::function<int()>& loadRecord);
  void FinishIds(const std::string& lastLine);
  void FixUp();
  void DecideCompleteness();

  const char* m_path;
  vokLineStream* m_log;
  ProgramFileState m_state;
  // The program active before the load is active again when it fails.
  ProgramActivation m_activation;
  std::unique_ptr<Program> m_program;
  std::unique_ptr<LSStreamScope> m_scope;
  LSStream* m_stream = nullptr;
  // The fix-ups follow the text and binary forms, not a model-only import.
  bool m_fixUps = true;
};

void ProgramFileReader::ReportOpenFailure() {
  if (m_log != nullptr)
    m_state.LogFailure(ProgramFileText(IDS_PF_LOG_LOAD_OPEN_FAILED));
  else
    MessageBoxById(IDS_PF_OPEN_FAILED, MB_ICONWARNING);
}

void ProgramFileReader::ReportOutOfMemory() {
  if (m_log != nullptr)
    m_state.LogFailure(ProgramFileText(IDS_PF_LOG_OOM_PROGRAM) + m_path + ".");
  else
    MessageBoxById(IDS_PF_OOM_PROGRAM, MB_ICONERROR);
}

void ProgramFileReader::ReportReadFailure() {
  if (m_log != nullptr)
    m_state.LogFailure(ProgramFileText(IDS_PF_LOG_READ_FAILED));
  else
    MessageBoxById(IDS_PF_READ_FAILED, MB_ICONERROR);
}

Program* ProgramFileReader::Read() {
  m_scope.reset(new (std::nothrow) LSStreamScope(LSStream::kInput, m_path));
  m_stream = m_scope ? m_scope->Stream() : nullptr;
  if (m_stream == nullptr) {
    ReportOpenFailure();
    return nullptr;
  }
  if (!BuildBlockIconTable())
    return nullptr;
  m_program.reset(new (std::nothrow) Program(m_path, Program::kForEditing));
  if (!m_program || m_program->GetHandle() == nullptr) {
    m_program.reset();
    ReportOutOfMemory();
    return nullptr;
  }
  m_state.program = m_program.get();
  m_activation.Switch(*m_program);
  // The frame hears once of the program's state at the end of the load.
  Program::QuietModified quiet(*m_program);
  const Outcome outcome = ReadText();
  if (outcome != Outcome::Read) {
    if (outcome == Outcome::Failed)
      ReportReadFailure();
    return nullptr;
  }
  m_stream = nullptr;
  m_scope.reset();
  // The palette's SuperBlocks and Verification Blocks follow the pages read.
  m_program->RebuildPaletteIcons();
  // An import of the model's part alone is left as it was built: its
  // layout is not saved yet.
  if (m_fixUps) {
    FixUp();
    m_program->ClearModified();
  }
  DecideCompleteness();
  m_activation.Keep();
  return m_program.release();
}

ProgramFileReader::Outcome ProgramFileReader::ReadHeader() {
  m_state.errorState = m_log != nullptr ? kLSStop : kLSAsk;
  ProgramFileHeader header;
  if (header.Record().LoadLine(LS_FILEHEADER) != AbstrRecord::kParsed) {
    if (m_state.Ask(ProgramFileText(IDS_PF_BAD_HEADER_LOADING), LS_FILEHEADER) == 0)
      return Outcome::Aborted;
    return Outcome::Failed;
  }
  std::string endOfHeader;
  LSReadLine(endOfHeader);
  const char* mark = std::strchr(header.Version(), kVersionMark);
  if (mark == nullptr)
    return Outcome::Failed;
  m_state.loadVersion = ParseDouble(mark + 1);
  return Outcome::Read;
}

// The file's end inside a section fails the load, whatever the questions
// before were answered.
ProgramFileReader::Outcome ProgramFileReader::ReadSection(int kind, bool readStartMarker,
                                                          const std::function<int()>& loadRecord) {
  std::string line;
  if (readStartMarker) {
    if (m_stream->AtEnd())
      return Outcome::Failed;
    LSReadLine(line);
  }
  for (;;) {
    if (m_stream->AtEnd())
      return Outcome::Failed;
    switch (loadRecord()) {
    case kRecordSectionEnd:
      return Outcome::Read;
    case kRecordRead:
      break;
    default:
      return Outcome::Failed;
    }
  }
}

ProgramFileReader::Outcome ProgramFileReader::ReadText() {
  std::string line;
  LSReadLine(line);
  const std::string fileHeader = GetSectionMarker(LS_FILEHEADER, 0);
  if (line.compare(0, fileHeader.size(), fileHeader) != 0) {
    // The older binary form is read bytewise, not through the text stream.
    FileBuffer binary(m_path, "rb");
    if (binary.file() == nullptr)
      return Outcome::Failed;
    const LegacyRead read = ReadOtherProgramFile(m_state, binary);
    m_fixUps = read.fixUps;
    return read.read ? Outcome::Read : Outcome::Failed;
  }
  const Outcome header = ReadHeader();
  if (header != Outcome::Read)
    return header;

  vokLineStream stream = LSModelLineStream();
  if (vokReadProgram(nullptr, &stream, &m_state.errorState, m_log) != vok::kOk)
    return Outcome::Failed;
  m_program->ReloadLibraryIcons();

  m_state.errorState = m_log != nullptr ? kLSStop : kLSAsk;
  if (m_stream->AtEnd())
    return Outcome::Failed;
  LSReadLine(line);
  if (m_stream->AtEnd())
    return Outcome::Failed;
  const int programRead = LoadProgramRecord(m_state, *m_program);
  LSReadLine(line);
  LSReadLine(line);
  if (programRead == kRecordAbort)
    return Outcome::Failed;

  ProgramFileState& state = m_state;
  const std::pair<int, std::function<int()>> sections[] = {
      {LS_PAGES, [&] { return LoadPageRecord(state); }},
      {LS_POWERBLOCKS, [&] { return LoadPowerBlockRecord(state); }},
      {LS_GOTOBLOCKS, [&] { return LoadGotoBlockRecord(state); }},
      {LS_GOTOS, [&] { return LoadGotoRecord(state); }},
      {LS_SEGMENTS, [&] { return LoadSegmentRecord(state); }},
      {LS_TEXTNOTES, [&] { return LoadTextNoteRecord(state); }},
  };
  for (const auto& section : sections) {
    if (section.first == LS_TEXTNOTES && m_state.loadVersion < kTextNotesFromVersion)
      break;
    if (ReadSection(section.first, section.first != LS_PAGES, section.second) != Outcome::Read)
      return Outcome::Failed;
  }
  LSReadLine(line);
  FinishIds(line);
  return Outcome::Read;
}

// The counter continues above every id the file holds, also when its last
// line is missing or too low, and objects whose id was taken already get ids
// of their own, so that ids stay unique from here on.
void ProgramFileReader::FinishIds(const std::string& lastLine) {
  m_state.FinishIds(static_cast<int32_t>(ParseLong(lastLine.c_str())));
}

// Every block read knows whether it is complete before it is first drawn.
void ProgramFileReader::DecideCompleteness() {
  BlockSettingsRun run;
  for (Page* page : ElementsOf<Page>(m_program->Pages()))
    for (PowerBlock* block : ElementsOf<PowerBlock>(page->PowerBlocks()))
      block->DecideComplete();
}

void ProgramFileReader::FixUp() {
  for (Page* page : ElementsOf<Page>(m_program->Pages())) {
    for (PowerBlock* block : ElementsOf<PowerBlock>(page->PowerBlocks())) {
      if (!block->OutputsChanged())
        continue;
      block->RebuildGotoBlocks();
      const int32_t type = block->GetBlockType();
      if (m_state.loadVersion < kOutputFlagsKeptFromVersion &&
          std::find(std::begin(kTypesWithResetFlags), std::end(kTypesWithResetFlags), type) !=
              std::end(kTypesWithResetFlags))
        block->ResetOutputFlags();
      block->SyncGotos(false, false, true);
    }
  }
}

} // namespace

Program* LoadProgramFile(const char* path, vokLineStream* log) {
  if (path == nullptr)
    return nullptr;
  ProgramFileReader reader(path, log);
  return reader.Read();
}
