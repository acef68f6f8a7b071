#pragma once

#include <cstddef>
#include <cstdint>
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
  // What the matrix holds in memory.
  std::size_t MatrixBytes() const { return m_Edges.size() * sizeof(RowWord) + m_rowStart.size() * sizeof(uint32_t); }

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
  // One word of a row of the matrix that holds at least one edge.
  struct RowWord {
    uint32_t word; // which 64 bits of the row
    uint64_t bits;
  };

  void BuildGraph(Program& program);
  // Looks the name up, numbering it when it is met for the first time.
  int32_t AddName(const std::string& name);
  void StrongConnect(int32_t node);
  void Visit(int32_t node);
  void CloseComponent(int32_t root);
  bool IsMenuBlock(int32_t node) const;
  // The first node from `from` on that the row leads to; n when none.
  int32_t NextEdge(int32_t node, int32_t from) const;
  // The first stored word of the row from the given one on.
  const RowWord* FindWord(int32_t node, uint32_t word) const;

  int32_t m_iNumberOfBlocks = 0;
  std::map<std::string, int32_t> m_mapDictionaryOfIndexies;
  std::vector<std::string> m_BlockNames;
  // The n rows of n bits, holding only the words of a row that are not zero:
  // those of row v lie in ascending order from m_rowStart[v] up to
  // m_rowStart[v + 1]. Written out in full, 10,000 blocks would take 12 MB,
  // almost every page of which the few thousand gotos would touch.
  std::vector<RowWord> m_Edges;
  std::vector<uint32_t> m_rowStart;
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
