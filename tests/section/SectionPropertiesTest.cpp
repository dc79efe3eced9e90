// Section properties of the drawn items against the closed formulas of each
// shape, written out here.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "records/MxSection.h"
#include "section/SecEditItemList.h"
#include "section/SectionAngles.h"
#include "section/SectionProperties.h"

namespace {

// Checks the section arithmetic by building small sections from blocks and bars and comparing
// area, centroid, moments, J and counts with hand-derived values. The small builders fill raw
// records, an item list is loaded from them, and the list is handed to the summing code, so a test
// reaches the same path whatever the shape. Later tests check the degree-based trigonometry, the
// rounding and the order-sensitive sum on their own. Exact comparisons are used where a rounding
// residue would itself be a failure, tolerances elsewhere.
constexpr double kPi = std::numbers::pi;

CMxSecBlock Strip(double yi, double zi, double yj, double zj, double t, int nt = 1, int nw = 1) {
  CMxSecBlock b;
  b.m_dYi = yi, b.m_dZi = zi, b.m_dYj = yj, b.m_dZj = zj, b.m_dThick = t, b.m_nNT = nt, b.m_nNW = nw;
  return b;
}

// The coordinate mode -1 makes the end fields polar: the Y pair holds the inner and outer radius,
// the Z pair the start and end angle in degrees, both about (cy, cz).
CMxSecBlock Arc(double cy, double cz, double r1, double r2, double t1, double t2, int nt = 1, int nw = 1) {
  CMxSecBlock b;
  b.m_nCoord = -1, b.m_dCy = cy, b.m_dCz = cz, b.m_dYi = r1, b.m_dYj = r2, b.m_dZi = t1, b.m_dZj = t2;
  b.m_nNT = nt, b.m_nNW = nw;
  return b;
}

CMxSecRebar BarRing(double r, int count, double area) {
  CMxSecRebar bars;
  // The last bar stops one step short of the full turn, since a bar at 360 would fall on the one
  // at 0: 12 bars end at 330 degrees, 4 at 270. The count must not be zero.
  bars.m_nCoord = -1, bars.m_dY1 = r, bars.m_dZ1 = 0, bars.m_dZ2 = 360.0 * (count - 1) / count;
  bars.m_nCount = count, bars.m_dArea = area, bars.m_nNW = 1;
  return bars;
}

SectionInfo InfoOf(std::initializer_list<CMxSecBlock> blocks, std::initializer_list<CMxSecRebar> bars = {}) {
  CSecEditItemList items;
  for (const CMxSecBlock& b : blocks) items.AddBlock(b);
  for (const CMxSecRebar& r : bars) items.AddRebar(r);
  return ComputeSectionInfo(items);
}

}  // namespace

// Swapping the ends must not change a sign or a value. The moments refer to the origin axes, not
// the centroid: Iz is 166.67 of its own plus 25 * 20 for the offset of 5.
TEST(SectionProperties, StraightBlockInEitherDirection) {
  for (const CMxSecBlock& block : {Strip(0, 0, 10, 0, 2), Strip(10, 0, 0, 0, 2)}) {
    const SectionInfo info = InfoOf({block});
    EXPECT_DOUBLE_EQ(info.area, 20);
    EXPECT_DOUBLE_EQ(info.centroidY, 5);
    EXPECT_DOUBLE_EQ(info.centroidZ, 0);
    EXPECT_NEAR(info.Iy, 10.0 * 8 / 12, 1e-12);
    EXPECT_NEAR(info.Iz, 1000.0 * 2 / 12 + 25 * 20, 1e-9);
    EXPECT_NEAR(info.Iyz, 0, 1e-12);
    EXPECT_DOUBLE_EQ(info.J, 10.0 * 8 / 3);
  }
}

TEST(SectionProperties, InclinedBlockTurnsItsMomentsWithIt) {
  // A 10 x 2 strip at 30 degrees, centred at the origin.
  const double e = kPi / 6, c = 5 * std::cos(e), s = 5 * std::sin(e);
  const SectionInfo info = InfoOf({Strip(-c, -s, c, s, 2)});
  // Principal moments along and across the strip, 166.67 and 6.67. Turned by 30 degrees they give
  // Iy 46.67, Iz 126.67 and Iyz 69.28; the positive Iyz fixes the sign convention for a strip
  // rising with y.
  const double il = 1000.0 * 2 / 12, it = 10.0 * 8 / 12;
  EXPECT_NEAR(info.Iy, il * std::sin(e) * std::sin(e) + it * std::cos(e) * std::cos(e), 1e-9);
  EXPECT_NEAR(info.Iz, il * std::cos(e) * std::cos(e) + it * std::sin(e) * std::sin(e), 1e-9);
  EXPECT_NEAR(info.Iyz, (il - it) * std::sin(e) * std::cos(e), 1e-9);
}

// Compared with exactly zero because a tolerance would let through the tiny residue that uneven
// rounding of the two halves leaves.
TEST(SectionProperties, MirroredBlocksCancelExactly) {
  const SectionInfo info = InfoOf({Strip(-7.3, 1, -1.1, 4, 0.7), Strip(7.3, 1, 1.1, 4, 0.7)});
  EXPECT_EQ(info.centroidY, 0.0);
  EXPECT_EQ(info.Iyz, 0.0);
}

TEST(SectionProperties, FullRingAboutItsCentre) {
  const double r1 = 3, r2 = 5;
  const SectionInfo info = InfoOf({Arc(0, 0, r1, r2, 0, 360)});
  EXPECT_NEAR(info.area, kPi * (r2 * r2 - r1 * r1), 1e-9);
  EXPECT_NEAR(info.Iy, kPi * (std::pow(r2, 4) - std::pow(r1, 4)) / 4, 1e-9);
  EXPECT_NEAR(info.Iz, info.Iy, 1e-9);
  EXPECT_NEAR(info.Iyz, 0, 1e-9);
}

TEST(SectionProperties, HalfRingOffTheAxisCarriesTheCrossTerm) {
  const double r1 = 1, r2 = 2, zc = 5;
  const SectionInfo info = InfoOf({Arc(0, zc, r1, r2, 0, 180)});
  const double a = kPi * (r2 * r2 - r1 * r1) / 2;
  // Integrals of r^2 and r^3 over the radius, 7/3 and 15/4. Expanding (zc + r sin)^2 over the half
  // turn gives the three terms of Iy: the sine integrates to 2 and its square to pi/2, so Iy is
  // about 170.37.
  const double q3 = (8.0 - 1) / 3, q4 = (16.0 - 1) / 4;
  EXPECT_NEAR(info.area, a, 1e-12);
  EXPECT_NEAR(info.Iy, zc * zc * a + 2 * zc * q3 * 2 + q4 * kPi / 2, 1e-9);
  EXPECT_NEAR(info.Iz, q4 * kPi / 2, 1e-9);
  // The centroid of a half ring lies 4 (r2^3 - r1^3) / (3 pi (r2^2 - r1^2)) above its centre.
  EXPECT_NEAR(info.centroidZ, zc + 4 * (8.0 - 1) / (3 * kPi * 3), 1e-12);
}

TEST(SectionProperties, WideSectorCentroidOnItsBisector) {
  CSecEditItemList items;
  CSecEditItem* item = items.AddBlock(Arc(1, 2, 2, 4, 0, 270));
  double y, z;
  item->GetCentroid(y, z);
  // The half angle is 135 degrees, past a right angle, so its sine falls again while the angle
  // grows. The distance is about 0.934, which puts the centroid near (0.340, 2.660).
  const double d = 2 * std::sin(135 * kPi / 180) / (3 * 3 * kPi / 4) * (64.0 - 8) / (16.0 - 4);
  EXPECT_NEAR(y, 1 + d * std::cos(135 * kPi / 180), 1e-12);
  EXPECT_NEAR(z, 2 + d * std::sin(135 * kPi / 180), 1e-12);
}

// One arc has equal radii, the other equal angles; the sector centroid formula would divide zero
// by zero for either, and so would the centroid of the whole with no area.
TEST(SectionProperties, DegenerateArcsHaveNoAreaAndNoNaN) {
  CSecEditItemList items;
  items.AddBlock(Arc(0, 0, 3, 3, 0, 90));
  items.AddBlock(Arc(0, 0, 2, 3, 45, 45));
  const SectionInfo info = ComputeSectionInfo(items);
  EXPECT_EQ(info.area, 0.0);
  EXPECT_EQ(info.centroidY, 0.0);
  for (int i = 0; i < 2; ++i) {
    double y, z;
    items.GetAt(i)->GetCentroid(y, z);
    EXPECT_TRUE(std::isfinite(y) && std::isfinite(z));
  }
}

TEST(SectionProperties, BarsCountOnlyAsItemsAndCells) {
  // A pier: a 1 x 1 concrete square (4 x 5 cells) with a ring of 12 bars.
  const SectionInfo plain = InfoOf({Strip(-0.5, 0, 0.5, 0, 1, 4, 5)});
  const SectionInfo reinforced = InfoOf({Strip(-0.5, 0, 0.5, 0, 1, 4, 5)}, {BarRing(0.4, 12, 0.0005)});
  EXPECT_EQ(reinforced.area, plain.area);
  EXPECT_EQ(reinforced.Iy, plain.Iy);
  EXPECT_EQ(reinforced.Iz, plain.Iz);
  EXPECT_EQ(reinforced.J, plain.J);
  EXPECT_EQ(reinforced.centroidZ, plain.centroidZ);
  EXPECT_EQ(plain.itemCount, 1);
  EXPECT_EQ(reinforced.itemCount, 2);
  EXPECT_EQ(plain.cellCount, 20);
  // The ring is a single item, yet each of its 12 bars adds a cell to the 4 * 5 of the block.
  EXPECT_EQ(reinforced.cellCount, 20 + 12);
}

TEST(SectionProperties, CompositeOfBlocksAndBars) {
  // A T: flange 6 x 1 at z = 4, web 1 x 4 from z = 0 to 3.5, bars between.
  const SectionInfo info = InfoOf({Strip(-3, 4, 3, 4, 1), Strip(0, 0, 0, 3.5, 1)}, {BarRing(0.2, 4, 0.01)});
  const double af = 6, aw = 3.5;
  EXPECT_DOUBLE_EQ(info.area, af + aw);
  EXPECT_NEAR(info.centroidZ, (af * 4 + aw * 1.75) / (af + aw), 1e-12);
  EXPECT_NEAR(info.centroidY, 0, 1e-12);
  // Own moment plus area times squared distance from z = 0, flange first and then web: 0.5 + 96 +
  // 3.57 + 10.72 = 110.79. The web ends at the flange's underside, so no area is counted twice.
  EXPECT_NEAR(info.Iy, 6.0 / 12 + 16 * af + 3.5 * 3.5 * 3.5 / 12 + 1.75 * 1.75 * aw, 1e-9);
  EXPECT_NEAR(info.Iz, 216.0 / 12 + 3.5 / 12, 1e-9);
  EXPECT_NEAR(info.J, (6.0 + 3.5) / 3, 1e-12);
}

TEST(SectionProperties, EmptySectionIsAllZero) {
  const SectionInfo info = InfoOf({});
  EXPECT_EQ(info.area, 0.0);
  EXPECT_EQ(info.centroidY, 0.0);
  EXPECT_EQ(info.Iy, 0.0);
  EXPECT_EQ(info.itemCount, 0);
}

// Quarter turns must be exact, which a plain conversion to radians misses: the sine of a double
// nearest pi is not zero. Negative angles and those beyond a full turn reduce first, so -450 acts
// as -90.
TEST(SectionAngles, ExactQuarterTurnsAndQuadrants) {
  struct Case {
    double degrees, sine, cosine;
  };
  for (const Case& c : {Case{0, 0, 1}, Case{90, 1, 0}, Case{180, 0, -1}, Case{270, -1, 0}, Case{-90, -1, 0},
                        Case{-180, 0, -1}, Case{-270, 1, 0}, Case{-450, -1, 0}, Case{720, 0, 1}}) {
    EXPECT_EQ(SinDeg(c.degrees), c.sine) << c.degrees;
    EXPECT_EQ(CosDeg(c.degrees), c.cosine) << c.degrees;
  }
  EXPECT_DOUBLE_EQ(SinDeg(-30), -0.5);
  EXPECT_TRUE(std::isnan(SinDeg(NAN)));
  // The quadrants are centred on the axes and include their lower limit: 45 already belongs to 1
  // and 315 to 0, while 134.9 is still in 1.
  for (auto [degrees, quadrant] : {std::pair{-90.0, 3}, {-45.0, 0}, {45.0, 1}, {315.0, 0}, {134.9, 1},
                                   {225.0, 3}, {-720.0, 0}}) {
    EXPECT_EQ(AngleQuadrant(degrees), quadrant) << degrees;
  }
  // Halves round away from zero, so -2.5 gives -3 and not -2.
  EXPECT_EQ(RoundDecimals(-2.5, 0), -3);
  EXPECT_NEAR(RoundDecimals(1.25, 1), 1.3, 1e-12);
  EXPECT_EQ(RoundDecimals(0, 2), 0);
}

TEST(SectionProperties, CancellingSumPairsEachValueWithTheFirstThatCancelsIt) {
  // The rule written out plainly, for comparison.
  auto plain = [](const std::vector<double>& v) {
    std::vector<char> used(v.size(), 0);
    double sum = 0;
    for (size_t i = 0; i < v.size(); ++i) {
      if (used[i]) continue;
      used[i] = 1;
      sum += v[i];
      // Earlier entries are all used by now, so the search in effect looks only ahead. Taking the
      // first match and adding it at once matters, as the order of additions decides the last bits
      // of the sum.
      for (size_t j = 0; j < v.size(); ++j)
        if (!used[j] && std::fabs(v[i] + v[j]) < 1e-20) {
          used[j] = 1;
          sum += v[j];
          break;
        }
    }
    return sum;
  };
  std::vector<double> values;
  unsigned seed = 12345;
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) % 1000; };
  for (int i = 0; i < 400; ++i) {
    // Magnitudes run from 1 down to about 1e-29, so some lie under the 1e-20 limit and can pair
    // even with a value of the same sign. The exact negatives, zeros and scaled neighbours added
    // below give a value several candidates to pair with.
    const double magnitude = std::pow(10.0, -int(next() % 30)) * (1 + next() / 1000.0);
    values.push_back(next() % 2 ? magnitude : -magnitude);
    if (next() % 3 == 0) values.push_back(-values.back());
    if (next() % 5 == 0) values.push_back(0.0);
    if (next() % 7 == 0) values.push_back(values.back() * 0.1 + 3e-21);
  }
  // Exact equality holds only if both sums add the same values in the same order.
  EXPECT_EQ(CancellingSum(values), plain(values));
  EXPECT_EQ(CancellingSum({0.1, 0.2, -0.1, 0.3}), 0.1 + -0.1 + 0.2 + 0.3);
  EXPECT_EQ(CancellingSum({}), 0.0);
}
