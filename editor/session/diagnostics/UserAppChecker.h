#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <map>
#include <string>
#include <vector>

class Program;

// The flow chart of a program as a graph for its diagnostics: one node per
// distinct block name, an edge from a block to the target of each goto
// whose output applies to the block's settings. Finds loops reachable from
// "Begin" and blocks that no goto leads to.
class CUserAppChecker {
public:
  static constexpr int32_t kNoNode = -1;

  explicit CUserAppChecker(Program& program);
  ~CUserAppChecker();
  CUserAppChecker(const CUserAppChecker&) = delete;
  CUserAppChecker& operator=(const CUserAppChecker&) = delete;

  // The node of the name, kNoNode when the program has none of that name.
  int32_t GetIndex(const std::string& name) const;
  int32_t NodeCount() const { return m_iNumberOfBlocks; }
  const std::string& NodeName(int32_t node) const { return m_BlockNames[static_cast<std::size_t>(node)]; }
  bool HasEdge(int32_t from, int32_t to) const;

  void RunLoopAnalysis();
  void FindUnreachable();
  bool HasNoIncomingEdge(int32_t node) const;

  bool LoopsFound() const { return m_bLoopsFound; }
  bool UnreachableFound() const { return m_bUnreachableFound; }
  const std::vector<std::vector<int32_t>>& Loops() const { return m_Loops; }
  const std::vector<int32_t>& Unreachable() const { return m_Unreachable; }

  void FormatLoops(std::string& text) const;
  void FormatUnreachable(std::string& text) const;

private:
  struct FreeRows {
    void operator()(uint64_t* rows) const { std::free(rows); }
  };
  uint64_t* RowOf(int32_t node) const { return m_Edges.get() + static_cast<std::size_t>(node) * m_rowWords; }

  void BuildGraph(Program& program);
  // Looks the name up, numbering it when it is met for the first time.
  int32_t AddName(const std::string& name);
  void StrongConnect(int32_t node);
  void Visit(int32_t node);
  void CloseComponent(int32_t root);
  bool IsMenuBlock(int32_t node) const;
  // The first node from `from` on that the row leads to; n when none.
  int32_t NextEdge(int32_t node, int32_t from) const;

  int32_t m_iNumberOfBlocks = 0;
  std::map<std::string, int32_t> m_mapDictionaryOfIndexies;
  std::vector<std::string> m_BlockNames;
  std::unique_ptr<uint64_t[], FreeRows> m_Edges; // n rows of m_rowWords words
  std::size_t m_rowWords = 0;
  std::vector<int32_t> m_Index;
  std::vector<int32_t> m_LowLink;
  std::vector<int32_t> m_vectStack;
  std::vector<int32_t> m_MenuBlocks;
  std::vector<std::vector<int32_t>> m_Loops;
  std::vector<int32_t> m_Unreachable;
  bool m_bLoopsFound = false;
  bool m_bUnreachableFound = false;
  // Whether a node is on m_vectStack, so that the check costs no search.
  std::vector<bool> m_onStack;
  // Whether some row of the matrix leads to the node, gathered as the rows
  // are filled.
  std::vector<bool> m_hasIncoming;
};
