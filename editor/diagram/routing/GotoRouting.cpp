#include "DiagramServices.h"
#include "Goto.h"
#include "GotoAutoRouter.h"
#include "GotoRouteCanvas.h"
#include "PowerBlock.h"
#include "Program.h"
#include "Segment.h"

#include <CString.h>
#include <InterfaceUtilities.h>
#include <diagram_ids.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// Layout units of the fixed parts of a route.
constexpr int32_t kStubReach = 18;
constexpr int32_t kShortExit = 4;
constexpr int32_t kExit = 10;
constexpr int32_t kEntryMargin = 8;
constexpr int32_t kShortEntry = 10;
// A target this close in front of the source's only output gets a short exit.
constexpr int32_t kNearRowsForShortExit = 24;
constexpr int32_t kNearColumnsForShortExit = 32;
// A target this close in front gets the short entry.
constexpr int32_t kNearRowsForShortEntry = 32;
constexpr int32_t kNearColumnsForShortEntry = 96;
// The detour row under or between the blocks keeps this distance.
constexpr int32_t kDetourClearance = 10;
// The entry, the simple route's three and the exit: a line's array is made
// once for them instead of growing segment by segment.
constexpr int kSimpleRouteSegments = 5;

// The goto whose search runs now: the search dispatches messages, and what
// they ask for must not start a second search or rebuild this goto's line.
Goto* g_routing = nullptr;
long g_routesMade = 0;

class RoutingScope {
public:
  explicit RoutingScope(Goto* gotoLine) { g_routing = gotoLine; }
  ~RoutingScope() { g_routing = nullptr; }
  RoutingScope(const RoutingScope&) = delete;
  RoutingScope& operator=(const RoutingScope&) = delete;
};

// Open route batches, and whether the batch's progress text is shown.
int g_batches = 0;
bool g_batchTextShown = false;
// A batch keeps the main window disabled from its first search to its end
// instead of once per goto.
std::optional<LongComputation> g_batchComputation;

void ShowRoutingText(DiagramFrameServices& frame) {
  if (g_batchTextShown)
    return;
  CString text;
  text.LoadString(IDS_ROUTING_GOTOS);
  frame.SetStatusLineText(DiagramFrameServices::kProgressPriority, text.c_str(), true);
  g_batchTextShown = g_batches > 0;
}

void ClearRoutingText(DiagramFrameServices& frame) {
  if (g_batches == 0)
    frame.ClearStatusLine();
}

// Keeps only the points where the direction changes: a point whose next point
// (toward the start) has its direction loses that next point.
void MergeStraightRuns(std::vector<RoutePoint>& path) {
  size_t i = 0;
  while (i + 1 < path.size()) {
    if (path[i + 1].direction == path[i].direction)
      path.erase(path.begin() + static_cast<std::ptrdiff_t>(i + 1));
    else
      ++i;
  }
}

} // namespace

long Goto::RoutesMade() { return g_routesMade; }

void Goto::Route(GotoRouteCanvas& canvas) {
  if (g_routing == this)
    return;
  ++g_routesMade;
  // Every segment made or removed changes the program: the frame hears of
  // it once a line, not once a segment.
  const Program::QuietModified quiet(GetProgram());
  ClearFlags(kFlagRoutePending);
  PowerBlock* source = GetSource();
  if (source == nullptr || m_target == nullptr || !source->IsOutputActive(GetName())) {
    DestroySegments();
    return;
  }
  int32_t x = 0, y = 0, w = 0;
  canvas.OutputAnchor(*source, GetName(), x, y, w);
  int32_t tx = 0, ty = 0, nameReach = 0, typeReach = 0;
  canvas.BlockEntryAnchor(*m_target, tx, ty, nameReach, typeReach);

  if (IsStub()) {
    DestroySegments();
    AddSegment(x, y, x + w + kStubReach, y, -1);
    ClearFlags(kFlagHandEdited);
    return;
  }
  if (TestFlags(kFlagHandEdited) && ShiftManualRoute(x, y, tx, ty, w))
    return;

  DestroySegments();
  const int32_t rows = std::abs(ty - y);
  const bool ahead = x < tx;
  int32_t exit = w + kExit;
  if (source->CountActiveOutputs() == 1 && rows < kNearRowsForShortExit && ahead && tx - x < kNearColumnsForShortExit)
    exit = w + kShortExit;
  int32_t entry = std::max(nameReach, typeReach) + kEntryMargin;
  if (entry <= kShortEntry || (rows < kNearRowsForShortEntry && ahead && tx - x < kNearColumnsForShortEntry))
    entry = kShortEntry;

  m_segments.ReserveStorage(kSimpleRouteSegments);
  AddSegment(tx - entry, ty, tx, ty, -1);
  const bool routed = GetDiagramServices().IsOptionSet(DiagramServices::kSmartRoutingOption) &&
                      AutoRoute(canvas, x + exit, y, tx - entry, ty);
  if (!routed)
    SimpleRoute(canvas, x + exit, y, tx - entry, ty);
  AddSegment(x, y, x + exit, y, -1);
  MergeCollinear();
  m_segments.ShrinkStorage();
  ClearFlags(kFlagHandEdited);
}

// Three segments, appended last of travel first: a Z with its vertical at the
// middle column, or, when the target lies behind the source, a U under or
// between the two blocks.
void Goto::SimpleRoute(GotoRouteCanvas& canvas, int32_t a, int32_t b, int32_t c, int32_t d) {
  PowerBlock* source = GetSource();
  if (a > c && source != nullptr && m_target != nullptr) {
    const RECT s = canvas.BlockRect(*source);
    const RECT t = canvas.BlockRect(*m_target);
    int32_t row;
    if (s.bottom + kDetourClearance <= t.top)
      row = s.bottom + (t.top - s.bottom) / 2;
    else if (t.bottom + kDetourClearance < s.top)
      row = t.bottom + (s.top - t.bottom) / 2;
    else
      row = std::max(s.bottom, t.bottom) + kDetourClearance;
    AddSegment(c, row, c, d, -1);
    AddSegment(a, row, c, row, -1);
    AddSegment(a, b, a, row, -1);
    return;
  }
  const int32_t middle = a + (c - a) / 2;
  AddSegment(middle, d, c, d, -1);
  AddSegment(middle, b, middle, d, -1);
  AddSegment(a, b, middle, b, -1);
}

// While the search runs the main window is disabled and messages are
// dispatched, so painting goes on and Escape is seen.
bool Goto::AutoRoute(GotoRouteCanvas& canvas, int32_t a, int32_t b, int32_t c, int32_t d) {
  GotoAutoRouter* router = GetGotoAutoRouter();
  if (router == nullptr || m_target == nullptr || g_routing != nullptr)
    return false;
  RoutingScope routing(this);
  if (g_batches > 0 && !g_batchComputation)
    g_batchComputation.emplace();
  LongComputation computation;
  if (!PumpAndCheckEscape())
    return false;
  DiagramFrameServices* frame = GetDiagramServices().GetMainFrame();
  if (frame != nullptr)
    ShowRoutingText(*frame);
  RECT target = canvas.BlockRect(*m_target);
  std::vector<RoutePoint> path;
  const bool found = router->RouteGoto(*this, canvas, a, b, c, d, target, path);
  if (frame != nullptr)
    ClearRoutingText(*frame);
  if (found && !path.empty()) {
    MergeStraightRuns(path);
    AppendPath(a, b, path);
  }
  router->ReleaseRouterPool();
  return found && !path.empty();
}

// From the point nearest the target back to the first point, then from the
// exit point to the first point.
void Goto::AppendPath(int32_t a, int32_t b, std::vector<RoutePoint>& path) {
  // The path's segments, the one from the exit point and the exit itself.
  m_segments.ReserveStorage(SegmentCount() + static_cast<int>(path.size()) + 1);
  for (size_t i = 1; i < path.size(); ++i)
    AddSegment(path[i].x, path[i].y, path[i - 1].x, path[i - 1].y, -1);
  AddSegment(a, b, path.back().x, path.back().y, -1);
}

// Removes a piece that doubles back at either end of the line.
void Goto::MergeCollinear() {
  if (SegmentCount() < 2)
    return;
  Segment* entry = SegmentAt(0);
  Segment* next = SegmentAt(1);
  if (next->y1 == entry->y1 && entry->x1 < next->x1 && next->x1 < entry->x2) {
    entry->SetStart(next->x1, next->y1);
    m_segments.detach(*next, Container::Delete);
  }
  const int count = SegmentCount();
  if (count < 2)
    return;
  Segment* exit = SegmentAt(count - 1);
  Segment* previous = SegmentAt(count - 2);
  if (previous->y2 == exit->y2 && exit->x1 < previous->x2 && previous->x2 < exit->x2) {
    exit->SetEnd(previous->x2, previous->y2);
    m_segments.detach(*previous, Container::Delete);
  }
}

GotoRouteBatch::GotoRouteBatch() { ++g_batches; }

GotoRouteBatch::~GotoRouteBatch() {
  if (--g_batches > 0)
    return;
  g_batchComputation.reset();
  if (g_batchTextShown)
    if (DiagramFrameServices* frame = GetDiagramServices().GetMainFrame())
      frame->ClearStatusLine();
  g_batchTextShown = false;
}
