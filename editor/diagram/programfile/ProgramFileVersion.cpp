#include "ProgramFile.h"

#include "ProgramFileServices.h"

namespace {

const char* const kNewestVersion = "V9.01";
const char* const kOlderVersion = "V9.00";

struct ReleaseRule {
  const char* subText;
  const char* version;
};
// Tried in order; a sub-text counts when its first occurrence in the release
// text begins at the text's second character.
const ReleaseRule kReleaseRules[] = {
    {"2.0", kNewestVersion}, {"1.07", kOlderVersion}, {"1.06", kOlderVersion}, {"1.0", kOlderVersion}};
constexpr std::size_t kMatchPosition = 1;

} // namespace

std::string FileVersionForServer() {
  const char* release = GetProgramFileServices().GetServerReleaseText();
  const std::string text = release != nullptr ? release : "";
  if (text.empty())
    return kNewestVersion;
  for (const ReleaseRule& rule : kReleaseRules)
    if (text.find(rule.subText) == kMatchPosition)
      return rule.version;
  return kNewestVersion;
}
