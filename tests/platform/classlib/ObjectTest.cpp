/*
 * Pins what a class inherits from Object when it overrides nothing, how forEach and the searches
 * behave on a single object, and which object a failed search returns. The callbacks at the top
 * are passed to those calls together with an untyped argument. The last test checks isLessThan on
 * Keyed objects with different keys.
 */
#include "Probes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The cast is unchecked, so this callback is valid only where the object visited is an Item.
int IdIsTwo(const Object& object, void*) { return static_cast<const Item&>(object).Id() == 2; }
int Never(const Object&, void*) { return 0; }
void CountCall(Object&, void* count) { ++*static_cast<int*>(count); }

} // namespace

TEST(Object, DefaultsAreKindZeroHashZeroAndIdentity) {
  // Both items carry id 1, yet a and b must differ: the default isEqual compares identity, not
  // content.
  Item a(1), b(1);
  EXPECT_EQ(a.ClassId(), 0u);
  EXPECT_EQ(a.isA(), 0u);
  EXPECT_EQ(a.hashValue(), 0u);
  EXPECT_TRUE(a.isEqual(a));
  EXPECT_FALSE(a.isEqual(b));
  EXPECT_FALSE(a.isSortable());
  EXPECT_FALSE(a.isAssociation());
  std::ostringstream out;
  out << a;
  EXPECT_EQ(out.str(), "");
}

TEST(Object, ASingleObjectIteratesOverItself) {
  Item two(2), three(3);
  int calls = 0;
  two.forEach(CountCall, &calls);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(&two.firstThat(IdIsTwo, nullptr), &two);
  EXPECT_EQ(&two.lastThat(IdIsTwo, nullptr), &two);
  EXPECT_TRUE(IsZero(three.firstThat(IdIsTwo, nullptr)));
  EXPECT_TRUE(IsZero(two.firstThat(Never, nullptr)));
}

TEST(Object, TheNullObjectIsOneObjectThatFindsNothing) {
  EXPECT_TRUE(IsZero(Object::ZERO));
  Item item(1);
  EXPECT_FALSE(IsZero(item));
  // Every search that finds nothing answers that one object.
  EXPECT_EQ(&Object::ZERO.firstThat(IdIsTwo, nullptr), &Object::ZERO);
  EXPECT_EQ(&item.firstThat(IdIsTwo, nullptr), &Object::ZERO);
  EXPECT_EQ(&item.lastThat(IdIsTwo, nullptr), &Object::ZERO);
}

TEST(Sortable, IsLessThanIsItsOrder) {
  Keyed low(1), high(2);
  EXPECT_TRUE(low.isSortable());
  EXPECT_TRUE(low.isLessThan(high));
  EXPECT_FALSE(high.isLessThan(low));
  EXPECT_FALSE(low.isLessThan(low));
}
