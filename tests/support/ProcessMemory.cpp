/*
 * Both figures come from one query of the current process's memory counters, made anew on each
 * call; a failed query gives 0.
 */
#include "ProcessMemory.h"

#include <windows.h>

#include <psapi.h>

namespace {

bool Counters(PROCESS_MEMORY_COUNTERS& counters) {
  counters = PROCESS_MEMORY_COUNTERS{};
  // The structure's size is set before the call, as the API asks.
  counters.cb = sizeof counters;
  return GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters) != 0;
}

} // namespace

double WorkingSetBytes() {
  PROCESS_MEMORY_COUNTERS counters;
  return Counters(counters) ? static_cast<double>(counters.WorkingSetSize) : 0;
}

double PeakWorkingSetBytes() {
  PROCESS_MEMORY_COUNTERS counters;
  return Counters(counters) ? static_cast<double>(counters.PeakWorkingSetSize) : 0;
}
