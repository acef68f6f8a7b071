#pragma once

// The model of one program: its pages, the symbols that its settings and
// items use, and the libraries it imports. Pages, blocks and symbols share
// one set of names.

#include "ModelNames.h"
#include "NameIndex.h"
#include "ModelPage.h"

#include <vok/VokRecords.h>

#include <windows.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vokmodel {

class ModelProgram {
public:
  ModelProgram(HWND window, int32_t kind);
  ~ModelProgram();
  ModelProgram(const ModelProgram&) = delete;
  ModelProgram& operator=(const ModelProgram&) = delete;

  vokHandleType Handle() const { return m_handle; }
  HWND Window() const { return m_window; }
  int32_t Kind() const { return m_kind; }

  // The first page of the main kind becomes the main page.
  ModelPage& AddPage(std::string name, int32_t modelKind, int32_t flag);
  // A page read from a program file, main or not as the file says.
  ModelPage& RestorePage(std::string name, int32_t modelKind, int32_t flag, bool mainPage);
  void RemovePage(ModelPage& page);
  const std::vector<std::unique_ptr<ModelPage>>& Pages() const { return m_pages; }
  ModelPage* FindPage(const std::string& name) const;
  ModelPage* ActivePage() const { return m_activePage; }
  void SetActivePage(ModelPage* page) { m_activePage = page; }

  ModelBlock* FindBlockByModelName(const std::string& modelName) const;
  bool IsBlockIndexCurrent() const { return m_blockIndexGeneration == m_nameGeneration; }
  // A page or block of this program was made, renamed or destroyed.
  void NoteNameChange() { ++m_nameGeneration; }
  // Only for a block just made while the index was current.
  void IndexBlock(ModelBlock& block);
  std::vector<ModelBlock*> AllBlocks() const;
  bool IsNameInUse(const std::string& name) const;

  Symbol& AddSymbol(const std::string& name, int16_t type, int16_t id, int32_t hidden, void* variable);
  bool DeleteSymbol(const std::string& name, int16_t type);
  Symbol* FindSymbol(const std::string& name) const;
  // The handle of one of this program's symbols.
  vokHandleType SymbolHandle(const Symbol& symbol) const;
  std::vector<Symbol*> SymbolsOfType(int16_t type) const;
  // In the order they were added.
  std::vector<Symbol*> AllSymbols() const;

  const std::vector<const char*>& Libraries() const { return m_libraries; }
  const char* FindLibrary(const std::string& name) const;
  void AddLibrary(const char* name) { m_libraries.push_back(name); }
  bool RemoveLibrary(const std::string& name);
  void ClearLibraries() { m_libraries.clear(); }

private:
  vokHandleType m_handle;
  HWND m_window;
  int32_t m_kind;
  std::vector<std::unique_ptr<ModelPage>> m_pages;
  ModelPage* m_activePage = nullptr;
  std::vector<std::unique_ptr<Symbol>> m_symbols;
  std::unordered_map<const Symbol*, vokHandleType> m_symbolHandles;
  int32_t m_nextSymbolSerial = 1;
  std::vector<const char*> m_libraries;
  // Model names of the blocks, rebuilt when names may have changed since.
  mutable NameIndex m_blockIndex;
  mutable uint64_t m_blockIndexGeneration = 0;
  // Indexed names with characters beyond letters, digits, "_" and "$".
  mutable std::size_t m_unplainIndexed = 0;
  uint64_t m_nameGeneration = 1;
};

} // namespace vokmodel
