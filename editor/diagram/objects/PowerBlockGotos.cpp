/*
 * Creates, removes and reconciles the goto lines that leave a block. A block owns its outgoing
 * gotos, and each output has at most one, found by the output's name. Outputs can form groups
 * under a header entry; connecting or removing through the header acts on the members as well. The
 * model holds the real connections, and SyncGotos compares the list with them, dropping stale
 * gotos and adopting missing ones through ConnectOutput.
 */
#include "DiagramServices.h"
#include "Goto.h"
#include "ListWalk.h"
#include "NameCompare.h"
#include "Page.h"
#include "PowerBlock.h"

#include <MessageBoxes.h>
#include <diagram_ids.h>
#include <vok/VokApi.h>

#include <new>
#include <vector>

namespace {

const char* const kRotaryOutput = "Rotary";

void Warn(UINT id) { MessageBoxById(id, MB_OK | MB_ICONWARNING); }

bool IsHeader(const PowerBlockOutputInfo& entry) { return (entry.flags & vok::kOutputGroupHeader) != 0; }

// Members of a group: entries of its number that are neither its header nor hidden.
std::vector<const PowerBlockOutputInfo*> GroupMembers(const PowerBlockInfo* info, uint8_t group) {
  std::vector<const PowerBlockOutputInfo*> members;
  // Group 0 means no group and gives an empty list. An entry with any flag set is left out, and
  // the index stays within both numOutputs and kMaxOutputs.
  for (int i = 0; info && group != 0 && i < info->numOutputs && i < vok::kMaxOutputs; ++i)
    if (info->outputs[i].group == group && info->outputs[i].flags == 0)
      members.push_back(&info->outputs[i]);
  return members;
}

} // namespace

void PowerBlock::AddGoto(Goto& gotoLine) {
  gotoLine.SetOwner(this);
  m_gotos.add(gotoLine);
}

// A goto that the model side refused has no target and is not kept.
Goto* PowerBlock::MakeGoto(const PowerBlockOutputInfo& entry, PowerBlock* target, bool adopt) {
  auto* made = new (std::nothrow) Goto(entry, this, target, adopt);
  if (made == nullptr) {
    Warn(IDS_OOM_GOTO);
    return nullptr;
  }
  if (made->GetTarget() == nullptr) {
    Warn(IDS_CANT_CREATE_GOTO);
    delete made;
    return nullptr;
  }
  return made;
}

Goto* PowerBlock::ConnectOutput(PowerBlock* target, const char* name, bool adopt) {
  // An output must be free before it is connected, so SyncGotos deletes a stale goto before it
  // calls here.
  if (FindGoto(name) != nullptr) {
    Warn(IDS_GOTO_ALREADY_EXISTS);
    return nullptr;
  }
  const PowerBlockOutputInfo* entry = GetOutputEntry(name);
  if (entry == nullptr || target == nullptr) {
    Warn(IDS_CANT_CREATE_GOTO);
    return nullptr;
  }
  // The members are connected first and the header's own goto follows below: a header with three
  // members yields four gotos to the same target, and the header's is returned.
  if (IsHeader(*entry)) {
    for (const PowerBlockOutputInfo* member : GroupMembers(m_info, entry->group)) {
      Goto* memberGoto = MakeGoto(*member, target, adopt);
      if (memberGoto == nullptr)
        return nullptr;
      AddGoto(*memberGoto);
      SetModified();
    }
  }
  Goto* made = MakeGoto(*entry, target, adopt);
  if (made == nullptr)
    return nullptr;
  AddGoto(*made);
  // An adopted goto was the model's connection already.
  if (!adopt)
    DecideComplete();
  SendToMainFrame(DiagramFrameServices::kBlocksRemovedMessage, 0, DiagramFrameServices::kBlocksChanged);
  SetModified();
  return made;
}

void PowerBlock::DestroyGoto(Goto& gotoLine) {
  m_gotos.detach(gotoLine);
  delete &gotoLine;
}

// Deletes this one goto even if it belongs to a header; RemoveGoto takes the group's members
// along.
void PowerBlock::DeleteGoto(Goto& gotoLine) {
  DestroyGoto(gotoLine);
  DecideComplete();
  SetModified();
}

void PowerBlock::RemoveGoto(Goto& gotoLine) {
  // The entry is looked up while the goto still exists, since its name is the key.
  const PowerBlockOutputInfo* entry = GetOutputEntry(gotoLine.GetName());
  if (entry != nullptr && IsHeader(*entry))
    for (const PowerBlockOutputInfo* member : GroupMembers(m_info, entry->group))
      if (Goto* memberGoto = FindGoto(member->name))
        DestroyGoto(*memberGoto);
  DestroyGoto(gotoLine);
  DecideComplete();
  SetModified();
}

// Consistent: neither the header nor any member has a goto, or all of them
// lead to one and the same block.
bool PowerBlock::IsGroupConsistent(uint8_t group) const {
  std::vector<const PowerBlockOutputInfo*> outputs = GroupMembers(m_info, group);
  for (int i = 0; m_info && i < m_info->numOutputs && i < vok::kMaxOutputs; ++i)
    if (m_info->outputs[i].group == group && IsHeader(m_info->outputs[i]))
      outputs.push_back(&m_info->outputs[i]);
  // For a header with two members, three gotos to one block are consistent, as are none at all;
  // two gotos, or three with differing targets, are not. Gotos that all lack a target fail on the
  // null common.
  int connected = 0;
  PowerBlock* common = nullptr;
  for (const PowerBlockOutputInfo* output : outputs) {
    Goto* gotoLine = FindGoto(output->name);
    if (gotoLine == nullptr)
      continue;
    if (connected++ == 0)
      common = gotoLine->GetTarget();
    else if (gotoLine->GetTarget() != common)
      return false;
  }
  return connected == 0 || (connected == static_cast<int>(outputs.size()) && common != nullptr);
}

// With checkOnly it returns true at the first difference and changes nothing. Otherwise it works
// in three passes: vanished outputs, single connections, then collapsed groups, which are judged
// on the gotos the second pass has corrected.
bool PowerBlock::SyncGotos(bool checkOnly, bool expand, bool markNew) {
  bool changed = false;
  if (m_info == nullptr)
    return false;

  // Gotos of outputs the block no longer has: the model dropped them already.
  for (Goto* gotoLine : ElementsOf<Goto>(m_gotos)) {
    if (GetOutputEntry(gotoLine->GetName()) != nullptr)
      continue;
    if (checkOnly)
      return true;
    // Clearing the target takes the goto off the target block's incoming list before it is
    // deleted.
    gotoLine->SetTarget(nullptr);
    DeleteGoto(*gotoLine);
    changed = true;
  }

  // Every output with a connection of its own against the model's.
  Page* page = GetPage();
  // Advances only for outputs that are not headers. For outputs A, header H and B, the model knows
  // A as 0 and B as 1, although B's entry index is 2.
  int32_t modelIndex = 0;
  for (int i = 0; i < m_info->numOutputs && i < vok::kMaxOutputs; ++i) {
    const PowerBlockOutputInfo& entry = m_info->outputs[i];
    if (IsHeader(entry))
      continue;
    vokHandleType connected = vokGetGotoConnection(m_handle, modelIndex++);
    Goto* gotoLine = FindGoto(entry.name);
    // A missing goto and a goto without a target both give null here; one without a target is kept
    // while the model reports no connection either.
    vokHandleType present = gotoLine && gotoLine->GetTarget() ? gotoLine->GetTarget()->GetHandle() : nullptr;
    if (gotoLine != nullptr && present == connected)
      continue;
    // Stays null for an unconnected output and for a twin that no block of this page has; a
    // differing goto is then dropped without replacement.
    PowerBlock* target = page ? page->FindPowerBlockByHandle(connected) : nullptr;
    if (gotoLine != nullptr) {
      if (checkOnly)
        return true;
      gotoLine->SetTarget(nullptr);
      DeleteGoto(*gotoLine);
      changed = true;
    }
    if (target != nullptr) {
      if (checkOnly)
        return true;
      // The model's goto exists already.
      Goto* made = ConnectOutput(target, entry.name, true);
      if (made != nullptr && markNew) {
        made->SetFlags(Goto::kFlagLabelStub);
        if (!SameName(entry.name, kRotaryOutput))
          made->SetFlags(Goto::kFlagNew);
      }
      changed = true;
    }
  }

  // Collapsed groups whose gotos do not agree.
  for (int i = 0; i < m_info->numOutputs && i < vok::kMaxOutputs; ++i) {
    const PowerBlockOutputInfo& entry = m_info->outputs[i];
    // An expanded group may have members leading to different blocks, so only collapsed ones must
    // agree.
    if (!IsHeader(entry) || m_expanded.Test(entry.bitNumber) || IsGroupConsistent(entry.group))
      continue;
    if (checkOnly)
      return true;
    if (expand)
      ExpandOutputGroup(entry.group);
    else
      MarkGotosForReroute();
    changed = true;
  }

  // Adopted gotos skip DecideComplete in ConnectOutput, so completeness is settled here after the
  // whole pass.
  if (changed) {
    DecideComplete();
    SetModified();
  }
  return changed;
}
