/*
 * Builds rectangular sections from a list of parts and compares the resulting concrete blocks and
 * bar groups with coordinates worked out by hand. The list holds the outline first, then the
 * layers from the outside in, then the bar rows, and the counts passed beside it say how many
 * entries belong to each group. MakeRect also stores the list in the section's integer and real
 * parameters, from which GetRectParams rebuilds it. The last test takes that path in full: make,
 * get back, make again.
 */
#include <gtest/gtest.h>

#include "records/RectShapeGenerator.h"
#include "records/RoundShapeGenerator.h"
#include "support/SectionExpect.h"

using namespace section_expect;

namespace {

// The section is centred, so 800 by 1200 puts its edges at y = -400 and 400 and z = -600 and 600
// before any centre is added.
CRectShapePart Outer(double b, double h) {
  CRectShapePart p;
  p.m_nKind = 1;
  p.m_aReal[0] = b, p.m_aReal[1] = h;
  return p;
}

// tH is the thickness of the top and bottom pieces and tV that of the side pieces; the divisions
// come in the same order. The kind keeps its default.
CRectShapePart Layer(double tH, double tV, Divisions horizontal, Divisions vertical, int material) {
  CRectShapePart p;
  p.m_aInt[0] = horizontal.nt, p.m_aInt[1] = horizontal.nw;
  p.m_aInt[2] = vertical.nt, p.m_aInt[3] = vertical.nw;
  p.m_aInt[4] = material;
  p.m_aReal[0] = tH, p.m_aReal[1] = tV;
  return p;
}

// Covers are measured from the outline across the row, clearances along it. With 70, 20, 80, 25
// and orientation 0 the minus row lies at z = -600 + 70 = -530 and the plus row at 600 - 80 = 520;
// both run from y = -400 + 20 = -380 to 400 - 25 = 375. Orientation 1 swaps the roles of y and z.
CRectShapePart Row(int minusBars, int plusBars, int material, int orientation, double coverMinus, double clearMinus,
                   double coverPlus, double clearPlus, double area) {
  CRectShapePart p;
  p.m_nKind = 2;
  p.m_aInt[0] = minusBars, p.m_aInt[1] = plusBars, p.m_aInt[2] = material, p.m_aInt[3] = orientation;
  p.m_aReal[0] = coverMinus, p.m_aReal[1] = clearMinus, p.m_aReal[2] = coverPlus, p.m_aReal[3] = clearPlus;
  p.m_aReal[4] = area;
  return p;
}

const CRectShapePart kFirst = Layer(40, 30, {2, 10}, {3, 12}, 1);
const CRectShapePart kSecond = Layer(60, 50, {4, 8}, {5, 9}, 2);

}  // namespace

TEST(RectShapeGenerator, Layers) {
  struct Case {
    const char* name;
    int corners;
    std::vector<CRectShapePart> parts;
    std::vector<Straight> blocks;
  };
  // Blocks are given by their centre line and thickness. The first layer's top piece lies at z =
  // 600 - 40 / 2 = 580 and its side pieces at y = 400 - 30 / 2 = 385. The through pieces run the
  // full length, the others stop at them: at y = 370 or z = 560. The second layer starts from the
  // 740 by 1120 that is left. A zero in either thickness gives one block over that remainder, with
  // the divisions of the vertical pieces.
  const Case cases[] = {
      {"horizontal pieces through", kHorizontalThrough, {Outer(800, 1200), kFirst, kSecond},
       {{-400, 580, 400, 580, 40, 2, 10, 1, 0},
        {-400, -580, 400, -580, 40, 2, 10, 1, 0},
        {-385, 560, -385, -560, 30, 3, 12, 1, 0},
        {385, 560, 385, -560, 30, 3, 12, 1, 0},
        {-370, 530, 370, 530, 60, 4, 8, 2, 0},
        {-370, -530, 370, -530, 60, 4, 8, 2, 0},
        {-345, 500, -345, -500, 50, 5, 9, 2, 0},
        {345, 500, 345, -500, 50, 5, 9, 2, 0}}},
      {"vertical pieces through", kVerticalThrough, {Outer(800, 1200), kFirst, kSecond},
       {{-370, 580, 370, 580, 40, 2, 10, 1, 0},
        {-370, -580, 370, -580, 40, 2, 10, 1, 0},
        {-385, 600, -385, -600, 30, 3, 12, 1, 0},
        {385, 600, 385, -600, 30, 3, 12, 1, 0},
        {-320, 530, 320, 530, 60, 4, 8, 2, 0},
        {-320, -530, 320, -530, 60, 4, 8, 2, 0},
        {-345, 560, -345, -560, 50, 5, 9, 2, 0},
        {345, 560, 345, -560, 50, 5, 9, 2, 0}}},
      // A layer of thickness 0 fills the rest; later layers are ignored.
      {"filled to the centre", kHorizontalThrough,
       {Outer(800, 1200), kFirst, Layer(0, 50, {4, 8}, {5, 9}, 2), kSecond},
       {{-400, 580, 400, 580, 40, 2, 10, 1, 0},
        {-400, -580, 400, -580, 40, 2, 10, 1, 0},
        {-385, 560, -385, -560, 30, 3, 12, 1, 0},
        {385, 560, 385, -560, 30, 3, 12, 1, 0},
        {-370, 0, 370, 0, 1120, 5, 9, 2, 0}}},
      {"filled, divisions at least 1", kHorizontalThrough, {Outer(800, 1200), Layer(40, 0, {0, -2}, {0, 0}, 3)},
       {{-400, 0, 400, 0, 1200, 1, 1, 3, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMxSection s;
    // The outline is not a layer, hence the count of parts less one.
    MakeRect(s, {1, static_cast<int>(c.parts.size()) - 1, 0}, c.parts, 0, c.corners, 0, 0);
    ExpectStraightBlocks(s, c.blocks);
    EXPECT_EQ(s.m_nGenFamily, 999);
    ExpectCardReadsBack(s);
  }
}

TEST(RectShapeGenerator, BarRows) {
  struct Case {
    const char* name;
    CRectShapePart row;
    std::vector<Bars> groups;
  };
  const Case cases[] = {
      {"rows parallel to y", Row(5, 6, 3, 0, 70, 20, 80, 25, 201),
       {{-380, -530, 375, -530, 0, 0, 5, 3, 201, 1}, {-380, 520, 375, 520, 0, 0, 6, 3, 201, 1}}},
      {"columns parallel to z", Row(5, 6, 3, 1, 70, 20, 80, 25, 201),
       {{-330, -580, -330, 575, 0, 0, 5, 3, 201, 1}, {320, -580, 320, 575, 0, 0, 6, 3, 201, 1}}},
      {"no bars on the minus side", Row(0, 6, 3, 0, 70, 20, 80, 25, 201),
       {{-380, 520, 375, 520, 0, 0, 6, 3, 201, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMxSection s;
    MakeRect(s, {1, 1, 1}, {Outer(800, 1200), kFirst, c.row}, 0, 0, 0, 0);
    EXPECT_EQ(s.GetBlockCount(), 4);
    const auto rebars = RebarsOf(s);
    // A side without bars adds no group at all, so the number of groups is checked before they are
    // indexed.
    ASSERT_EQ(rebars.size(), c.groups.size());
    for (size_t i = 0; i < c.groups.size(); ++i) ExpectRebar(*rebars[i], c.groups[i]);
    ExpectCardReadsBack(s);
  }
}

// The centre is added first and the result is then turned by a quarter, (y, z) to (-z, y). The top
// piece's start (-400, 580) becomes (600, 2580) and then (-2580, 600). Bars go the same way:
// (-380, -530) ends at (-1470, 620).
TEST(RectShapeGenerator, CentreAndDirection) {
  CMxSection s;
  MakeRect(s, {1, 1, 1}, {Outer(800, 1200), kFirst, Row(5, 0, 3, 0, 70, 20, 80, 25, 201)}, 1, 0, 1000, 2000);
  ExpectStraightBlocks(s, {{-2580, 600, -2580, 1400, 40, 2, 10, 1, 0},
                           {-1420, 600, -1420, 1400, 40, 2, 10, 1, 0},
                           {-2560, 615, -1440, 615, 30, 3, 12, 1, 0},
                           {-2560, 1385, -1440, 1385, 30, 3, 12, 1, 0}});
  ExpectRebar(*s.GetRebar(0), {-1470, 620, -1470, 1375, 0, 0, 5, 3, 201, 1});
}

// The counts ask for 1 + 2 + 1 = 4 parts and the list has 3. The length has to be checked before
// anything is written, since the section must come out untouched.
TEST(RectShapeGenerator, RefusesAListShorterThanItsCounts) {
  CMxSection s;
  EXPECT_THROW(MakeRect(s, {1, 2, 1}, {Outer(800, 1200), kFirst, kSecond}, 0, 0, 0, 0), SectionGeneratorError);
  EXPECT_EQ(s.GetBlockCount(), 0);
  EXPECT_EQ(s.m_nIntParamCount, 0);
  EXPECT_EQ(s.m_nGenFamily, -1);
}

TEST(RectShapeGenerator, GetterGivesTheListBackAndTheMakerStoresItAgain) {
  const std::vector<CRectShapePart> parts = {Outer(800, 1200), kFirst, kSecond, Row(5, 6, 3, 1, 70, 20, 80, 25, 201)};
  CMxSection s;
  MakeRect(s, {1, 2, 1}, parts, 1, 1, 10, 20);
  // Five leading numbers, five for each of the two layers and four for the bar row make 19. The 13
  // reals are two for the centre, two for the outline, two for each layer and five for the bars.
  ASSERT_EQ(s.m_nIntParamCount, 19);
  ASSERT_EQ(s.m_nRealParamCount, 13);
  EXPECT_EQ(std::vector<int>(s.m_aIntParams.begin(), s.m_aIntParams.begin() + 19),
            (std::vector<int>{4, 1, 1, 2, 1, 2, 10, 3, 12, 1, 4, 8, 5, 9, 2, 5, 6, 3, 1}));
  EXPECT_EQ(std::vector<double>(s.m_aRealParams.begin(), s.m_aRealParams.begin() + 13),
            (std::vector<double>{10, 20, 800, 1200, 40, 30, 60, 50, 70, 20, 80, 25, 201}));

  // Cleared to show that the getter sets the family again.
  s.m_nGenFamily = -1;
  ShapePartCounts counts{0, 0, 0};
  // Seven entries, so that the getter has to cut the list to the four parts stored.
  std::vector<CRectShapePart> back(7);
  int direction = -1, corners = -1;
  double yc = 0, zc = 0;
  ASSERT_TRUE(GetRectParams(s, counts, back, direction, corners, yc, zc));
  EXPECT_EQ(s.m_nGenFamily, 999);
  EXPECT_EQ(direction, 1);
  EXPECT_EQ(corners, 1);
  EXPECT_EQ(yc, 10);
  EXPECT_EQ(zc, 20);
  EXPECT_EQ(counts.outer, 1);
  EXPECT_EQ(counts.layers, 2);
  EXPECT_EQ(counts.bars, 1);
  ASSERT_EQ(back.size(), 4u);
  for (size_t i = 0; i < back.size(); ++i) {
    // The kinds are not stored and come back as 0. The maker accepts such a list below, because
    // the place in the list and the counts decide what a part is.
    EXPECT_EQ(back[i].m_nKind, 0);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(back[i].m_aInt[k], parts[i].m_aInt[k]);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(back[i].m_aReal[k], parts[i].m_aReal[k]);
  }
  CMxSection again;
  MakeRect(again, counts, back, direction, corners, yc, zc);
  EXPECT_EQ(again.m_aIntParams, s.m_aIntParams);
  EXPECT_EQ(again.m_aRealParams, s.m_aRealParams);

  int roundOutline;
  std::vector<CRoundShapePart> round;
  EXPECT_FALSE(GetRoundParams(s, roundOutline, counts, round, direction, yc, zc));  // not a round shape
}
