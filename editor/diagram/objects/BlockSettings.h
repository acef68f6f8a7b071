#pragma once

// The settings record of a PowerBlock (JXSoftRecPBV of the records
// subsystem), as the program objects use it: each call builds a record of the
// block's record type on the block, does one thing with it and destroys it.
// The records subsystem registers the implementation; until then a block is
// never found finished by the editor, holds no references and has no sheet.

#include <cstdint>
#include <vector>

class PowerBlock;

// An item ID that a paste changed: media 0 a voice item, 3 a fax item.
struct ItemRenumbering {
  int32_t media;
  int16_t oldId;
  int16_t newId;
};

class BlockSettingsRecords {
public:
  virtual ~BlockSettingsRecords() = default;
  // JXSoftRecPBV::UpdateIconFinished: decides whether the block is complete,
  // tells the model library and answers 1 or 0.
  virtual int UpdateIconFinished(PowerBlock& block) = 0;
  // JXSoftRecPBV::ReleaseItemRefs and ReleaseResPermRefs: the block's uses
  // of voice and fax items and of restriction/permission lists end.
  virtual void ReleaseReferences(PowerBlock& block) = 0;
  // JXSoftRecPBV::EditProperties: runs the block's property sheet; answers
  // the sheet's result (IDOK when accepted).
  virtual int EditProperties(PowerBlock& block) = 0;
  // JXSoftRecPBV::CopyItemsToClipboard and CopyResPermToClipboard (and, for an
  // Imported Application block, JXWinApp::CopyImportToClipboard): what the
  // copied block refers to goes onto the item clipboard.
  virtual void CopyToItemClipboard(PowerBlock& block) {}
  // JXSoftRecPBV::AddItemRefs: a pasted block's uses of voice and fax items begin.
  virtual void AddItemReferences(PowerBlock& block) {}
  // JXSoftRecPBV::RenumberVoiceItem and RenumberFaxItem for every change at
  // once, so that a new ID that another item had before is not renumbered again.
  virtual void RenumberItems(PowerBlock& block, const std::vector<ItemRenumbering>& changes) {}
  // Around a run of calls for many blocks: what the records of one type
  // share may be kept from block to block until the run ends. Runs nest.
  virtual void BeginRun() {}
  virtual void EndRun() {}
};

// A run of the registered records for the length of a scope.
class BlockSettingsRun {
public:
  BlockSettingsRun();
  ~BlockSettingsRun();
  BlockSettingsRun(const BlockSettingsRun&) = delete;
  BlockSettingsRun& operator=(const BlockSettingsRun&) = delete;

private:
  BlockSettingsRecords& m_records;
};

// Registers the implementation and answers the one it replaces; null brings
// back the default.
BlockSettingsRecords* SetBlockSettingsRecords(BlockSettingsRecords* records);
BlockSettingsRecords& GetBlockSettingsRecords();
