/*
 * Keeps a block's outputs in step across the output table in m_info, the visible and expanded
 * bits, the goto boxes and the goto lines. The bits go by an entry's bitNumber, the boxes lie in
 * table order, and the lines are found by name. RebuildGotoBlocks reads the visible bits that
 * ResetOutputFlags sets from the table, so a reset has to come before the rebuild. Expanding or
 * collapsing a group changes the bits, a collapse also settles the header's line, and both mark
 * the lines for rerouting.
 */
#include "Goto.h"
#include "ListWalk.h"
#include "NameCompare.h"
#include "PowerBlock.h"

#include <algorithm>

#include <MessageBoxes.h>
#include <diagram_ids.h>
#include <vok/VokApi.h>

#include <new>

namespace {

// Drawn although hidden: the model connects it to the page's Rotary Dial block.
const char* const kRotaryOutput = "Rotary";

bool IsHeader(const PowerBlockOutputInfo& entry) { return (entry.flags & vok::kOutputGroupHeader) != 0; }
bool IsHidden(const PowerBlockOutputInfo& entry) { return (entry.flags & vok::kOutputHidden) != 0; }

} // namespace

void PowerBlock::ResetOutputFlags() {
  // Groups start out collapsed: headers and ungrouped outputs show, group members do not. Of a
  // header in group 2, a plain member of group 2 and a plain output in group 0, the first and the
  // last get their visible bit.
  m_visible.ClearAll();
  m_expanded.ClearAll();
  if (m_info == nullptr)
    return;
  for (int i = 0; i < m_info->numOutputs && i < vok::kMaxOutputs; ++i) {
    const PowerBlockOutputInfo& entry = m_info->outputs[i];
    if (!IsHidden(entry) && (IsHeader(entry) || entry.group == 0))
      m_visible.Set(entry.bitNumber);
  }
}

void PowerBlock::RebuildGotoBlocks() {
  m_boxes.clear();
  if (m_info != nullptr) {
    for (int i = 0; i < m_info->numOutputs && i < vok::kMaxOutputs; ++i) {
      const PowerBlockOutputInfo& entry = m_info->outputs[i];
      const bool shown = m_visible.Test(entry.bitNumber) || SameName(entry.name, kRotaryOutput);
      std::unique_ptr<GotoBlock> box(new (std::nothrow) GotoBlock(this, entry.name, shown));
      if (!box) {
        MessageBoxById(IDS_OOM_GOTO, MB_OK | MB_ICONWARNING);
        // The boxes made so far stay; their count is then below numOutputs, which OutputsChanged
        // reports as a change.
        return;
      }
      m_boxes.push_back(std::move(box));
    }
  }
  MarkGotosForReroute();
}

// A new block's boxes follow its visible outputs unless another block's
// boxes are copied.
void PowerBlock::ApplySourceBoxes(const GotoBlockArray* sourceBoxes) {
  if (sourceBoxes == nullptr)
    return;
  for (size_t i = 0; i < m_boxes.size() && i < sourceBoxes->size(); ++i)
    if ((*sourceBoxes)[i])
      m_boxes[i]->SetShown((*sourceBoxes)[i]->GetShown());
}

bool PowerBlock::OutputsChanged() const {
  const int count = m_info ? m_info->numOutputs : 0;
  // Equal sizes make the indexing below valid. Names are compared by position, so a new order
  // counts as a change too.
  if (static_cast<int>(m_boxes.size()) != count)
    return true;
  for (int i = 0; i < count; ++i)
    if (!SameName(m_boxes[static_cast<size_t>(i)]->GetName(), m_info->outputs[i].name ? m_info->outputs[i].name : ""))
      return true;
  return false;
}

void PowerBlock::AddGotoBlock(std::unique_ptr<GotoBlock> box) {
  if (!box)
    return;
  // A loaded block gets a box per output, one at a time.
  if (m_boxes.empty() && m_info != nullptr)
    m_boxes.reserve(std::max<std::size_t>(m_info->numOutputs, 1));
  m_boxes.push_back(std::move(box));
}

GotoBlock* PowerBlock::FindGotoBlock(const char* name) const {
  // The box stays owned by m_boxes, so the pointer is good only until the next RebuildGotoBlocks.
  for (const auto& box : m_boxes)
    if (SameName(box->GetName(), name))
      return box.get();
  return nullptr;
}

Goto* PowerBlock::FindGoto(const char* name) const {
  return FirstOf<Goto>(m_gotos, [name](Goto& gotoLine) { return SameName(gotoLine.GetName(), name); });
}

const PowerBlockOutputInfo* PowerBlock::GetOutputEntry(const char* name) const {
  if (m_info == nullptr)
    return nullptr;
  for (int i = 0; i < m_info->numOutputs && i < vok::kMaxOutputs; ++i)
    if (SameName(m_info->outputs[i].name, name))
      return &m_info->outputs[i];
  return nullptr;
}

int32_t PowerBlock::ModelOutputIndex(const PowerBlockOutputInfo& entry) const {
  if (m_info == nullptr)
    return 0;
  // Counts the entries ahead of the given one, leaving out headers, which take no index. In a
  // table of header, A, B, header, C the answer for C is 2.
  int32_t index = 0;
  for (int i = 0; i < m_info->numOutputs && i < vok::kMaxOutputs; ++i) {
    const PowerBlockOutputInfo& other = m_info->outputs[i];
    if (&other == &entry || SameName(other.name, entry.name))
      break;
    if (!IsHeader(other))
      ++index;
  }
  return index;
}

bool PowerBlock::IsOutputActive(const char* name) const {
  if ((vokSDOIsOutputOptionalApplicable(m_type, m_handle, name) & vok::kOutputApplies) == 0)
    return false;
  GotoBlock* box = FindGotoBlock(name);
  return box != nullptr && box->GetShown() != 0;
}

int PowerBlock::CountActiveOutputs() const {
  int count = 0;
  for (int i = 0; m_info && i < m_info->numOutputs && i < vok::kMaxOutputs; ++i)
    if (IsOutputActive(m_info->outputs[i].name))
      ++count;
  return count;
}

void PowerBlock::MarkGotosForReroute() {
  ForEachOf<Goto>(m_gotos, [](Goto& gotoLine) { gotoLine.MarkForReroute(); });
}

void PowerBlock::ExpandOutputGroup(uint8_t group) {
  for (int i = 0; m_info && i < m_info->numOutputs && i < vok::kMaxOutputs; ++i) {
    const PowerBlockOutputInfo& entry = m_info->outputs[i];
    if (group == 0 || entry.group != group)
      continue;
    // Header and members trade places: with the header at bit 4 and members at 5 and 6, bit 4
    // becomes expanded and invisible while 5 and 6 become visible.
    if (IsHeader(entry)) {
      m_expanded.Set(entry.bitNumber);
      m_visible.Clear(entry.bitNumber);
    } else if (!IsHidden(entry)) {
      m_visible.Set(entry.bitNumber);
    }
  }
  MarkGotosForReroute();
}

bool PowerBlock::CanCollapseOutputGroup(uint8_t group, PowerBlock*& target) const {
  // Ungrouped outputs carry group number 0: they are no group.
  if (group == 0)
    return false;
  // The first member needs its own mark because a null common is a real result, meaning no goto or
  // one without a target. A and B both leading to X give X; A to X with B unconnected refuses;
  // none connected succeeds with a null target.
  bool first = true;
  PowerBlock* common = nullptr;
  for (int i = 0; m_info && i < m_info->numOutputs && i < vok::kMaxOutputs; ++i) {
    const PowerBlockOutputInfo& entry = m_info->outputs[i];
    if (group == 0 || entry.group != group || entry.flags != 0)
      continue;
    Goto* gotoLine = FindGoto(entry.name);
    PowerBlock* leadsTo = gotoLine ? gotoLine->GetTarget() : nullptr;
    if (first) {
      common = leadsTo;
      first = false;
    } else if (leadsTo != common) {
      return false;
    }
  }
  target = common;
  return true;
}

bool PowerBlock::CollapseOutputGroup(uint8_t group) {
  PowerBlock* target = nullptr;
  if (group == 0)
    return false;
  // Asked before any bit changes, so a refusal leaves the block as it was.
  if (!CanCollapseOutputGroup(group, target))
    return false;
  for (int i = 0; m_info && i < m_info->numOutputs && i < vok::kMaxOutputs; ++i) {
    const PowerBlockOutputInfo& entry = m_info->outputs[i];
    if (entry.group != group)
      continue;
    if (!IsHeader(entry)) {
      m_visible.Clear(entry.bitNumber);
      continue;
    }
    m_expanded.Clear(entry.bitNumber);
    m_visible.Set(entry.bitNumber);
    // A header's goto has no model twin: it only follows its members.
    Goto* header = FindGoto(entry.name);
    // The header's line takes the members' common target: an existing line is moved, a missing one
    // is made. Without a common target an existing header line is destroyed.
    if (header != nullptr && target != nullptr) {
      header->SetTarget(target);
    } else if (header == nullptr && target != nullptr) {
      if (auto* made = new (std::nothrow) Goto(entry, this, target, false))
        AddGoto(*made);
      else
        MessageBoxById(IDS_OOM_GOTO, MB_OK | MB_ICONWARNING);
    } else if (header != nullptr) {
      DestroyGoto(*header);
    }
  }
  MarkGotosForReroute();
  return true;
}
