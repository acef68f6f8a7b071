#pragma once

// Which save, export or overwrite an application's state allows: one row per
// state (complete, lock owner, usage), one handler per operation slot.

#include "OpenApp.h"

enum JXStateSlot : int {
  JX_SLOT_SAVE_INCOMPLETE = 0,
  JX_SLOT_SAVE_COMPLETE,
  JX_SLOT_SAVE_AS_INCOMPLETE_OVER,
  JX_SLOT_SAVE_AS_COMPLETE_OVER,
  JX_SLOT_EXPORT,
  JX_SLOT_UNDO_EXPORT_INCOMPLETE,
  JX_SLOT_UNDO_EXPORT_COMPLETE,
  JX_SLOT_COUNT
};

// The application a save as writes over.
struct JXSaveAsTarget {
  int32_t customerNumber;
  int32_t appID;
  const char* name;
  int32_t volumeID;
  int32_t unused;
};

// A handler gets the session (for slots 3 and 4 the source), the target of a
// save as (null otherwise) and the key of its row.
using JXStateHandler = JXResultCode (*)(JXCadenzoApp& app, const JXSaveAsTarget* target, const JXState& key);

struct JXStateEntry {
  JXState key;
  const char* name;
  JXStateHandler handlers[JX_SLOT_COUNT];
};

class JXStateBehaviour : public CObject {
public:
  static JXStateBehaviour& Instance();
  static void DeleteInstance();

  // The first row with the state's complete flag, lock owner and usage, kept
  // as the current row; null when there is none.
  const JXStateEntry* FindState(const JXState& state);
  // Runs the current row's handler of the slot; a lookup comes right before.
  JXResultCode Dispatch(JXStateSlot slot, JXCadenzoApp& app, const JXSaveAsTarget* target = nullptr);

  static const JXStateEntry* Table(int* count);

private:
  JXStateBehaviour() = default;
  const JXStateEntry* m_current = nullptr;
};

// The state of an open application with its usage read now: 0, the read's
// failure, or 30 when no row holds it.
JXResultCode getOwnState(JXCadenzoApp& app);
// The state of any application from its profile entry and usage.
JXResultCode getState(int32_t customerNumber, int32_t appID, int32_t version, JXState& state);

// The end of the library's session: the state table goes; open sessions stay.
void EndStateTable();

// A question of the library with Yes and No; true for Yes.
bool AskYesNo(unsigned id, const char* insert = nullptr);
void TellOK(unsigned id);
