/*
 * Keeps one log file for the process and writes formatted messages to it up to a chosen level.
 * OpenLog picks the path and hands it to OpenLogAt, which closes an open log, sets the state and
 * writes the first message through LogMessage. Before an open and after a close, LogMessage does
 * nothing.
 */
#include "Log.h"

#include "ProgDir.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

struct LogState {
  FILE* file = nullptr;
  int32_t level = 0;
  int32_t interval = 0;
  // Messages still to come before the one that flushes. With an interval of 2 it goes 2, 1, 0, and
  // the third message flushes and resets it to 2.
  int32_t countdown = 0;
  int32_t flushes = 0;
};

LogState& State() {
  static LogState state;
  return state;
}

} // namespace

void OpenLogAt(const char* path, int32_t level, int32_t interval) {
  if (level <= 0)
    return;
  CloseLog();
  LogState& log = State();
  log.file = fopen(path, "w");
  if (!log.file)
    return;
  log.level = level;
  log.interval = interval;
  log.countdown = interval;
  log.flushes = 0;
  LogMessage(JX_LOG_ERRORS, "Start Logging -> Log Level:%d LogInterval:%d\n", level, interval);
}

void OpenLog(int32_t level, int32_t interval) {
  if (level <= 0)
    return;
  char folder[JX_PROGDIR_SIZE] = {};
  char path[JX_PROGDIR_SIZE + 32] = {};
  if (ReadProgDir(folder, JX_PRODUCT_KEY) == 0)
    snprintf(path, sizeof path, "%sCadenzoLog.txt", folder);
  else
    snprintf(path, sizeof path, "CadenzoLog.txt");
  OpenLogAt(path, level, interval);
}

void CloseLog() {
  LogState& log = State();
  if (log.file)
    fclose(log.file);
  log.file = nullptr;
  log.level = 0;
}

bool IsLogOpen() { return State().file != nullptr; }

int32_t LogFlushCount() { return State().flushes; }

void LogMessage(int32_t level, const char* format, ...) {
  LogState& log = State();
  if (!log.file || log.level == 0)
    return;
  char text[512];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (level <= log.level)
    fputs(text, log.file);
  // A message above the log's level is not written but still counts towards the next flush.
  if (log.countdown >= 1) {
    --log.countdown;
  } else {
    log.countdown = log.interval;
    fflush(log.file);
    ++log.flushes;
  }
}
