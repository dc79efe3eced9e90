#include "platform/LazyArray.h"

#include <gtest/gtest.h>

#include <utility>

// Copies own their values: an undo record must not change with the row.
TEST(LazyArray, ReadsZerosUntilWrittenAndCopiesItsOwnValues) {
  vorn::LazyArray<double, 3> a;
  const auto& view = std::as_const(a);
  EXPECT_FALSE(a.IsHeld());
  EXPECT_EQ(view[2], 0.0);
  EXPECT_FALSE(a.IsHeld());

  a[1] = 2.5;
  vorn::LazyArray<double, 3> copy = a;
  a[1] = 4.0;
  EXPECT_EQ(copy[1], 2.5);
  EXPECT_FALSE(copy == a);

  copy = vorn::LazyArray<double, 3>{};
  EXPECT_FALSE(copy.IsHeld());
  EXPECT_TRUE((copy == vorn::LazyArray<double, 3>{}));
  a.Clear();
  EXPECT_TRUE(copy == a);
}
