#pragma once

// The program files that do not begin with the text form's header: the
// older binary form, which carries the same objects as typed binary records
// behind a fixed header, and files that hold only the model's part.

#include <cstdint>
#include <string>

class FileBuffer;
class Program;
struct ProgramFileState;
struct vokLineStream;

struct LegacyRead {
  bool read = false;
  // The text form's fix-ups follow a binary file, not a model-only one.
  bool fixUps = false;
};

// Reads the file into the state's program; a failure has shown its message
// (the caller then fails the load as unreadable).
LegacyRead ReadOtherProgramFile(ProgramFileState& state, FileBuffer& file);

// The binary form's header: its text, and the version text from byte 80.
constexpr std::size_t kLegacyHeaderSize = 92;
constexpr std::size_t kLegacyVersionOffset = 80;
extern const char kLegacyHeaderText[];
