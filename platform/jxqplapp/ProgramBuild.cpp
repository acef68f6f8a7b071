/*
 * Writes a program's runtime file and reports each stage. The arguments are checked first, then
 * the header is filled from the path and ids, and the file is written between a busy and an idle
 * notification. The outcome comes back as a status code.
 */
#include "ProgramBuild.h"

#include "ModelSession.h"
#include "ModelStrings.h"
#include "Notifier.h"
#include "RuntimeFile.h"
#include "jxqplapp_ids.h"

namespace vokmodel {

namespace {
const char* const kRuntimeExtension = "run";

// The log line is written at once, while the status text waits in the queue until the next Flush.
void Report(HWND window, const std::string& text, vokLineStream* log) {
  Notifications().QueueText(window, text);
  WriteLog(log, text);
}
} // namespace

int32_t BuildProgram(ModelProgram* program, const char* programPath, int32_t customer, int32_t applicationId,
                     vokLineStream* log) {
  HWND window = program != nullptr ? program->Window() : Session().DefaultWindow();
  if (program == nullptr) {
    Report(window, FormatModelString(IDS_BUILD_NO_PROGRAM, std::string()), log);
    return vok::kErrNoActiveProgram;
  }
  // This return comes before the busy notification is queued, so no busy state is left without its
  // idle.
  if (programPath == nullptr || *programPath == '\0')
    return vok::kErrInvalidArgument;

  // For "C:\work\menu.abc" the file becomes "C:\work\menu.run" and the application name "menu".
  const std::string runtimePath = WithExtension(programPath, kRuntimeExtension);
  RuntimeHeader header;
  header.application = BaseName(programPath);
  header.customer = customer;
  header.applicationId = applicationId;

  Notifications().QueuePlain(window, vok::kNotifyBusy);
  Report(window, FormatModelString(IDS_BUILD_STARTED, header.application), log);
  const bool written = WriteRuntimeFile(runtimePath, *program, header);
  if (written)
    Report(window, FormatModelString(IDS_BUILD_DONE, header.application), log);
  else
    Report(window, FormatModelString(IDS_BUILD_WRITE_FAILED, runtimePath), log);
  Notifications().QueuePlain(window, vok::kNotifyIdle);
  return written ? vok::kOk : vok::kErrFile;
}

} // namespace vokmodel
