#include "LSReportError.h"

#include "ProgramFileText.h"
#include "TLSMsg.h"

#include <AppMainWindow.h>
#include <diagram_ids.h>

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

const char* const kLogFileName = "voklslog.txt";

int16_t g_logCount = 0;

// The C library's _strdate and _strtime forms: MM/DD/YY and HH:MM:SS.
std::string LogStamp() {
  SYSTEMTIME now;
  ::GetLocalTime(&now);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%02u/%02u/%02u %02u:%02u:%02u", now.wMonth, now.wDay, now.wYear % 100u, now.wHour,
                now.wMinute, now.wSecond);
  return stamp;
}

// Best effort: a log that cannot be opened drops the entry.
void AppendToLog(const char* message, int code) {
  FILE* log = std::fopen(kLogFileName, "a");
  if (log == nullptr)
    return;
  std::fprintf(log, "%s %d %s\n", LogStamp().c_str(), code, message);
  std::fclose(log);
}

} // namespace

int LSReportError(uint16_t* state, const char* message, int code) {
  const char* text = message != nullptr ? message : "";
  if (g_logCount < INT16_MAX)
    ++g_logCount;
  if (g_logCount < kLSLogLimit)
    AppendToLog(text, code);
  if (state != nullptr && *state == kLSGoOn)
    return 1;
  if (state != nullptr && *state == kLSStop)
    return 0;
  uint16_t ownState = kLSAsk;
  // Owned by the main window, so that no other window can be used (and no
  // other program made active) while the question waits.
  TWindow owner(JXGetMainWindow());
  TLSMsg dialog(owner.HWindow != nullptr ? &owner : nullptr, state != nullptr ? state : &ownState,
                (ProgramFileText(IDS_PF_QUESTION_PREFIX) + text).c_str());
  return dialog.Execute() == IDOK ? 1 : 0;
}

int16_t LSLogCount() { return g_logCount; }
