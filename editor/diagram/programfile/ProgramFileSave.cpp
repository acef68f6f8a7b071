#include "LoadSaveStream.h"
#include "ObjectRecords.h"
#include "ProgramFile.h"
#include "ProgramFileHeader.h"
#include "ProgramFileText.h"

#include <Goto.h>
#include <GotoBlock.h>
#include <JXTextUI.h>
#include <ListWalk.h>
#include <MessageBoxes.h>
#include <Page.h>
#include <PowerBlock.h>
#include <Program.h>
#include <Segment.h>
#include <diagram_ids.h>
#include <vok/VokApi.h>

#include <windows.h>

#include <cstdio>
#include <functional>

namespace {

// The new file is written beside the program's under this extension and takes
// the program's name only when it is complete.
const char* const kTemporaryExtension = ".~ed";

void WriteLog(vokLineStream* log, const std::string& line) {
  if (log != nullptr && log->writeLine != nullptr)
    log->writeLine(log->context, line.c_str());
}

void ReportOpenFailure(const char* path, vokLineStream* log) {
  if (log != nullptr)
    WriteLog(log, ProgramFileText(IDS_PF_LOG_OPEN_FAILED) + path);
  else
    MessageBoxById(IDS_PF_OPEN_FAILED, MB_ICONWARNING);
}

void ReportWriteFailure(vokLineStream* log) {
  if (log != nullptr)
    WriteLog(log, ProgramFileText(IDS_PF_WRITE_FAILED));
  else
    MessageBoxById(IDS_PF_WRITE_FAILED, MB_ICONERROR);
}

// One section: its start marker, a record per object and its end marker;
// false as soon as a record's question was answered with Abort.
bool SaveSection(int kind, const std::function<bool()>& records) {
  WriteSectionMarker(kind, 0);
  if (!records())
    return false;
  WriteSectionMarker(kind, 1);
  return true;
}

// The elements as they stand, since a record's question may change them;
// the few gotos of a block are kept on the stack, not on the heap.
template <class T, class F> bool EachOf(const Container& items, F save) {
  constexpr int kOnStack = 16;
  if (items.getItemsInContainer() <= kOnStack) {
    T* elements[kOnStack];
    int count = 0;
    ForEachOf<T>(items, [&](T& item) {
      if (count < kOnStack)
        elements[count++] = &item;
    });
    for (int i = 0; i < count; ++i)
      if (!save(*elements[i]))
        return false;
    return true;
  }
  for (T* item : ElementsOf<T>(items))
    if (!save(*item))
      return false;
  return true;
}

bool SavePagesSection(ProgramFileState& state) {
  return SaveSection(LS_PAGES, [&] {
    return EachOf<Page>(state.program->Pages(), [&](Page& page) { return SavePageRecord(state, page) != 0; });
  });
}

bool ForEachBlock(ProgramFileState& state, const std::function<bool(PowerBlock&)>& save) {
  return EachOf<Page>(state.program->Pages(), [&](Page& page) { return EachOf<PowerBlock>(page.PowerBlocks(), save); });
}

bool SavePowerBlocksSection(ProgramFileState& state) {
  return SaveSection(LS_POWERBLOCKS, [&] {
    return ForEachBlock(state, [&](PowerBlock& block) { return SavePowerBlockRecord(state, block) != 0; });
  });
}

bool SaveGotoBlocksSection(ProgramFileState& state) {
  return SaveSection(LS_GOTOBLOCKS, [&] {
    return ForEachBlock(state, [&](PowerBlock& block) {
      for (const auto& box : block.GotoBlocks())
        if (box && SaveGotoBlockRecord(state, *box) == 0)
          return false;
      return true;
    });
  });
}

bool SaveGotosSection(ProgramFileState& state) {
  return SaveSection(LS_GOTOS, [&] {
    return ForEachBlock(state, [&](PowerBlock& block) {
      return EachOf<Goto>(block.Gotos(), [&](Goto& gotoLine) { return SaveGotoRecord(state, gotoLine) != 0; });
    });
  });
}

bool SaveSegmentsSection(ProgramFileState& state) {
  return SaveSection(LS_SEGMENTS, [&] {
    return ForEachBlock(state, [&](PowerBlock& block) {
      return EachOf<Goto>(block.Gotos(), [&](Goto& gotoLine) {
        for (int i = 0; i < gotoLine.SegmentCount(); ++i)
          if (Segment* segment = gotoLine.SegmentAt(i); segment != nullptr && SaveSegmentRecord(state, *segment) == 0)
            return false;
        return true;
      });
    });
  });
}

bool SaveTextNotesSection(ProgramFileState& state) {
  return SaveSection(LS_TEXTNOTES, [&] {
    return EachOf<Page>(state.program->Pages(), [&](Page& page) {
      return EachOf<JXTextUI>(page.TextNotes(), [&](JXTextUI& note) { return SaveTextNoteRecord(state, note) != 0; });
    });
  });
}

bool WriteProgramFile(ProgramFileState& state) {
  WriteSectionMarker(LS_FILEHEADER, 0);
  ProgramFileHeader header;
  header.Set(FileVersionForServer().c_str());
  header.Record().SaveLine(LS_FILEHEADER);
  WriteSectionMarker(LS_FILEHEADER, 1);

  vokLineStream stream = LSModelLineStream();
  if (vokWriteProgram(nullptr, &stream, &state.errorState) != vok::kOk)
    return false;

  WriteSectionMarker(LS_PROGRAM, 0);
  if (SaveProgramRecord(state, *state.program) == 0)
    return false;
  WriteSectionMarker(LS_PROGRAM, 1);

  if (!SavePagesSection(state) || !SavePowerBlocksSection(state) || !SaveGotoBlocksSection(state) ||
      !SaveGotosSection(state) || !SaveSegmentsSection(state) || !SaveTextNotesSection(state))
    return false;
  LSWriteLine(std::to_string(state.program->GetLastObjectId()).c_str());
  return true;
}

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The complete new file could not take the program's name: it stays where it
// was written, and the message says where it and the previous file are.
void ReportNotInPlace(const std::string& path, const std::string& written, const std::string& previous,
                      vokLineStream* log) {
  if (log != nullptr) {
    char text[4096];
    if (previous.empty())
      std::snprintf(text, sizeof text, ProgramFileText(IDS_PF_NOT_IN_PLACE_FIRST).c_str(), path.c_str(),
                    written.c_str());
    else
      std::snprintf(text, sizeof text, ProgramFileText(IDS_PF_NOT_IN_PLACE).c_str(), path.c_str(), written.c_str(),
                    previous.c_str());
    WriteLog(log, text);
  } else if (previous.empty()) {
    MessageBoxById(IDS_PF_NOT_IN_PLACE_FIRST, MB_ICONERROR, path.c_str(), written.c_str());
  } else {
    MessageBoxById(IDS_PF_NOT_IN_PLACE, MB_ICONERROR, path.c_str(), written.c_str(), previous.c_str());
  }
}

// The previous file gets its ".BAK" name and the new one replaces it in one
// step; when that fails the previous file is still in place, with a backup of
// its own, and the new one is kept.
bool PutInPlace(const std::string& written, const std::string& path, vokLineStream* log) {
  const bool secondName = MakeBackupName(path);
  if (::MoveFileExA(written.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
    return true;
  if (secondName)
    SeparateBackup(path);
  ReportNotInPlace(path, written, Exists(path) ? path : std::string(), log);
  return false;
}

} // namespace

int SaveProgramFile(const char* path, Program& program, vokLineStream* log) {
  if (path == nullptr)
    return 0;
  const std::string target = path;
  const std::string written = ReplaceExtension(target, kTemporaryExtension);
  // The model and the page lookups work on the program being saved.
  ProgramActivation activation(program);

  ProgramFileState state;
  state.program = &program;
  state.errorState = kLSAsk;
  LSStreamScope stream(LSStream::kOutput, written.c_str());
  if (stream.Stream() == nullptr) {
    ReportOpenFailure(path, log);
    return 0;
  }
  bool saved = WriteProgramFile(state);
  saved = stream.Close() && saved;
  if (!saved) {
    ::DeleteFileA(written.c_str());
    ReportWriteFailure(log);
    return 0;
  }
  if (!PutInPlace(written, target, log))
    return 0;
  program.ClearModified();
  return 1;
}
