/*
 * Decides from the first 92 bytes how a file is read: a matching header leads to the binary
 * reader, another one to the model-only import. The binary reader takes the version from the
 * header, lets the model library read its part, then reads the program record and hands each typed
 * record to its reader until the end word. The state carries version, program and ids from step to
 * step, and the steps follow the order of the file's contents.
 */
#include "LegacyProgramFile.h"

#include "IDIndex.h"
#include "LegacyRecords.h"
#include "ModelOnlyImport.h"
#include "ProgramFileState.h"
#include "ProgramFileText.h"

#include <MessageBoxes.h>
#include <Program.h>
#include <legacy_ids.h>
#include <vok/VokApi.h>

#include <jxbuf/FileBuffer.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

const char kLegacyHeaderText[] = "Merandol graphical editor program file.\n\n\x1a";

namespace {

constexpr uint16_t kEndWord = 0xFFFF;
constexpr uint16_t kProgramWord = 356;
constexpr uint16_t kPageWord = 357;
constexpr uint16_t kPowerBlockWord = 358;
constexpr uint16_t kGotoWord = 359;
constexpr uint16_t kSegmentWord = 360;
constexpr uint16_t kGotoBlockWord = 363;
constexpr int kUnknownRecord = -1;

// With a log the failure goes there and no box appears. The box text is passed as an argument of
// "%s", so percent signs in it are not taken as a format.
void Report(ProgramFileState& state, const std::string& boxText, const std::string& logLine) {
  if (state.log != nullptr)
    state.LogFailure(logLine);
  else
    MessageBoxText("%s", MB_ICONERROR, boxText.c_str());
}

std::string Text(UINT id) { return ProgramFileText(id); }

// The version from the first "V" at or after byte 80 of the header.
bool HeaderVersion(const char* header, double& version) {
  // The 12 bytes need not end in a null, so the length bounds the copy; the assignment through
  // c_str() then cuts it at the first null, if there is one. "V2.03" gives 2.03.
  std::string versionText(header + kLegacyVersionOffset, kLegacyHeaderSize - kLegacyVersionOffset);
  versionText = versionText.c_str();
  const std::size_t mark = versionText.find('V');
  if (mark == std::string::npos)
    return false;
  version = std::atof(versionText.c_str() + mark + 1);
  return true;
}

int ReadRecordOf(ProgramFileState& state, Buffer& buffer, uint16_t word) {
  switch (word) {
  case kPageWord:
    return ReadLegacyPage(state, buffer);
  case kPowerBlockWord:
    return ReadLegacyPowerBlock(state, buffer);
  case kGotoWord:
    return ReadLegacyGoto(state, buffer);
  case kSegmentWord:
    return ReadLegacySegment(state, buffer);
  case kGotoBlockWord:
    return ReadLegacyGotoBlock(state, buffer);
  default:
    return kUnknownRecord;
  }
}

bool ReadBinary(ProgramFileState& state, FileBuffer& file, const char* header) {
  double version = 0;
  if (!HeaderVersion(header, version))
    return false;
  state.loadVersion = version;
  // The model's part must be loaded before the records, since the page and block readers look up
  // their twins in it by name.
  if (vokReadProgram(file.file(), nullptr, nullptr, nullptr) != vok::kOk)
    return false;
  state.program->ReloadLibraryIcons();
  uint16_t word = 0;
  if (!file.read_word(word) || word != kProgramWord || !ReadLegacyProgram(state, file))
    return false;
  for (;;) {
    if (!file.read_word(word))
      return false;
    if (word == kEndWord) {
      int32_t lastId = 0;
      if (!file.read_long(lastId))
        return false;
      // Ids read are never given out again, and a damaged file's clashing
      // ids are renumbered as the text form does.
      state.FinishIds(lastId);
      state.ids.Empty();
      return true;
    }
    const int read = ReadRecordOf(state, file, word);
    if (read == kUnknownRecord) {
      Report(state, Text(IDS_LEGACY_UNKNOWN_RECORD), Text(IDS_LEGACY_LOG_UNKNOWN_RECORD));
      return false;
    }
    if (read == kLegacyOutOfMemory) {
      char box[128];
      std::snprintf(box, sizeof box, Text(IDS_LEGACY_OOM_TYPE).c_str(), static_cast<int>(word));
      Report(state, box, Text(IDS_LEGACY_LOG_OOM_TYPE) + std::to_string(word) + "]");
      return false;
    }
    if (read == 0)
      return false;
  }
}

} // namespace

LegacyRead ReadOtherProgramFile(ProgramFileState& state, FileBuffer& file) {
  LegacyRead result;
  char header[kLegacyHeaderSize] = {};
  if (!file.seek(0) || !file.read(header, sizeof header))
    return result;
  // The comparison stops at the null that ends the header text, so the bytes between that null and
  // the version text do not matter.
  if (std::strncmp(header, kLegacyHeaderText, kLegacyVersionOffset) == 0 &&
      std::memchr(header, '\0', kLegacyVersionOffset) != nullptr) {
    result.read = ReadBinary(state, file, header);
    result.fixUps = true;
    return result;
  }
  result.read = ReadModelOnlyFile(state, file) != 0;
  return result;
}
