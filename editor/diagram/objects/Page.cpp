/*
 * Keeps an editor page in step with its twin in the model library. The named constructor makes the
 * twin and the destructor removes it; in between, two lists own the page's blocks and notes.
 * Adding sets the page as owner and marks it modified, while removing detaches the object and then
 * deletes it, so the caller's reference is dead afterwards. The lookups and bulk walks run over
 * the same block list and leave its membership alone.
 */
#include "Page.h"

#include "Goto.h"
#include "ListWalk.h"
#include "NameCompare.h"
#include "PowerBlock.h"
#include "Program.h"

#include <vok/VokApi.h>

#include <cstring>
#include <vector>

namespace {

int32_t ModelKindOf(uint32_t type) {
  switch (type) {
  case Page::kMainPage:
  case Page::kSuperBlockPage:
    return vok::kPageKindMainOrSuper;
  case Page::kVerificationPage:
    return vok::kPageKindVerification;
  default:
    return 0;
  }
}

} // namespace

Page::Page(Program* program, const char* name, uint32_t type, int32_t flag)
    : ProgramObject(program), m_type(type), m_modelFlag(flag), m_name(name ? name : "") {
  m_handle = vokCreatePage(m_name.c_str(), ModelKindOf(type), flag);
}

Page::Page() = default;

Page::~Page() {
  MarkDestroying();
  // The blocks go before the page's twin, because each block's destructor may still delete its own
  // twin in the model.
  m_blocks.flush(Container::Delete);
  m_notes.flush(Container::Delete);
  if (m_handle != nullptr && !ProgramIsGoing())
    vokRemovePage(m_handle, m_modelFlag);
}

void Page::Activate() {
  if (vokActivatePage(m_handle) == vok::kOk)
    Program::NoteModelActive(GetProgram());
}

void Page::AddPowerBlock(PowerBlock& block) {
  block.SetOwner(this);
  m_blocks.add(block);
  SetModified();
}

// The gotos that lead to the block go first; the block leaves the list before
// it is destroyed, so notifications from the model meanwhile do not find it.
void Page::RemovePowerBlock(PowerBlock& block) {
  // Each pass must take the front goto off the incoming list, or the loop would not end. Reading
  // front() afresh avoids walking a vector that shrinks meanwhile.
  while (!block.IncomingGotos().empty()) {
    Goto* gotoLine = block.IncomingGotos().front();
    if (PowerBlock* source = gotoLine->GetSource())
      source->DeleteGoto(*gotoLine);
    else
      gotoLine->SetTarget(nullptr);
  }
  m_blocks.detach(block);
  delete &block;
  SetModified();
}

void Page::AddTextNote(ProgramObject& note) {
  note.SetOwner(this);
  m_notes.add(note);
  SetModified();
}

void Page::RemoveTextNote(ProgramObject& note) {
  m_notes.detach(note);
  delete &note;
  SetModified();
}

PowerBlock* Page::FindPowerBlock(const char* name) const {
  return FirstOf<PowerBlock>(m_blocks, [name](PowerBlock& block) { return SameName(block.GetName(), name); });
}

PowerBlock* Page::FindPowerBlockByHandle(vokHandleType handle) const {
  // SyncGotos passes null for an unconnected output; without this test it would match a block that
  // has no twin.
  if (handle == nullptr)
    return nullptr;
  return FirstOf<PowerBlock>(m_blocks, [handle](PowerBlock& block) { return block.GetHandle() == handle; });
}

void Page::ForEachPowerBlock(BlockFunction fn, void* data) {
  for (PowerBlock* block : ElementsOf<PowerBlock>(m_blocks))
    fn(*block, data);
}

void Page::UpdateBlocksOfType(int32_t type) {
  for (PowerBlock* block : ElementsOf<PowerBlock>(m_blocks))
    if (block->GetBlockType() == type && !block->IsBeingDestroyed())
      block->UpdateFromModel(false);
}

void Page::MarkGotosForReroute(PowerBlock& block) {
  block.MarkGotosForReroute();
  for (Goto* gotoLine : block.IncomingGotos())
    gotoLine->MarkForReroute();
}

bool Page::IsComplete() const {
  // Searches for an unfinished block and stops at the first, so a page without blocks counts as
  // complete.
  return FirstOf<PowerBlock>(m_blocks, [](PowerBlock& block) { return !block.IsFinished(); }) == nullptr;
}

PageRenameInfo::PageRenameInfo(const char* oldPageName, const char* newPageName) {
  // Zero-filling first keeps the last byte as terminator: strncpy copies at most 127 bytes, so a
  // 200-byte name is cut to 127.
  std::memset(oldName, 0, sizeof oldName);
  std::memset(newName, 0, sizeof newName);
  if (oldPageName != nullptr)
    std::strncpy(oldName, oldPageName, kNameSize - 1);
  if (newPageName != nullptr)
    std::strncpy(newName, newPageName, kNameSize - 1);
}
