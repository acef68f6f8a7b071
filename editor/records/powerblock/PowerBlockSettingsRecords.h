#pragma once

#include <BlockSettings.h>

// The program objects' settings records, made of JXSoftRecPBV: each call
// builds the record of the block's type, does its one thing and deletes it.
class PowerBlockSettingsRecords : public BlockSettingsRecords {
public:
  int UpdateIconFinished(PowerBlock& block) override;
  void ReleaseReferences(PowerBlock& block) override;
  int EditProperties(PowerBlock& block) override;
  void CopyToItemClipboard(PowerBlock& block) override;
  void AddItemReferences(PowerBlock& block) override;
  void RenumberItems(PowerBlock& block, const std::vector<ItemRenumbering>& changes) override;
  // The record definitions loaded during a run stay until it ends.
  void BeginRun() override;
  void EndRun() override;
};

// The one instance, registered with SetBlockSettingsRecords by the editor's start-up.
PowerBlockSettingsRecords& ThePowerBlockSettingsRecords();
