#pragma once

#include <cstdint>
#include <string>

struct DefaultPosition {
  int32_t x;
  int32_t y;
};

// Where the default blocks of a new page go, in layout units before grid
// snapping: the settings file's section "Default Positions", read once per
// run, or the built-in places for keys it lacks.
struct DefaultPositions {
  DefaultPosition start;     // "Begin" of a main page
  DefaultPosition rotary;    // "Rotary"
  DefaultPosition attendant; // "Attendant"
  DefaultPosition end;       // "End"
  DefaultPosition begin;     // "Begin" of a SuperBlock or verification page
  DefaultPosition success;   // "Success"
  DefaultPosition failure;   // "Failure"

  // The positions read on first use.
  static const DefaultPositions& Get();
  // Reads the section again, for a settings file that changed.
  static void Reload();
  static DefaultPositions Read();

  // The settings file: "merandol.ini" of the Windows folder, unless a test
  // gives a file of its own.
  static const std::string& SettingsFile();
  static void SetSettingsFile(const std::string& path);
};
