/*
 * Keeps the registered settings records within reach and answers a do-nothing default while none
 * is registered, so callers get a usable reference without testing for null.
 */
#include "BlockSettings.h"

#include "RegisteredService.h"

#include <windows.h>

namespace {

class NoSettingsRecords : public BlockSettingsRecords {
public:
  int UpdateIconFinished(PowerBlock&) override { return 0; }
  void ReleaseReferences(PowerBlock&) override {}
  int EditProperties(PowerBlock&) override { return IDCANCEL; }
};

NoSettingsRecords g_none;

} // namespace

BlockSettingsRecords* SetBlockSettingsRecords(BlockSettingsRecords* records) {
  return RegisteredService<BlockSettingsRecords>::Set(records);
}

BlockSettingsRecords& GetBlockSettingsRecords() {
  BlockSettingsRecords* registered = RegisteredService<BlockSettingsRecords>::Get();
  return registered ? *registered : g_none;
}

// The reference is bound once, so EndRun reaches the object that got BeginRun even if another is
// registered meanwhile.
BlockSettingsRun::BlockSettingsRun() : m_records(GetBlockSettingsRecords()) { m_records.BeginRun(); }

BlockSettingsRun::~BlockSettingsRun() { m_records.EndRun(); }
