#pragma once

#include <cstdint>

class Program;

// Checks the program for loops and unreachable blocks before a build, as
// far as the preferences' diagnostics level asks, and warns about what it
// finds. Only warns: always answers 1.
int RunProgramDiagnostics(Program& program);
// The same at a given level (DIAG_NONE, DIAG_LOW, DIAG_MEDIUM, DIAG_HIGH).
int RunProgramDiagnosticsAtLevel(Program& program, int32_t level);
