/*
 * Compares the blocks and bar groups that MakeRound adds to a section with hand-derived lists for
 * circles and ovals. Outer, Layer and Ring build the part list: the outer part, then the layers
 * from outside inwards, then the bar rings, with ShapePartCounts giving the number of each. The
 * maker also stores its input in the section's parameter arrays, from which GetRoundParams
 * rebuilds it. Refused input must leave the section as it was.
 */
#include <gtest/gtest.h>

#include "records/RoundShapeGenerator.h"
#include "support/SectionExpect.h"

using namespace section_expect;

namespace {

CRoundShapePart Outer(int widthDivisions, double w, double d) {
  CRoundShapePart p;
  p.m_aInt[0] = widthDivisions;
  p.m_aReal[0] = w, p.m_aReal[1] = d;
  return p;
}

CRoundShapePart Layer(int radial, int around, int material, double width) {
  CRoundShapePart p;
  p.m_nKind = 1;
  p.m_aInt[0] = radial, p.m_aInt[1] = around, p.m_aInt[2] = material;
  p.m_aReal[0] = width;
  return p;
}

// The clear distances are lengths kept free at both ends of a run of bars: arcClear along the half
// circle, straightClear along the straight side.
CRoundShapePart Ring(int arcBars, int straightBars, int material, double radius, double arcClear,
                     double straightClear, double area) {
  CRoundShapePart p;
  p.m_nKind = 2;
  p.m_aInt[0] = arcBars, p.m_aInt[1] = straightBars, p.m_aInt[2] = material;
  p.m_aReal[0] = radius, p.m_aReal[1] = arcClear, p.m_aReal[2] = straightClear, p.m_aReal[3] = area;
  return p;
}

// Outer diameter 1000, layers 50 (NT 2, NW 16, material 1) and 100 (NT 3, NW 24, material 2).
std::vector<CRoundShapePart> TwoLayers(double middleWidth, double secondWidth = 100) {
  return {Outer(6, middleWidth, 1000), Layer(2, 16, 1, 50), Layer(3, 24, 2, secondWidth)};
}

// Angle in degrees of a clear distance of 30 on radius 420: 4.0926, so a half circle of bars ends
// at 85.9074 instead of 90.
const double kDelta = 30 * 180 / (420 * 3.141592653589793);

}  // namespace

TEST(RoundShapeGenerator, LayersOfCirclesAndOvals) {
  struct Case {
    const char* name;
    int outline;
    double yc, zc;
    std::vector<CRoundShapePart> parts;
    std::vector<Straight> straights;
    std::vector<Arc> arcs;
  };
  // Layers are cut inwards from radius 500: width 50 gives 450 to 500, width 100 gives 350 to 450.
  // An oval's straight pieces span ±200, half the middle width, at the layer's mean radius, (450 +
  // 500) / 2 = 475; the circle ignores the middle width. In the filled oval the last straight
  // block is 2 * 450 = 900 thick with 2 * 3 = 6 divisions.
  const Case cases[] = {
      {"circle", kOutlineCircle, 10, 20, TwoLayers(400),
       {},
       {{10, 20, 450, 500, -90, 90, 50, 2, 16, 1},
        {10, 20, 450, 500, 90, 270, 50, 2, 16, 1},
        {10, 20, 350, 450, -90, 90, 100, 3, 24, 2},
        {10, 20, 350, 450, 90, 270, 100, 3, 24, 2}}},
      {"oval", kOutlineOval, 0, 0, TwoLayers(400),
       {{-200, 475, 200, 475, 50, 2, 6, 1, 0},
        {-200, -475, 200, -475, 50, 2, 6, 1, 0},
        {-200, 400, 200, 400, 100, 3, 6, 2, 0},
        {-200, -400, 200, -400, 100, 3, 6, 2, 0}},
       {{200, 0, 450, 500, -90, 90, 50, 2, 16, 1},
        {-200, 0, 450, 500, 90, 270, 50, 2, 16, 1},
        {200, 0, 350, 450, -90, 90, 100, 3, 24, 2},
        {-200, 0, 350, 450, 90, 270, 100, 3, 24, 2}}},
      // A last layer of width 0 fills to the centre: one block of doubled radial divisions.
      {"oval filled to the centre", kOutlineOval, 0, 0, TwoLayers(400, 0),
       {{-200, 475, 200, 475, 50, 2, 6, 1, 0},
        {-200, -475, 200, -475, 50, 2, 6, 1, 0},
        {-200, 0, 200, 0, 900, 6, 6, 2, 0}},
       {{200, 0, 450, 500, -90, 90, 50, 2, 16, 1},
        {-200, 0, 450, 500, 90, 270, 50, 2, 16, 1},
        {200, 0, 0, 450, -90, 90, 0, 3, 24, 2},
        {-200, 0, 0, 450, 90, 270, 0, 3, 24, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMxSection s;
    MakeRound(s, c.outline, {1, 2, 0}, c.parts, 0, c.yc, c.zc);
    const auto blocks = BlocksOf(s);
    // The straight pieces of all layers come before the first arc, which the offset in the second
    // loop relies on.
    ASSERT_EQ(blocks.size(), c.straights.size() + c.arcs.size());
    for (size_t i = 0; i < c.straights.size(); ++i) ExpectBlock(*blocks[i], c.straights[i]);
    for (size_t i = 0; i < c.arcs.size(); ++i) ExpectBlock(*blocks[c.straights.size() + i], c.arcs[i]);
    EXPECT_EQ(s.m_nGenFamily, 999);
    ExpectCardReadsBack(s);
  }
}

TEST(RoundShapeGenerator, BarRings) {
  struct Case {
    const char* name;
    int outline;
    CRoundShapePart ring;
    std::vector<Bars> groups;
  };
  // Straight rows keep 50 clear at each end, so they run from 200 - 50 = 150 to -150; the circle
  // ignores them. In arc groups the first and third numbers are radii, the second and fourth
  // angles. At radius 0 both rows fall on z = 0, which is allowed because there are no arc bars to
  // place by angle.
  const Case cases[] = {
      {"circle, radius 420, clear 30", kOutlineCircle, Ring(12, 4, 5, 420, 30, 50, 387),
       {{420, kDelta - 90, 420, 90 - kDelta, 0, 0, 12, 5, 387, -1},
        {420, 90 + kDelta, 420, 270 - kDelta, 0, 0, 12, 5, 387, -1}}},
      {"oval with straight bars", kOutlineOval, Ring(10, 4, 5, 420, 30, 50, 387),
       {{150, 420, -150, 420, 0, 0, 4, 5, 387, 1},
        {150, -420, -150, -420, 0, 0, 4, 5, 387, 1},
        {420, kDelta - 90, 420, 90 - kDelta, 200, 0, 10, 5, 387, -1},
        {420, 90 + kDelta, 420, 270 - kDelta, -200, 0, 10, 5, 387, -1}}},
      {"no bars", kOutlineOval, Ring(0, 0, 5, 420, 30, 50, 387), {}},
      // Straight bars need no radius.
      {"oval, straight bars at radius 0", kOutlineOval, Ring(0, 3, 5, 0, 30, 50, 387),
       {{150, 0, -150, 0, 0, 0, 3, 5, 387, 1}, {150, 0, -150, 0, 0, 0, 3, 5, 387, 1}}},
  };
  EXPECT_NEAR(90 - kDelta, 85.9074, 1e-4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMxSection s;
    MakeRound(s, c.outline, {1, 0, 1}, {Outer(6, 400, 1000), c.ring}, 0, 0, 0);
    EXPECT_EQ(s.GetBlockCount(), 0);
    const auto rebars = RebarsOf(s);
    ASSERT_EQ(rebars.size(), c.groups.size());
    for (size_t i = 0; i < c.groups.size(); ++i) ExpectRebar(*rebars[i], c.groups[i]);
    ExpectCardReadsBack(s);
  }
}

TEST(RoundShapeGenerator, DirectionTurnsTheWholeSection) {
  CMxSection s;
  MakeRound(s, kOutlineCircle, {1, 1, 1}, {Outer(6, 0, 1000), Layer(2, 16, 1, 50), Ring(12, 0, 5, 420, 30, 0, 387)},
            1, 10, 20);
  // The turn is 90 degrees about the origin, not about the section's own centre: (10, 20) goes to
  // (-20, 10), and the angles grow by 90, so -90 to 90 becomes 0 to 180.
  ExpectBlock(*s.GetBlock(0), Arc{-20, 10, 450, 500, 0, 180, 50, 2, 16, 1});
  ExpectBlock(*s.GetBlock(1), Arc{-20, 10, 450, 500, 180, 360, 50, 2, 16, 1});
  ExpectRebar(*s.GetRebar(0), {420, kDelta, 420, 180 - kDelta, -20, 10, 12, 5, 387, -1});
}

TEST(RoundShapeGenerator, RefusesBarsOnAnArcOfRadiusZeroAndShortLists) {
  struct Case {
    const char* name;
    ShapePartCounts counts;
    std::vector<CRoundShapePart> parts;
  };
  // Turning a clear distance into an angle divides by the radius, so 0 is refused even when the
  // distance is 0 too. In the second case a good ring precedes the bad one and must leave no
  // trace. The counts {1, -1, 0} add up to 0, which a one-part list covers, so the sign needs its
  // own check.
  const Case cases[] = {
      {"radius 0", {1, 1, 1}, {Outer(6, 0, 1000), Layer(2, 16, 1, 50), Ring(12, 0, 5, 0, 30, 0, 387)}},
      {"radius 0, clear distance 0", {1, 0, 2}, {Outer(6, 0, 1000), Ring(1, 0, 5, 400, 0, 0, 1), Ring(12, 0, 5, 0, 0, 0, 1)}},
      {"fewer parts than counted", {1, 2, 1}, {Outer(6, 0, 1000), Layer(2, 16, 1, 50), Ring(12, 0, 5, 420, 30, 0, 1)}},
      {"negative count", {1, -1, 0}, {Outer(6, 0, 1000)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMxSection s;
    s.ReserveParams(1, 1);
    s.m_aIntParams[0] = 1;
    CMxSecBlock kept;
    kept.m_dYj = 1;
    s.AddBlock(kept);
    EXPECT_THROW(MakeRound(s, kOutlineCircle, c.counts, c.parts, 0, 0, 0), SectionGeneratorError);
    // Nothing changed.
    EXPECT_EQ(s.GetBlockCount(), 1);
    EXPECT_EQ(s.GetRebarCount(), 0);
    EXPECT_EQ(s.m_nIntParamCount, 1);
    EXPECT_EQ(s.m_aIntParams[0], 1);
    EXPECT_EQ(s.m_nGenFamily, -1);
  }
}

TEST(RoundShapeGenerator, GetterGivesTheListBackAndTheMakerStoresItAgain) {
  const std::vector<CRoundShapePart> parts = {Outer(6, 400, 1000), Layer(2, 16, 1, 50), Layer(3, 24, 2, 100),
                                              Ring(12, 4, 5, 420, 30, 50, 387)};
  CMxSection s;
  MakeRound(s, kOutlineOval, {1, 2, 1}, parts, 1, 10, 20);
  // Six integers come first, then three per layer and per ring: 6 + 3 * 3 = 15. The reals are the
  // centre, two outer sizes, one per layer and four per ring: 4 + 2 + 4 = 10.
  ASSERT_EQ(s.m_nIntParamCount, 15);
  ASSERT_EQ(s.m_nRealParamCount, 10);
  EXPECT_EQ(std::vector<int>(s.m_aIntParams.begin(), s.m_aIntParams.begin() + 15),
            (std::vector<int>{5, 1, 1, 6, 2, 1, 2, 16, 1, 3, 24, 2, 12, 4, 5}));
  EXPECT_EQ(std::vector<double>(s.m_aRealParams.begin(), s.m_aRealParams.begin() + 10),
            (std::vector<double>{10, 20, 400, 1000, 50, 100, 420, 30, 50, 387}));

  s.m_nGenFamily = -1;
  int outline = -1, direction = -1;
  double yc = 0, zc = 0;
  ShapePartCounts counts{0, 0, 0};
  std::vector<CRoundShapePart> back = {Layer(9, 9, 9, 9)};
  ASSERT_TRUE(GetRoundParams(s, outline, counts, back, direction, yc, zc));
  EXPECT_EQ(s.m_nGenFamily, 999);
  EXPECT_EQ(outline, 1);
  EXPECT_EQ(direction, 1);
  EXPECT_EQ(yc, 10);
  EXPECT_EQ(zc, 20);
  EXPECT_EQ(counts.outer, 1);
  EXPECT_EQ(counts.layers, 2);
  EXPECT_EQ(counts.bars, 1);
  ASSERT_EQ(back.size(), 4u);
  for (size_t i = 0; i < back.size(); ++i) {
    // The kind is not stored and comes back as 0 even for layers and rings. Counts and position
    // identify a part, which is why the second MakeRound below still gives equal arrays.
    EXPECT_EQ(back[i].m_nKind, 0);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(back[i].m_aInt[k], parts[i].m_aInt[k]);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(back[i].m_aReal[k], parts[i].m_aReal[k]);
  }

  CMxSection again;
  MakeRound(again, outline, counts, back, direction, yc, zc);
  EXPECT_EQ(again.m_aIntParams, s.m_aIntParams);
  EXPECT_EQ(again.m_aRealParams, s.m_aRealParams);

  // Counts that the arrays cannot hold (a damaged document) give nothing back.
  s.m_aIntParams[4] = 1000;
  EXPECT_FALSE(GetRoundParams(s, outline, counts, back, direction, yc, zc));
  EXPECT_EQ(back.size(), 4u);
}
