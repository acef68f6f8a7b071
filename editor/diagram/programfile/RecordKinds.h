#pragma once

// The record kinds of the program layout file: the delimiter of each kind's
// lines and the marker lines that open and close its section.

#include <cstdint>

enum LSRecordKind : int16_t {
  LS_SEGMENTS = 0,
  LS_GOTOS = 1,
  LS_GOTOBLOCKS = 2,
  LS_POWERBLOCKS = 3,
  LS_PAGES = 4,
  LS_PROGRAM = 5,
  LS_SYMBOLS = 6,
  LS_SYMBOLPOINTERS = 7,
  LS_POWERBLOCKS2 = 8,
  LS_UNMARKED_ANGLE = 9,
  LS_FILEHEADER = 10,
  LS_VERSION = 11,
  LS_UNMARKED_ROUND = 12,
  LS_STRUCTURES = 13,
  LS_MEMBERS = 14,
  LS_VOICESEGMENT = 15,
  LS_VOICESEGITEM = 16,
  LS_VOICESEGITEM2 = 17,
  LS_DLLS = 18,
  LS_CUSTOMPOWERBLOCKS = 19,
  LS_DISKDEFAULTS = 20,
  LS_VERIFYTABLES = 21,
  LS_TEXTNOTES = 22,
  LS_COMMENTSECTION = 23,
};

// The separator, opener and closer of one record kind's lines.
struct delimiter {
  const char* separator;
  const char* opener;
  const char* closer;
};

delimiter GetDelimiter(int kind);

// The start marker (end = 0) or end marker (end not 0) of a kind; empty text
// for a kind without one.
const char* GetSectionMarker(int kind, int end);
// The marker line that WriteSectionMarker writes, or null for a kind whose
// markers are not written (its end marker may still be known to readers).
const char* SectionMarkerToWrite(int kind, int end);
