#pragma once

// Names to blocks by their exact bytes, for the tens of thousands of names of
// a program: the names lie in one text and the slots in one table, so that
// filling the index takes a few heap blocks rather than one per name.

#include "CountedTexts.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vokmodel {

class ModelBlock;

class NameIndex {
public:
  // Keeps the room for the next filling.
  void Clear();
  // Room for so many names without growing on the way.
  void Reserve(std::size_t names);
  // False when the name is in already; its block stays.
  bool Insert(const char* name, std::size_t length, ModelBlock* block);
  // The name without a block yet: where its block goes, valid until the next
  // name is added, or null when the name is in already.
  ModelBlock** Add(const char* name, std::size_t length);
  bool Insert(const std::string& name, ModelBlock* block) { return Insert(name.data(), name.size(), block); }
  // Whether the name is in, and its block (which may be null).
  bool Find(const char* name, std::size_t length, ModelBlock*& block) const;
  bool Find(const std::string& name, ModelBlock*& block) const { return Find(name.data(), name.size(), block); }

private:
  // Where the name lies in the texts.
  struct Slot {
    uint32_t at;
    uint32_t hash;
    ModelBlock* block;
  };
  static constexpr uint32_t kEmpty = UINT32_MAX;

  std::size_t SlotOf(const char* name, std::size_t length, uint32_t hash) const;
  void Grow();
  void Rehash(std::size_t slots);

  std::vector<Slot> m_slots;
  CountedTexts m_texts;
  std::size_t m_count = 0;
};

} // namespace vokmodel
