/*
 * Builds the text of a program file of any size for timing, and supplies the raw read and the
 * median that timings are compared with. The generator writes the sections one after another, and
 * small lambdas work out names, targets and ids from the block's index alone, so that the model
 * part, blocks, gotos and segments refer to each other consistently without any table.
 */
#include "BenchmarkProgram.h"

#include <algorithm>
#include <cstdio>

// Call Transfer blocks on one page, each with gotos from "No Answer" and
// "Busy" to the next two blocks and one segment per goto. Ids interleave as
// in a program drawn by hand: each block is followed by its gotos.
std::string GenerateBenchmarkProgram(int blocks) {
  const int firstId = 3;
  // Three ids a block: block 0 has id 3 and its gotos 4 and 5, block 1 has id 6.
  const int idsPerBlock = 1 + kBenchmarkGotosPerBlock;
  const char* outputs[kBenchmarkGotosPerBlock] = {"No Answer", "Busy"};
  auto name = [](int i) { return "B" + std::to_string(i); };
  // Wraps at the end, so each goto has an existing target: of 5 blocks, the last leads to blocks 0
  // and 1.
  auto target = [blocks](int i, int k) { return (i + k + 1) % blocks; };
  auto blockId = [&](int i) { return firstId + idsPerBlock * i; };
  auto gotoId = [&](int i, int k) { return blockId(i) + 1 + k; };
  std::string text = "{FileHeader}\n[Kestrane Cadenzo Graphical Editor File,V9.01,]\n{EndofFileHeader}\n";
  text += "{ModelProgram}\nVersion\t1\nPage\tMain\t1\t0\t1\n";
  for (int i = 0; i < blocks; ++i) {
    text += "Block\t" + name(i) + "\t394\t\t0\n";
    for (int k = 0; k < kBenchmarkGotosPerBlock; ++k)
      text += std::string("Connection\t") + outputs[k] + "\t" + name(target(i, k)) + "\n";
  }
  text += "{EndofModelProgram}\n{Program}\n[1,0,0,0,,Bench,0,,,0,,0,0,0,0,0,0,0,0,0,0,,0,0,0,0,,,0,0,0,0,0,,,,,100,]\n";
  text += "{EndofProgram}\n{Pages}\n[2,Main,0,]\n{EndofPages}\n{PowerBlocks}\n";
  // Fifty blocks a row, 200 apart across and 120 down: block 53 lies at 634, 154.
  for (int i = 0; i < blocks; ++i)
    text += "[" + std::to_string(blockId(i)) + "," + name(i) + ",," + std::to_string(34 + 200 * (i % 50)) + "," +
            std::to_string(34 + 120 * (i / 50)) + ",0,7,0,0,0,2,394,,]\n";
  text += "{EndofPowerBlocks}\n{GotoBlocks}\n";
  for (int i = 0; i < blocks; ++i)
    for (int bit = 1; bit <= 3; ++bit)
      text += "[" + std::to_string(bit) + ",0," + std::to_string(blockId(i)) + ",]\n";
  text += "{EndofGotoBlocks}\n{Gotos}\n";
  for (int i = 0; i < blocks; ++i)
    for (int k = 0; k < kBenchmarkGotosPerBlock; ++k)
      text += "[" + std::to_string(gotoId(i, k)) + "," + std::to_string(k + 1) + ",0,0," + std::to_string(blockId(i)) +
              "," + std::to_string(blockId(target(i, k))) + ",]\n";
  text += "{EndofGotos}\n{Segments}\n";
  for (int i = 0; i < blocks; ++i)
    for (int k = 0; k < kBenchmarkGotosPerBlock; ++k)
      text += "[10,20,10,80," + std::to_string(gotoId(i, k)) + ",]\n";
  // The file ends with the highest id used: 17 for 5 blocks, and 2, the page's, for none.
  text += "{EndofSegments}\n{TextNotes}\n{EndOfTextNotes}\n" +
          std::to_string(gotoId(blocks - 1, kBenchmarkGotosPerBlock - 1)) + "\n";
  return text;
}

std::string ReadRaw(const std::string& path, const char* mode) {
  std::string text;
  FILE* file = std::fopen(path.c_str(), mode);
  if (file == nullptr)
    return text;
  char buffer[1 << 16];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    text.append(buffer, got);
  std::fclose(file);
  return text;
}

// Sorts its own copy, so the caller's order stays. An even count gives the upper of the two middle
// values.
double Median(std::vector<double> values) {
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}
