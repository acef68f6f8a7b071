#pragma once

// The record line of each program object in the text form of the program
// file. A save answers 1 to go on and 0 when the user chose Abort. A load
// reads the next line of its section and makes the object from it: it
// answers kRecordRead when the object joined the program (or was dropped
// after the user chose Continue), kRecordSectionEnd for the section's end
// marker and kRecordAbort when the user chose Abort.

#include "ProgramFileState.h"

#include <ClassIds.h>
#include <ProgramObject.h>

class Goto;
class GotoBlock;
class JXTextUI;
class Page;
class PowerBlock;
class Program;
class Segment;

constexpr int kRecordAbort = 0;
constexpr int kRecordRead = 1;
constexpr int kRecordSectionEnd = 2;

int SaveProgramRecord(ProgramFileState& state, Program& program);
int LoadProgramRecord(ProgramFileState& state, Program& program);

int SavePageRecord(ProgramFileState& state, Page& page);
int LoadPageRecord(ProgramFileState& state);

int SavePowerBlockRecord(ProgramFileState& state, PowerBlock& block);
int LoadPowerBlockRecord(ProgramFileState& state);

int SaveGotoBlockRecord(ProgramFileState& state, GotoBlock& box);
int LoadGotoBlockRecord(ProgramFileState& state);

int SaveGotoRecord(ProgramFileState& state, Goto& gotoLine);
int LoadGotoRecord(ProgramFileState& state);

int SaveSegmentRecord(ProgramFileState& state, Segment& segment);
int LoadSegmentRecord(ProgramFileState& state);

int SaveTextNoteRecord(ProgramFileState& state, JXTextUI& note);
int LoadTextNoteRecord(ProgramFileState& state);

// The object as the class of that kind, or null when it is none or of another
// kind: a record names the objects it refers to by id only.
template <class T> T* ObjectOfKind(ProgramObject* object, classType kind) {
  return object != nullptr && object->ClassId() == kind ? static_cast<T*>(object) : nullptr;
}

// The name by which the model library knows a block of the page: the page
// name, "$" and the block name, or the block name alone on a page of type 0.
std::string ModelBlockName(const Page& page, const char* blockName);
