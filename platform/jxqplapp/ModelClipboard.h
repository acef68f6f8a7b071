#pragma once

// The model's clipboard: copies of blocks and pages in the clipboard program,
// the symbols carried with them, and the paste of all of it into the active
// program under names that are free there.

#include "ModelProgram.h"

#include <vok/VokRecords.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <string>
#include <utility>
#include <vector>

namespace vokmodel {

class ModelClipboard {
public:
  // Clip types of vokSetClipType.
  static constexpr int32_t kClipNone = 0;
  static constexpr int32_t kClipBlocks = 1;
  static constexpr int32_t kClipPage = 2;
  // Media of a block in the conflict and clipboard lists.
  static constexpr int32_t kMediaBlock = -1;

  void Empty(ModelProgram* clipboard);
  void SetClipType(int32_t type, ModelProgram* source);
  int32_t ClipType() const { return m_clipType; }

  // Copies the block named (a model name, or a block name of the active
  // page) of the source program into the clipboard program.
  int32_t CopyBlock(ModelProgram& source, ModelProgram& clipboard, const std::string& name);
  int32_t PageToCopy(ModelProgram& source, const std::string& pageName, int32_t mode);
  // A SuperBlock page of the source that the block needs and the clipboard lacks.
  const char* PageNeededFor(ModelProgram& source, ModelProgram& clipboard, const std::string& blockName,
                            const std::string& pageName) const;
  int32_t AddSymbol(ModelProgram& source, ModelProgram& clipboard, const std::string& name);

  bool CanPaste(const ModelProgram& clipboard, int32_t kind) const;
  void SetPastePage(bool on);
  bool IsPageBeingPasted(const ModelProgram& clipboard, ModelProgram& target, const std::string& pageName);
  int32_t Paste(ModelProgram& clipboard, ModelProgram& target, int32_t pageMode);

  // The model name the last copy or paste gave to oldName; empty: unchanged.
  std::string NewNameOf(const std::string& oldName) const;

  int32_t Conflicts(const ModelProgram& clipboard, ModelProgram& target, TClipInfo** list, int32_t capacity);
  int32_t Items(const ModelProgram& clipboard, TClipInfo** list, int32_t capacity);

private:
  struct PastePlan {
    vokHandleType target = nullptr;
    bool executed = false;
    // Clipboard page name to the name it takes in the target.
    std::map<std::string, std::string> pages;
  };

  void PlanPages(const ModelProgram& clipboard, ModelProgram& target);
  const TClipInfo* DecisionFor(const std::string& name, int32_t media) const;
  void PasteSymbols(const ModelProgram& clipboard, ModelProgram& target);
  ModelBlock* CopyOf(vokHandleType source) const;

  int32_t m_clipType = kClipNone;
  vokHandleType m_source = nullptr;
  std::string m_copiedPage;
  std::set<std::string> m_pagesInCopy;
  // Each copied source block's copy, and the connections of copies that
  // wait for the copy of their target.
  std::unordered_map<vokHandleType, vokHandleType> m_copies;
  std::unordered_map<vokHandleType, std::vector<std::pair<vokHandleType, std::string>>> m_waiting;
  bool m_pastePage = false;
  PastePlan m_plan;
  std::map<std::string, std::string> m_newNames;
  std::vector<std::unique_ptr<TClipInfo>> m_conflicts;
  std::vector<std::unique_ptr<TClipInfo>> m_items;
};

ModelClipboard& Clipboard();

// The first name that inUse refuses no more: the name's trailing number
// counted on, or 1 appended; empty when none is found within maxLength.
std::string NextFreeName(const std::string& name, std::size_t maxLength,
                         const std::function<bool(const std::string&)>& inUse);

// A block name the model keeps for its own blocks.
bool IsReservedBlockName(const std::string& name);

} // namespace vokmodel
