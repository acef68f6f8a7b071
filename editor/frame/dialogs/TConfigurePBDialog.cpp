/*
 * Shows the outputs of a power block as a list and expands or collapses the group of the chosen
 * line. Fill builds the list from Lines and records in m_entries which output each line stands
 * for; ChosenGroup uses that to turn the selection into a group number. Both commands check the
 * group first and then go through Apply, which changes the block between removing and recreating
 * its views. Apply ends with Fill, so lines and entries match the changed block.
 */
#include "TConfigurePBDialog.h"

#include "FrameStrings.h"

#include <DiagramServices.h>
#include <GotoBlock.h>
#include <MessageBoxes.h>
#include <ObjectChange.h>
#include <PowerBlock.h>
#include <configure_ids.h>
#include <vok/VokApi.h>

#include <cstdio>

namespace {

const char* const kHelpTitle = "Configure";
constexpr int kLineBufferSize = 160;

bool IsHeader(const PowerBlockOutputInfo& entry) { return (entry.flags & vok::kOutputGroupHeader) != 0; }
bool IsHidden(const PowerBlockOutputInfo& entry) { return (entry.flags & vok::kOutputHidden) != 0; }

} // namespace

DEFINE_RESPONSE_TABLE1(TConfigurePBDialog, TBaseDialog)
EV_COMMAND(IDC_CONFIGURE_EXPAND, CmExpand), EV_COMMAND(IDC_CONFIGURE_COLLAPSE, CmCollapse), END_RESPONSE_TABLE;

TConfigurePBDialog::TConfigurePBDialog(TWindow* parent, PowerBlock& block)
    : TBaseDialog(parent, "CONFIGURE"), m_block(block) {
  FindHelpID(kHelpTitle);
}

void TConfigurePBDialog::SetupWindow() {
  TBaseDialog::SetupWindow();
  char caption[kLineBufferSize] = "";
  std::snprintf(caption, sizeof caption, FrameString(IDS_CONFIGURE_CAPTION).c_str(), m_block.GetName());
  ::SetWindowTextA(HWindow, caption);
  Fill();
}

std::vector<std::string> TConfigurePBDialog::Lines() const {
  std::vector<std::string> lines;
  const PowerBlockInfo* info = m_block.GetInfo();
  // A block without info gives no lines. The second bound keeps the index inside kMaxOutputs
  // whatever numOutputs says.
  for (int i = 0; info && i < info->numOutputs && i < vok::kMaxOutputs; ++i) {
    const PowerBlockOutputInfo& entry = info->outputs[i];
    if (IsHidden(entry))
      continue;
    const char* name = entry.name ? entry.name : "";
    if (IsHeader(entry)) {
      // The expanded state is kept by the output's bit number, not by its index i.
      const bool expanded = m_block.ExpandedGroups().Test(entry.bitNumber);
      lines.push_back(std::string(name) + "\t(" +
                      FrameString(expanded ? IDS_CONFIGURE_GROUP_EXPANDED : IDS_CONFIGURE_GROUP_COLLAPSED) + ")");
    } else {
      lines.push_back(entry.group != 0 ? std::string("    ") + name : std::string(name));
    }
  }
  return lines;
}

void TConfigurePBDialog::Fill() {
  HWND list = GetDlgItem(IDC_CONFIGURE_OUTPUTS);
  // Read before the reset, which drops the selection.
  const LRESULT chosen = ::SendMessageA(list, LB_GETCURSEL, 0, 0);
  ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
  m_entries.clear();
  const PowerBlockInfo* info = m_block.GetInfo();
  const std::vector<std::string> lines = Lines();
  std::size_t line = 0;
  for (int i = 0; info && i < info->numOutputs && i < vok::kMaxOutputs && line < lines.size(); ++i) {
    if (IsHidden(info->outputs[i]))
      continue;
    ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lines[line++].c_str()));
    m_entries.push_back(i);
  }
  // The line number is restored, not the output, so after a change it may stand on another output.
  if (chosen >= 0)
    ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

uint8_t TConfigurePBDialog::ChosenGroup() {
  const LRESULT chosen = ::SendMessageA(GetDlgItem(IDC_CONFIGURE_OUTPUTS), LB_GETCURSEL, 0, 0);
  const PowerBlockInfo* info = m_block.GetInfo();
  // Group 0 doubles as the answer for no selection, so callers need one test only.
  if (chosen < 0 || static_cast<std::size_t>(chosen) >= m_entries.size() || !info)
    return 0;
  const int entry = m_entries[static_cast<std::size_t>(chosen)];
  return entry < info->numOutputs ? info->outputs[entry].group : 0;
}

void TConfigurePBDialog::Apply(bool (*change)(PowerBlock& block, uint8_t group), uint8_t group) {
  // Views of the outgoing gotos go before the change and come back after it, so that none is left
  // showing the old set of outputs.
  BroadcastObjectChange(&m_block, kChangeDeleteViews, kChangeOutgoingGotos);
  change(m_block, group);
  // The output boxes show what the outputs' bits now say.
  for (const auto& box : m_block.GotoBlocks())
    if (const PowerBlockOutputInfo* entry = m_block.GetOutputEntry(box->GetName()))
      box->SetShown(m_block.VisibleOutputs().Test(entry->bitNumber) ? 1 : 0);
  // Set before the views are created again, so listeners to that broadcast find the block already
  // marked.
  m_block.SetModified();
  BroadcastObjectChange(&m_block, kChangeCreateViews, kChangeOutgoingGotos);
  m_changed = true;
  Fill();
}

void TConfigurePBDialog::CmExpand() {
  const uint8_t group = ChosenGroup();
  if (group == 0) {
    MessageBoxByIdFor(HWindow, IDS_ONLY_GROUPS_EXPAND, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // A lambda without captures converts to the plain function pointer that Apply takes; the group
  // therefore travels as an argument.
  Apply(
      [](PowerBlock& block, uint8_t number) {
        block.ExpandOutputGroup(number);
        return true;
      },
      group);
}

void TConfigurePBDialog::CmCollapse() {
  const uint8_t group = ChosenGroup();
  if (group == 0) {
    MessageBoxByIdFor(HWindow, IDS_ONLY_GROUPS_COLLAPSE, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  PowerBlock* target = nullptr;
  // Asked before Apply, which redraws and marks the block modified whatever the change returns.
  if (!m_block.CanCollapseOutputGroup(group, target)) {
    MessageBoxByIdFor(HWindow, IDS_GROUP_NOT_ONE_TARGET, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  Apply([](PowerBlock& block, uint8_t number) { return block.CollapseOutputGroup(number); }, group);
}
