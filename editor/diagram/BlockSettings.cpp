/*
 * Keeps the registered settings handler and answers a do-nothing one while none is set, so callers
 * need no null test.
 */
#include "BlockSettings.h"

#include <windows.h>

namespace {

class NoSettingsRecords : public BlockSettingsRecords {
public:
  int UpdateIconFinished(PowerBlock&) override { return 0; }
  void ReleaseReferences(PowerBlock&) override {}
  int EditProperties(PowerBlock&) override { return IDCANCEL; }
};

NoSettingsRecords g_none;
BlockSettingsRecords* g_registered = nullptr;

} // namespace

// The pointer is borrowed: its object must stay alive until it is replaced.
BlockSettingsRecords* SetBlockSettingsRecords(BlockSettingsRecords* records) {
  BlockSettingsRecords* previous = g_registered;
  g_registered = records;
  return previous;
}

BlockSettingsRecords& GetBlockSettingsRecords() { return g_registered ? *g_registered : g_none; }
