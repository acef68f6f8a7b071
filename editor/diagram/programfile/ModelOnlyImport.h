#pragma once

// A file that holds only the model's part of a program, imported onto one
// page "Main": the model library reads it, and each of its blocks is placed
// from the column and row the model keeps for it.

class FileBuffer;
class GroupIcon;
class Page;
struct PowerBlockEntry;
struct ProgramFileState;

// 1 when the file was imported into the state's program; 0 when the model
// could not read it or the page or a block could not be made.
int ReadModelOnlyFile(ProgramFileState& state, FileBuffer& file);

// The PowerBlock of one model block on the page; 0 after the out-of-memory
// message. icons: the program's group of custom blocks, or null.
int PlaceImportedBlock(const PowerBlockEntry& entry, Page& page, const GroupIcon* icons);
