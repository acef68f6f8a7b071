/*
 * Owns the blocks of one page and keeps name indexes informed. Making, renaming or destroying a
 * page raises both the process-wide count and the program's own. Lookups walk the blocks in the
 * order they were added and return null when nothing fits.
 */
#include "ModelPage.h"
#include "ModelProgram.h"

#include "HandleRegistry.h"
#include "ModelNames.h"

#include <algorithm>

namespace vokmodel {

ModelPage::ModelPage(ModelProgram& program, std::string name, int32_t modelKind, int32_t flag, bool mainPage)
    : m_program(program), m_handle(Handles().Issue(ObjectKind::Page, this)), m_name(std::move(name)),
      m_modelKind(modelKind), m_flag(flag), m_main(mainPage) {
  NoteNameChange();
  m_program.NoteNameChange();
}

ModelPage::~ModelPage() {
  // The blocks refer to this page, so they go while it is still whole and its handle valid.
  m_blocks.clear();
  NoteNameChange();
  m_program.NoteNameChange();
  Handles().Revoke(m_handle);
}

void ModelPage::SetName(std::string name) {
  m_name = std::move(name);
  NoteNameChange();
  m_program.NoteNameChange();
}

ModelBlock& ModelPage::AddBlock(int16_t type, std::string name, std::string customTypeName) {
  // Asked before the block is made, since making it counts as a name change and would leave the
  // index looking out of date.
  const bool indexed = m_program.IsBlockIndexCurrent();
  m_blocks.push_back(std::make_unique<ModelBlock>(*this, type, std::move(name), std::move(customTypeName)));
  // A block added to an index that was current keeps it current.
  if (indexed)
    m_program.IndexBlock(*m_blocks.back());
  return *m_blocks.back();
}

void ModelPage::RemoveBlock(ModelBlock& block) {
  // Compared by address, so a block of another page removes nothing.
  m_blocks.erase(std::remove_if(m_blocks.begin(), m_blocks.end(), [&](const auto& b) { return b.get() == &block; }),
                 m_blocks.end());
}

ModelBlock* ModelPage::FindBlock(const std::string& name) const {
  for (const auto& block : m_blocks) {
    if (SameName(block->Name(), name))
      return block.get();
  }
  return nullptr;
}

ModelBlock* ModelPage::FirstBlockOfType(int16_t type) const {
  for (const auto& block : m_blocks) {
    if (block->Type() == type)
      return block.get();
  }
  return nullptr;
}

} // namespace vokmodel
