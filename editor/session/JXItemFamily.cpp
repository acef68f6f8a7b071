/*
 * Describes voice and fax items as two constant tables, so that shared item code can work on
 * either by taking a family. Each is built once, on first use, and lives until the program ends.
 */
#include "JXItemFamily.h"

#include <JXMediaItem.h>
#include <items_ids.h>
#include <records_ids.h>

namespace {

// The braces fill JXItemFamily by position, so this order must follow the order of its fields.
JXItemFamily FamilyOf(const JXMediaItemKind& kind, FieldId listField, int16_t mediaType, int32_t conflictKind,
                      int noActiveAddMsg, int noActiveDeleteMsg) {
  return {kind.recordType, listField,      kind.name,         kind.id,           kind.description,
          kind.inUse,      kind.connected, kind.pasteMode,    mediaType,         kind.dataKind,
          conflictKind,    noActiveAddMsg, noActiveDeleteMsg, kind.addFailedMsg, kind.deleteFailedMsg};
}

} // namespace

const JXItemFamily& VoiceItemFamily() {
  static const JXItemFamily family = FamilyOf(VoiceItemKind(), FLD_APP_VOICE_ITEMS, 14, 0,
                                              IDS_SELECT_TO_ADD_VOICE_ITEMS, IDS_SELECT_TO_DELETE_VOICE_ITEMS);
  return family;
}

const JXItemFamily& FaxItemFamily() {
  static const JXItemFamily family =
      FamilyOf(FaxItemKind(), FLD_APP_FAX_ITEMS, 15, 3, IDS_SELECT_TO_ADD_FAX_ITEMS, IDS_SELECT_TO_DELETE_FAX_ITEMS);
  return family;
}
