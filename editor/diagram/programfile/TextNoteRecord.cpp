#include "LoadSaveStream.h"
#include "ObjectRecords.h"
#include "ProgramFileText.h"
#include "RecordKinds.h"

#include <diagram_ids.h>

int LoadTextNoteRecord(ProgramFileState& state) {
  std::string line;
  LSReadLine(line);
  if (line == GetSectionMarker(LS_TEXTNOTES, 1))
    return kRecordSectionEnd;
  return state.Ask(ProgramFileText(IDS_PF_TEXTNOTE_LOAD_ERROR), LS_TEXTNOTES);
}
