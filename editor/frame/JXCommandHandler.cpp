/*
 * Keeps an enabled and a checked flag for each command in a map keyed by command id. The
 * constructor fills the map from kCommands, and UpdateStates recomputes both flags for those ids
 * from the session and its active application. Queries read the results of the last update, so
 * they are out of date until it runs again after a change.
 */
#include "JXCommandHandler.h"

#include "SessionServices.h"

#include <JXAssert.h>
#include <frame_ids.h>

// A command needs an entry here to have a state at all. The size is also written in the header and
// must change with the list, as a shortfall would be filled with id 0.
const unsigned short JXCommandHandler::kCommands[41] = {
    CM_FILE_CLOSE,
    CM_FILE_SAVE_AS,
    CM_FILE_IMPORT,
    CM_FILE_PROPERTIES,
    CM_PRINT_SETUP,
    CM_PRINT_FLOW,
    CM_PRINT_BLOCK_DETAILS,
    CM_PRINT_VOICE_FAX_ITEMS,
    CM_CREATE_TEXT_NOTE,
    CM_DEFINE_VOICE_ITEMS,
    CM_DEFINE_FAX_ITEMS,
    CM_VIEW_PALETTE,
    CM_VIEW_FULL_SCREEN,
    CM_ZOOM_IN,
    CM_ZOOM_OUT,
    CM_ZOOM_NORMAL,
    CM_SET_ZOOM,
    CM_FILE_SAVE,
    CM_FILE_REMOVE_IMPORT,
    CM_FILE_EXPORT,
    CM_FILE_UNDO_EXPORT,
    CM_EDIT_CUT,
    CM_EDIT_COPY,
    CM_EDIT_DELETE,
    CM_EDIT_PASTE,
    CM_EDIT_RENAME,
    CM_BLOCK_PROPERTIES,
    CM_REROUTE_LINE,
    CM_STUB_RESTORE_LINE,
    CM_CHANGE_TEXT_NOTE_FONT,
    CM_PAGE_UP,
    CM_PAGE_DOWN,
    CM_PAGE_LEFT,
    CM_PAGE_RIGHT,
    CM_KEY_UP,
    CM_KEY_DOWN,
    CM_KEY_LEFT,
    CM_KEY_RIGHT,
    CM_KEY_HOME,
    CM_KEY_CTRL_HOME,
    CM_EDIT_TEXT_NOTE,
};
const int JXCommandHandler::kCommandCount = static_cast<int>(sizeof kCommands / sizeof kCommands[0]);

namespace {
constexpr int kSelectionBlocks = 1;
constexpr int kSelectionNotes = 2;
constexpr int kSelectionGoto = 3;
} // namespace

JXCommandHandler::JXCommandHandler() : m_pCommandMap(new JXMapWordToOb) {
  // The ids must be unique: the destructor deletes what it finds under each one, so a repeated id
  // would have the same object deleted twice.
  for (unsigned short id : kCommands)
    m_pCommandMap->SetAt(id, new JXCommandObj);
}

JXCommandHandler::~JXCommandHandler() {
  // The objects are looked up through the map, so they have to go before it does.
  for (unsigned short id : kCommands)
    delete Find(id);
  delete m_pCommandMap;
}

JXCommandObj* JXCommandHandler::Find(unsigned short id) {
  JX_ASSERT(m_pCommandMap != 0);
  if (!m_pCommandMap)
    return nullptr;
  JXObject* found = nullptr;
  if (!m_pCommandMap->Lookup(id, found))
    return nullptr;
  // The cast holds because the constructor stores nothing but JXCommandObj in the map.
  return static_cast<JXCommandObj*>(found);
}

bool JXCommandHandler::IsEnabled(unsigned short id) {
  JXCommandObj* command = Find(id);
  return command && command->m_bEnabled;
}

bool JXCommandHandler::IsChecked(unsigned short id) {
  JXCommandObj* command = Find(id);
  return command && command->m_bChecked;
}

void JXCommandHandler::SetEnabled(unsigned short id, bool enabled) {
  if (JXCommandObj* command = Find(id))
    command->m_bEnabled = enabled;
}

void JXCommandHandler::SetChecked(unsigned short id, bool checked) {
  if (JXCommandObj* command = Find(id))
    command->m_bChecked = checked;
}

void JXCommandHandler::UpdateStates(UISessionServices* pWinApp) {
  JX_ASSERT(m_pCommandMap != 0);
  JX_ASSERT(pWinApp != 0);
  if (!m_pCommandMap || !pWinApp)
    return;

  bool paletteShown = pWinApp->IsPaletteShown();
  bool fullScreen = pWinApp->IsFullScreen();
  UIActiveApplication* app = pWinApp->GetActiveUserApp();
  // Each later use of the application depends on this flag. Without one, kind is 0, which also
  // keeps the count in "single" from being asked for.
  bool active = app != nullptr;
  bool complete = active && app->IsComplete();
  bool exported = active && app->IsExported();
  bool hasImports = active && app->GetImportCount() > 0;
  int kind = active ? app->GetSelectionKind() : 0;
  bool single = (kind == kSelectionBlocks || kind == kSelectionNotes) && app->GetSelectionCount() == 1;
  bool clipboardEmpty = !active || pWinApp->IsBlockClipboardEmpty();
  bool editingNote = active && app->IsEditingTextNote();
  bool blocksOrNotes = kind == kSelectionBlocks || kind == kSelectionNotes;

  // Clearing all the marks first leaves the two view commands as the only ones that can be checked
  // after an update.
  for (unsigned short id : kCommands)
    SetChecked(id, false);
  SetChecked(CM_VIEW_PALETTE, paletteShown);
  SetChecked(CM_VIEW_FULL_SCREEN, fullScreen);

  for (unsigned short id : kCommands) {
    // The default is enabled whenever an application is active, so a command needs a case below
    // only if it follows another rule.
    bool enabled = active;
    switch (id) {
    case CM_VIEW_PALETTE:
    case CM_VIEW_FULL_SCREEN:
      enabled = true;
      break;
    case CM_FILE_REMOVE_IMPORT:
      enabled = hasImports;
      break;
    case CM_FILE_EXPORT:
      enabled = complete && !exported;
      break;
    case CM_FILE_UNDO_EXPORT:
      enabled = exported;
      break;
    case CM_EDIT_CUT:
    case CM_EDIT_COPY:
      enabled = blocksOrNotes;
      break;
    case CM_EDIT_DELETE:
      // A selected goto line can be deleted, though it cannot be cut or copied.
      enabled = blocksOrNotes || kind == kSelectionGoto;
      break;
    case CM_EDIT_PASTE:
      // Pasting into a note stays possible with an empty block clipboard.
      enabled = active && (!clipboardEmpty || editingNote);
      break;
    case CM_EDIT_RENAME:
    case CM_BLOCK_PROPERTIES:
      enabled = kind == kSelectionBlocks && single;
      break;
    case CM_REROUTE_LINE:
    case CM_STUB_RESTORE_LINE:
      enabled = kind == kSelectionGoto;
      break;
    case CM_CHANGE_TEXT_NOTE_FONT:
      // The font applies to several notes at once, while editing the text needs exactly one.
      enabled = kind == kSelectionNotes;
      break;
    case CM_EDIT_TEXT_NOTE:
      enabled = kind == kSelectionNotes && single;
      break;
    default:
      break;
    }
    SetEnabled(id, enabled);
  }
}
