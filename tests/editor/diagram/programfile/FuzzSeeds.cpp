/*
 * Makes the starting files for the fuzzing from one sample program on disk: the text as it is, a
 * binary form and a file of the model part alone. Both derived seeds begin with ModelPartOf, which
 * cuts the model lines out of the text; the binary one puts them after its header and adds records
 * written out by hand, so a change to the sample's pages, blocks or lines has to be repeated in
 * LegacySample.
 */
#include "FuzzSeeds.h"

#include "LegacyBytes.h"

#include <TestSeams.h>
#include <vok/VokRecords.h>

#include <windows.h>

namespace {

// The sample's model part, as its lines stand in the text form.
std::string ModelPartOf(const std::string& text) {
  const std::size_t from = text.find("{ModelProgram}");
  const std::size_t end = text.find("{EndofModelProgram}");
  // The part includes the end marker's line feed; a marker without one counts as missing and gives
  // an empty part.
  const std::size_t to = end != std::string::npos ? text.find('\n', end) : std::string::npos;
  if (from == std::string::npos || to == std::string::npos)
    return std::string();
  return text.substr(from, to + 1 - from);
}

// The sample's program in the binary form: the same ids, outputs and lines.
std::string LegacySample(const std::string& modelPart) {
  LegacyBytes file;
  file.Header("V2.04").Raw(modelPart).Word(legacy::kProgramWord).Long(17);
  file.Page(2, "Main", 0);
  file.Page(3, "Orders", 1);
  file.Block(4, "Begin", 34, 34, 2, vok::kBlockBegin);
  file.Block(5, "Welcome", 204, 34, 2, vok::kBlockAnnouncement);
  file.Block(6, "Menu", 374, 34, 2, vok::kBlockMenu);
  file.Block(7, "Sales", 544, 34, 2, vok::kBlockCallTransfer);
  file.Block(8, "End", 374, 204, 2, vok::kBlockEnd);
  file.Block(9, "Begin", 34, 34, 3, vok::kBlockBegin);
  file.Block(10, "Back", 34, 204, 3, vok::kBlockContinue);
  file.GotoBox(1, 0, 4);
  file.GotoBox(1, 0, 5);
  file.GotoBox(2, 5, 7);
  file.GotoLine(11, 1, 4, 5);
  file.GotoLine(12, 1, 5, 6);
  file.GotoLine(13, 2, 6, 7);
  file.GotoLine(14, 3, 6, 8);
  file.GotoLine(15, 1, 7, 8, 255);
  file.GotoLine(16, 2, 7, 8);
  file.GotoLine(17, 1, 9, 10);
  file.Segment(170, 51, 204, 51, 11);
  file.Segment(68, 51, 170, 51, 11);
  file.Segment(595, 221, 442, 221, 16);
  file.Segment(595, 68, 595, 221, 16);
  file.Finish(17);
  return file.Bytes();
}

// The sample's main page as a file of the model's part alone: its blocks lie
// on no page.
std::string ModelOnlySample(const std::string& modelPart) {
  std::string file;
  int pages = 0;
  std::size_t start = 0;
  while (start < modelPart.size()) {
    const std::size_t end = modelPart.find('\n', start);
    const std::string line = modelPart.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
    start = end == std::string::npos ? modelPart.size() : end + 1;
    if (line.compare(0, 5, "Page\t") == 0) {
      ++pages;
      continue;
    }
    // Keeps what comes before the second "Page" line, and the end marker, which would otherwise go
    // with the later pages.
    if (pages <= 1 || line.compare(0, 19, "{EndofModelProgram}") == 0)
      file += line;
  }
  return file;
}

} // namespace

std::string SampleProgramPath() {
  char module[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, module, MAX_PATH);
  std::string path = module;
  // Looks beside the test program, not in the current directory.
  return path.substr(0, path.find_last_of('\\') + 1) + "programfile-fixtures\\Sample.ed";
}

std::vector<FuzzSeed> FuzzSeeds() {
  const std::string text = ReadTextFile(SampleProgramPath());
  std::vector<FuzzSeed> seeds;
  seeds.push_back({"text", text, false});
  seeds.push_back({"binary", LegacySample(ModelPartOf(text)), true});
  seeds.push_back({"model part", ModelOnlySample(ModelPartOf(text)), false});
  return seeds;
}
