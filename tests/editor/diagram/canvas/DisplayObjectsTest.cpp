// Display objects on a page canvas: how a block lays itself out, where its
// output boxes and branch go, hit tests on their edges, the actions of
// double clicks and the status-line hints.
#include "CanvasTestKit.h"

#include <BranchObject.h>
#include <DisplayTexts.h>
#include <DrawingScopes.h>
#include <Goto.h>
#include <GotoBlock.h>
#include <GotoBlockObject.h>
#include <Icon.h>
#include <IconObject.h>
#include <LineObjects.h>
#include <ListWalk.h>
#include <ObjectChange.h>
#include <PowerBlockIcon.h>
#include <PowerBlockObject.h>
#include <Segment.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

int Width(const RECT& r) { return r.right - r.left; }
// Half the height is rounded down before the top is added, so the result does not shift with the
// sign of the top: top -3 and bottom 0 give -2, while (top + bottom) / 2 would give -1.
int Middle(const RECT& r) { return (r.bottom - r.top) / 2 + r.top; }

// One page with five blocks and one connection, shown in a window with a 700 by 500 client area.
// The tests look views up through the helpers instead of storing them here, because a rebuild, a
// broadcast or a selection can replace views.
class ViewsOnAPage : public CanvasTest {
protected:
  // The member initialisers below run before this body, so the blocks already exist when Connect
  // takes two of them. The window opens last, onto a page that is already complete.
  ViewsOnAPage() {
    Connect(*voice, "Done", *end);
    window = OpenPageWindow();
    SizeClient(*window, 700, 500);
    canvas = window->GetCanvas();
  }
  PowerBlockObject* BlockView(PowerBlock* block) { return BlockViewOf(*canvas, block); }
  // The boxes come in the order of the block's outputs. An output without a view on this canvas is
  // left out, so an index here matches the output's index when none is missing.
  std::vector<GotoBlockObject*> Boxes(PowerBlock* block) {
    std::vector<GotoBlockObject*> boxes;
    for (const auto& box : block->GotoBlocks())
      if (auto* view = static_cast<GotoBlockObject*>(ViewOf(*canvas, box.get(), kViewGotoBlock)))
        boxes.push_back(view);
    return boxes;
  }
  // The cast is unchecked: it relies on the view kind kViewBranch belonging to BranchObject.
  BranchObject* Branch(PowerBlock* block) { return static_cast<BranchObject*>(ViewOf(*canvas, block, kViewBranch)); }
  // The goto's first segment view that is not of zero length.
  LineSegmentObject* SegmentView(Goto* gotoLine) {
    // The goto lists its line blocks and its label along with its segments, hence the
    // dynamic_cast. Such lists run newest first, so the first match is the segment view made last
    // among those with some length.
    for (DisplayObject* view : ElementsOf<DisplayObject>(gotoLine->DisplayObjects()))
      if (auto* line = dynamic_cast<LineSegmentObject*>(view))
        if (!line->GetSegment()->IsPoint())
          return line;
    return nullptr;
  }
  int32_t Pixels(int32_t units) {
    int32_t x = units, y = 0;
    canvas->UnitsToPixels(x, y);
    return x;
  }

  PowerBlock* begin = AddBlock(vok::kBlockBegin, "Begin", 40, 40);
  PowerBlock* voice = AddBlock(vok::kBlockExpressVoiceMessaging, "Voice1", 200, 40);
  PowerBlock* menu = AddBlock(vok::kBlockMenu, "Menu1", 200, 200);
  PowerBlock* end = AddBlock(vok::kBlockEnd, "End", 420, 140);
  PowerBlock* day = AddBlock(vok::kBlockDayControl, "Day1", 420, 300);
  EditMDI* window = nullptr;
  EditChild* canvas = nullptr;
};

TEST_F(ViewsOnAPage, ABlockStacksItsNameIconAndTypeCentredOnItsIcon) {
  PowerBlockObject* view = BlockView(voice);
  const CanvasMetrics& m = canvas->Metrics();
  const RECT icon = view->IconRect();
  const RECT name = view->NameRect();
  const RECT type = view->TypeRect();
  // Block positions are in canvas units and view rectangles in pixels. UnitsToPixels converts both
  // variables in place, so they must be copies of the block's values.
  int32_t x = voice->GetX(), y = voice->GetY();
  canvas->UnitsToPixels(x, y);
  EXPECT_EQ(icon.left, x) << "a block's position is its icon's top-left corner";
  EXPECT_EQ(icon.top, y);
  EXPECT_EQ(Width(icon), m.iconSize);
  EXPECT_EQ(icon.bottom - icon.top, m.iconSize);
  EXPECT_EQ(name.bottom + m.lineGap, icon.top);
  EXPECT_EQ(type.top, icon.bottom + m.lineGap);
  // Equal sums of left and right mean equal midpoints, without the rounding a division would
  // bring: 10 + 50 and 20 + 40 both centre on 30.
  EXPECT_EQ(name.left + name.right, icon.left + icon.right) << "centred";
  // "Express Voice Messaging" is wider than the icon: the view is as wide as it.
  EXPECT_GT(Width(type), Width(icon));
  EXPECT_EQ(view->GetRect().left, type.left);
  EXPECT_EQ(view->GetRect().right, type.right);
  EXPECT_TRUE(EqualRect(&icon, &static_cast<const RECT&>(view->AnchorRect())));
  EXPECT_TRUE(view->CanDrag());
}

// A name wider than the room up to the output boxes reaches further left, so
// that it never covers the name of the block's first output.
TEST_F(ViewsOnAPage, ALongNameKeepsClearOfTheOutputBoxes) {
  PowerBlock* longName = AddBlock(vok::kBlockMenu, "MainMenuForEveryCallerAndMore", 200, 500);
  ASSERT_NE(longName, nullptr);
  // The block joined the page after the window had opened, so the display is rebuilt before its
  // view is looked up.
  canvas->RebuildDisplay();
  PowerBlockObject* view = BlockView(longName);
  ASSERT_NE(view, nullptr);
  const RECT icon = view->IconRect();
  const RECT name = view->NameRect();
  // This makes sure the case is a real one. A centred name passes the offset once half its surplus
  // over the icon exceeds it: with an icon of 32 and an offset of 20, a name wider than 72 would
  // reach too far right if it stayed centred.
  EXPECT_GT(Width(name), Width(icon) + 2 * canvas->Metrics().outputOffset) << "the name is long";
  EXPECT_LE(name.right, icon.right + canvas->Metrics().outputOffset);
  EXPECT_EQ(name.bottom + canvas->Metrics().lineGap, icon.top) << "still on its line above the icon";
  const std::vector<GotoBlockObject*> boxes = Boxes(longName);
  ASSERT_FALSE(boxes.empty());
  for (GotoBlockObject* box : boxes) {
    // IntersectRect needs a place to write the overlap, but its result is what counts. Rectangles
    // that merely share an edge do not overlap, so a name may end exactly where a box begins.
    RECT overlap{};
    const RECT boxRect = box->GetRect();
    EXPECT_FALSE(IntersectRect(&overlap, &name, &boxRect));
  }
  // A short name stays centred on the icon.
  const RECT shortName = BlockView(menu)->NameRect();
  const RECT menuIcon = BlockView(menu)->IconRect();
  EXPECT_EQ(shortName.left + shortName.right, menuIcon.left + menuIcon.right);
}

TEST_F(ViewsOnAPage, ABlocksBoxesRightAndBottomEdgesAreOutsideIt) {
  PowerBlockObject* view = BlockView(voice);
  const RECT icon = view->IconRect();
  EXPECT_TRUE(view->ContainsPoint(icon.left, icon.top));
  EXPECT_FALSE(view->ContainsPoint(icon.right, Middle(icon)));
  // This point lies within the view's overall rectangle, yet misses. The hit test goes by the icon
  // and the text lines, not by the rectangle around them.
  EXPECT_FALSE(view->ContainsPoint(icon.left + 1, icon.bottom)) << "between the icon and the type line";
  // The branch does not even contain its own starting point, so a click there is not taken by the
  // branch.
  EXPECT_FALSE(Branch(voice)->ContainsPoint(Branch(voice)->Start().x, Branch(voice)->Start().y));
  EXPECT_TRUE(view->Intersects(icon));
  EXPECT_FALSE(view->Intersects(RECT{view->GetRect().left - 50, icon.top, view->GetRect().left - 10, icon.bottom}));
}

// The distance grows in steps with the number of outputs. With an outputOffset of 25, the single
// square sits 12 pixels from the icon, three or four boxes sit 25 away, and the expanded day
// block's boxes 37. The checks allow one pixel of rounding.
TEST_F(ViewsOnAPage, OutputBoxesSitOffsetFromTheIconByTheirCount) {
  const CanvasMetrics& m = canvas->Metrics();
  const int32_t right = BlockView(voice)->IconRect().right;
  // Three outputs: one offset, the middle branch straight.
  std::vector<GotoBlockObject*> three = Boxes(voice);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_NEAR(three[0]->GetRect().left, right + m.outputOffset, 1);
  EXPECT_EQ(three[1]->GetRect().top, three[0]->GetRect().bottom);
  EXPECT_EQ(Width(three[0]->GetRect()), Width(three[2]->GetRect()));
  BranchObject* branch = Branch(voice);
  ASSERT_EQ(branch->EndCount(), 3);
  // With three boxes stacked without gaps, the middle one is level with the icon's middle, so its
  // branch line runs straight while the first one bends.
  EXPECT_EQ(branch->End(1).y, branch->Start().y);
  EXPECT_NE(branch->End(0).y, branch->Start().y);

  // A single output of a one-output type: a small square, half an offset away.
  std::vector<GotoBlockObject*> one = Boxes(begin);
  ASSERT_EQ(one.size(), 1u);
  const RECT square = one[0]->GetRect();
  EXPECT_TRUE(one[0]->IsSquare());
  EXPECT_NEAR(square.left, BlockView(begin)->IconRect().right + m.outputOffset / 2, 1);
  // An odd width gives the square a middle column of pixels.
  EXPECT_EQ(Width(square) % 2, 1);

  // Many outputs: one and a half offsets.
  const long long blockViews = PowerBlockObject::PooledInUse();
  // The order matters: the group is expanded, the block makes its boxes from it, and then the
  // canvas makes views of those boxes. Only day's views are recreated, so the pointers taken from
  // voice above still serve in the loop below.
  day->ExpandOutputGroup(1);
  day->RebuildGotoBlocks();
  canvas->ObjectChanged(day, kChangeRecreateViews, 0);
  EXPECT_EQ(PowerBlockObject::PooledInUse(), blockViews) << "the old view went back to its pool";
  std::vector<GotoBlockObject*> many = Boxes(day);
  ASSERT_GT(many.size(), 4u);
  // The bus reaches every box, however many there are.
  for (const auto& [boxes, bus] : {std::make_pair(three, branch), std::make_pair(many, Branch(day))}) {
    // The counts must agree before the loop, which uses one index for both the branch ends and the
    // boxes.
    ASSERT_EQ(bus->EndCount(), static_cast<int>(boxes.size()));
    for (std::size_t i = 0; i < boxes.size(); ++i)
      EXPECT_NEAR(bus->End(static_cast<int>(i)).x, boxes[i]->GetRect().left, 1) << i;
  }
  EXPECT_NEAR(many[0]->GetRect().left, BlockView(day)->IconRect().right + m.outputOffset + m.outputOffset / 2, 1);
  // Four outputs: one offset.
  std::vector<GotoBlockObject*> four = Boxes(menu);
  ASSERT_EQ(four.size(), 4u);
  EXPECT_NEAR(four[0]->GetRect().left, BlockView(menu)->IconRect().right + m.outputOffset, 1);
}

// A page's build measures its texts on one DC with the font selected once
// and each output name once: every width is what measuring it alone gives.
TEST_F(ViewsOnAPage, APageBuildsBoxesNamesAndLabelsAsWideAsTheirTextsMeasuredOneByOne) {
  std::vector<PowerBlock*> blocks{begin, voice, menu, end, day};
  char name[16];
  for (int i = 0; i < 12; ++i) {
    // Short and long names alternate, from "M1" to "Voice10Wide", which with its terminator takes
    // 12 of the 16 bytes. Four blocks go in a row below the fixture's own: i = 5 lands at 200,
    // 560.
    std::snprintf(name, sizeof name, i % 2 ? "M%d" : "Voice%dWide", i);
    blocks.push_back(AddBlock(i % 2 ? vok::kBlockMenu : vok::kBlockExpressVoiceMessaging, name, 40 + 160 * (i % 4),
                              400 + 160 * (i / 4)));
  }
  const char* output = menu->GotoBlocks().front()->GetName();
  Goto* stub = Connect(*menu, output, *blocks.back());
  ASSERT_NE(stub, nullptr);
  // The flag is set before the rebuild, since the label checked further down is a view made there.
  // It shows the name of the block the goto leads to, here the last one added.
  stub->SetFlags(Goto::kFlagLabelStub);

  HGDIOBJ fontBefore = nullptr;
  {
    // The inner scope gives this DC back before the rebuild draws on one of its own. Comparing the
    // font before and after then shows whether the build left another font selected.
    ObjectChild::CanvasDC dc(*canvas);
    fontBefore = GetCurrentObject(dc, OBJ_FONT);
  }
  canvas->RebuildDisplay();
  ObjectChild::CanvasDC dc(*canvas);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), fontBefore) << "the build gives the DC its font back";
  // The canvas font is selected after the comparison above, because selecting it changes the very
  // object compared. It stays selected for all measuring below.
  UseFont font(dc, CanvasFont(canvas));
  auto measured = [&](const char* text) {
    SIZE extent{};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent);
    return extent;
  };

  // A name or type line is its text and two pixels, centred in the block's
  // width: the room left over splits evenly.
  const int blockWidth = canvas->Metrics().blockWidth;
  auto lineWidth = [&](const char* text) {
    const int wanted = measured(text).cx + 2;
    return wanted < blockWidth ? blockWidth - 2 * ((blockWidth - wanted) / 2) : blockWidth;
  };
  for (PowerBlock* block : blocks) {
    SCOPED_TRACE(block->GetName());
    PowerBlockObject* view = BlockView(block);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Width(view->NameRect()), lineWidth(block->GetName()));
    EXPECT_EQ(Width(view->TypeRect()), lineWidth(block->GetInfo()->typeName));
    const std::vector<GotoBlockObject*> boxes = Boxes(block);
    // Blocks without outputs have no box to measure, and a square box does not take its width from
    // a text.
    if (boxes.empty() || boxes.front()->IsSquare())
      continue;
    // All boxes of a block are as wide as its widest output name needs. Names of 30, 44 and 38
    // pixels with a margin of 3 make each box 50 wide.
    int widest = 0;
    for (GotoBlockObject* box : boxes)
      widest = std::max<int>(widest, measured(static_cast<GotoBlock*>(box->GetObject())->GetName()).cx);
    for (GotoBlockObject* box : boxes)
      EXPECT_EQ(Width(box->GetRect()), widest + 2 * canvas->Metrics().textMargin);
  }

  auto* label = ViewOf(*canvas, stub, kViewLineLabel);
  ASSERT_NE(label, nullptr);
  const RECT r = label->GetRect();
  const SIZE text = measured(blocks.back()->GetName());
  EXPECT_EQ(Width(r), text.cx);
  EXPECT_EQ(r.bottom - r.top, text.cy);
  // The label starts where a segment ends and is centred on it: for a segment from 100 to 107 and
  // a text 16 high, the label's top is 103 - 8 = 95. One matching segment is enough, and once
  // found it keeps the flag set.
  bool besideItsLastSegment = false;
  for (DisplayObject* view : ElementsOf<DisplayObject>(stub->DisplayObjects()))
    if (view->ClassId() == kViewLineSegment && view->GetRect().right == r.left)
      besideItsLastSegment = besideItsLastSegment || Middle(view->GetRect()) - text.cy / 2 == r.top;
  EXPECT_TRUE(besideItsLastSegment);

  // Widths known before the scroll units are taken anew are measured again.
  for (int round = 0; round < 2; ++round) {
    // The same output name stands first and last, so each round asks once more for a width it has
    // already had.
    for (const char* text : {output, "Done", voice->GetInfo()->typeName, output})
      EXPECT_EQ(canvas->SharedTextWidth(text), measured(text).cx) << text << " " << round;
    canvas->UpdateScrollUnits();
  }
}

// On the held DC a width comes from the font's character widths: it must be
// what measuring the text gives, whatever the characters and the zoom.
TEST_F(ViewsOnAPage, TextWidthsOnTheHeldDCAreThoseMeasured) {
  // The texts mix narrow and wide characters, a tab, a lone space and bytes above 127. Where char
  // is signed, such a byte is negative, \xe9 being -23, so a table of widths has to be indexed by
  // its unsigned value.
  const char* texts[] = {"Voice1",       "W",         "iiiilll", "0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
                         "Caf\xe9 \xc0", "tab\there", " ",       "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"};
  for (int zoom : {ObjectChild::kInitialZoom, 75, 35}) {
    canvas->SetZoom(zoom, canvas->GetZoomStep());
    // The zoom changes while no DC is held, and the hold is taken afresh for each zoom. No font is
    // selected here, unlike in the test above: the DC taken during the hold is measured as it
    // comes.
    ObjectChild::HeldCanvasDC held(*canvas);
    ObjectChild::CanvasDC dc(*canvas);
    for (const char* text : texts) {
      SIZE extent{};
      GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent);
      EXPECT_EQ(canvas->CanvasTextWidth(dc, text), extent.cx) << text << " at " << zoom;
    }
    EXPECT_EQ(canvas->CanvasTextWidth(dc, ""), 0);
  }
}

// DoAction answers 1 for an action the view has dealt with and 0 for one it leaves alone. A right
// double click counts as dealt with although nothing follows from it.
TEST_F(ViewsOnAPage, DoubleClicksOnABlockEditItsPropertiesAndRightOnesDoNothing) {
  services.broadcasts.clear();
  EXPECT_EQ(BlockView(end)->DoAction(0, 0, DisplayObject::kRightDoubleClick), 1);
  EXPECT_TRUE(services.broadcasts.empty());
  EXPECT_EQ(BlockView(end)->DoAction(0, 0, DisplayObject::kLeftPress), 0);

  // Even a cancelled property sheet is followed by one redraw of the block.
  settings.sheetAnswer = IDCANCEL;
  EXPECT_EQ(BlockView(end)->DoAction(0, 0, DisplayObject::kEdit), 1);
  ASSERT_EQ(services.broadcasts.size(), 1u);
  EXPECT_EQ(services.broadcasts[0].object, end);
  EXPECT_EQ(services.broadcasts[0].kind, kChangeRedraw);
}

TEST_F(ViewsOnAPage, OpeningASuperBlockReferenceShowsItsPageWindow) {
  Page* super = AddPage("Super1", Page::kSuperBlockPage);
  // The description starts as a copy of the End block's, so the fields not set below hold usable
  // values. It is a local that outlives the block's stay on the page.
  PowerBlockInfo info = *catalogue.IconOf(vok::kBlockEnd).GetInfo();
  info.blockType = -101;
  info.typeName = "Super1";
  info.numOutputs = 0;
  int32_t refused = 0;
  auto* reference = new PowerBlock(mainPage, "Ref", &info, &catalogue.IconOf(vok::kBlockEnd), 400, 300, &refused);
  mainPage->AddPowerBlock(*reference);
  // The window was already open when the block was added, so its views have to be asked for.
  services.BroadcastObjectChange(reference, kChangeCreateViews, 0);
  ASSERT_NE(BlockView(reference), nullptr);

  EXPECT_EQ(BlockView(reference)->DoAction(0, 0, DisplayObject::kOpen), 1);
  EditMDI* opened = services.FindPageWindow(super);
  ASSERT_NE(opened, nullptr);
  // The two windows are the fixture's own and the one just opened. The second kOpen must leave the
  // number as it is.
  EXPECT_EQ(services.pageWindows.windows.size(), 2u);
  EXPECT_EQ(BlockView(reference)->DoAction(0, 0, DisplayObject::kOpen), 1);
  EXPECT_EQ(services.pageWindows.windows.size(), 2u) << "the open window is brought forward";
  EXPECT_EQ(services.activatedWindows.back(), opened);
  EXPECT_EQ(services.activePage, super);
  // The views go before the block they show, in the reverse order of the setup.
  services.BroadcastObjectChange(reference, kChangeDeleteViews, 0);
  mainPage->RemovePowerBlock(*reference);
}

TEST_F(ViewsOnAPage, TheBlocksHoverHintIsItsDescriptionUpToTheFirstReturn) {
  struct Case {
    const char* description;
    std::string hint;
  } cases[] = {
      {nullptr, ""},
      {"", ""},
      {"Greets callers\rand more", "Greets callers"},
      {"Plain", "Plain"},
  };
  for (const Case& c : cases) {
    end->SetDescription(c.description);
    // HoverHint returns an optional, and an empty optional does not equal an empty string. A block
    // without a description thus still gives a hint, an empty one, while the branch at the end
    // gives none at all.
    EXPECT_EQ(BlockView(end)->HoverHint(), c.hint) << (c.description ? c.description : "none");
  }
  end->SetDescription(std::string(200, 'x').c_str());
  // A description of 200 characters without a return is cut to 127.
  EXPECT_EQ(BlockView(end)->HoverHint()->size(), 127u);
  // With an output selected, the hints describe connecting and no longer the object itself. The
  // selected box, the block's other boxes and a possible target block each get their own text.
  canvas->Select(voice->FindGotoBlock("Done"), true, 1);
  EXPECT_EQ(BlockView(end)->HoverHint(), std::string("Click to connect selected output to this Block."));
  EXPECT_EQ(Boxes(voice)[0]->HoverHint(), std::string("Select Block to connect to."));
  EXPECT_EQ(Boxes(voice)[1]->HoverHint(), std::string("Click to connect this output to a Block."));
  EXPECT_EQ(BlockView(end)->DragHint(), std::string("Moving..."));
  EXPECT_FALSE(Branch(end)->HoverHint().has_value());
}

TEST_F(ViewsOnAPage, ALinesHintsFollowTheSelectionAndItsSecondClick) {
  Goto* done = voice->FindGoto("Done");
  LineSegmentObject* line = SegmentView(done);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->HoverHint(), std::string("Connected to: End / End"));
  canvas->Select(done, true, 1);
  EXPECT_EQ(line->HoverHint(),
            std::string("Click again to break line into smaller lines or drag line to manually reroute."));
  // Selecting the goto that is already selected counts as the second click and puts the canvas
  // into the state in which the line can be edited.
  canvas->Select(done, true, 1);
  ASSERT_EQ(canvas->GetSecondClickState(), 1);
  EXPECT_EQ(line->HoverHint(), std::string("Double click to break line into separate segments for rerouting."));
  EXPECT_EQ(line->DragHint(), std::string("Manually rerouting line..."));
  // The stub flag outweighs the selection: the goto is still selected and in its second click, yet
  // its hint is that of an unselected line.
  done->SetFlags(Goto::kFlagStub);
  EXPECT_EQ(line->HoverHint(), std::string("Connected to: End / End"));
  EXPECT_FALSE(line->SelectHint().has_value());
}

TEST_F(ViewsOnAPage, ADoubleClickOnAnEditedLineBreaksItsSegment) {
  Goto* done = voice->FindGoto("Done");
  LineSegmentObject* line = SegmentView(done);
  const int before = done->SegmentCount();
  // The rectangle is a copy because breaking the line deletes its views. After that action the
  // pointer in line must not be used, and the view is looked up again.
  const RECT r = line->GetRect();
  EXPECT_EQ(line->DoAction(r.left + 1, Middle(r), DisplayObject::kEdit), 0) << "not selected yet";
  EXPECT_EQ(done->SegmentCount(), before);
  // Two selections stand for the two clicks that make a line editable. The broadcasts are cleared
  // after them, so those counted below come from the break alone.
  canvas->Select(done, true, 1);
  canvas->Select(done, true, 1);
  services.broadcasts.clear();
  EXPECT_EQ(SegmentView(done)->DoAction((r.left + r.right) / 2, (r.top + r.bottom) / 2, DisplayObject::kEdit), 1);
  EXPECT_EQ(done->SegmentCount(), before + 1);
  ASSERT_EQ(services.broadcasts.size(), 2u);
  // The line's old views are removed first and new ones made afterwards, which is why the segment
  // view has to be found anew.
  EXPECT_EQ(services.broadcasts[0].kind, kChangeDeleteQuietly);
  EXPECT_EQ(services.broadcasts[1].kind, kChangeCreateAgain);
  EXPECT_EQ(services.statusLine.back(), "<cleared>");
  EXPECT_NE(SegmentView(done), nullptr) << "the line has its views again";
}

TEST_F(ViewsOnAPage, SegmentHandlesShowOnlyWhileTheLineIsEditedAndNotDragged) {
  Goto* done = voice->FindGoto("Done");
  // Handles come and go with the selection, so each call searches the current list. Handles
  // without width are passed over.
  auto firstHandle = [&]() -> DisplayObject* {
    for (DisplayObject* view : ElementsOf<DisplayObject>(done->DisplayObjects()))
      if (view->ClassId() == kViewLineBlock && Width(view->GetRect()) > 0)
        return view;
    return nullptr;
  };
  EXPECT_EQ(firstHandle(), nullptr) << "an unselected line has no handles";
  canvas->Select(done, true, 1);
  DisplayObject* handle = firstHandle();
  ASSERT_NE(handle, nullptr);
  const RECT r = handle->GetRect();
  // Each call draws the handle alone onto a fresh surface, so a pixel still white afterwards means
  // that the handle drew nothing there.
  auto drawnAt = [&](int x, int y) {
    PixelCanvas pixels(700, 500);
    handle->Draw(pixels.DC(), RECT{}, nullptr);
    return pixels.At(x, y);
  };
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  EXPECT_EQ(drawnAt(cx, cy), RGB(255, 255, 255)) << "one click selects; the handles need the second";
  EXPECT_EQ(handle->HoverHint(), std::string("Click again to add/remove line segments for rerouting."));
  canvas->Select(done, true, 1);
  EXPECT_EQ(drawnAt(cx, cy), RGB(0, 0, 0));
  canvas->SetMode(kModeDragging);
  EXPECT_EQ(drawnAt(cx, cy), RGB(255, 255, 255));
  canvas->SetMode(kModeIdle);
  canvas->ClearSelection();
  EXPECT_EQ(firstHandle(), nullptr) << "the handles go with the selection";
}

TEST_F(ViewsOnAPage, IconCaptionsOfNineCharactersOrMoreMaySplit) {
  struct Case {
    const char* name;
    std::string caption;
    // The number of characters on the first line, or the whole length when the caption is not
    // split. "Abc Efgh" has eight characters and stays whole at 8, while "Abcd Efgh" has nine and
    // splits at its space, after 4. A dot in the name becomes a space in the caption.
    int firstLine;
  } cases[] = {
      {"Day.Ctl", "Day Ctl", 7},
      {"Abc Efgh", "Abc Efgh", 8},
      {"Abcd Efgh", "Abcd Efgh", 4},
      {"Language Select", "Language Select", 8},
  };
  for (const Case& c : cases) {
    Icon icon(c.name, c.name, "PB_MENU");
    IconObject view(canvas, &icon, RECT{0, 0, 96, 80}, 38, 38);
    PixelCanvas pixels(100, 100);
    // The layout is worked out by the first Draw, so the caption, its split and the rectangles are
    // checked after drawing.
    EXPECT_FALSE(view.IsLaidOut());
    view.Draw(pixels.DC(), RECT{}, nullptr);
    EXPECT_TRUE(view.IsLaidOut());
    EXPECT_EQ(view.Caption(), c.caption) << c.name;
    EXPECT_EQ(view.FirstLineLength(), c.firstLine) << c.name;
    EXPECT_EQ(Width(view.BitmapRect()), 38) << c.name;
    EXPECT_LT(view.BitmapRect().bottom, view.CaptionRect().top) << c.name;
    // 48 is the middle of the 96-pixel-wide view, a point that falls on the bitmap's top row.
    EXPECT_TRUE(view.ContainsPoint(48, view.BitmapRect().top));
  }
}

} // namespace
