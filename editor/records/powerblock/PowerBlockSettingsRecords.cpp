/*
 * Serves requests on a block by building a short-lived settings record over its model handle,
 * running the operation and deleting the record. RecordOf decides whether a block gets a record;
 * the calls that use it stop exceptions here and turn a failure into 0, IDCANCEL or no further
 * action.
 */
#include "PowerBlockSettingsRecords.h"

#include "JXSoftRecPBV.h"

#include "PowerBlockItemServices.h"

#include <JXSoftRecDef.h>
#include <PowerBlock.h>
#include <vok/VokApi.h>

#include <windows.h>

#include <memory>

namespace {

// A block without a model handle, or a model-less one, gets null, which each caller must test for.
std::unique_ptr<JXSoftRecPBV> RecordOf(PowerBlock& block) {
  if (!block.GetHandle() || block.IsModelLess())
    return nullptr;
  return std::make_unique<JXSoftRecPBV>(block.GetRecordTypeId(), &block, block.GetHandle(), block.GetBlockType());
}

} // namespace

int PowerBlockSettingsRecords::UpdateIconFinished(PowerBlock& block) {
  try {
    std::unique_ptr<JXSoftRecPBV> record = RecordOf(block);
    return record ? record->UpdateIconFinished() : 0;
  } catch (...) {
    return 0;
  }
}

void PowerBlockSettingsRecords::ReleaseReferences(PowerBlock& block) {
  try {
    if (std::unique_ptr<JXSoftRecPBV> record = RecordOf(block)) {
      record->ReleaseItemRefs();
      record->ReleaseResPermRefs();
    }
  } catch (...) {
  }
}

int PowerBlockSettingsRecords::EditProperties(PowerBlock& block) {
  try {
    std::unique_ptr<JXSoftRecPBV> record = RecordOf(block);
    return record ? record->EditProperties() : IDCANCEL;
  } catch (...) {
    return IDCANCEL;
  }
}

void PowerBlockSettingsRecords::CopyToItemClipboard(PowerBlock& block) {
  try {
    if (std::unique_ptr<JXSoftRecPBV> record = RecordOf(block)) {
      record->CopyItemsToClipboard();
      record->CopyResPermToClipboard();
    }
    // Stands outside the record test, so an imported application's library is copied even when the
    // block has no record.
    if (block.GetBlockType() == vok::kBlockImportedApplication && block.GetCustomTypeName() != nullptr)
      GetPowerBlockItemServices().CopyImportToClipboard(block.GetCustomTypeName());
  } catch (...) {
  }
}

// Counts items only. Permission lists are not added here, so this is not the full reverse of
// ReleaseReferences.
void PowerBlockSettingsRecords::AddItemReferences(PowerBlock& block) {
  try {
    if (std::unique_ptr<JXSoftRecPBV> record = RecordOf(block))
      record->AddItemRefs();
  } catch (...) {
  }
}

void PowerBlockSettingsRecords::RenumberItems(PowerBlock& block, const std::vector<ItemRenumbering>& changes) {
  try {
    if (std::unique_ptr<JXSoftRecPBV> record = RecordOf(block))
      record->RenumberItems(changes);
  } catch (...) {
  }
}

void PowerBlockSettingsRecords::BeginRun() { JXSoftRecDef::BeginHold(); }

void PowerBlockSettingsRecords::EndRun() { JXSoftRecDef::EndHold(); }

PowerBlockSettingsRecords& ThePowerBlockSettingsRecords() {
  // Built on the first call and kept until the program ends, so the reference can stay registered.
  static PowerBlockSettingsRecords records;
  return records;
}
