#pragma once

#include "TBaseDialog.h"

#include <string>
#include <vector>

class PowerBlock;

// A block's outputs with their groups: a group is expanded to show its
// member outputs, or collapsed back into its header when every member leads
// to the same block.
class TConfigurePBDialog : public TBaseDialog {
public:
  TConfigurePBDialog(TWindow* parent, PowerBlock& block);

  void SetupWindow() override;
  // Whether an expand or collapse changed the block.
  bool Changed() const { return m_changed; }

  // The list's lines: every output that is not hidden, members indented
  // under their header.
  std::vector<std::string> Lines() const;

private:
  void CmExpand();
  void CmCollapse();
  // The group of the chosen line's output; 0 for an ungrouped output or none.
  uint8_t ChosenGroup();
  void Fill();
  // The block's views and gotos follow its outputs.
  void Apply(bool (*change)(PowerBlock& block, uint8_t group), uint8_t group);

  PowerBlock& m_block;
  std::vector<int> m_entries; // the output entry of each line
  bool m_changed = false;

  DECLARE_RESPONSE_TABLE(TConfigurePBDialog);
};
