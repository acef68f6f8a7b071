#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The settings of the PowerBlock search, kept for the whole run between
// openings of the find dialog.
class TPBSearchInfo {
public:
  static constexpr int kMaxPageNames = 250;
  static constexpr int kHistorySize = 10;
  // Search kinds.
  static constexpr uint16_t kAllBlocks = 0;
  static constexpr uint16_t kIncompleteBlocks = 1;
  static constexpr uint16_t kBySuperBlock = 2;
  static constexpr uint16_t kByType = 3;
  static constexpr uint16_t kByVariable = 4;
  static constexpr uint16_t kBySentence = 5;

  // Puts the text at the top of the history; false when the history holds it already.
  bool AddHistory(const std::string& text);
  const std::vector<std::string>& History() const { return m_history; }

  int32_t blockType = -1;
  std::string searchText = "*";
  std::string referenceVariable;
  std::string referenceSentence;
  std::string scopeSuperBlock = "Main";
  std::string referencedSuperBlock;
  uint16_t searchKind = kAllBlocks;
  uint16_t scope = 0;

private:
  std::vector<std::string> m_history;
};

// The one instance for the run.
TPBSearchInfo& PBSearchInfo();

// Whether a block's symbol name (page name, "$", block name) matches the
// search pattern: the part after the first "$" is compared, letters without
// case, "*" standing for any characters at the pattern's start, end or once
// inside.
bool MatchBlockName(const char* symbolName, const char* pattern);

// The first type code of the model whose name equals the text, -1 when none.
int32_t FindBlockTypeByName(const char* name);
