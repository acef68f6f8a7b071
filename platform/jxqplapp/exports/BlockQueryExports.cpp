// Exports: the blocks of a program as the find dialog, the program file and
// the clipboard ask about them.

#include "ExportGuard.h"
#include "ModelBlock.h"
#include "ModelNames.h"
#include "ModelPage.h"
#include "ModelSession.h"
#include "SymbolUse.h"
#include "TextPool.h"

#include <vok/VokApi.h>

#include <map>

using namespace vokmodel;

namespace {

// Kept apart from 0, which is a valid answer: no blocks, or "no".
constexpr int32_t kFailed = -1;
// Blocks of a model-only program are laid out in rows of this many.
constexpr int16_t kEntryColumns = 8;

// Null stands for the active program. A handle that is given is looked up as it is, without
// falling back to the active program.
ModelProgram* ProgramOrActive(vokHandleType program) {
  return program != nullptr ? FindProgram(program) : Session().Active();
}

// Where each program's walk of vokGetPowerBlockEntry stands.
struct EntryWalk {
  // Index into AllBlocks of the block the next call returns.
  std::size_t next = 0;
  // The caller gets a pointer to this entry, so the next call for the same program overwrites it.
  PowerBlockEntry entry{};
};
std::map<vokHandleType, EntryWalk>& EntryWalks() {
  // Map nodes do not move when other programs are added, so an entry pointer handed out for one
  // program survives walks of others.
  static std::map<vokHandleType, EntryWalk> walks;
  return walks;
}

} // namespace

VOK_EXPORT int32_t VOKAPI vokGetNumPBs(vokHandleType program) {
  return Guarded<int32_t>(kFailed, [&] {
    const ModelProgram* p = ProgramOrActive(program);
    return p != nullptr ? static_cast<int32_t>(p->AllBlocks().size()) : kFailed;
  });
}

VOK_EXPORT int32_t VOKAPI vokGetAllPBSymbols(vokHandleType program, vokHandleType* blocks, int32_t capacity) {
  return Guarded<int32_t>(kFailed, [&] {
    const ModelProgram* p = ProgramOrActive(program);
    // A null array is accepted with capacity 0; the answer is then 0.
    if (p == nullptr || capacity < 0 || (blocks == nullptr && capacity > 0))
      return kFailed;
    const std::vector<ModelBlock*> all = p->AllBlocks();
    int32_t written = 0;
    for (const ModelBlock* block : all) {
      // Stops at the capacity and returns the number written, so a full array does not tell
      // whether more blocks exist. vokGetNumPBs gives the total.
      if (written == capacity)
        break;
      blocks[written++] = block->Handle();
    }
    return written;
  });
}

VOK_EXPORT int32_t VOKAPI vokIsPBComplete(vokHandleType block) {
  return Guarded<int32_t>(kFailed, [&] {
    const ModelBlock* b = FindBlock(block);
    return b != nullptr ? (b->IsFinished() ? 1 : 0) : kFailed;
  });
}

VOK_EXPORT int32_t VOKAPI vokGetPBType(vokHandleType block) {
  return Guarded<int32_t>(vok::kNoBlockType, [&]() -> int32_t {
    const ModelBlock* b = FindBlock(block);
    return b != nullptr ? b->Type() : vok::kNoBlockType;
  });
}

VOK_EXPORT const char* VOKAPI vokGetSBName(vokHandleType block) {
  return Guarded<const char*>(nullptr, [&]() -> const char* {
    const ModelBlock* b = FindBlock(block);
    // Blocks of other types, and references without a custom type name, have no name to give.
    if (b == nullptr || b->Type() != vok::kBlockSuperBlockReference || b->CustomTypeName().empty())
      return nullptr;
    // Interned, so the pointer stays valid after the block is renamed or deleted.
    return Intern(b->CustomTypeName());
  });
}

VOK_EXPORT int32_t VOKAPI vokIsPBUseVariable(vokHandleType block, const char* variableName) {
  return Guarded<int32_t>(kFailed, [&] {
    const ModelBlock* b = FindBlock(block);
    if (b == nullptr || variableName == nullptr)
      return kFailed;
    // The name is looked up in the block's own program, not the active one; a name that is no
    // variable there gives 0, not a failure.
    return BlockUsesSymbol(*b, variableName, vok::kSymbolVariable) ? 1 : 0;
  });
}

VOK_EXPORT int32_t VOKAPI vokIsPBUseVSentence(vokHandleType block, const char* sentenceName) {
  return Guarded<int32_t>(kFailed, [&] {
    const ModelBlock* b = FindBlock(block);
    if (b == nullptr || sentenceName == nullptr)
      return kFailed;
    return BlockUsesSymbol(*b, sentenceName, vok::kSymbolVoiceSentence) ? 1 : 0;
  });
}

VOK_EXPORT int32_t VOKAPI vokIsPBInPage(vokHandleType block, const char* pageName) {
  return Guarded<int32_t>(kFailed, [&] {
    const ModelBlock* b = FindBlock(block);
    if (b == nullptr || pageName == nullptr)
      return kFailed;
    return SameName(b->Page().Name(), pageName) ? 1 : 0;
  });
}

// A block by its page and name; a variable or sentence by its own name.
VOK_EXPORT const char* VOKAPI vokGetSymbolName(vokHandleType object) {
  return Guarded<const char*>(nullptr, [&]() -> const char* {
    // Symbols are tried first; only a handle that is no symbol is looked up as a block.
    if (const Symbol* symbol = FindSymbol(object))
      return Intern(symbol->Name);
    const ModelBlock* b = FindBlock(object);
    if (b == nullptr)
      return nullptr;
    // Block "Start" on page "Main" gives "Main$Start".
    return Intern(b->Page().Name() + "$" + b->Name());
  });
}

VOK_EXPORT int32_t VOKAPI vokGetAllPageNames(vokHandleType program, const char** names, int32_t capacity) {
  return Guarded<int32_t>(kFailed, [&] {
    const ModelProgram* p = FindProgram(program);
    if (p == nullptr || capacity < 0 || (names == nullptr && capacity > 0))
      return kFailed;
    int32_t count = 0;
    for (const auto& page : p->Pages()) {
      // Counting goes on past the capacity: with 5 pages and room for 3, three names are stored
      // and 5 is returned. A call with null and 0 therefore asks for the size needed.
      if (count < capacity)
        names[count] = Intern(page->Name());
      ++count;
    }
    return count;
  });
}

// Returns one block per call and null after the last. The position is a plain index, so the
// program's blocks should stay unchanged during a walk.
VOK_EXPORT const PowerBlockEntry* VOKAPI vokGetPowerBlockEntry(vokHandleType program) {
  return Guarded<const PowerBlockEntry*>(nullptr, [&]() -> const PowerBlockEntry* {
    const ModelProgram* p = FindProgram(program);
    if (p == nullptr)
      return nullptr;
    // Creates the walk at index 0 on the first call, or on the first one after a finished walk.
    EntryWalk& walk = EntryWalks()[program];
    const std::vector<ModelBlock*> all = p->AllBlocks();
    // Also covers a program without blocks, and one that has shrunk since the last call. Erasing
    // the walk frees its entry, so the pointer from the previous call must no longer be used.
    if (walk.next >= all.size()) {
      // The walk is over; the next call starts again.
      EntryWalks().erase(program);
      return nullptr;
    }
    const std::size_t index = walk.next++;
    const ModelBlock& block = *all[index];
    // The last two values are column and row: index 10 gives column 2, row 1. The names are
    // interned, so they outlive the entry.
    walk.entry = PowerBlockEntry{block.Handle(),
                                 Intern(block.Name()),
                                 block.Type(),
                                 Intern(block.CustomTypeName()),
                                 static_cast<int16_t>(index % kEntryColumns),
                                 static_cast<int16_t>(index / kEntryColumns)};
    return &walk.entry;
  });
}
