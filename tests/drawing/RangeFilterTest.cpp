// The number selections of the structure drawing.
#include <gtest/gtest.h>

#include "drawing/RangeFilter.h"

using drawing::RangeFilter;

TEST(FigRangeFilter, DecidesEachNumber) {
  struct Case {
    const char* text;
    std::vector<int> shown, hidden;
  };
  // Exclusions win over inclusions: with 1-200 and !%05, 105 is hidden though the range holds it.
  // Exclusions alone leave every other number shown. A number with fewer digits than the ending
  // does not match it, so %05 hides 5.
  const Case cases[] = {
      {"", {0, 1, 99999}, {}},
      {"1-10;20;!30-40;%05", {1, 5, 10, 20, 105, 205, 1005}, {11, 30, 35, 0}},
      {"!30-40", {1, 29, 41, 0}, {30, 35, 40}},
      {"100-", {100, 5000}, {99}},
      {"-50", {0, 50}, {51}},
      {"-", {0, 1, 100000}, {}},
      {"!-", {}, {0, 1, 100000}},
      {"%5", {5, 15, 25, 105}, {6, 50}},
      {"%05", {105, 1005}, {5, 15}},
      {"1 - 5", {1, 3, 5}, {6}},
      {"1\t-5", {1, 5}, {6}},  // the tab stays, and the numbers are read past it
      {";;3;;", {3}, {2, 4}},
      {"!", {0}, {1, 2}},
      {"abc", {0}, {1, 2}},
      // Typed through an input method: the same marks, full-width.
      {"１－２", {1, 2}, {0, 3}},
      {"！２", {1, 3}, {2}},
      {"１ー２００；！％０５　", {1, 5, 200}, {105, 201}},
      {"第１径間", {0}, {1, 2}},
  };
  for (const Case& c : cases) {
    RangeFilter filter;
    filter.Parse(c.text);
    for (int n : c.shown) EXPECT_TRUE(filter.IsVisible(n)) << '"' << c.text << "\" " << n;
    for (int n : c.hidden) EXPECT_FALSE(filter.IsVisible(n)) << '"' << c.text << "\" " << n;
  }
}

TEST(FigRangeFilter, ParsesEntriesAndReplacesThem) {
  RangeFilter filter;
  filter.Parse("1-10;!%05;7-");
  ASSERT_EQ(filter.Entries().size(), 3u);
  EXPECT_EQ(filter.ExclusionCount(), 1);
  // The leading zero counts as a digit, which tells %05 (105 but not 15) from %5 (both).
  EXPECT_EQ(filter.Entries()[1].digits, 2);
  EXPECT_EQ(filter.Entries()[1].high, 5);
  // -1 marks a range open at the top, since 7- names no last number.
  EXPECT_EQ(filter.Entries()[2].high, -1);
  // Parsing again must drop both the earlier entries and their count of exclusions.
  filter.Parse("");
  EXPECT_TRUE(filter.Entries().empty());
  EXPECT_EQ(filter.ExclusionCount(), 0);
}
