/*
 * Supplies the places of a new page's default blocks from an INI section, with built-in numbers
 * for absent keys. One table ties each position to its two keys and its fallback, and Read walks
 * it. Get serves a cached result that is filled on first use, so a later change of file or path
 * shows only after Reload.
 */
#include "DefaultPositions.h"

#include <windows.h>

namespace {

std::string& SettingsFilePath() {
  static std::string path = "merandol.ini";
  return path;
}
const char* const kSection = "Default Positions";

struct PositionKey {
  DefaultPosition DefaultPositions::*position;
  const char* xKey;
  const char* yKey;
  DefaultPosition builtIn;
};

const PositionKey kKeys[] = {
    {&DefaultPositions::start, "Start X", "Start Y", {50, 50}},
    {&DefaultPositions::rotary, "Rotary X", "Rotary Y", {50, 420}},
    {&DefaultPositions::attendant, "Attendant X", "Attendant Y", {200, 420}},
    {&DefaultPositions::end, "End X", "End Y", {50, 500}},
    {&DefaultPositions::begin, "Begin X", "Begin Y", {50, 50}},
    {&DefaultPositions::success, "Success X", "Success Y", {500, 50}},
    {&DefaultPositions::failure, "Failure X", "Failure Y", {500, 150}},
};

DefaultPositions& Cached() {
  static DefaultPositions positions = DefaultPositions::Read();
  return positions;
}

} // namespace

DefaultPositions DefaultPositions::Read() {
  DefaultPositions positions{};
  for (const PositionKey& key : kKeys) {
    DefaultPosition& position = positions.*key.position;
    // A missing key yields the fallback: without "Rotary Y" the rotary block's y is 420.
    position.x =
        static_cast<int32_t>(GetPrivateProfileIntA(kSection, key.xKey, key.builtIn.x, SettingsFilePath().c_str()));
    position.y =
        static_cast<int32_t>(GetPrivateProfileIntA(kSection, key.yKey, key.builtIn.y, SettingsFilePath().c_str()));
  }
  return positions;
}

const DefaultPositions& DefaultPositions::Get() { return Cached(); }

// Assigns into the cached object, so references handed out by Get see the new values.
void DefaultPositions::Reload() { Cached() = Read(); }

const std::string& DefaultPositions::SettingsFile() { return SettingsFilePath(); }

void DefaultPositions::SetSettingsFile(const std::string& path) { SettingsFilePath() = path; }
