// The display layers of a canvas and the display-object lists of the objects
// they show: finding a view in its layer among many after removals, and the
// lists a view joins through its shown and its related object.
#include <DisplayList.h>
#include <DisplayObject.h>
#include <ListWalk.h>
#include <UIObject.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class ShownThing : public UIObject {};

// A view in a layer of its choice, listed with a related object when given one.
class ListedView : public DisplayObject {
public:
  ListedView(int layer, UIObject* object, UIObject* related = nullptr)
      : DisplayObject(nullptr, object, RECT{0, 0, 10, 10}), m_layer(layer) {
    AlsoListWith(related);
  }
  int Layer() const override { return m_layer; }

private:
  int m_layer;
};

std::vector<DisplayObject*> ListedWith(const UIObject& object) {
  return ElementsOf<DisplayObject>(object.DisplayObjects());
}

TEST(DisplayLayers, EveryViewIsFoundAtItsPlaceAfterRemovalsAmongMany) {
  constexpr int kViews = 3000;
  DisplayList layers;
  std::vector<DisplayObject*> kept;
  std::vector<DisplayObject*> removed;
  for (int i = 0; i < kViews; ++i) {
    auto* box = new ListedView(i % 3 == 0 ? 4 : 5, nullptr);
    ASSERT_TRUE(layers.Append(*box));
  }
  // Every seventh view of each layer goes, from the back and from the middle.
  for (int layer : {4, 5})
    for (int i = layers.Count(layer) - 1; i >= 0; i -= 7) {
      DisplayObject* view = layers.At(layer, i);
      ASSERT_EQ(layers.IndexOf(*view), i);
      layers.Detach(layer, i);
      removed.push_back(view);
    }
  for (int layer : {4, 5})
    for (int i = 0; i < layers.Count(layer); ++i)
      EXPECT_EQ(layers.IndexOf(*layers.At(layer, i)), i) << layer << "/" << i;
  for (DisplayObject* view : removed)
    EXPECT_EQ(layers.IndexOf(*view), -1);
  // A view added after the removals comes last and is found there.
  auto* late = new ListedView(4, nullptr);
  ASSERT_TRUE(layers.Append(*late));
  EXPECT_EQ(layers.IndexOf(*late), layers.Count(4) - 1);
  EXPECT_EQ(layers.TotalCount(), kViews - static_cast<int>(removed.size()) + 1);
  for (DisplayObject* view : removed)
    delete view;
  layers.Flush();
}

TEST(DisplayLayers, AViewOfAnotherListIsNotFound) {
  DisplayList first, second;
  auto* a = new ListedView(4, nullptr);
  auto* b = new ListedView(4, nullptr);
  first.Append(*a);
  second.Append(*b);
  EXPECT_EQ(first.IndexOf(*a), 0);
  EXPECT_EQ(first.IndexOf(*b), -1);
  EXPECT_EQ(second.IndexOf(*a), -1);
  first.Flush();
  second.Flush();
}

TEST(DisplayObjectLists, ViewsAreListedNewestFirstWithTheirObjectAndTheRelatedOne) {
  ShownThing gotoLine, segment, other;
  auto line = std::make_unique<ListedView>(4, &segment, &gotoLine);
  auto handle = std::make_unique<ListedView>(5, &segment, &gotoLine);
  auto label = std::make_unique<ListedView>(3, &gotoLine);
  auto elsewhere = std::make_unique<ListedView>(4, &other, &gotoLine);
  EXPECT_EQ(ListedWith(segment), (std::vector<DisplayObject*>{handle.get(), line.get()}));
  EXPECT_EQ(ListedWith(gotoLine),
            (std::vector<DisplayObject*>{elsewhere.get(), label.get(), handle.get(), line.get()}));
  EXPECT_EQ(gotoLine.DisplayObjects().getItemsInContainer(), 4);

  handle.reset();
  EXPECT_EQ(ListedWith(segment), std::vector<DisplayObject*>{line.get()});
  EXPECT_EQ(ListedWith(gotoLine), (std::vector<DisplayObject*>{elsewhere.get(), label.get(), line.get()}));
  elsewhere.reset();
  EXPECT_EQ(ListedWith(gotoLine), (std::vector<DisplayObject*>{label.get(), line.get()}));
  EXPECT_TRUE(other.DisplayObjects().isEmpty());
  line.reset();
  label.reset();
  EXPECT_TRUE(gotoLine.DisplayObjects().isEmpty());
  EXPECT_TRUE(segment.DisplayObjects().isEmpty());
}

TEST(DisplayObjectLists, AWalkMayDeleteTheViewItWasJustGiven) {
  ShownThing block;
  std::vector<DisplayObject*> made;
  for (int i = 0; i < 5; ++i)
    made.push_back(new ListedView(5, nullptr, &block));
  int walked = 0;
  for (auto it = block.DisplayObjects().initIterator(); *it;) {
    delete &static_cast<DisplayObject&>((*it)++);
    ++walked;
  }
  EXPECT_EQ(walked, 5);
  EXPECT_TRUE(block.DisplayObjects().isEmpty());
}

TEST(DisplayObjectLists, ARelatedObjectThatDiesFirstLeavesTheViewWithItsOwnObject) {
  ShownThing segment;
  auto gotoLine = std::make_unique<ShownThing>();
  ListedView line(4, &segment, gotoLine.get());
  ListedView second(4, &segment, gotoLine.get());
  gotoLine.reset();
  // Without a canvas the views stay, forgetting only the dead object.
  EXPECT_EQ(line.GetObject(), &segment);
  EXPECT_EQ(ListedWith(segment), (std::vector<DisplayObject*>{&second, &line}));
}

} // namespace
