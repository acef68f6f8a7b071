#pragma once

// The one way in which the program-file reader and writer report a bad
// record: an entry in "voklslog.txt" and, by the caller's state, a question.

#include <cstdint>

// Values of the caller's error state (LSErrorState).
constexpr uint16_t kLSAsk = 0;
constexpr uint16_t kLSGoOn = 1;
constexpr uint16_t kLSStop = 3;

// Only the first reports of a process run are logged.
constexpr int16_t kLSLogLimit = 50;

// Logs the report and answers 1 to go on, 0 to stop: at once for the states
// kLSGoOn and kLSStop, else as the user answers TLSMsg.
int LSReportError(uint16_t* state, const char* message, int code);

// The reports of the process run so far.
int16_t LSLogCount();
