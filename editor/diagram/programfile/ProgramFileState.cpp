#include "ProgramFileState.h"

#include "ProgramFileServices.h"

#include <vok/VokRecords.h>

int ProgramFileState::Ask(const std::string& message, int code) {
  return LSReportError(&errorState, message.c_str(), code);
}

void ProgramFileState::Register(int32_t id, ProgramObject& object) {
  if (!ids.Add(id, &object))
    clashingIds.push_back(&object);
}

void ProgramFileState::LogFailure(const std::string& line) {
  if (log != nullptr && log->writeLine != nullptr)
    log->writeLine(log->context, line.c_str());
  GetProgramFileServices().SetBatchErrorFlag();
}
