// Not a test: routes every goto of a generated page of 200 PowerBlocks and
// 400 gotos with the best-first router and with a plain grid A* over the
// same blocks, and prints the time, the total route length and the block
// crossings of both against the goals.
#include <BlockSettings.h>
#include <DiagramServices.h>
#include <EditChild.h>
#include <Fonts.h>
#include <Goto.h>
#include <GotoBestFirstRouter.h>
#include <ListWalk.h>
#include <MessageBoxSeam.h>
#include <ObjectChange.h>
#include <Page.h>
#include <PaletteIconTable.h>
#include <PowerBlock.h>
#include <PowerBlockIcon.h>
#include <Program.h>
#include <Segment.h>
#include <WindowLayout.h>
#include <vok/VokApi.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <queue>
#include <random>
#include <vector>

namespace {

constexpr int kBlocks = 200;
constexpr int kColumns = 20;
// The steps and the jitter of up to 40 either way keep the spacing irregular: two neighbours in a
// row start 240 to 400 units apart, two in a column 120 to 280.
constexpr int32_t kColumnStep = 320;
constexpr int32_t kRowStep = 200;
constexpr int32_t kCell = 4; // layout units of the A* lattice

class Services : public DiagramServices {
public:
  // The catalogue storage has to be filled before the icon table is built from it, because the
  // table is what main later asks for the block's icon.
  Services() {
    IconGroupInfo** storage = CatalogueStorage(vok::kBlockListCurrent);
    vokGetPowerBlockList(storage, vok::kBlockListCurrent, 1, 1, 1, 1);
    table = std::make_unique<PaletteIconTable>(storage);
  }
  DiagramFrameServices* GetMainFrame() override { return nullptr; }
  // Only the smart routing bit is ever reported as set, and only once main has turned `smart` on;
  // until then lines get their simple routes.
  bool IsOptionSet(uint32_t bit) override { return smart && bit == kSmartRoutingOption; }
  int32_t GetGridStep() override { return kStandardGridStep; }
  PaletteIconTable* GetCurrentIconTable() override { return table.get(); }
  void UpdateCommandUI() override {}

  std::unique_ptr<PaletteIconTable> table;
  bool smart = false;
};

class Settings : public BlockSettingsRecords {
public:
  int UpdateIconFinished(PowerBlock&) override { return 1; }
  void ReleaseReferences(PowerBlock&) override {}
  int EditProperties(PowerBlock&) override { return IDCANCEL; }
};

class CountingBoxes : public JXMessageBoxAnswerer {
public:
  // Answering here keeps the run unattended, and printing to stderr keeps stray boxes out of the
  // results on stdout.
  int Answer(const JXMessageBoxRequest& request) override {
    std::fprintf(stderr, "box: %s\n", request.text);
    return IDOK;
  }
};

double Milliseconds(const LARGE_INTEGER& from) {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  // Ticks are scaled before the division so that fractions survive: 25,000 ticks at 10,000,000 per
  // second give 2.5 ms.
  return static_cast<double>(now.QuadPart - from.QuadPart) * 1e3 / static_cast<double>(frequency.QuadPart);
}

// The best-first router, counting the searches that gave up and the routes
// around the blocks it took then.
class CountingRouter : public GotoBestFirstRouter {
public:
  bool RouteGoto(Goto& gotoLine, GotoRouteCanvas& canvas, int32_t sx, int32_t sy, int32_t ex, int32_t ey,
                 RECT& targetRect, std::vector<RoutePoint>& path) override {
    ++searches;
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    // The base class does the routing. Its LastRouteWasDetour and LastSearchGaveUp are read right
    // after the call, as they describe the latest route only. The time goes to detourTime for a
    // way round and to searchTime otherwise, failed calls included.
    const bool found = GotoBestFirstRouter::RouteGoto(gotoLine, canvas, sx, sy, ex, ey, targetRect, path);
    (LastRouteWasDetour() ? detourTime : searchTime) += Milliseconds(start);
    failures += !found;
    gaveUp += LastSearchGaveUp();
    detours += LastRouteWasDetour();
    if (LastRouteWasDetour())
      wentRound.push_back(&gotoLine);
    return found;
  }
  // Filled in routing order and matched by pointer in main, so the gotos must outlive this
  // router's results.
  std::vector<const Goto*> wentRound;
  int searches = 0;
  int failures = 0;
  int gaveUp = 0;
  int detours = 0;
  double searchTime = 0, detourTime = 0; // ms in routes with and without a way round
};

// The yardstick: a shortest 4-neighbour path on a lattice of kCell units
// whose cells under a block are closed, with the Manhattan distance as
// its estimate.
class GridAStarRouter : public GotoAutoRouter {
public:
  // Must be filled before the first route. A goto's own two blocks are in here as well and are
  // closed like the others.
  std::vector<RECT> blocks;
  int searches = 0;
  int failures = 0;

  bool RouteGoto(Goto&, GotoRouteCanvas&, int32_t sx, int32_t sy, int32_t ex, int32_t ey, RECT&,
                 std::vector<RoutePoint>& path) override {
    ++searches;
    path.clear();
    // The lattice is laid through the start point, over the page and a margin.
    const int32_t margin = 200;
    // The margin leaves free cells outside the outermost blocks, so a path can also pass round the
    // edge of the page.
    int32_t left = std::min(sx, ex) - margin, top = std::min(sy, ey) - margin;
    int32_t right = std::max(sx, ex) + margin, bottom = std::max(sy, ey) + margin;
    for (const RECT& b : blocks) {
      left = std::min<int32_t>(left, b.left - margin), top = std::min<int32_t>(top, b.top - margin);
      right = std::max<int32_t>(right, b.right + margin), bottom = std::max<int32_t>(bottom, b.bottom + margin);
    }
    // Moves the corner so that the start falls exactly on a lattice point. With sx 503 and left
    // -200, 703 / 4 * 4 is 700 and left becomes -197. The corner shifts inward by at most 3 units,
    // far less than the margin.
    left = sx - (sx - left) / kCell * kCell, top = sy - (sy - top) / kCell * kCell;
    const int w = (right - left) / kCell + 1, h = (bottom - top) / kCell + 1;
    // One flag per cell, row by row. A block closes the cells from its left to its right edge
    // inclusive, both rounded down: with left -197, a block from 40 to 80 closes columns 59 to 69,
    // whose points lie at 39 to 79.
    std::vector<char> closed(static_cast<size_t>(w) * h, 0);
    for (const RECT& b : blocks)
      for (int cy = std::max(0, static_cast<int>((b.top - top) / kCell));
           cy <= std::min(h - 1, static_cast<int>((b.bottom - top) / kCell)); ++cy)
        for (int cx = std::max(0, static_cast<int>((b.left - left) / kCell));
             cx <= std::min(w - 1, static_cast<int>((b.right - left) / kCell)); ++cx)
          closed[static_cast<size_t>(cy) * w + cx] = 1;
    const int startX = (sx - left) / kCell, startY = (sy - top) / kCell;
    // The end need not lie on the lattice, so it is rounded to the nearest cell: 402 units from
    // the left edge give 404 / 4, cell 101, which is 2 units off.
    const int endX = (ex - left + kCell / 2) / kCell, endY = (ey - top + kCell / 2) / kCell;
    const int start = startY * w + startX, goal = endY * w + endX;
    // Both ends may fall into cells a block has closed. A goal left closed could never be entered,
    // since the loop below skips closed neighbours.
    closed[start] = closed[goal] = 0;
    // In `cost`, -1 means not reached yet; in `from` it means no predecessor. The start keeps its
    // -1 there, because no path to it can be cheaper than 0, and that ends the walk back.
    std::vector<int> cost(closed.size(), -1), from(closed.size(), -1);
    using Entry = std::pair<int, int>; // estimate, cell
    // std::greater turns the queue into a min-heap: the lowest estimate comes out first, and among
    // equal ones the lowest cell index.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    // Counted in cells, like the cost. A step costs 1 and brings the goal at most one cell nearer,
    // so this never overestimates and the first time the goal is taken out its path is a shortest
    // one. Bends cost nothing.
    auto estimate = [&](int cell) { return std::abs(cell % w - endX) + std::abs(cell / w - endY); };
    cost[start] = 0;
    open.push({estimate(start), start});
    while (!open.empty()) {
      const int cell = open.top().second;
      const int f = open.top().first;
      open.pop();
      // A cell is pushed again when a cheaper way to it turns up, and the old entry stays in the
      // queue. If a cell queued at 12 + 8 is later reached at cost 10, its entry of 20 exceeds 18
      // and is dropped here.
      if (f > cost[cell] + estimate(cell))
        continue;
      if (cell == goal)
        break;
      const int cx = cell % w, cy = cell / w;
      // Neighbours beyond the edge become -1. Without the column checks, the cell after the last
      // one of a row would be the first one of the next row.
      const int next[4] = {cx + 1 < w ? cell + 1 : -1, cx > 0 ? cell - 1 : -1, cy + 1 < h ? cell + w : -1,
                           cy > 0 ? cell - w : -1};
      for (int n : next)
        if (n >= 0 && !closed[n] && (cost[n] < 0 || cost[cell] + 1 < cost[n])) {
          cost[n] = cost[cell] + 1;
          from[n] = cell;
          open.push({cost[n] + estimate(n), n});
        }
    }
    // The goal is still unreached only when the queue ran empty, so no open way exists. The path
    // stays empty then.
    if (cost[goal] < 0) {
      ++failures;
      return false;
    }
    // Newest point first; the goal cell's point is the exact end, at most
    // half a cell off the lattice.
    for (int cell = goal; from[cell] >= 0; cell = from[cell]) {
      const int previous = from[cell];
      // The direction is that of the step arriving at this point, read from the difference of the
      // indices: 1 is a step sideways, anything larger a whole row. The sideways tests must
      // therefore come first.
      const int d = cell == previous + 1   ? Segment::kRight
                    : cell == previous - 1 ? Segment::kLeft
                    : cell > previous      ? Segment::kDown
                                           : Segment::kUp;
      if (cell == goal)
        path.push_back({ex, ey, d});
      else
        path.push_back({left + cell % w * kCell, top + cell / w * kCell, d});
    }
    // When start and goal share a cell, the walk back adds nothing. The end point is added so that
    // a successful route never hands back an empty path.
    if (path.empty())
      path.push_back({ex, ey, Segment::kRight});
    return true;
  }
  // Nothing is kept between calls; the lattice and the queue are local to RouteGoto.
  void ReleaseRouterPool() override {}
};

int64_t LineLength(const Goto& gotoLine) {
  int64_t length = 0;
  for (int i = 0; i < gotoLine.SegmentCount(); ++i) {
    const Segment* s = gotoLine.SegmentAt(i);
    // Absolute differences make the result independent of the direction of travel; for a
    // horizontal or vertical segment one of the two terms is 0.
    length += std::abs(s->x2 - s->x1) + std::abs(s->y2 - s->y1);
  }
  return length;
}

// Segments that run over a block other than the goto's own two, per goto.
std::vector<int> BlockCrossings(EditChild& canvas, const std::vector<Goto*>& gotos,
                                const std::vector<PowerBlock*>& blocks) {
  std::vector<int> crossings;
  for (Goto* gotoLine : gotos) {
    int count = 0;
    for (int i = 0; i < gotoLine->SegmentCount(); ++i) {
      const Segment* s = gotoLine->SegmentAt(i);
      // Segments may run right to left or upward, so the corners are sorted before the overlap
      // test.
      const RECT line = {std::min(s->x1, s->x2), std::min(s->y1, s->y2), std::max(s->x1, s->x2),
                         std::max(s->y1, s->y2)};
      for (PowerBlock* block : blocks) {
        if (block == gotoLine->GetSource() || block == gotoLine->GetTarget())
          continue;
        const RECT b = canvas.BlockRect(*block);
        // The line has no thickness, so its right and bottom are extended by 1 to give it an area.
        // A vertical line at x 100 meets a block from 100 to 140, while one at 140 does not. A
        // segment over two blocks counts twice.
        if (line.left < b.right && b.left < line.right + 1 && line.top < b.bottom && b.top < line.bottom + 1)
          ++count;
      }
    }
    crossings.push_back(count);
  }
  return crossings;
}

int Sum(const std::vector<int>& counts) {
  int sum = 0;
  for (int count : counts)
    sum += count;
  return sum;
}

const char* Verdict(bool pass) { return pass ? "pass" : "FAIL"; }

std::vector<int64_t> LineLengths(const std::vector<Goto*>& gotos) {
  std::vector<int64_t> lengths;
  for (const Goto* gotoLine : gotos)
    lengths.push_back(LineLength(*gotoLine));
  return lengths;
}

// Routes every goto of the page again; the time in ms, the total length.
double RouteAll(EditChild& canvas, const std::vector<Goto*>& gotos, int64_t& length) {
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  // The clock covers the canvas's handling of each change as well as the router's own work, in the
  // same way for both routers.
  for (Goto* gotoLine : gotos) {
    gotoLine->MarkForReroute();
    canvas.ObjectChanged(gotoLine, kChangeRecreateViews, 0);
  }
  // Taken before the lengths are added up, so that measuring them does not count as routing time.
  const double time = Milliseconds(start);
  length = 0;
  for (Goto* gotoLine : gotos)
    length += LineLength(*gotoLine);
  return time;
}

} // namespace

int main() {
  CountingBoxes boxes;
  JXSetMessageBoxAnswerer(&boxes);
  Fonts fonts(kFontDescriptors);
  SetProgramFonts(&fonts);
  Services services;
  Settings settings;
  SetDiagramServices(&services);
  SetBlockSettingsRecords(&settings);

  auto program = std::make_unique<Program>("Benchmark.ed", Program::kForEditing);
  auto* page = new Page(program.get(), "Main", Page::kMainPage, Page::kProgramPage);
  program->AddPage(*page);
  PowerBlockIcon* icon = services.table->FindIconByType(vok::kBlockMenu);
  // The fixed seed repeats the same page on every run with the same standard library, so results
  // can be compared.
  std::mt19937 random(4711);
  std::uniform_int_distribution<int> jitter(-40, 40);
  std::vector<PowerBlock*> blocks;
  char name[32];
  for (int i = 0; i < kBlocks; ++i) {
    std::snprintf(name, sizeof name, "Menu%d", i + 1);
    int32_t refused = 0;
    // Blocks fill the page row by row. Block 45 is in column 5 of row 2 and starts at (1640, 440)
    // before the jitter.
    auto* block = new PowerBlock(page, name, icon->GetInfo(), icon, 40 + (i % kColumns) * kColumnStep + jitter(random),
                                 40 + (i / kColumns) * kRowStep + jitter(random), &refused);
    page->AddPowerBlock(*block);
    blocks.push_back(block);
  }
  // Two gotos from every block: one to a near block, one anywhere.
  std::uniform_int_distribution<int> anywhere(0, kBlocks - 1), nearby(-kColumns - 2, kColumns + 2);
  std::vector<Goto*> gotos;
  for (int i = 0; i < kBlocks; ++i) {
    // Near means near in index: an offset of 20 is the block directly below. Clamping can lead
    // back to the block itself, as for block 0 with offset -7, and then another offset is drawn,
    // so no block connects to itself.
    int n = i;
    while (n == i)
      n = std::clamp(i + nearby(random), 0, kBlocks - 1);
    int a = i;
    while (a == i)
      a = anywhere(random);
    // A refused connection returns null and is left out, so the count printed later is that of the
    // gotos really made.
    if (Goto* made = blocks[i]->ConnectOutput(blocks[n], "No Response", false))
      gotos.push_back(made);
    if (Goto* made = blocks[i]->ConnectOutput(blocks[a], "Invalid Choice", false))
      gotos.push_back(made);
  }

  EditChild canvas(nullptr, FindChildLayout(kLayoutProgramCanvas), program.get(), page);
  canvas.Attr.W = 1280;
  canvas.Attr.H = 1024;
  canvas.Rebuild(); // the simple routes first, so every line has its views

  GridAStarRouter grid;
  // The yardstick avoids the same rectangles that BlockCrossings tests against, so the two agree
  // on where a block is.
  for (PowerBlock* block : blocks)
    grid.blocks.push_back(canvas.BlockRect(*block));
  CountingRouter bestFirst;
  // Turned on only after the rebuild above, which needed the option off to draw the simple routes.
  services.smart = true;

  int64_t simpleLength = 0;
  // The simple routes have to be measured now, because both runs below replace the segments of
  // these same gotos.
  for (Goto* gotoLine : gotos)
    simpleLength += LineLength(*gotoLine);
  const int simpleCrossings = Sum(BlockCrossings(canvas, gotos, blocks));

  GotoAutoRouter* previous = SetGotoAutoRouter(&bestFirst);
  int64_t bestLength = 0;
  const double bestTime = RouteAll(canvas, gotos, bestLength);
  // Crossings and lengths are copied out before the yardstick runs, since its routes overwrite
  // these. The entries keep the order of `gotos`, which lets the sums below compare by index.
  const std::vector<int> bestCrossings = BlockCrossings(canvas, gotos, blocks);
  const std::vector<int64_t> bestLengths = LineLengths(gotos);
  SetGotoAutoRouter(&grid);
  int64_t gridLength = 0;
  const double gridTime = RouteAll(canvas, gotos, gridLength);
  const std::vector<int> gridCrossings = BlockCrossings(canvas, gotos, blocks);
  const std::vector<int64_t> gridLengths = LineLengths(gotos);
  // Puts the earlier router back, so that no pointer to the two local routers stays registered.
  SetGotoAutoRouter(previous);

  // The lengths of both on the gotos the search routed and on those that
  // went round the blocks.
  int64_t searched[2] = {0, 0}, round[2] = {0, 0};
  int searchedCount = 0;
  for (std::size_t i = 0; i < gotos.size(); ++i) {
    const bool wentRound =
        std::find(bestFirst.wentRound.begin(), bestFirst.wentRound.end(), gotos[i]) != bestFirst.wentRound.end();
    // Element 0 sums the best-first router and element 1 the yardstick, over the same gotos.
    int64_t* sums = wentRound ? round : searched;
    sums[0] += bestLengths[i];
    sums[1] += gridLengths[i];
    searchedCount += !wentRound;
  }

  // Gotos that cross a block although the yardstick found a way around.
  int avoidable = 0;
  // Each goto counts once however many blocks it crosses: 3 crossings against 0 add 1, and 3
  // against 1 add nothing.
  for (std::size_t i = 0; i < gotos.size(); ++i)
    avoidable += bestCrossings[i] > 0 && gridCrossings[i] == 0;

  std::printf("page: %d PowerBlocks, %zu gotos\n", kBlocks, gotos.size());
  std::printf("best-first router: %9.1f ms, total length %8lld, %d block crossings (%d searches, %d gave up, %d "
              "lines went round the blocks instead, %d took the simple route)\n",
              bestTime, static_cast<long long>(bestLength), Sum(bestCrossings), bestFirst.searches, bestFirst.gaveUp,
              bestFirst.detours, bestFirst.failures);
  std::printf("  %.1f ms in the routes that went round the blocks, %.1f ms in the others\n", bestFirst.detourTime,
              bestFirst.searchTime);
  std::printf("grid A* (%d-unit cells): %9.1f ms, total length %8lld, %d block crossings (%d searches, %d found no "
              "path)\n",
              kCell, gridTime, static_cast<long long>(gridLength), Sum(gridCrossings), grid.searches, grid.failures);
  // The divisor is at least 1, so a group without gotos prints a ratio of 0.000 instead of
  // dividing by zero.
  std::printf("  the %d routes the search found: length %lld, the yardstick's on the same gotos %lld (%.3f of it)\n",
              searchedCount, static_cast<long long>(searched[0]), static_cast<long long>(searched[1]),
              static_cast<double>(searched[0]) / static_cast<double>(std::max<int64_t>(searched[1], 1)));
  std::printf("  the %zu routes round the blocks: length %lld, the yardstick's on the same gotos %lld (%.3f of it)\n",
              bestFirst.wentRound.size(), static_cast<long long>(round[0]), static_cast<long long>(round[1]),
              static_cast<double>(round[0]) / static_cast<double>(std::max<int64_t>(round[1], 1)));
  std::printf("simple three-segment routes: total length %lld, %d block crossings\n",
              static_cast<long long>(simpleLength), simpleCrossings);
  std::printf("goal: no goto crosses a block where the yardstick goes around: %d do: %s\n", avoidable,
              Verdict(avoidable == 0));
  // The verdict multiplies instead of comparing the printed ratio: 80 ms against 900 ms is 800 <=
  // 900, a pass, shown as 0.089.
  std::printf("goal: time at most a tenth of the yardstick's: %.3f of it: %s\n", bestTime / gridTime,
              Verdict(bestTime * 10 <= gridTime));
  std::printf("goal: total length at most the yardstick's: %.3f of it: %s\n",
              static_cast<double>(bestLength) / static_cast<double>(gridLength), Verdict(bestLength <= gridLength));

  // The canvas was built on the program and its page and lives until main returns, so its display
  // is cleared while they still exist.
  canvas.ClearDisplay();
  program.reset();
  SetBlockSettingsRecords(nullptr);
  SetDiagramServices(nullptr);
  SetProgramFonts(nullptr);
  JXSetMessageBoxAnswerer(nullptr);
  // The verdicts are only printed; a missed goal does not change the exit code.
  return 0;
}
