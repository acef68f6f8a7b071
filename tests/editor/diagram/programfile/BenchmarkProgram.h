#pragma once

// The program file of the benchmarks: Call Transfer blocks on one page, each
// with gotos from "No Answer" and "Busy" to the next two blocks and one
// segment per goto, ids interleaved as in a program drawn by hand.

#include <string>

constexpr int kBenchmarkGotosPerBlock = 2;

std::string GenerateBenchmarkProgram(int blocks);
