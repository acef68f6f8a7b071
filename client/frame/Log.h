#pragma once

// The library-wide log "CadenzoLog.txt": leveled messages, flushed every
// (interval + 1)-th message.

#include <cstdint>

enum JXLogLevel : int32_t { JX_LOG_ERRORS = 1, JX_LOG_OPERATIONS = 2, JX_LOG_DETAILS = 3 };

// Opens (empties) the log in the program folder, or in the current folder when
// the program folder cannot be read. Nothing happens for a level of 0 or less.
void OpenLog(int32_t level, int32_t interval);
// As OpenLog, at a path of the caller's.
void OpenLogAt(const char* path, int32_t level, int32_t interval);
void CloseLog();
bool IsLogOpen();

void LogMessage(int32_t level, const char* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// How often the log was flushed since it was opened.
int32_t LogFlushCount();
