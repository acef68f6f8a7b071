/*
 * Registers itself as the block settings for its lifetime and answers each icon update by marking
 * the block finished.
 */
#pragma once

// Stands for the settings the user gives every block: each block is complete.

#include <BlockSettings.h>
#include <PowerBlock.h>

#include <vok/VokApi.h>

class EveryBlockSet : public BlockSettingsRecords {
public:
  // The previous records come back in the destructor, so nested instances must end in reverse
  // order.
  EveryBlockSet() : m_previous(SetBlockSettingsRecords(this)) {}
  ~EveryBlockSet() override { SetBlockSettingsRecords(m_previous); }
  EveryBlockSet(const EveryBlockSet&) = delete;
  EveryBlockSet& operator=(const EveryBlockSet&) = delete;
  int UpdateIconFinished(PowerBlock& block) override {
    vokSDOSetIconFinished(block.GetHandle(), 1);
    return 1;
  }
  void ReleaseReferences(PowerBlock&) override {}
  int EditProperties(PowerBlock&) override { return IDCANCEL; }

private:
  BlockSettingsRecords* m_previous;
};
