// The grid index of a canvas: cells of 240 by 120 logical pixels in a
// B-tree, hit tests that find the top-most object of the cell, and the two
// rectangle walks.
#include <DisplayList.h>
#include <DisplayObject.h>
#include <Grid.h>
#include <ObjectChild.h>
#include <TestSeams.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kCellWidth = ObjectChild::kGridCellWidth;
constexpr int kCellHeight = ObjectChild::kGridCellHeight;

// A view of nothing in a layer of its choice.
class Box : public DisplayObject {
public:
  Box(int layer, const RECT& rect) : DisplayObject(nullptr, nullptr, rect), m_layer(layer) {}
  int Layer() const override { return m_layer; }
  // Outside a canvas the rectangle changes at once.
  void MoveTo(const RECT& rect) { SetRect(rect); }

private:
  int m_layer;
};

class GridIndex : public ::testing::Test {
protected:
  Box* Make(int layer, RECT rect) {
    boxes.push_back(std::make_unique<Box>(layer, rect));
    grid.AddObject(boxes.back().get());
    return boxes.back().get();
  }
  std::vector<DisplayObject*> WalkPlain(const RECT& rect) {
    std::vector<DisplayObject*> found;
    while (DisplayObject* object = grid.NextInRect(rect))
      found.push_back(object);
    return found;
  }
  // The plain walk with each first finding put in front of its layer.
  std::vector<DisplayObject*> PlainFirstFindings(const RECT& rect) {
    std::vector<DisplayObject*> expected;
    for (DisplayObject* object : WalkPlain(rect)) {
      if (std::find(expected.begin(), expected.end(), object) != expected.end())
        continue;
      auto at = std::find_if(expected.begin(), expected.end(),
                             [&](DisplayObject* o) { return o->Layer() >= object->Layer(); });
      expected.insert(at, object);
    }
    return expected;
  }
  std::vector<DisplayObject*> WalkDistinct(const RECT& rect, bool copyCells = false) {
    std::vector<DisplayObject*> found;
    while (DisplayObject* object = grid.NextDistinctInRect(rect, copyCells))
      found.push_back(object);
    return found;
  }

  Grid grid{nullptr, kCellWidth, kCellHeight};
  std::vector<std::unique_ptr<Box>> boxes;
};

TEST_F(GridIndex, CellSpanCountsCellBoundariesCrossedInBothDirections) {
  struct Case {
    RECT rect;
    long span;
  } cases[] = {
      {{10, 10, 200, 1000}, 0},  // one column, whatever its height
      {{10, 10, 250, 100}, 0},   // one row
      {{10, 10, 250, 130}, 1},   // two by two cells
      {{0, 0, 480, 240}, 4},     // edges on the boundaries count
      {{-100, -50, 100, 50}, 0}, // around the origin: column and row 0 both
      {{0, 0, 960, 600}, 20},
  };
  for (const Case& c : cases)
    EXPECT_EQ(grid.CellSpan(c.rect), c.span)
        << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
}

TEST_F(GridIndex, PointsJustLeftOfAndAboveTheOriginFallInTheFirstCell) {
  Box* box = Make(1, {-239, -119, -200, -100});
  EXPECT_EQ(grid.ObjectAt(-220, -110), box);
  EXPECT_EQ(grid.getItemsInContainer(), 1) << "column 0, row 0 only";
  EXPECT_EQ(grid.ObjectAt(-240, -110), nullptr);
}

TEST_F(GridIndex, TheHighestLayerWinsAndWithinALayerTheEarliestAdded) {
  Box* low = Make(1, {0, 0, 50, 50});
  Box* first = Make(4, {10, 10, 60, 60});
  Box* second = Make(4, {10, 10, 60, 60});
  Box* top = Make(5, {40, 40, 45, 45});
  EXPECT_EQ(grid.ObjectAt(20, 20), first);
  EXPECT_EQ(grid.ObjectAt(42, 42), top);
  EXPECT_EQ(grid.ObjectAt(5, 5), low);
  EXPECT_EQ(grid.ObjectAt(60, 60), first) << "all four edges of a plain view are inside";
  EXPECT_EQ(grid.ObjectAt(61, 61), nullptr);
  grid.RemoveObject(first);
  EXPECT_EQ(grid.ObjectAt(20, 20), second);
}

TEST_F(GridIndex, AnObjectAcrossTwoCellsIsWalkedTwicePlainlyAndOnceDistinctly) {
  Box* wide = Make(3, {200, 10, 300, 50}); // columns 0 and 1
  Box* inside = Make(1, {20, 20, 40, 40});
  const RECT area{0, 0, 479, 119};
  EXPECT_EQ(WalkPlain(area), (std::vector<DisplayObject*>{inside, wide, wide}));
  EXPECT_EQ(WalkDistinct(area), (std::vector<DisplayObject*>{inside, wide})) << "ascending layers";
}

TEST_F(GridIndex, WithinALayerTheDistinctWalkPutsTheLaterFirstFindingInFront) {
  Box* first = Make(2, {10, 10, 30, 30});    // column 0
  Box* across = Make(2, {200, 40, 300, 60}); // columns 0 and 1
  Box* second = Make(2, {250, 10, 270, 30}); // column 1
  Box* low = Make(0, {260, 70, 280, 90});    // column 1
  const RECT area{0, 0, 479, 119};
  // Column 0 finds across (the later added, so in front) and first; column 1
  // finds second, across again and low.
  EXPECT_EQ(WalkDistinct(area), (std::vector<DisplayObject*>{low, second, first, across}));
}

// Against the plain walk with each first finding put in front of its layer:
// many objects over many cells and layers, in rectangles of all sizes.
TEST_F(GridIndex, TheDistinctWalkOrdersAsThePlainWalksFirstFindingsPerLayer) {
  unsigned seed = 12345;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
  };
  for (int i = 0; i < 600; ++i) {
    const int left = next(2000), top = next(1000);
    Make(next(DisplayObject::kLayerCount), {left, top, left + 1 + next(600), top + 1 + next(300)});
  }
  const RECT areas[] = {
      {0, 0, 2600, 1300}, {100, 100, 700, 400}, {950, 500, 960, 510}, {0, 0, 1, 1}, {1500, 200, 2500, 1200}};
  for (const RECT& area : areas) {
    const std::vector<DisplayObject*> expected = PlainFirstFindings(area);
    EXPECT_EQ(WalkDistinct(area), expected) << area.left << "," << area.top << "," << area.right << "," << area.bottom;
  }
}

// A view whose own test takes only the left half of its rectangle.
class HalfBox : public Box {
public:
  using Box::Box;
  bool Intersects(const RECT& rect) const override {
    RECT half = GetRect();
    half.right = half.left + (half.right - half.left) / 2;
    return std::max(rect.left, half.left) < std::min(rect.right, half.right) &&
           std::max(rect.top, half.top) < std::min(rect.bottom, half.bottom);
  }
};

// Walks of a few cells, many times over the same cells as the router makes
// them, answer as the plain walk also after objects were added, removed and
// moved between them, and for views with their own test.
TEST_F(GridIndex, SmallDistinctWalksAnswerAsThePlainWalkThroughEveryChange) {
  unsigned seed = 777;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
  };
  auto randomRect = [&](int most) {
    const int left = next(1400), top = next(700);
    return RECT{left, top, left + 1 + next(most), top + 1 + next(most / 2)};
  };
  for (int i = 0; i < 300; ++i) {
    const RECT rect = randomRect(300);
    if (i % 5 == 0) {
      boxes.push_back(std::make_unique<HalfBox>(next(DisplayObject::kLayerCount), rect));
      grid.AddObject(boxes.back().get());
    } else {
      Make(next(DisplayObject::kLayerCount), rect);
    }
  }
  auto expectAsPlain = [&](const RECT& area) {
    const std::vector<DisplayObject*> expected = PlainFirstFindings(area);
    for (bool copyCells : {true, false})
      ASSERT_EQ(WalkDistinct(area, copyCells), expected)
          << area.left << "," << area.top << "," << area.right << "," << area.bottom << (copyCells ? " copied" : "");
  };
  std::vector<Box*> live;
  for (auto& box : boxes)
    live.push_back(box.get());
  for (int round = 0; round < 40; ++round) {
    for (int walk = 0; walk < 50; ++walk)
      expectAsPlain(randomRect(60));
    Box* changed = live[static_cast<std::size_t>(next(static_cast<int>(live.size())))];
    grid.RemoveObject(changed);
    if (round % 3 == 0) {
      live.erase(std::find(live.begin(), live.end(), changed));
      continue;
    }
    // A move, as the canvas makes it: out of the grid, a new rectangle, back in.
    changed->MoveTo(randomRect(200));
    grid.AddObject(changed);
    if (round % 3 == 1)
      live.push_back(Make(next(DisplayObject::kLayerCount), randomRect(100)));
  }
}

// A cell marks layers 0 to 7: one outside them orders as the nearest of them.
TEST_F(GridIndex, TheDistinctWalkOrdersLayersPastThoseACellMarksAsTheNearest) {
  Box* high = Make(12, {10, 10, 30, 30});
  Box* top = Make(GridElement::kLayerSlots - 1, {40, 10, 60, 30});
  Box* below = Make(-3, {70, 10, 90, 30});
  Box* bottom = Make(0, {100, 10, 120, 30});
  const RECT area{0, 0, 200, 100};
  // One cell lists them newest first within a layer; the walk puts the later
  // finding in front.
  EXPECT_EQ(WalkDistinct(area), (std::vector<DisplayObject*>{below, bottom, high, top}));
}

// A walk meets an object where IntersectRect says the two rectangles overlap.
TEST(DisplayObjectIntersects, AnswersAsIntersectRectForEveryPairOfRectangles) {
  const RECT rects[] = {
      {10, 10, 50, 40},
      {50, 10, 90, 40},
      {49, 39, 60, 60},
      {20, 20, 30, 30},
      {0, 0, 100, 100},
      {10, 40, 50, 80},
      {30, 30, 30, 60},
      {30, 30, 60, 30},
      {60, 60, 20, 20},
      {-50, -50, 11, 11},
      {-50, -50, 10, 10},
      {45, -10, 46, 200},
      {INT32_MIN, 0, INT32_MAX, 1},
      {0, 0, 0, 0},
  };
  for (const RECT& mine : rects) {
    const Box object(1, mine);
    for (const RECT& asked : rects) {
      RECT overlap;
      EXPECT_EQ(object.Intersects(asked), IntersectRect(&overlap, &asked, &mine) != FALSE)
          << mine.left << "," << mine.top << "," << mine.right << "," << mine.bottom << " and " << asked.left << ","
          << asked.top << "," << asked.right << "," << asked.bottom;
    }
  }
}

TEST_F(GridIndex, AWalkThatEndedStartsAgainWithTheSameRectangle) {
  Box* box = Make(1, {20, 20, 40, 40});
  const RECT area{0, 0, 100, 100};
  EXPECT_EQ(grid.NextInRect(area), box);
  EXPECT_EQ(grid.NextInRect(area), nullptr);
  EXPECT_EQ(grid.NextInRect(area), box);
  EXPECT_EQ(grid.NextInRect(area), nullptr);
  EXPECT_EQ(WalkDistinct(area), std::vector<DisplayObject*>{box});
  EXPECT_EQ(WalkDistinct(area), std::vector<DisplayObject*>{box});
}

TEST_F(GridIndex, WalksOnlyHandOutObjectsThatIntersectTheRectangle) {
  Make(1, {20, 20, 40, 40});
  Box* nearby = Make(1, {60, 60, 80, 80});
  const RECT area{50, 50, 100, 100};
  EXPECT_EQ(WalkPlain(area), std::vector<DisplayObject*>{nearby});
  EXPECT_EQ(WalkDistinct(area), std::vector<DisplayObject*>{nearby});
}

TEST_F(GridIndex, ACellEmptiedByARemovalStaysAndIsSkipped) {
  Box* lonely = Make(1, {500, 20, 520, 40});
  Box* other = Make(1, {20, 20, 40, 40});
  grid.RemoveObject(lonely);
  EXPECT_EQ(grid.getItemsInContainer(), 2);
  EXPECT_EQ(grid.ObjectAt(510, 30), nullptr);
  EXPECT_EQ(WalkPlain(RECT{0, 0, 600, 100}), std::vector<DisplayObject*>{other});
}

TEST_F(GridIndex, RemovingAnObjectThatACellDoesNotHoldIsAnAssertion) {
  Box* held = Make(1, {20, 20, 40, 40});
  Box stray(1, {20, 20, 40, 40});
  AssertionCapture assertions;
  grid.RemoveObject(&stray);
  EXPECT_EQ(assertions.Count(), 1);
  EXPECT_EQ(grid.ObjectAt(30, 30), held) << "the cell is unchanged";
  grid.AddObject(nullptr);
  EXPECT_EQ(assertions.Count(), 2);
}

TEST_F(GridIndex, ARebuildEntersEveryObjectOfEveryLayer) {
  DisplayList layers;
  auto* a = new Box(0, {10, 10, 20, 20});
  auto* b = new Box(5, {10, 10, 20, 20});
  layers.Append(*a);
  layers.Append(*b);
  Make(1, {300, 300, 310, 310});
  grid.RebuildFrom(layers);
  EXPECT_EQ(grid.ObjectAt(15, 15), b);
  EXPECT_EQ(grid.ObjectAt(305, 305), nullptr) << "the old cells went";
  grid.flush(Container::Delete);
  layers.Flush();
}

// A model of one cell: a new object goes in front of those of its own layer.
void ModelInsert(std::vector<DisplayObject*>& cell, DisplayObject* object) {
  cell.insert(std::lower_bound(cell.begin(), cell.end(), object->Layer(),
                               [](const DisplayObject* o, int layer) { return o->Layer() < layer; }),
              object);
}

TEST_F(GridIndex, CellsOfManySizesKeepLayerOrderThroughGrowthAndRemovals) {
  // Sizes across the rooms a cell grows through, and one far past a chunk.
  for (int count : {1, 2, 3, 5, 7, 13, 25, 49, 100, 700, 9000}) {
    grid.flush(Container::Delete);
    boxes.clear();
    std::vector<DisplayObject*> model;
    for (int i = 0; i < count; ++i) {
      // Layers in a scattered order, all in the cell of (0, 0) and the one right of it.
      DisplayObject* box = Make((i * 7) % DisplayObject::kLayerCount, {10 + i % 50, 10, 250, 20});
      ModelInsert(model, box);
    }
    // Every third object goes again; the rest keep their order.
    for (int i = 0; i < count; i += 3) {
      DisplayObject* box = boxes[static_cast<std::size_t>(i)].get();
      grid.RemoveObject(box);
      model.erase(std::find(model.begin(), model.end(), box));
    }
    const std::vector<DisplayObject*> walked = WalkPlain(RECT{0, 0, 239, 100});
    EXPECT_EQ(walked, model) << count;
    const std::vector<DisplayObject*> across = WalkPlain(RECT{0, 0, 300, 100});
    EXPECT_EQ(across.size(), 2 * model.size()) << count;
    // The highest layer, and within it the one added first: the last of its layer in the cell.
    DisplayObject* top = nullptr;
    for (DisplayObject* object : model)
      if (object->ContainsPoint(245, 15) && (!top || object->Layer() >= top->Layer()))
        top = object;
    EXPECT_EQ(grid.ObjectAt(245, 15), top) << count;
  }
}

TEST_F(GridIndex, AFlushedGridFillsAgainAsANewOne) {
  for (int round = 0; round < 3; ++round) {
    std::vector<Box*> made;
    for (int i = 0; i < 40; ++i)
      made.push_back(Make(1, {i * 100, 10, i * 100 + 50, 300}));
    for (int i = 0; i < 40; ++i)
      EXPECT_EQ(grid.ObjectAt(i * 100 + 25, 150), made[static_cast<std::size_t>(i)]) << round << "/" << i;
    grid.flush(Container::Delete);
    EXPECT_EQ(grid.ObjectAt(25, 150), nullptr) << round;
    boxes.clear();
  }
}

TEST(GridCell, ACellWithoutAGridKeepsItsObjectsInLayerOrder) {
  std::vector<std::unique_ptr<Box>> boxes;
  std::vector<DisplayObject*> model;
  GridElement cell(3, 4);
  for (int i = 0; i < 100; ++i) {
    boxes.push_back(std::make_unique<Box>(5 - i % 6, RECT{0, 0, 1, 1}));
    ASSERT_TRUE(cell.Insert(boxes.back().get()));
    ModelInsert(model, boxes.back().get());
  }
  EXPECT_TRUE(cell.Remove(model[50]));
  model.erase(model.begin() + 50);
  EXPECT_FALSE(cell.Remove(nullptr));
  ASSERT_EQ(cell.Count(), model.size());
  for (std::size_t i = 0; i < model.size(); ++i)
    EXPECT_EQ(cell.At(i), model[i]) << i;
}

TEST_F(GridIndex, AnObjectOfALayerPastTheCanvassOnesIsStillFoundOnTop) {
  Box* plain = Make(5, {10, 10, 50, 50});
  Box* high = Make(9, {10, 10, 50, 50});
  Box* low = Make(-1, {10, 10, 50, 50});
  EXPECT_EQ(grid.ObjectAt(20, 20), high);
  const std::vector<DisplayObject*> walked = WalkPlain(RECT{0, 0, 100, 100});
  EXPECT_EQ(walked, (std::vector<DisplayObject*>{low, plain, high}));
}

} // namespace

TEST_F(GridIndex, CellsMadeOutOfOrderAreFoundAndListedRowByRowAndADetachedOneIsGone) {
  // Enough cells, made bottom row first and right to left, for the tree to
  // take them in as one merge rather than one by one.
  constexpr int kColumns = 12, kRows = 6;
  std::vector<Box*> made;
  for (int row = kRows - 1; row >= 0; --row)
    for (int column = kColumns - 1; column >= 0; --column)
      made.push_back(Make(
          1, {column * kCellWidth + 10, row * kCellHeight + 10, column * kCellWidth + 20, row * kCellHeight + 20}));
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column)
      EXPECT_EQ(grid.ObjectAt(column * kCellWidth + 15, row * kCellHeight + 15),
                made[static_cast<size_t>((kRows - 1 - row) * kColumns + (kColumns - 1 - column))]);
  ASSERT_EQ(grid.getItemsInContainer(), kColumns * kRows);
  for (long rank = 0; rank < kColumns * kRows; ++rank) {
    const auto& cell = static_cast<const GridElement&>(grid[rank]);
    EXPECT_EQ(cell.Row(), rank / kColumns);
    EXPECT_EQ(cell.Column(), rank % kColumns);
  }
  // One more after the merge goes in its place too.
  Make(1, {kColumns * kCellWidth + 10, 10, kColumns * kCellWidth + 20, 20});
  EXPECT_EQ(static_cast<const GridElement&>(grid[kColumns]).Column(), kColumns);

  grid.detach(grid[0], Container::Delete);
  EXPECT_EQ(grid.ObjectAt(15, 15), nullptr);
  EXPECT_EQ(grid.ObjectAt(kCellWidth + 15, 15), made[static_cast<size_t>((kRows - 1) * kColumns + kColumns - 2)]);
  EXPECT_EQ(grid.getItemsInContainer(), kColumns * kRows);
}
