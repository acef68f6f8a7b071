#pragma once

// What the editor's road tests share: the blocks' settings given, and the
// first drawing on a program's main page.

#include "FrameProgramSample.h"

#include <BlockSettings.h>
#include <Page.h>
#include <PowerBlock.h>

#include <vok/VokApi.h>
#include <vok/VokTypes.h>

// Stands for the settings the user gives every block: each block is complete.
class EveryBlockSet : public BlockSettingsRecords {
public:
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

// An End block "Goodbye" after the page's Begin block; null when either is missing.
inline PowerBlock* DrawEndAfterBegin(Page& page) {
  PowerBlock* begin = page.FindPowerBlock("Begin");
  PowerBlock* end = begin ? PlaceBlock(page, vok::kBlockEnd, "Goodbye", 340, 119) : nullptr;
  if (end)
    begin->ConnectOutput(end, "Start", false);
  return end;
}
