// A page window on a program with blocks and gotos, painted into memory
// device contexts at zoom 100 and at a smaller zoom: the named pens and
// brushes land where the blocks, output boxes and lines are; hit tests find
// the top-most view through the grid index; a change repaints only its area.
#include "CanvasTestKit.h"

#include <BitmapObject.h>
#include <Brushes.h>
#include <Goto.h>
#include <GotoBlock.h>
#include <GotoBlockObject.h>
#include <LineObjects.h>
#include <ListWalk.h>
#include <ObjectChange.h>
#include <Pens.h>
#include <PowerBlockIcon.h>
#include <PowerBlockObject.h>
#include <Segment.h>

namespace {

constexpr int kClientWidth = 700;
constexpr int kClientHeight = 500;
constexpr COLORREF kWhite = RGB(255, 255, 255);

COLORREF BrushColour(const char* name) { return FindBrush(GetProgramBrushes(), name)->GetColour(); }

COLORREF PenColour(const char* name) {
  LOGPEN pen{};
  GetObjectA(FindPen(GetProgramPens(), name)->GetPen(), sizeof(pen), &pen);
  return pen.lopnColor;
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class PaintedPage : public CanvasTest {
protected:
  PaintedPage() {
    settings.finishedBlocks = {"End"};
    // Made before that answer was given: End decides again, as a change of its settings would have it.
    end->DecideComplete();
    Connect(*begin, "Start", *voice);
    Connect(*voice, "Done", *end);
    window = OpenPageWindow();
    SizeClient(*window, kClientWidth + 14, kClientHeight + 14);
    canvas = window->GetCanvas();
    canvas->Rebuild();
  }

  PowerBlockObject* BlockView(PowerBlock* block) { return BlockViewOf(*canvas, block); }
  GotoBlockObject* BoxView(PowerBlock* block, const char* output) {
    return static_cast<GotoBlockObject*>(ViewOf(*canvas, block->FindGotoBlock(output), kViewGotoBlock));
  }
  // A point on the middle of the goto's longest horizontal run, just before
  // its right end, where no box covers it.
  POINT OnLine(Goto* gotoLine) {
    const RECT run = LongestRun(gotoLine)->GetRect();
    return POINT{run.right - 2, (run.bottom - run.top) / 2 + run.top};
  }
  // The longest horizontal segment view of the goto.
  LineSegmentObject* LongestRun(Goto* gotoLine) {
    LineSegmentObject* longest = nullptr;
    for (DisplayObject* view : ElementsOf<DisplayObject>(gotoLine->DisplayObjects())) {
      auto* line = dynamic_cast<LineSegmentObject*>(view);
      if (line && line->IsHorizontal() &&
          (!longest ||
           line->GetRect().right - line->GetRect().left > longest->GetRect().right - longest->GetRect().left))
        longest = line;
    }
    return longest;
  }
  void Paint(PixelCanvas& pixels) { canvas->PaintInto(pixels.DC(), RECT{0, 0, pixels.Width(), pixels.Height()}); }
  // A logical point on the client as the canvas maps it now.
  POINT ToClient(POINT logical) {
    TPoint p(logical);
    canvas->LogicalToClient(p);
    return p;
  }

  PowerBlock* begin = AddBlock(vok::kBlockBegin, "Begin", 40, 40);
  PowerBlock* voice = AddBlock(vok::kBlockExpressVoiceMessaging, "Voice1", 200, 40);
  PowerBlock* fax = AddBlock(vok::kBlockFaxSend, "Fax1", 200, 200);
  PowerBlock* end = AddBlock(vok::kBlockEnd, "End", 420, 140);
  EditMDI* window = nullptr;
  EditChild* canvas = nullptr;
};

TEST_F(PaintedPage, TheWindowShowsEveryBlockWithItsBoxesBranchAndLines) {
  ASSERT_NE(canvas, nullptr);
  for (PowerBlock* block : {begin, voice, fax, end}) {
    EXPECT_NE(BlockView(block), nullptr) << block->GetName();
    EXPECT_NE(ViewOf(*canvas, block, kViewBranch), nullptr) << block->GetName();
  }
  EXPECT_NE(BoxView(begin, "Start"), nullptr);
  EXPECT_TRUE(BoxView(begin, "Start")->IsSquare()) << "a single output of a one-output type";
  for (const char* output : {"Done", "Mailbox Full", "Invalid Mailbox"})
    EXPECT_NE(BoxView(voice, output), nullptr) << output;
  EXPECT_FALSE(BoxView(voice, "Done")->IsSquare());
  EXPECT_NE(LongestRun(voice->FindGoto("Done")), nullptr);
  EXPECT_NE(LongestRun(begin->FindGoto("Start")), nullptr);
}

TEST_F(PaintedPage, AtZoom100BlocksBoxesAndLinesAreDrawnWithTheNamedPensAndBrushes) {
  PixelCanvas pixels(kClientWidth, kClientHeight);
  Paint(pixels);

  // The completeness frame along the icon (above the incoming line): pink
  // while the block is not complete, gray once it is.
  const RECT voiceIcon = BlockView(voice)->IconRect();
  EXPECT_EQ(pixels.At(voiceIcon.left, voiceIcon.top + 3), PenColour("pink_frame"));
  const RECT endIcon = BlockView(end)->IconRect();
  EXPECT_EQ(pixels.At(endIcon.left, endIcon.top + 3), PenColour("gray_frame"));

  // The icon's bitmap fills the icon at its own size.
  BitmapObject* bitmap = voice->GetIcon()->GetBitmap();
  const BitmapObject::CacheEntry& loaded = bitmap->GetEntry(0);
  ASSERT_EQ(loaded.width, voiceIcon.right - voiceIcon.left);
  const POINT inside = Centre(voiceIcon);
  EXPECT_EQ(pixels.At(inside.x, inside.y),
            PixelOfBitmap(loaded.bitmap, inside.x - voiceIcon.left, inside.y - voiceIcon.top));

  // The name in window text.
  const RECT name = BlockView(voice)->NameRect();
  int inked = 0;
  for (int y = name.top; y < name.bottom; ++y)
    for (int x = name.left; x < name.right; ++x)
      inked += pixels.At(x, y) == GetSysColor(COLOR_WINDOWTEXT);
  EXPECT_GT(inked, 0);

  // The single output's square box in the normal box brush.
  const POINT square = Centre(BoxView(begin, "Start")->GetRect());
  EXPECT_EQ(pixels.At(square.x, square.y), BrushColour("normal_gotoblock"));

  // An output that needs its connection shows the checkerboard, an optional
  // one the button face; both with a raised border.
  const RECT sent = BoxView(fax, "Sent")->GetRect();
  const int sentRow = Centre(sent).y;
  EXPECT_EQ(pixels.At(sent.left + 2, sentRow) == RGB(255, 0, 255),
            pixels.At(sent.left + 3, sentRow) != RGB(255, 0, 255));
  EXPECT_TRUE(pixels.At(sent.left + 2, sentRow) == RGB(255, 0, 255) ||
              pixels.At(sent.left + 3, sentRow) == RGB(255, 0, 255));
  const RECT failed = BoxView(fax, "Failed")->GetRect();
  EXPECT_EQ(pixels.At(failed.left + 2, Centre(failed).y), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(pixels.At(Centre(failed).x, failed.top), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(pixels.At(Centre(failed).x, failed.bottom - 1), GetSysColor(COLOR_BTNSHADOW));

  // Goto lines in the normal goto pen along their middle.
  const POINT line = OnLine(voice->FindGoto("Done"));
  EXPECT_EQ(pixels.At(line.x, line.y), PenColour("normal_goto"));
  EXPECT_EQ(pixels.At(line.x, line.y - 2), kWhite);
}

TEST_F(PaintedPage, SelectedLinesAndBoxesTakeTheirSelectedPenAndBrush) {
  Goto* done = voice->FindGoto("Done");
  ASSERT_TRUE(canvas->Select(done, true, 1));
  ASSERT_TRUE(canvas->Select(begin->FindGotoBlock("Start"), false, 1));
  EXPECT_FALSE(canvas->IsSelected(done)) << "a box of another class replaces the line";
  canvas->ClearSelection();
  canvas->Select(done, true, 1);
  PixelCanvas pixels(kClientWidth, kClientHeight);
  Paint(pixels);
  const POINT line = OnLine(done);
  EXPECT_EQ(pixels.At(line.x, line.y), PenColour("selected_goto"));

  canvas->Select(begin->FindGotoBlock("Start"), true, 1);
  PixelCanvas again(kClientWidth, kClientHeight);
  Paint(again);
  const POINT square = Centre(BoxView(begin, "Start")->GetRect());
  EXPECT_EQ(again.At(square.x, square.y), BrushColour("selected_gotoblock"));
  EXPECT_EQ(again.At(line.x, line.y), PenColour("normal_goto"));
}

TEST_F(PaintedPage, AtAnotherZoomTheSameDrawingIsScaledThroughTheMapping) {
  canvas->SetZoom(70, 8);
  PixelCanvas pixels(kClientWidth, kClientHeight);
  Paint(pixels);

  const RECT icon = BlockView(voice)->IconRect();
  const POINT frameAt = ToClient(POINT{icon.left, icon.top + 5});
  EXPECT_EQ(frameAt.x, icon.left * 70 / 100);
  EXPECT_TRUE(pixels.At(frameAt.x, frameAt.y) == PenColour("pink_frame") ||
              pixels.At(frameAt.x + 1, frameAt.y) == PenColour("pink_frame"));
  const POINT square = ToClient(Centre(BoxView(begin, "Start")->GetRect()));
  EXPECT_EQ(pixels.At(square.x, square.y), BrushColour("normal_gotoblock"));
  const RECT failed = BoxView(fax, "Failed")->GetRect();
  // Below the label, which at this zoom fills the box's middle rows.
  const POINT face = ToClient(POINT{failed.left + 3, failed.bottom - 3});
  EXPECT_EQ(pixels.At(face.x, face.y), GetSysColor(COLOR_BTNFACE));
  const POINT line = ToClient(OnLine(voice->FindGoto("Done")));
  EXPECT_TRUE(pixels.At(line.x, line.y) == PenColour("normal_goto") ||
              pixels.At(line.x, line.y + 1) == PenColour("normal_goto"));
  // Where the icon lies at zoom 100, the smaller drawing has left white paper.
  EXPECT_EQ(pixels.At(icon.right - 3, icon.bottom - 3), kWhite);
}

// The grid answers what a scan of every layer, top layer first and within a
// layer the earliest view first, answers.
TEST_F(PaintedPage, HitTestsThroughTheGridFindTheTopMostView) {
  auto scan = [this](int x, int y) -> DisplayObject* {
    for (int layer = DisplayList::kLayerCount - 1; layer >= 0; --layer)
      for (int i = 0; i < canvas->Layers().Count(layer); ++i)
        if (canvas->Layers().At(layer, i)->ContainsPoint(x, y))
          return canvas->Layers().At(layer, i);
    return nullptr;
  };
  int hits = 0;
  for (int y = 0; y < kClientHeight; y += 3)
    for (int x = 0; x < kClientWidth; x += 3) {
      DisplayObject* found = canvas->ObjectAt(x, y);
      ASSERT_EQ(found, scan(x, y)) << x << "," << y;
      hits += found != nullptr;
    }
  EXPECT_GT(hits, 100);

  const RECT icon = BlockView(voice)->IconRect();
  EXPECT_EQ(canvas->ObjectAt(Centre(icon).x, Centre(icon).y), BlockView(voice));
  EXPECT_NE(canvas->ObjectAt(icon.right, Centre(icon).y), BlockView(voice)) << "right edge is outside";
  const POINT box = Centre(BoxView(voice, "Mailbox Full")->GetRect());
  EXPECT_EQ(canvas->ObjectAt(box.x, box.y), BoxView(voice, "Mailbox Full"));
  EXPECT_EQ(canvas->ObjectAt(kClientWidth - 5, kClientHeight - 5), nullptr);
}

TEST_F(PaintedPage, AChangeRepaintsOnlyTheAreaOfItsViews) {
  ASSERT_TRUE(UpdateWindow(canvas->HWindow));
  ValidateRect(canvas->HWindow, nullptr);
  voice->SetFlags(voice->GetFlags() | PowerBlock::kFlagCurrent);
  services.BroadcastObjectChange(voice, kChangeRedraw, 0);

  RECT damaged{};
  ASSERT_TRUE(GetUpdateRect(canvas->HWindow, &damaged, FALSE));
  RECT overlap;
  for (PowerBlock* other : {begin, fax, end})
    EXPECT_FALSE(IntersectRect(&overlap, &damaged, &BlockView(other)->IconRect())) << other->GetName();
  EXPECT_TRUE(IntersectRect(&overlap, &damaged, &BlockView(voice)->IconRect()));

  PixelCanvas pixels(kClientWidth, kClientHeight);
  canvas->PaintInto(pixels.DC(), damaged);
  const RECT name = BlockView(voice)->NameRect();
  EXPECT_EQ(pixels.At(name.left + 1, Centre(name).y), BrushColour("powerblock_current"));
  const RECT icon = BlockView(voice)->IconRect();
  EXPECT_EQ(pixels.At(icon.left, icon.top + 3), PenColour("pink_frame"));
  for (PowerBlock* other : {begin, fax, end}) {
    const POINT c = Centre(BlockView(other)->IconRect());
    EXPECT_EQ(pixels.At(c.x, c.y), kWhite) << other->GetName() << " was drawn";
  }
}

} // namespace
