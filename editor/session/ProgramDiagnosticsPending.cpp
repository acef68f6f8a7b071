/*
 * Answers 1 without looking at the program it is given.
 */
#include "diagnostics/ProgramDiagnostics.h"

int RunProgramDiagnostics(Program&) { return 1; }
