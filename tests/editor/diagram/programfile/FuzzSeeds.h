#pragma once

// The intact program files that the fuzzer damages: the hand-written sample
// in the text form, the same program in the older binary form, and a file of
// the model's part alone.

#include <string>
#include <vector>

struct FuzzSeed {
  std::string name;
  std::string bytes;
  // Binary seeds are damaged bytewise; text seeds also line by line.
  bool binary;
};

// The sample's path beside the running program.
std::string SampleProgramPath();
std::vector<FuzzSeed> FuzzSeeds();
