#pragma once

// The memory this process holds, in bytes, as the benchmarks print it; 0 when
// the system does not answer.
double WorkingSetBytes();
double PeakWorkingSetBytes();
