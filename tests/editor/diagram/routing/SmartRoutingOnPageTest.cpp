#include "CanvasTestKit.h"

#include <Goto.h>
#include <GotoBestFirstRouter.h>
#include <Segment.h>

#include <vector>

namespace {

// A page window with smart routing on and the editor's router in place.
class SmartRoutingOnPage : public CanvasTest {
protected:
  SmartRoutingOnPage() { services.options = DiagramServices::kSmartRoutingOption; }
  ~SmartRoutingOnPage() override { SetGotoAutoRouter(m_previous); }

  // The segments of the line that meet the block's box on the canvas.
  int Crossings(EditChild& canvas, const Goto& line, PowerBlock& block) {
    const RECT b = canvas.BlockRect(block);
    int crossings = 0;
    for (int i = 0; i < line.SegmentCount(); ++i) {
      const Segment* s = line.SegmentAt(i);
      crossings += std::min(s->x1, s->x2) <= b.right && b.left <= std::max(s->x1, s->x2) &&
                   std::min(s->y1, s->y2) <= b.bottom && b.top <= std::max(s->y1, s->y2);
    }
    return crossings;
  }

  // Each segment axis-parallel and starting where the one before it (toward
  // the target) ends.
  static void ExpectConnected(const Goto& line) {
    for (int i = 0; i < line.SegmentCount(); ++i) {
      const Segment* s = line.SegmentAt(i);
      EXPECT_TRUE(s->x1 == s->x2 || s->y1 == s->y2) << i;
      if (i > 0) {
        EXPECT_EQ(s->x2, line.SegmentAt(i - 1)->x1) << i;
        EXPECT_EQ(s->y2, line.SegmentAt(i - 1)->y1) << i;
      }
    }
  }

  GotoBestFirstRouter router;

private:
  GotoAutoRouter* m_previous = SetGotoAutoRouter(&router);
};

// A column of blocks stands between the source and the target on their
// row: the line goes round the column, not through it.
TEST_F(SmartRoutingOnPage, AGotoGoesRoundTheBlocksBetweenItsEnds) {
  PowerBlock* source = AddBlock(vok::kBlockMenu, "Menu1", 40, 240);
  PowerBlock* target = AddBlock(vok::kBlockEnd, "End", 560, 240);
  std::vector<PowerBlock*> column;
  for (int i = 0; i < 6; ++i)
    column.push_back(AddBlock(vok::kBlockAnnouncement, ("Wall" + std::to_string(i)).c_str(), 300, 40 + 80 * i));
  Goto* line = Connect(*source, "No Response", *target);
  ASSERT_NE(line, nullptr);
  EditMDI* window = OpenPageWindow();
  ASSERT_NE(window, nullptr);
  EditChild& canvas = *window->GetCanvas();
  ASSERT_GT(line->SegmentCount(), 3);
  ExpectConnected(*line);
  for (PowerBlock* wall : column)
    EXPECT_EQ(Crossings(canvas, *line, *wall), 0) << wall->GetName();
  // From the source's output to the target's entry.
  int32_t tx = 0, ty = 0, name = 0, type = 0;
  canvas.BlockEntryAnchor(*target, tx, ty, name, type);
  EXPECT_EQ(line->SegmentAt(0)->x2, tx);
  EXPECT_EQ(line->SegmentAt(0)->y2, ty);
  int32_t ox = 0, oy = 0, half = 0;
  canvas.OutputAnchor(*source, "No Response", ox, oy, half);
  EXPECT_EQ(line->SegmentAt(line->SegmentCount() - 1)->x1, ox);
  EXPECT_EQ(line->SegmentAt(line->SegmentCount() - 1)->y1, oy);
}

// A page of many short lines, routed in one batch when its window opens,
// shows its progress dots at most every refresh interval, not at every poll.
TEST_F(SmartRoutingOnPage, APageOfLinesPaintsItsProgressNoFasterThanTheRefreshInterval) {
  constexpr int kBlocks = 60;
  std::vector<PowerBlock*> row;
  for (int i = 0; i < kBlocks; ++i)
    row.push_back(
        AddBlock(vok::kBlockMenu, ("Menu" + std::to_string(i)).c_str(), 40 + 160 * (i % 10), 40 + 120 * (i / 10)));
  for (int i = 0; i + 1 < kBlocks; ++i)
    ASSERT_NE(Connect(*row[i], "No Response", *row[i + 1]), nullptr);
  services.statusLine.clear();
  const ULONGLONG start = GetTickCount64();
  EditMDI* window = OpenPageWindow();
  const ULONGLONG elapsed = GetTickCount64() - start;
  ASSERT_NE(window, nullptr);
  int dots = 0;
  for (const std::string& text : services.statusLine)
    dots += text.rfind("2:Routing goto lines..", 0) == 0;
  EXPECT_GE(dots, 1) << "the first poll shows at once";
  EXPECT_LE(dots, static_cast<int>(elapsed / GotoBestFirstRouter::kStatusRefreshMs) + 2)
      << kBlocks - 1 << " lines in " << elapsed << " ms";
  ASSERT_FALSE(services.statusLine.empty());
  EXPECT_EQ(services.statusLine.back(), "<cleared>");
}

} // namespace
