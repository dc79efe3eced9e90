/*
 * Checks plane geometry on integer device points, where y grows downwards: side of a line, hits in
 * quads and ring sectors, line crossings and clipping to a rectangle. Results are small codes, and
 * crossing points come back through reference arguments, so the code tells whether and how they
 * may be used.
 */
#include <gtest/gtest.h>

#include "records/PlaneGeometry.h"

TEST(PlaneGeometry, Orientation) {
  EXPECT_EQ(Orientation({0, 0}, {0, 10}, {0, 5}), 0);
  EXPECT_EQ(Orientation({0, 0}, {0, 10}, {-3, 5}), 1);
  EXPECT_EQ(Orientation({0, 0}, {0, 10}, {3, 5}), -1);
  EXPECT_EQ(Orientation({4, 4}, {4, 4}, {3, 5}), 0);
  // Products of large device coordinates do not overflow.
  EXPECT_EQ(Orientation({-2000000000, 0}, {2000000000, 0}, {0, 2000000000}), 1);
}

TEST(PlaneGeometry, PtInQuad) {
  Quad square{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}};
  // Points on the border count as inside.
  for (vorn::Point p : {vorn::Point{5, 5}, vorn::Point{10, 5}, vorn::Point{0, 5}, vorn::Point{5, 0}}) EXPECT_EQ(PtInQuad(square, p), 1);
  EXPECT_EQ(PtInQuad(square, {11, 5}), 0);
  Quad reversed{{{0, 10}, {10, 10}, {10, 0}, {0, 0}}};
  EXPECT_EQ(PtInQuad(reversed, {5, 5}), 1);
}

TEST(PlaneGeometry, PtInSector) {
  // The fields are centre, inner radius, start angle, outer radius and end angle, in degrees.
  Sector full{0, 0, 0, -180, 10, 180};
  EXPECT_EQ(PtInSector(full, {0, 0}), 1);
  Sector ring{0, 0, 5, -180, 10, 180};
  EXPECT_EQ(PtInSector(ring, {0, 0}), 0);
  EXPECT_EQ(PtInSector(ring, {7, 0}), 1);
  EXPECT_EQ(PtInSector(ring, {11, 0}), 0);
  Sector left{0, 0, 0, 170, 100, 190};
  // 185 degrees with y pointing up: x = cos, device y = -sin.
  EXPECT_EQ(PtInSector(left, {-50, 4}), 1);
  EXPECT_EQ(PtInSector(left, {50, 4}), 0);
}

TEST(PlaneGeometry, LineCross) {
  // Preset to show that parallel lines leave both untouched.
  double x = 7, y = 7;
  EXPECT_EQ(LineCross(0, 0, 10, 10, 0, 1, 10, 11, x, y), 0);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 7);
  EXPECT_EQ(LineCross(0, 0, 0, 10, 0, 0, 0, 5, x, y), 0);
  EXPECT_EQ(LineCross(0, 0, 10, 10, 0, 10, 10, 0, x, y), 1);
  EXPECT_DOUBLE_EQ(x, 5);
  EXPECT_DOUBLE_EQ(y, 5);
  // Code 2 means that the lines meet outside a segment: here at (5, 5), past the end at (1, 1).
  EXPECT_EQ(LineCross(0, 0, 1, 1, 0, 10, 10, 0, x, y), 2);
  EXPECT_EQ(LineCross(5, 0, 5, 10, 0, 0, 10, 4, x, y), 1);
  EXPECT_DOUBLE_EQ(y, 2);
  EXPECT_EQ(LineCross(0, 0, 10, 4, 5, 3, 5, 10, x, y), 2);
}

TEST(PlaneGeometry, Clipping) {
  vorn::Rect r{0, 0, 100, 100};
  vorn::Point a, b;
  EXPECT_EQ(ClipSegment(r, {0, 10}, {0, 90}, a, b), 0);  // lies on the left border
  EXPECT_EQ(ClipSegment(r, {10, 10}, {20, 20}, a, b), 1);
  EXPECT_EQ(ClipSegment(r, {50, 50}, {150, 120}, a, b), 2);
  // The border x = 100 is halfway along, so y is 50 + 70 / 2 = 85.
  EXPECT_EQ(b, (vorn::Point{100, 85}));
  EXPECT_EQ(ClipSegment(r, {150, 120}, {50, 50}, a, b), 3);
  EXPECT_EQ(a, (vorn::Point{100, 85}));
  EXPECT_EQ(ClipSegment(r, {-50, 50}, {150, 50}, a, b), 4);
  EXPECT_EQ(a, (vorn::Point{0, 50}));
  EXPECT_EQ(b, (vorn::Point{100, 50}));
  EXPECT_EQ(ClipSegment(r, {-10, 50}, {50, -10}, a, b), 4);
  // The points follow the order of the borders, not the segment's direction: it enters at (0, 40),
  // yet that is b.
  EXPECT_EQ(a, (vorn::Point{40, 0}));
  EXPECT_EQ(b, (vorn::Point{0, 40}));
  // Through a corner only: fewer than two crossings are accepted.
  EXPECT_EQ(ClipSegment(r, {-10, -10}, {110, 110}, a, b), 0);

  vorn::Point out;
  EXPECT_EQ(ClipSegmentEnd(r, {50, 50}, {150, 120}, out), 1);
  EXPECT_EQ(out, (vorn::Point{100, 85}));
  EXPECT_EQ(ClipSegmentEnd(r, {50, 50}, {50, -20}, out), 1);
  EXPECT_EQ(out, (vorn::Point{50, 0}));
}
