#pragma once

// Ways of damaging a program file: bit flips, cut-offs, repeated, swapped and
// dropped lines, numbers made huge, bytes overwritten and splices of two
// files; each input gets a few of them, drawn from a seeded generator.

#include <cstdint>
#include <string>
#include <vector>

class FuzzRandom {
public:
  explicit FuzzRandom(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t Next();
  // 0 to bound - 1; 0 for a bound of 0.
  std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : static_cast<std::size_t>(Next() % bound); }
  bool OneIn(std::size_t n) { return Below(n) == 0; }

private:
  uint64_t m_state;
};

// The damaged copy and the names of the damages applied, in order.
struct Mutant {
  std::string bytes;
  std::vector<std::string> steps;
};

// other: a second file for splices.
Mutant Mutate(const std::string& bytes, bool binary, const std::string& other, FuzzRandom& random);
