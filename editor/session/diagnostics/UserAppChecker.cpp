/*
 * Turns a program's pages, blocks and gotos into a directed graph and searches it for cycles and
 * for nodes without an incoming edge. Only the constructor reads the program; the analyses use the
 * node numbers and bit rows it leaves, so later changes to the program are not seen.
 * RunLoopAnalysis walks the graph depth first, with NextEdge supplying successors and
 * CloseComponent taking each finished component off the stack. FindUnreachable needs only the
 * flags gathered while building, so either analysis can run without the other.
 */
#include "UserAppChecker.h"

#include <Goto.h>
#include <ListWalk.h>
#include <Page.h>
#include <PowerBlock.h>
#include <Program.h>
#include <vok/VokApi.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <unordered_map>
#include <utility>

namespace {

constexpr int kRowBits = 64;
constexpr const char* kBeginName = "Begin";
constexpr const char* kRotaryName = "Rotary";
constexpr const char* kContinueName = "Continue";

// Visit numbers run on across analyses; only their order within one matters.
int32_t s_visitCounter = 0;

std::size_t At(int32_t node) { return static_cast<std::size_t>(node); }

bool OutputApplies(const PowerBlock& block, const Goto& gotoLine) {
  return (vokSDOIsOutputOptionalApplicable(block.GetBlockType(), block.GetHandle(), gotoLine.GetName()) &
          vok::kOutputApplies) != 0;
}

} // namespace

CUserAppChecker::CUserAppChecker(Program& program) {
  BuildGraph(program);
  // IsMenuBlock uses a binary search, which needs this order.
  std::sort(m_MenuBlocks.begin(), m_MenuBlocks.end());
}

CUserAppChecker::~CUserAppChecker() = default;

int32_t CUserAppChecker::GetIndex(const std::string& name) const {
  auto it = m_mapDictionaryOfIndexies.find(name);
  return it != m_mapDictionaryOfIndexies.end() ? it->second : kNoNode;
}

// A new name gets the present size of m_BlockNames, which is the very index it is then pushed to,
// so map and vector stay in step. For a known name emplace changes nothing and the first number is
// returned.
int32_t CUserAppChecker::AddName(const std::string& name) {
  auto inserted = m_mapDictionaryOfIndexies.emplace(name, static_cast<int32_t>(m_BlockNames.size()));
  if (inserted.second)
    m_BlockNames.push_back(name);
  return inserted.first->second;
}

void CUserAppChecker::BuildGraph(Program& program) {
  // Every name is numbered before the matrix is made, so that no edge can
  // point past it. A block's node is looked up by its name once: blocks
  // that share a name share the node, and gotos find their target's node
  // by the block.
  std::size_t blocks = 0;
  ForEachOf<Page>(program.Pages(), [&](Page& page) {
    blocks += static_cast<std::size_t>(std::max(0, page.PowerBlocks().getItemsInContainer()));
  });
  m_BlockNames.reserve(blocks);
  std::vector<std::pair<int32_t, int32_t>> edges;
  edges.reserve(2 * blocks);
  std::unordered_map<const PowerBlock*, int32_t> nodes;
  nodes.reserve(blocks);
  // A goto's target may be met before the walk reaches the block itself; it is numbered here then,
  // and the walk later finds the same node.
  auto nodeOf = [&](const PowerBlock& block) {
    auto found = nodes.try_emplace(&block, kNoNode);
    if (found.second)
      found.first->second = AddName(block.GetName());
    return found.first->second;
  };
  ForEachOf<Page>(program.Pages(), [&](Page& page) {
    ForEachOf<PowerBlock>(page.PowerBlocks(), [&](PowerBlock& block) {
      const int32_t v = nodeOf(block);
      if (block.GetBlockType() == vok::kBlockMenu)
        m_MenuBlocks.push_back(v);
      ForEachOf<Goto>(block.Gotos(), [&](Goto& gotoLine) {
        const PowerBlock* target = gotoLine.GetTarget();
        // A goto without a target, or whose output does not apply, leaves no edge: it can neither
        // close a loop nor make a block count as reached.
        if (target != nullptr && OutputApplies(block, gotoLine))
          edges.emplace_back(v, nodeOf(*target));
      });
    });
  });
  m_MenuBlocks.erase(std::unique(m_MenuBlocks.begin(), m_MenuBlocks.end()), m_MenuBlocks.end());

  m_iNumberOfBlocks = static_cast<int32_t>(m_BlockNames.size());
  const std::size_t n = At(m_iNumberOfBlocks);
  // The order by source and then target brings edges of the same row and word together, so the
  // loop can merge them into the last RowWord. It also leaves each row's words ascending, as
  // FindWord needs. A repeated edge only sets its bit again.
  std::sort(edges.begin(), edges.end());
  // Index v + 1 takes the end of row v. With three nodes and one word each for rows 0 and 2, the
  // loop leaves 0, 1, 0, 2; the pass after it makes this 0, 1, 1, 2, so row 1 is the empty span
  // from 1 to 1.
  m_rowStart.assign(n + 1, 0);
  m_hasIncoming.assign(n, false);
  int32_t row = kNoNode;
  uint32_t rowWord = 0;
  for (const auto& edge : edges) {
    const auto word = static_cast<uint32_t>(edge.second / kRowBits);
    const uint64_t bit = uint64_t{1} << (edge.second % kRowBits);
    if (edge.first == row && word == rowWord) {
      m_Edges.back().bits |= bit;
    } else {
      m_Edges.push_back({word, bit});
      row = edge.first;
      rowWord = word;
    }
    m_rowStart[At(row) + 1] = static_cast<uint32_t>(m_Edges.size());
    m_hasIncoming[At(edge.second)] = true;
  }
  // Rows without an edge end where the row before them ends.
  for (std::size_t v = 1; v <= n; ++v)
    m_rowStart[v] = std::max(m_rowStart[v], m_rowStart[v - 1]);
  m_Index.assign(n, INT_MAX);
  m_LowLink.assign(n, INT_MAX);
  m_onStack.assign(n, false);
}

// Gives the end of the row when no stored word is at or after the wanted one, and may give a later
// word than asked for. Callers must check for both before they use the bits.
const CUserAppChecker::RowWord* CUserAppChecker::FindWord(int32_t node, uint32_t word) const {
  const RowWord* first = m_Edges.data() + m_rowStart[At(node)];
  const RowWord* last = m_Edges.data() + m_rowStart[At(node) + 1];
  const RowWord* it =
      std::lower_bound(first, last, word, [](const RowWord& entry, uint32_t wanted) { return entry.word < wanted; });
  return it;
}

bool CUserAppChecker::HasEdge(int32_t from, int32_t to) const {
  // FindWord indexes m_rowStart unchecked, so kNoNode and numbers past the last node are turned
  // away here.
  if (from < 0 || to < 0 || from >= m_iNumberOfBlocks || to >= m_iNumberOfBlocks)
    return false;
  const auto word = static_cast<uint32_t>(to / kRowBits);
  const RowWord* it = FindWord(from, word);
  return it != m_Edges.data() + m_rowStart[At(from) + 1] && it->word == word && ((it->bits >> (to % kRowBits)) & 1u);
}

int32_t CUserAppChecker::NextEdge(int32_t node, int32_t from) const {
  if (from >= m_iNumberOfBlocks)
    return m_iNumberOfBlocks;
  const auto word = static_cast<uint32_t>(from / kRowBits);
  const RowWord* last = m_Edges.data() + m_rowStart[At(node) + 1];
  for (const RowWord* it = FindWord(node, word); it != last; ++it) {
    // The mask drops the nodes before `from` and applies only to the word that holds it; later
    // words count whole. With edges to 65 and 130 and `from` 70, word 1 loses bit 1 and becomes
    // zero, then word 2 with bit 2 gives 2 * 64 + 2 = 130.
    const uint64_t bits = it->word == word ? it->bits & (~uint64_t{0} << (from % kRowBits)) : it->bits;
    if (bits != 0)
      return static_cast<int32_t>(it->word * kRowBits) + __builtin_ctzll(bits);
  }
  return m_iNumberOfBlocks;
}

// A second call finds "Begin" already visited and keeps the loops of the first. A program without
// "Begin" has no loops to report.
void CUserAppChecker::RunLoopAnalysis() {
  const int32_t begin = GetIndex(kBeginName);
  if (begin != kNoNode && m_Index[At(begin)] == INT_MAX) {
    // The counter must not reach INT_MAX, which marks "not visited".
    if (s_visitCounter > INT_MAX - m_iNumberOfBlocks - 1)
      s_visitCounter = 0;
    StrongConnect(begin);
  }
  m_bLoopsFound = !m_Loops.empty();
}

// Low link and visit number start equal; if they still are when the node's successors are done,
// the node is the root of its component.
void CUserAppChecker::Visit(int32_t node) {
  ++s_visitCounter;
  m_Index[At(node)] = s_visitCounter;
  m_LowLink[At(node)] = s_visitCounter;
  m_vectStack.push_back(node);
  m_onStack[At(node)] = true;
}

// The search of Tarjan, with its own stack of open nodes instead of
// recursion: a long chain of blocks must not exhaust the thread's stack.
void CUserAppChecker::StrongConnect(int32_t node) {
  struct Frame {
    int32_t node;
    int32_t next; // the next successor to look at
  };
  std::vector<Frame> open;
  Visit(node);
  open.push_back({node, 0});
  // For Begin to A, A to B and B back to A, the visit numbers are 1, 2 and 3. B's low link drops
  // to 2, so B stays on the stack; A keeps 2, its own number, and closes the component of A and B.
  // Begin then closes alone.
  while (!open.empty()) {
    const int32_t v = open.back().node;
    const int32_t w = NextEdge(v, open.back().next);
    if (w < m_iNumberOfBlocks) {
      // Saved before the push below, which may move the frames in memory; for the same reason no
      // reference to a frame is held.
      open.back().next = w + 1;
      if (m_Index[At(w)] == INT_MAX) {
        Visit(w);
        open.push_back({w, 0});
      } else if (m_onStack[At(w)]) {
        // w is in a component that is still open, so v belongs to it too. Visited nodes that have
        // left the stack are in closed components and must not lower the link.
        m_LowLink[At(v)] = std::min(m_LowLink[At(v)], m_Index[At(w)]);
      }
      continue;
    }
    if (m_LowLink[At(v)] == m_Index[At(v)])
      CloseComponent(v);
    open.pop_back();
    if (!open.empty()) {
      // Hands v's low link to its predecessor, as a recursive version would after the call
      // returns.
      const int32_t u = open.back().node;
      m_LowLink[At(u)] = std::min(m_LowLink[At(u)], m_LowLink[At(v)]);
    }
  }
}

void CUserAppChecker::CloseComponent(int32_t root) {
  // The component is everything from the root to the top of the stack. base() points one past the
  // element found, hence the step back.
  auto from = std::find(m_vectStack.rbegin(), m_vectStack.rend(), root).base() - 1;
  // A component of one node is a loop only if the node leads to itself, and a menu block may do
  // that. A menu block within a longer loop is still reported.
  const bool single = m_vectStack.back() == root;
  if (!single || (HasEdge(root, root) && !IsMenuBlock(root)))
    m_Loops.emplace_back(from, m_vectStack.end());
  for (auto it = from; it != m_vectStack.end(); ++it)
    m_onStack[At(*it)] = false;
  m_vectStack.erase(from, m_vectStack.end());
}

bool CUserAppChecker::IsMenuBlock(int32_t node) const {
  return std::binary_search(m_MenuBlocks.begin(), m_MenuBlocks.end(), node);
}

// Looks through every row, so it costs a binary search per node; FindUnreachable reads the flags
// in m_hasIncoming instead.
bool CUserAppChecker::HasNoIncomingEdge(int32_t node) const {
  for (int32_t v = 0; v < m_iNumberOfBlocks; ++v) {
    if (HasEdge(v, node))
      return false;
  }
  return true;
}

void CUserAppChecker::FindUnreachable() {
  m_Unreachable.clear();
  // A name the program lacks gives kNoNode, which equals no node number and so exempts nothing.
  const int32_t exceptions[] = {GetIndex(kBeginName), GetIndex(kRotaryName), GetIndex(kContinueName)};
  for (int32_t s = 0; s < m_iNumberOfBlocks; ++s) {
    if (std::find(std::begin(exceptions), std::end(exceptions), s) != std::end(exceptions))
      continue;
    // Only a direct incoming edge counts, not a path from "Begin": two blocks that lead just to
    // each other are not listed.
    if (!m_hasIncoming[At(s)])
      m_Unreachable.push_back(s);
  }
  m_bUnreachableFound = !m_Unreachable.empty();
}

void CUserAppChecker::FormatLoops(std::string& text) const {
  for (const auto& loop : m_Loops) {
    text += '"';
    for (int32_t node : loop)
      text += "  " + NodeName(node);
    text += "\"\n";
  }
}

void CUserAppChecker::FormatUnreachable(std::string& text) const {
  for (int32_t node : m_Unreachable)
    text += '"' + NodeName(node) + '"';
  if (!m_Unreachable.empty())
    text += "\n ";
}
