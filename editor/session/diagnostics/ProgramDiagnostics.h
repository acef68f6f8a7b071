#pragma once

class Program;

// Checks the program's flow chart for loops and unreachable blocks and shows
// what it found, at the user's diagnostics level; always 1.
int RunProgramDiagnostics(Program& program);
