// Short arrays from the small-block pools: every size class on the way to
// the heap and back, and the room given back.
#include <classlib/SmallBlockAllocator.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace {

template <class T> void GrowKeepAndGiveBack(std::size_t largest) {
  const long long before = SmallBlocksInUse();
  {
    std::vector<std::vector<T, SmallBlockAllocator<T>>> arrays(40);
    for (std::size_t n = 0; n < largest; ++n) {
      for (std::size_t a = 0; a < arrays.size(); ++a) {
        arrays[a].push_back(static_cast<T>(a * 1000 + n));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(arrays[a].data()) % alignof(T), 0u);
      }
    }
    for (std::size_t a = 0; a < arrays.size(); ++a) {
      std::vector<T> expected(largest);
      std::iota(expected.begin(), expected.end(), static_cast<T>(a * 1000));
      ASSERT_EQ(std::vector<T>(arrays[a].begin(), arrays[a].end()), expected) << "array " << a;
    }
    // Grown past the largest block, the arrays left their pool blocks.
    EXPECT_EQ(SmallBlocksInUse(), before);
    for (auto& array : arrays) {
      array.resize(1);
      array.shrink_to_fit();
    }
    EXPECT_EQ(SmallBlocksInUse(), before + static_cast<long long>(arrays.size()));
  }
  EXPECT_EQ(SmallBlocksInUse(), before);
}

TEST(SmallBlockAllocator, ArraysOfEverySizeKeepTheirElementsAndGiveTheirRoomBack) {
  GrowKeepAndGiveBack<char>(100);
  GrowKeepAndGiveBack<int16_t>(100);
  GrowKeepAndGiveBack<int32_t>(40);
  GrowKeepAndGiveBack<int64_t>(20);
  GrowKeepAndGiveBack<uintptr_t>(9);
}

// Elements that need more alignment than the pools give go to the heap.
struct alignas(16) Wide {
  double value[2];
};

TEST(SmallBlockAllocator, WidelyAlignedElementsAndLongArraysTakeNoPoolBlock) {
  const long long before = SmallBlocksInUse();
  std::vector<Wide, SmallBlockAllocator<Wide>> wide(3);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide.data()) % 16, 0u);
  std::vector<uintptr_t, SmallBlockAllocator<uintptr_t>> longArray(kLargestSmallBlock / sizeof(uintptr_t) + 1);
  EXPECT_EQ(SmallBlocksInUse(), before);
}

} // namespace
