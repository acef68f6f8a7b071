#include "ProgramFileState.h"

#include "ProgramFileServices.h"

#include <Program.h>
#include <ProgramObject.h>
#include <vok/VokRecords.h>

#include <algorithm>
#include <atomic>

// While the question waited, another window may have made its program the
// model's active one: the load or save goes on with its own.
int ProgramFileState::Ask(const std::string& message, int code) {
  const int answer = LSReportError(&errorState, message.c_str(), code);
  if (program != nullptr)
    program->Activate();
  return answer;
}

void ProgramFileState::Register(int32_t id, ProgramObject& object) {
  if (!ids.Add(id, &object))
    clashingIds.push_back(&object);
}

void ProgramFileState::FinishIds(int32_t lastId) {
  program->SetLastObjectId(std::max<int32_t>(lastId, ids.HighestId()));
  for (ProgramObject* object : clashingIds)
    object->SetID(program->NextObjectId());
  clashingIds.clear();
}

void ProgramFileState::LogFailure(const std::string& line) {
  if (log != nullptr && log->writeLine != nullptr)
    log->writeLine(log->context, line.c_str());
  GetProgramFileServices().SetBatchErrorFlag();
}

std::size_t ProgramFileState::NextRecordKind() {
  static std::atomic<std::size_t> next{0};
  return next++;
}
