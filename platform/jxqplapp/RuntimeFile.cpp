/*
 * Writes a program as a text file of key=value lines between two markers, and reads the header
 * values back. The writer puts the header first, then libraries, pages, blocks and connections.
 * The reader takes just the application, customer and id lines and skips the others. The path
 * helpers split off folder and extension for callers that name such files.
 */
#include "RuntimeFile.h"

#include "ModelSession.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace vokmodel {

namespace {

const char* const kStartMarker = "{VokRuntime}";
const char* const kEndMarker = "{EndofVokRuntime}";
const char* const kApplicationKey = "Application=";
const char* const kCustomerKey = "Customer=";
const char* const kApplicationIdKey = "AppID=";
constexpr char kFieldSeparator = '|';
constexpr int kLineSize = 512;

// Closes the file on every return path; unique_ptr does not call it for a null pointer, so a
// failed fopen needs no special case.
struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// The colon counts as a separator too, so "C:menu" gives 2 and the drive is not taken for part of
// the name.
std::size_t FileNameStart(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/:");
  return slash == std::string::npos ? 0 : slash + 1;
}

bool StartsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// An empty result stands for a blank line as well as for the end of the file or a read error;
// callers cannot tell them apart.
std::string ReadLine(FILE* file) {
  char buffer[kLineSize] = {};
  if (std::fgets(buffer, kLineSize, file) == nullptr)
    return std::string();
  std::string line = buffer;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
    line.pop_back();
  return line;
}

} // namespace

std::string WithExtension(const std::string& path, const char* extension) {
  const std::size_t nameStart = FileNameStart(path);
  const std::size_t dot = path.find_last_of('.');
  // A dot before the file name belongs to a folder: in "C:\a.b\menu" the dot is at 4 and the name
  // starts at 7, so the path is kept whole and becomes "C:\a.b\menu.run".
  const std::string stem = (dot == std::string::npos || dot < nameStart) ? path : path.substr(0, dot);
  return stem + "." + extension;
}

std::string BaseName(const std::string& path) {
  const std::string name = path.substr(FileNameStart(path));
  const std::size_t dot = name.find_last_of('.');
  // Only the last extension goes: "menu.v2.abc" gives "menu.v2".
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool WriteRuntimeFile(const std::string& path, const ModelProgram& program, const RuntimeHeader& header) {
  // Mode "w" empties an existing file at once, so a failure later on does not bring back the
  // earlier contents.
  File file(std::fopen(path.c_str(), "w"));
  if (!file)
    return false;
  FILE* f = file.get();
  std::fprintf(f, "%s\n", kStartMarker);
  std::fprintf(f, "%s%s\n", kApplicationKey, header.application.c_str());
  std::fprintf(f, "%s%ld\n", kCustomerKey, static_cast<long>(header.customer));
  std::fprintf(f, "%s%ld\n", kApplicationIdKey, static_cast<long>(header.applicationId));
  for (const char* library : program.Libraries())
    std::fprintf(f, "Library=%s\n", library);
  // A main page "Start" of kind 3 becomes "Page=Start|3|1".
  for (const auto& page : program.Pages())
    std::fprintf(f, "Page=%s%c%ld%c%d\n", page->Name().c_str(), kFieldSeparator, static_cast<long>(page->ModelKind()),
                 kFieldSeparator, page->IsMain() ? 1 : 0);
  for (const ModelBlock* block : program.AllBlocks())
    std::fprintf(f, "Block=%s%c%d%c%s\n", block->ModelName().c_str(), kFieldSeparator, block->Type(), kFieldSeparator,
                 block->CustomTypeName().c_str());
  // A second pass, so that all Block lines of the program stand before the first Goto line.
  for (const ModelBlock* block : program.AllBlocks()) {
    for (const char* output : block->ModelOutputs()) {
      // An output whose connection leads to no live block gets no line.
      if (const ModelBlock* target = FindBlock(block->ConnectionOf(output)))
        std::fprintf(f, "Goto=%s%c%s%c%s\n", block->ModelName().c_str(), kFieldSeparator, output, kFieldSeparator,
                     target->ModelName().c_str());
    }
  }
  std::fprintf(f, "%s\n", kEndMarker);
  return std::ferror(f) == 0;
}

// Values go into the header as their lines are read, so it may be partly filled even when the
// result is false.
bool ReadRuntimeHeader(const std::string& path, RuntimeHeader& header) {
  File file(std::fopen(path.c_str(), "r"));
  if (!file || ReadLine(file.get()) != kStartMarker)
    return false;
  bool hasId = false;
  for (;;) {
    const std::string line = ReadLine(file.get());
    // Stopping at an empty line also ends the loop at the end of a file that lacks the end marker.
    if (line.empty() || line == kEndMarker)
      break;
    if (StartsWith(line, kApplicationKey)) {
      header.application = line.substr(std::strlen(kApplicationKey));
    } else if (StartsWith(line, kCustomerKey)) {
      header.customer = std::atoi(line.c_str() + std::strlen(kCustomerKey));
    } else if (StartsWith(line, kApplicationIdKey)) {
      header.applicationId = std::atoi(line.c_str() + std::strlen(kApplicationIdKey));
      hasId = true;
    }
  }
  // The id line is the one required; without the application or customer line those fields keep
  // what the caller had in them.
  return hasId;
}

} // namespace vokmodel
