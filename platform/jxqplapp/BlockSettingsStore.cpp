/*
 * Keeps the setting values of one block in cells that run parallel to the symbols of its type, and
 * turns them into text and back. The symbol's storage kind decides which member of a cell counts,
 * so access goes through Definition, which answers null for an index out of range or a store
 * without a type. Text sits in a heap buffer that AllocateText, SetValueText and CopyFrom replace,
 * so a text pointer taken earlier from Cell is stale after any of them.
 */
#include "BlockSettingsStore.h"

#include "ModelNumbers.h"

#include <climits>
#include <cstring>

namespace vokmodel {

BlockSettingsStore::BlockSettingsStore(const BlockTypeDef* def) : m_def(def) {
  if (m_def == nullptr)
    return;
  m_cells.resize(m_def->symbols.size());
  for (std::size_t i = 0; i < m_cells.size(); ++i) {
    // Both numbers are filled whatever the storage kind. The narrowing cast is the same one
    // ValueText compares with, so an untouched 16-bit number counts as unchanged even if its
    // initial value does not fit.
    m_cells[i].int16 = static_cast<int16_t>(m_def->symbols[i].initial);
    m_cells[i].int32 = m_def->symbols[i].initial;
  }
}

const SymbolDef* BlockSettingsStore::Definition(std::size_t index) const {
  return m_def != nullptr && index < m_cells.size() ? &m_def->symbols[index] : nullptr;
}

void* BlockSettingsStore::Cell(std::size_t index) {
  const SymbolDef* def = Definition(index);
  if (def == nullptr)
    return nullptr;
  switch (def->storage) {
  case SymbolStorage::Int16:
    return &m_cells[index].int16;
  case SymbolStorage::Int32:
    return &m_cells[index].int32;
  case SymbolStorage::Char:
    return m_cells[index].text.get();
  }
  return nullptr;
}

char* BlockSettingsStore::AllocateText(std::size_t index) {
  const SymbolDef* def = Definition(index);
  if (def == nullptr || def->storage != SymbolStorage::Char)
    return nullptr;
  m_cells[index].text.reset();
  // The trailing parentheses zero the buffer, so it starts as an empty, terminated text.
  m_cells[index].text.reset(new char[vok::kSymbolTextCapacity]());
  return m_cells[index].text.get();
}

std::string BlockSettingsStore::ValueText(std::size_t index, bool& has) const {
  has = false;
  const SymbolDef* def = Definition(index);
  if (def == nullptr)
    return std::string();
  const SymbolCell& cell = m_cells[index];
  // A number that was never changed is left to the type's initial value.
  switch (def->storage) {
  case SymbolStorage::Int16:
    // The number is returned even when has is false: with an initial value of 5, an untouched cell
    // gives "5" and false.
    has = cell.int16 != static_cast<int16_t>(def->initial);
    return std::to_string(cell.int16);
  case SymbolStorage::Int32:
    has = cell.int32 != def->initial;
    return std::to_string(cell.int32);
  case SymbolStorage::Char:
    if (!cell.text)
      return std::string();
    has = true;
    // The buffer may have been filled to its last character.
    return std::string(cell.text.get(), strnlen(cell.text.get(), vok::kSymbolTextCapacity));
  }
  return std::string();
}

bool BlockSettingsStore::SetValueText(std::size_t index, const std::string& text) {
  const SymbolDef* def = Definition(index);
  if (def == nullptr)
    return false;
  long number = 0;
  switch (def->storage) {
  case SymbolStorage::Int16:
    // The cell is written only after the parse succeeds, so a refused text leaves the old number
    // in place.
    if (!ParseWholeNumber(text, INT16_MIN, INT16_MAX, number))
      return false;
    m_cells[index].int16 = static_cast<int16_t>(number);
    return true;
  case SymbolStorage::Int32:
    if (!ParseWholeNumber(text, INT32_MIN, INT32_MAX, number))
      return false;
    m_cells[index].int32 = static_cast<int32_t>(number);
    return true;
  case SymbolStorage::Char:
    // One character is kept for the terminator. An embedded null is refused because ValueText
    // would stop there and lose the rest.
    if (text.size() >= static_cast<std::size_t>(vok::kSymbolTextCapacity) || text.find('\0') != std::string::npos)
      return false;
    std::memcpy(AllocateText(index), text.c_str(), text.size() + 1);
    return true;
  }
  return false;
}

void BlockSettingsStore::CopyFrom(const BlockSettingsStore& other) {
  // Copying a store onto itself must stop here, since the loop frees each text buffer before it
  // reads the source.
  if (&other == this || other.m_def != m_def || other.m_cells.size() != m_cells.size())
    return;
  for (std::size_t i = 0; i < m_cells.size(); ++i) {
    m_cells[i].int16 = other.m_cells[i].int16;
    m_cells[i].int32 = other.m_cells[i].int32;
    m_cells[i].text.reset();
    if (other.m_cells[i].text) {
      m_cells[i].text.reset(new char[vok::kSymbolTextCapacity]);
      // The whole buffer is copied rather than a string, because a full buffer may have no
      // terminator.
      std::memcpy(m_cells[i].text.get(), other.m_cells[i].text.get(), vok::kSymbolTextCapacity);
    }
  }
}

} // namespace vokmodel
