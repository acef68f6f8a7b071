#pragma once

// The program file of the benchmarks: Call Transfer blocks on one page, each
// with gotos from "No Answer" and "Busy" to the next two blocks and one
// segment per goto, ids interleaved as in a program drawn by hand.

#include <string>
#include <vector>

constexpr int kBenchmarkGotosPerBlock = 2;

std::string GenerateBenchmarkProgram(int blocks);

// A load or save within this many times the raw read or write of the same
// bytes runs at disk speed.
constexpr double kDiskSpeedFactor = 3.0;

// The file's bytes as fopen's mode reads them; empty if it cannot be opened.
std::string ReadRaw(const std::string& path, const char* mode = "rt");

// The middle one of the values, so that a pause of the machine in one run
// does not weigh.
double Median(std::vector<double> values);
