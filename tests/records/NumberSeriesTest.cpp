/*
 * Checks the arithmetic of evenly stepped number series, which turns a row's No, End and Inc into
 * items without storing them. Generated, Upward and Toward read the same three numbers by
 * different rules, and ExchangeLines gives a line count or -1. The other tests work on finished
 * series: membership, common numbers, index ranges, and parts turned back into row numbers. Items
 * and counts are 64-bit because a span of 32-bit numbers can exceed 32 bits.
 */
#include <gtest/gtest.h>

#include <vector>

#include "records/NumberSeries.h"

namespace {

// Walks the whole series, so it suits short ones and not the billions of items tested below.
std::vector<int64_t> ItemsOf(const NumberSeries& s) {
  std::vector<int64_t> items;
  for (int64_t k = 0; k < s.Count(); ++k) items.push_back(s.Item(k));
  return items;
}

}  // namespace

TEST(NumberSeries, ReadingsOfARowsNoEndAndInc) {
  struct Case {
    int no, end, inc;
    std::vector<int64_t> generated, upward, toward;
    int64_t exchangeLines;
  };
  // Generated takes its count from the distance to End and its direction from Inc: 1, 9, -2 has 8
  // / 2 + 1 = 5 items, going down to -7. Upward is empty for falling steps and for No 0. Toward
  // keeps just No when Inc leads away from End, where ExchangeLines gives -1.
  const Case cases[] = {
      {1, 9, 2, {1, 3, 5, 7, 9}, {1, 3, 5, 7, 9}, {1, 3, 5, 7, 9}, 5},
      {1, 10, 2, {1, 3, 5, 7, 9}, {1, 3, 5, 7, 9}, {1, 3, 5, 7, 9}, 5},
      {1, 77, 0, {1}, {}, {1}, 1},
      {5, 0, 0, {5}, {5}, {5}, 1},
      {9, 1, -2, {9, 7, 5, 3, 1}, {}, {9, 7, 5, 3, 1}, 0},
      {9, 9, -2, {9}, {}, {9}, 1},
      // End behind No with an upward Inc: the generated items still walk up.
      {10, 1, 1, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, {}, {10}, -1},
      {1, 9, -2, {1, -1, -3, -5, -7}, {}, {1}, -1},
      {0, 3, 1, {0, 1, 2, 3}, {}, {0, 1, 2, 3}, 4},
      {5, 0, 2, {5, 7, 9}, {}, {5}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.no << " " << c.end << " " << c.inc);
    EXPECT_EQ(ItemsOf(NumberSeries::Generated(c.no, c.end, c.inc)), c.generated);
    EXPECT_EQ(ItemsOf(NumberSeries::Upward(c.no, c.end, c.inc)), c.upward);
    EXPECT_EQ(ItemsOf(NumberSeries::Toward(c.no, c.end, c.inc)), c.toward);
    EXPECT_EQ(NumberSeries::ExchangeLines(c.no, c.end, c.inc), c.exchangeLines);
  }
}

TEST(NumberSeries, CountsBeyondInt32) {
  const NumberSeries wide = NumberSeries::Generated(-2000000000, 2000000000, 1);
  EXPECT_EQ(wide.Count(), 4000000001);
  // Capped at the largest 32-bit value instead of wrapping round.
  EXPECT_EQ(wide.CountInt(), 2147483647);
  EXPECT_EQ(wide.Last(), 2000000000);
  EXPECT_TRUE(wide.Holds(1999999999));
  EXPECT_EQ(wide.IndexOf(2000000000), 4000000000);
  const NumberSeries full = NumberSeries::Generated(1, 2147483647, 1);
  EXPECT_EQ(full.Count(), 2147483647);
  EXPECT_TRUE(full.Holds(2147483647));
  EXPECT_FALSE(full.Holds(2147483648));
}

TEST(NumberSeries, HoldsAndIndexOf) {
  const NumberSeries down = NumberSeries::Generated(20, 11, -3);  // 20, 17, 14, 11
  EXPECT_EQ(down.IndexOf(14), 2);
  // 15 falls between two steps; 8 and 23 are on the step but beyond the ends.
  EXPECT_EQ(down.IndexOf(15), -1);
  EXPECT_EQ(down.IndexOf(8), -1);
  EXPECT_EQ(down.IndexOf(23), -1);
  EXPECT_EQ(down.Low(), 11);
  EXPECT_EQ(down.High(), 20);
  EXPECT_FALSE(NumberSeries().Holds(0));
  EXPECT_TRUE(NumberSeries::Single(0).Holds(0));
}

TEST(NumberSeries, CommonNumbersOfTwoSeries) {
  struct Case {
    NumberSeries a, b;
    std::vector<int64_t> common;
  };
  // Items takes first, step and count. In the first case steps 2 and 3 meet every 6 numbers, from
  // 7 up to 91, where the second series ends. Odd and even numbers never meet. The result rises
  // even when one series falls, and is the same from either side.
  const Case cases[] = {
      {NumberSeries::Items(1, 2, 50), NumberSeries::Items(4, 3, 30), {7, 13, 19, 25, 31, 37, 43, 49, 55, 61, 67, 73, 79, 85, 91}},
      {NumberSeries::Items(2, 2, 10), NumberSeries::Items(1, 2, 10), {}},
      {NumberSeries::Items(100, -5, 10), NumberSeries::Items(60, 10, 5), {60, 70, 80, 90, 100}},
      {NumberSeries::Single(7), NumberSeries::Items(1, 3, 3), {7}},
      {NumberSeries::Items(1, 3, 3), NumberSeries::Single(8), {}},
      {NumberSeries::Items(1, 1, 2147483647), NumberSeries::Items(2147483646, 7, 100), {2147483646}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ItemsOf(c.a.Common(c.b)), c.common);
    EXPECT_EQ(ItemsOf(c.b.Common(c.a)), c.common);
  }
}

TEST(NumberSeries, IndexesOfPartsAndRuns) {
  const NumberSeries down = NumberSeries::Items(100, -5, 10);  // 100 .. 55
  // 60 is at index 8 and 100 at index 0; the indexes still come out rising.
  EXPECT_EQ(ItemsOf(down.IndexesOf(NumberSeries::Items(60, 10, 5))), (std::vector<int64_t>{0, 2, 4, 6, 8}));
  EXPECT_EQ(ItemsOf(down.IndexesWithin(62, 80)), (std::vector<int64_t>{4, 5, 6, 7}));
  EXPECT_TRUE(down.IndexesWithin(101, 200).IsEmpty());
  EXPECT_EQ(ItemsOf(NumberSeries::Items(3, 4, 5).IndexesWithin(-100, 10)), (std::vector<int64_t>{0, 1}));

  // Indexes 2 to 4 are 90, 85 and 80.
  const NumberSeries::RowNumbers run = down.Part(2, 3).AsRow();
  EXPECT_EQ(run.no, 90);
  EXPECT_EQ(run.end, 80);
  EXPECT_EQ(run.inc, -5);
  // Index 9 is the last, so the five requested items shrink to one, and a single number is written
  // with End and Inc 0.
  const NumberSeries::RowNumbers single = down.Part(9, 5).AsRow();
  EXPECT_EQ(single.no, 55);
  EXPECT_EQ(single.end, 0);
  EXPECT_EQ(single.inc, 0);
}
