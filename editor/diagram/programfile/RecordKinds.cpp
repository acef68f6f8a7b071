/*
 * Answers from one table how a record kind's lines are delimited and which markers enclose its
 * section. EntryOf does the range check, and the lookups turn its null into their own answer for
 * an unknown kind. The texts are literals, so callers may keep the pointers and must not free
 * them.
 */
#include "RecordKinds.h"

#include <iterator>

namespace {

// Each is given as separator, opener, closer.
const delimiter kSquare = {",", "[", "]"};
const delimiter kAngle = {",", "<", ">"};
const delimiter kRound = {",", "(", ")"};
const delimiter kNone = {"", "", ""};

// The two flags are independent. LS_VERSION has its end marker written, yet GetSectionMarker gives
// empty text for it; LS_VOICESEGITEM2 is the reverse. Rows must keep the order of LSRecordKind.
struct KindEntry {
  delimiter lineDelimiter;
  const char* start;
  const char* end;
  bool written;       // WriteSectionMarker writes the markers
  bool endMarkerText; // GetSectionMarker gives the end marker
};

// Indexed by kind; kinds beyond the table have no markers and no delimiter.
const KindEntry kKinds[] = {
    {kSquare, "{Segments}", "{EndofSegments}", true, true},
    {kSquare, "{Gotos}", "{EndofGotos}", true, true},
    {kSquare, "{GotoBlocks}", "{EndofGotoBlocks}", true, true},
    {kSquare, "{PowerBlocks}", "{EndofPowerBlocks}", true, true},
    {kSquare, "{Pages}", "{EndofPages}", true, true},
    {kSquare, "{Program}", "{EndofProgram}", true, true},
    {kSquare, "{Symbols}", "{EndofSymbols}", true, true},
    {kAngle, "{SymbolsPointers}", "{EndofSymbolPointers}", true, true},
    {kSquare, "{PowerBlocks}", "{EndofPowerBlocks}", true, true},
    {kAngle, "", "", false, false},
    {kSquare, "{FileHeader}", "{EndofFileHeader}", true, true},
    {kSquare, "{VERSION}", "{EndofVersion}", true, false},
    {kRound, "", "", false, false},
    {kSquare, "{Structures}", "{EndofStructures}", true, true},
    {kAngle, "{Members}", "{LastMember}", true, true},
    {kRound, "{VoiceSegment}", "{EndOfVoiceSegment}", true, true},
    {kAngle, "{VoiceSegItem}", "{EndOfVoiceSegItem}", true, true},
    {kAngle, "{VoiceSegItem}", "{EndOfVoiceSegItem}", false, true},
    {kSquare, "{DLLs}", "{EndOfDLLs}", true, true},
    {kSquare, "{CustomPowerblocks}", "{EndOfCustomPowerblocks}", true, true},
    {kNone, "{DiskDefaults}", "{EndofDiskDefaults}", true, true},
    {kRound, "{VerifyTables}", "{EndofVerifyTables}", true, true},
    {kSquare, "{TextNotes}", "{EndOfTextNotes}", true, true},
    {kNone, "{CommentSection}", "{EndOfCommentSection}", true, true},
};

// With 24 rows, kinds 0 to 23 are valid; -1 and 24 give null.
const KindEntry* EntryOf(int kind) {
  if (kind < 0 || kind >= static_cast<int>(std::size(kKinds)))
    return nullptr;
  return &kKinds[kind];
}

} // namespace

delimiter GetDelimiter(int kind) {
  const KindEntry* entry = EntryOf(kind);
  return entry != nullptr ? entry->lineDelimiter : kNone;
}

const char* GetSectionMarker(int kind, int end) {
  const KindEntry* entry = EntryOf(kind);
  if (entry == nullptr)
    return "";
  if (end == 0)
    return entry->start;
  return entry->endMarkerText ? entry->end : "";
}

// Null means write nothing, unlike the empty text from GetSectionMarker.
const char* SectionMarkerToWrite(int kind, int end) {
  const KindEntry* entry = EntryOf(kind);
  if (entry == nullptr || !entry->written)
    return nullptr;
  return end == 0 ? entry->start : entry->end;
}
