// Not a test: builds the views of a page of 5,000 PowerBlocks and 5,000
// gotos on a program canvas and prints the times of hit tests through the
// grid index next to a linear scan of the same views, and of repainting the
// whole visible page and one block's area, and the time of building the
// views against that of a repaint of the visible page. Beside the goal it
// prints the new memory the first build took and the time of a second build
// over the memory the first gave back: writing to fresh memory is much of
// the first build's time on some machines. Then it selects every block, as
// a rubber band over the page does, and repaints the page with them selected.
#include "BenchmarkDoubles.h"

#include <BlockSettings.h>
#include <DiagramServices.h>
#include <DisplayObject.h>
#include <EditChild.h>
#include <Fonts.h>
#include <MessageBoxSeam.h>
#include <Page.h>
#include <PaletteIconTable.h>
#include <PowerBlock.h>
#include <PowerBlockIcon.h>
#include <ProcessMemory.h>
#include <Program.h>
#include <WindowLayout.h>
#include <vok/VokApi.h>

#include <windows.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kBlocks = 5000;
constexpr int kColumns = 100;
// Layout units between blocks.
constexpr int32_t kColumnStep = 320;
constexpr int32_t kRowStep = 160;
constexpr int kHitTests = 200000;
constexpr int kRepaints = 20;
constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 1024;
// Building the page's views may take at most this many repaints of the visible page.
constexpr double kGoalBuildRepaints = 10;
// Selecting every block may take at most as long as building the views, and a
// repaint with them selected at most this many times a repaint without.
constexpr double kGoalSelectRepaints = kGoalBuildRepaints;
constexpr double kGoalSelectedRepaintFactor = 1.5;

class Clock {
public:
  Clock() {
    QueryPerformanceFrequency(&m_frequency);
    QueryPerformanceCounter(&m_start);
  }
  double Microseconds() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - m_start.QuadPart) * 1e6 / static_cast<double>(m_frequency.QuadPart);
  }

private:
  LARGE_INTEGER m_frequency;
  LARGE_INTEGER m_start;
};

// The top-most view as a scan of every layer finds it, without the grid.
DisplayObject* LinearObjectAt(const DisplayList& layers, int x, int y) {
  for (int layer = DisplayList::kLayerCount - 1; layer >= 0; --layer)
    for (int i = 0; i < layers.Count(layer); ++i)
      if (layers.At(layer, i)->ContainsPoint(x, y))
        return layers.At(layer, i);
  return nullptr;
}

// A paint that checks every view of every layer, whatever the damaged area.
void LinearPaint(const DisplayList& layers, HDC dc, const RECT& damaged) {
  const RECT none{};
  for (int layer = 0; layer < DisplayList::kLayerCount; ++layer)
    for (int i = 0; i < layers.Count(layer); ++i)
      if (layers.At(layer, i)->Intersects(damaged))
        layers.At(layer, i)->Draw(dc, none, nullptr);
}

class MemoryBitmap {
public:
  MemoryBitmap(int width, int height) : m_dc(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_old = SelectObject(m_dc, m_bitmap);
  }
  ~MemoryBitmap() {
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
  }
  HDC DC() const { return m_dc; }

private:
  HDC m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_old;
};

} // namespace

int main() {
  PrintedBoxes boxes;
  JXSetMessageBoxAnswerer(&boxes);
  Fonts fonts(kFontDescriptors);
  SetProgramFonts(&fonts);
  BenchmarkServices services;
  BenchmarkSettings settings;
  SetDiagramServices(&services);
  SetBlockSettingsRecords(&settings);

  auto program = std::make_unique<Program>("Benchmark.ed", Program::kForEditing);
  auto* page = new Page(program.get(), "Main", Page::kMainPage, Page::kProgramPage);
  program->AddPage(*page);
  PowerBlockIcon* icon = services.table->FindIconByType(vok::kBlockExpressVoiceMessaging);
  std::vector<PowerBlock*> blocks;
  char name[32];
  for (int i = 0; i < kBlocks; ++i) {
    std::snprintf(name, sizeof name, "Voice%d", i + 1);
    int32_t refused = 0;
    auto* block = new PowerBlock(page, name, icon->GetInfo(), icon, 40 + (i % kColumns) * kColumnStep,
                                 40 + (i / kColumns) * kRowStep, &refused);
    page->AddPowerBlock(*block);
    blocks.push_back(block);
  }
  for (int i = 0; i + 1 < kBlocks; ++i)
    blocks[i]->ConnectOutput(blocks[i + 1], "Done", false);

  EditChild canvas(nullptr, FindChildLayout(kLayoutProgramCanvas), program.get(), page);
  canvas.Attr.W = kViewWidth;
  canvas.Attr.H = kViewHeight;
  const double workingSetBefore = WorkingSetBytes();
  Clock build;
  canvas.Rebuild();
  const double buildTime = build.Microseconds();
  const double newMemory = WorkingSetBytes() - workingSetBefore;
  const DisplayList& layers = canvas.Layers();
  const RECT extent = canvas.Extent();

  std::mt19937 random(4711);
  std::uniform_int_distribution<int> xs(extent.left, extent.right);
  std::uniform_int_distribution<int> ys(extent.top, extent.bottom);
  std::vector<POINT> points(kHitTests);
  for (POINT& p : points)
    p = POINT{xs(random), ys(random)};

  int gridHits = 0;
  Clock gridClock;
  for (const POINT& p : points)
    gridHits += canvas.ObjectAt(p.x, p.y) != nullptr;
  const double gridTime = gridClock.Microseconds();

  constexpr int kLinearTests = kHitTests / 100;
  int linearHits = 0;
  int disagreements = 0;
  Clock linearClock;
  for (int i = 0; i < kLinearTests; ++i) {
    DisplayObject* found = LinearObjectAt(layers, points[i].x, points[i].y);
    linearHits += found != nullptr;
    disagreements += found != canvas.ObjectAt(points[i].x, points[i].y);
  }
  const double linearTime = linearClock.Microseconds();

  MemoryBitmap target(kViewWidth, kViewHeight);
  const RECT visible{0, 0, kViewWidth, kViewHeight};
  Clock fullClock;
  for (int i = 0; i < kRepaints; ++i)
    canvas.PaintInto(target.DC(), visible);
  const double fullTime = fullClock.Microseconds() / kRepaints;

  // One block's area in the middle of the page.
  PowerBlock* middle = blocks[kBlocks / 2 + kColumns / 2];
  TRect damaged = canvas.BlockArea(*middle);
  TDC targetDC(target.DC());
  Clock smallClock;
  for (int i = 0; i < kRepaints; ++i)
    canvas.Paint(targetDC, false, damaged);
  const double smallTime = smallClock.Microseconds() / kRepaints;
  Clock smallLinearClock;
  for (int i = 0; i < kRepaints; ++i)
    LinearPaint(layers, target.DC(), damaged);
  const double smallLinearTime = smallLinearClock.Microseconds() / kRepaints;

  std::printf("page: %d PowerBlocks, %d gotos, %d display objects, %d grid cells; views built in %.0f ms\n", kBlocks,
              kBlocks - 1, layers.TotalCount(), canvas.GetGrid().getItemsInContainer(), buildTime / 1000.0);
  std::printf("hit test, grid index:   %8.3f us each (%d points, %d hits)\n", gridTime / kHitTests, kHitTests,
              gridHits);
  std::printf("hit test, linear scan:  %8.3f us each (%d points, %d hits, %d disagreements)\n",
              linearTime / kLinearTests, kLinearTests, linearHits, disagreements);
  std::printf("repaint, visible page %dx%d: %8.3f ms\n", kViewWidth, kViewHeight, fullTime / 1000.0);
  std::printf("repaint, one block's area, grid:        %8.3f ms\n", smallTime / 1000.0);
  std::printf("repaint, one block's area, linear scan: %8.3f ms\n", smallLinearTime / 1000.0);

  Clock selectClock;
  {
    const ObjectChild::SelectionBatch batch(canvas);
    for (PowerBlock* block : blocks)
      canvas.Select(block, false, 1);
  }
  const double selectTime = selectClock.Microseconds();
  const int selected = canvas.SelectedCount();
  Clock selectedClock;
  for (int i = 0; i < kRepaints; ++i)
    canvas.PaintInto(target.DC(), visible);
  const double selectedTime = selectedClock.Microseconds() / kRepaints;
  canvas.ClearSelection();
  std::printf("every block selected in one batch: %d in %.1f ms (%.1f repaints); repaint of the visible page with them "
              "selected: %.3f ms (%.2f times the repaint without)\n",
              selected, selectTime / 1000.0, selectTime / fullTime, selectedTime / 1000.0, selectedTime / fullTime);

  Clock again;
  canvas.Rebuild();
  const double againTime = again.Microseconds();
  std::printf("views built again over the memory of the first build: %.0f ms (%.1f repaints); the first build took "
              "%.1f MB of new memory\n",
              againTime / 1000.0, againTime / fullTime, newMemory / (1024.0 * 1024.0));

  const double buildRepaints = buildTime / fullTime;
  std::printf("goal: views built in at most %.0f repaints of the visible page: %.1f repaints: %s\n", kGoalBuildRepaints,
              buildRepaints, buildRepaints <= kGoalBuildRepaints ? "pass" : "FAIL");
  const double selectRepaints = selectTime / fullTime;
  std::printf("goal: every block selected in at most %.0f repaints of the visible page: %.1f repaints: %s\n",
              kGoalSelectRepaints, selectRepaints,
              selected == kBlocks && selectRepaints <= kGoalSelectRepaints ? "pass" : "FAIL");
  std::printf("goal: a repaint with every block selected at most %.1f times one without: %.2f times: %s\n",
              kGoalSelectedRepaintFactor, selectedTime / fullTime,
              selectedTime <= kGoalSelectedRepaintFactor * fullTime ? "pass" : "FAIL");

  canvas.ClearDisplay();
  program.reset();
  SetBlockSettingsRecords(nullptr);
  SetDiagramServices(nullptr);
  SetProgramFonts(nullptr);
  JXSetMessageBoxAnswerer(nullptr);
  return disagreements == 0 ? 0 : 1;
}
