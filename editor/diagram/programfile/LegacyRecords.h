#pragma once

// The binary records of the older program file, one reader per class: each
// reads its fields, joins the program and answers 1, or 0 when a read fails
// or a reference cannot be resolved (the latter with its message shown), or
// kLegacyOutOfMemory when its object could not be made (no message yet).

class Buffer;

constexpr int kLegacyOutOfMemory = -2;
struct ProgramFileState;

int ReadLegacyProgram(ProgramFileState& state, Buffer& buffer);
int ReadLegacyPage(ProgramFileState& state, Buffer& buffer);
int ReadLegacyPowerBlock(ProgramFileState& state, Buffer& buffer);
int ReadLegacyGotoBlock(ProgramFileState& state, Buffer& buffer);
int ReadLegacyGoto(ProgramFileState& state, Buffer& buffer);
int ReadLegacySegment(ProgramFileState& state, Buffer& buffer);
