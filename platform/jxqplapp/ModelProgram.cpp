/*
 * Owns the pages and symbols of one program and finds them, its blocks and its libraries by name.
 * Pages own the blocks, so block searches walk the pages, with an index in front that is rebuilt
 * when the name generation has moved on. Symbols carry a handle in a side map that must be revoked
 * before the symbol is freed. Name searches return the first match in the order of adding.
 */
#include "ModelProgram.h"

#include "HandleRegistry.h"
#include "ModelNames.h"

#include <vok/VokSymbolData.h>

#include <algorithm>
#include <cstring>

namespace vokmodel {

ModelProgram::ModelProgram(HWND window, int32_t kind)
    : m_handle(Handles().Issue(ObjectKind::Program, this)), m_window(window), m_kind(kind) {}

// The pages are cleared by hand because members are destroyed in reverse order of declaration,
// which would free the symbols before the pages. The program's own handle is revoked last, so it
// still resolves while the pages and their blocks go.
ModelProgram::~ModelProgram() {
  m_activePage = nullptr;
  m_pages.clear();
  // The editor's data records that are still hung on symbols die with them.
  for (const auto& symbol : m_symbols)
    vok::FreeSymbolData(symbol->Type, symbol->Variable);
  for (const auto& handle : m_symbolHandles)
    Handles().Revoke(handle.second);
  Handles().Revoke(m_handle);
}

ModelPage& ModelProgram::AddPage(std::string name, int32_t modelKind, int32_t flag) {
  const bool hasMain = std::any_of(m_pages.begin(), m_pages.end(), [](const auto& page) { return page->IsMain(); });
  // Both conditions count: with two pages of this kind added in turn, the first becomes main and
  // the second does not. A page of another kind added first leaves the place open for a later one.
  const bool main = !hasMain && modelKind == vok::kPageKindMainOrSuper;
  m_pages.push_back(std::make_unique<ModelPage>(*this, std::move(name), modelKind, flag, main));
  return *m_pages.back();
}

// The flag is taken as given: unlike AddPage, this does not check whether a main page exists
// already.
ModelPage& ModelProgram::RestorePage(std::string name, int32_t modelKind, int32_t flag, bool mainPage) {
  m_pages.push_back(std::make_unique<ModelPage>(*this, std::move(name), modelKind, flag, mainPage));
  return *m_pages.back();
}

void ModelProgram::RemovePage(ModelPage& page) {
  // The active page is a plain pointer into m_pages and would dangle after the erase. The
  // reference passed in is dead once this returns.
  if (m_activePage == &page)
    m_activePage = nullptr;
  m_pages.erase(std::remove_if(m_pages.begin(), m_pages.end(), [&](const auto& p) { return p.get() == &page; }),
                m_pages.end());
}

ModelPage* ModelProgram::FindPage(const std::string& name) const {
  for (const auto& page : m_pages) {
    if (SameName(page->Name(), name))
      return page.get();
  }
  return nullptr;
}

namespace {

// Two names of letters, digits, "_" and "$" only are equal to lstrcmpA
// exactly when their bytes are.
bool IsPlainName(const std::string& name) {
  for (unsigned char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$'))
      return false;
  return true;
}

} // namespace

// Loading, saving, copying and pasting look every block up by name: an index
// keeps that linear. A name it lacks is still searched the slow way when
// lstrcmpA might call it equal to another whose bytes differ.
ModelBlock* ModelProgram::FindBlockByModelName(const std::string& modelName) const {
  // The index generation starts at 0 and the name generation at 1, so the first search builds the
  // index. Later searches reuse it until NoteNameChange raises the counter; a rename that does not
  // raise it would leave old names being found.
  if (m_blockIndexGeneration != m_nameGeneration) {
    m_blockIndex.Clear();
    m_unplainIndexed = 0;
    std::size_t blocks = 0;
    for (const auto& page : m_pages)
      blocks += page->Blocks().size();
    m_blockIndex.Reserve(blocks);
    for (const auto& page : m_pages) {
      for (const auto& block : page->Blocks()) {
        const std::string name = block->ModelName();
        // Insert refuses a name that is in already, so of two blocks with equal names the first in
        // page order is found. The refused one is not counted either, as the count is about
        // indexed names only.
        if (m_blockIndex.Insert(name, block.get()) && !IsPlainName(name))
          ++m_unplainIndexed;
      }
    }
    m_blockIndexGeneration = m_nameGeneration;
  }
  ModelBlock* indexed = nullptr;
  if (m_blockIndex.Find(modelName, indexed))
    return indexed;
  // A miss by bytes is final only when both sides are plain. With "Play_1" sought and only plain
  // names indexed, the search ends here; one indexed name such as "Play-1", or a sought name with
  // a space, leads to the full scan below.
  if (m_unplainIndexed == 0 && IsPlainName(modelName))
    return nullptr;
  for (const auto& page : m_pages) {
    for (const auto& block : page->Blocks()) {
      if (SameName(block->ModelName(), modelName))
        return block.get();
    }
  }
  return nullptr;
}

// Saves a full rebuild after each new block. Marking the index as current is right only if it was
// current just before this block was made; otherwise the other changes since the last rebuild
// would be hidden from searches.
void ModelProgram::IndexBlock(ModelBlock& block) {
  const std::string name = block.ModelName();
  if (m_blockIndex.Insert(name, &block) && !IsPlainName(name))
    ++m_unplainIndexed;
  m_blockIndexGeneration = m_nameGeneration;
}

std::vector<ModelBlock*> ModelProgram::AllBlocks() const {
  std::vector<ModelBlock*> blocks;
  for (const auto& page : m_pages) {
    for (const auto& block : page->Blocks())
      blocks.push_back(block.get());
  }
  return blocks;
}

bool ModelProgram::IsNameInUse(const std::string& name) const {
  return FindPage(name) != nullptr || FindBlockByModelName(name) != nullptr || FindSymbol(name) != nullptr;
}

// Each symbol has its own heap allocation, so its address stays the same when m_symbols grows. The
// handle registry and the key in m_symbolHandles both rely on that.
Symbol& ModelProgram::AddSymbol(const std::string& name, int16_t type, int16_t id, int32_t hidden, void* variable) {
  auto symbol = std::make_unique<Symbol>();
  // Zeroing the whole record gives the fields not set below a defined value.
  std::memset(symbol.get(), 0, sizeof(Symbol));
  symbol->Type = type;
  // Serials only count up, so deleting a symbol does not free its number for a later one.
  symbol->Serial = m_nextSymbolSerial++;
  std::strncpy(symbol->Name, name.c_str(), vok::kMaxSymbolName);
  symbol->ModelFlags = hidden;
  symbol->Variable = variable;
  symbol->ID = id;
  m_symbolHandles[symbol.get()] = Handles().Issue(ObjectKind::Symbol, symbol.get());
  m_symbols.push_back(std::move(symbol));
  return *m_symbols.back();
}

// Name and type must both match: a symbol of that name but another type is left alone and the
// result is false.
bool ModelProgram::DeleteSymbol(const std::string& name, int16_t type) {
  auto it = std::find_if(m_symbols.begin(), m_symbols.end(),
                         [&](const auto& s) { return s->Type == type && SameName(s->Name, name); });
  if (it == m_symbols.end())
    return false;
  // The map is keyed by the symbol's address, so the handle has to be looked up and revoked before
  // the erase below frees the symbol.
  const auto handle = m_symbolHandles.find(it->get());
  if (handle != m_symbolHandles.end()) {
    Handles().Revoke(handle->second);
    m_symbolHandles.erase(handle);
  }
  m_symbols.erase(it);
  return true;
}

// Gives null for a symbol that is not this program's, since the map holds its own symbols only.
vokHandleType ModelProgram::SymbolHandle(const Symbol& symbol) const {
  const auto handle = m_symbolHandles.find(&symbol);
  return handle != m_symbolHandles.end() ? handle->second : nullptr;
}

Symbol* ModelProgram::FindSymbol(const std::string& name) const {
  for (const auto& symbol : m_symbols) {
    if (SameName(symbol->Name, name))
      return symbol.get();
  }
  return nullptr;
}

std::vector<Symbol*> ModelProgram::SymbolsOfType(int16_t type) const {
  std::vector<Symbol*> symbols;
  for (const auto& symbol : m_symbols) {
    if (symbol->Type == type)
      symbols.push_back(symbol.get());
  }
  return symbols;
}

std::vector<Symbol*> ModelProgram::AllSymbols() const {
  std::vector<Symbol*> symbols;
  for (const auto& symbol : m_symbols)
    symbols.push_back(symbol.get());
  return symbols;
}

// The list keeps the pointers given to AddLibrary without copying the text, so the result is that
// same pointer and the text must outlive its entry.
const char* ModelProgram::FindLibrary(const std::string& name) const {
  for (const char* library : m_libraries) {
    if (SameLibraryName(library, name))
      return library;
  }
  return nullptr;
}

bool ModelProgram::RemoveLibrary(const std::string& name) {
  auto it = std::find_if(m_libraries.begin(), m_libraries.end(),
                         [&](const char* library) { return SameLibraryName(library, name); });
  if (it == m_libraries.end())
    return false;
  m_libraries.erase(it);
  return true;
}

} // namespace vokmodel
