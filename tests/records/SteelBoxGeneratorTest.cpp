/*
 * Compares the blocks that MakeSteelBox appends with lists worked out by hand from plate, rib and
 * fill sizes. Cases derives its variants from Example by changing a few fields, so a change to
 * Example shifts the expected numbers throughout. Blocks are matched in order: fill, flanges,
 * webs, then ribs. The remaining tests cover the stored parameters, which GetBoxParams turns back
 * into a SteelBoxParams, and the quarter turn, which acts on the whole section.
 */
#include <gtest/gtest.h>

#include "records/SteelBoxGenerator.h"
#include "support/SectionExpect.h"

using namespace section_expect;

namespace {

// Centre (0, 0), plates 10 thick, by = 100, bz = 80, one y rib 8 thick and
// 20 wide, no z ribs, no fill, overhang 5, flanges through the corners.
SteelBoxParams Example() {
  SteelBoxParams p;
  p.ty = 10, p.by = 100, p.tz = 10, p.bz = 80;
  p.ny = 1, p.rty = 8, p.rwy = 20;
  p.e = 5;
  return p;
}

struct BoxCase {
  const char* name;
  SteelBoxParams params;
  // A row gives the two ends of the centre line, the thickness, two division counts, the material
  // and the value of w.
  std::vector<Straight> blocks;
};

std::vector<BoxCase> Cases() {
  std::vector<BoxCase> cases;
  // With flanges through, by is the outer width and bz the clear height: webs lie at 50 - 5 = 45,
  // flanges at 40 + 5 = 45, reaching 50 + 5 = 55 with the overhang. Ribs start at the flange's
  // inner face, 40, and end 20 further in.
  cases.push_back({"flanges through", Example(),
                   {{55, 45, -55, 45, 10, 2, 10, 0, 0},
                    {55, -45, -55, -45, 10, 2, 10, 0, 0},
                    {-45, 40, -45, -40, 10, 2, 10, 0, 0},
                    {45, 40, 45, -40, 10, 2, 10, 0, 0},
                    {0, 40, 0, 20, 8, 2, 2, 0, 0},
                    {0, -40, 0, -20, 8, 2, 2, 0, 0}}});

  SteelBoxParams webs = Example();
  // Now by is the clear width and bz the outer height: webs move out to 50 + 5 = 55, flanges in to
  // 40 - 5 = 35, and the overhang lengthens the webs to 40 + 5 = 45. Ribs start at 40 - 10 = 30.
  webs.w = 1;
  cases.push_back({"webs through", webs,
                   {{50, 35, -50, 35, 10, 2, 10, 0, 1},
                    {50, -35, -50, -35, 10, 2, 10, 0, 1},
                    {-55, 45, -55, -45, 10, 2, 10, 0, 1},
                    {55, 45, 55, -45, 10, 2, 10, 0, 1},
                    {0, 30, 0, 10, 8, 2, 2, 0, 1},
                    {0, -30, 0, -10, 8, 2, 2, 0, 1}}});

  // Moved to (1000, -500), with one z rib 6 thick and 15 wide in place of the y rib.
  SteelBoxParams moved = Example();
  moved.yc = 1000, moved.zc = -500;
  // z ribs start at the webs' inner faces: 1000 + 50 - 10 = 1040, then 15 inwards to 1025.
  moved.ny = 0, moved.nz = 1, moved.rtz = 6, moved.rwz = 15;
  cases.push_back({"moved, z rib", moved,
                   {{1055, -455, 945, -455, 10, 2, 10, 0, 0},
                    {1055, -545, 945, -545, 10, 2, 10, 0, 0},
                    {955, -460, 955, -540, 10, 2, 10, 0, 0},
                    {1045, -460, 1045, -540, 10, 2, 10, 0, 0},
                    {1040, -500, 1025, -500, 6, 2, 2, 0, 0},
                    {960, -500, 975, -500, 6, 2, 2, 0, 0}}});

  // A corner size of 0 drops the four corners; the edges (0 thick) and the core stay.
  SteelBoxParams bare = Example();
  // The steel leaves a hollow of half width hy = 50 - 10 = 40 and half height hz = 40. With c = 0
  // the core takes all of it, 80 thick from z = 40 to -40.
  bare.fill = 1, bare.c = 0, bare.m = 7;
  cases.push_back({"fill without corners", bare,
                   {{-40, 40, -40, -40, 0, 5, 8, 7, 0},
                    {40, 40, 40, -40, 0, 5, 8, 7, 0},
                    {-40, 40, 40, 40, 0, 5, 8, 7, 0},
                    {-40, -40, 40, -40, 0, 5, 8, 7, 0},
                    {0, 40, 0, -40, 80, 8, 8, 7, 0},
                    {55, 45, -55, 45, 10, 2, 10, 0, 0},
                    {55, -45, -55, -45, 10, 2, 10, 0, 0},
                    {-45, 40, -45, -40, 10, 2, 10, 0, 0},
                    {45, 40, 45, -40, 10, 2, 10, 0, 0},
                    {0, 40, 0, 20, 8, 2, 2, 0, 0},
                    {0, -40, 0, -20, 8, 2, 2, 0, 0}}});

  // by = 120 gives hy = 50; a corner size equal to hz = 40 drops the left and
  // right edges, and the core, whose ends coincide, is still appended.
  SteelBoxParams full = Example();
  // The corners are squares of side 40. The top and bottom edges fill what remains, y from -10 to
  // 10, and the core is 2 * (50 - 40) = 20 thick. An edge is dropped for zero length, not for zero
  // thickness.
  full.by = 120, full.ny = 0;
  full.fill = 1, full.c = 40, full.m = 7;
  cases.push_back({"fill with corners of hz", full,
                   {{-50, 20, -10, 20, 40, 5, 5, 7, 0},
                    {50, 20, 10, 20, 40, 5, 5, 7, 0},
                    {50, -20, 10, -20, 40, 5, 5, 7, 0},
                    {-50, -20, -10, -20, 40, 5, 5, 7, 0},
                    {-10, 20, 10, 20, 40, 5, 8, 7, 0},
                    {-10, -20, 10, -20, 40, 5, 8, 7, 0},
                    {0, 0, 0, 0, 20, 8, 8, 7, 0},
                    {65, 45, -65, 45, 10, 2, 10, 0, 0},
                    {65, -45, -65, -45, 10, 2, 10, 0, 0},
                    {-55, 40, -55, -40, 10, 2, 10, 0, 0},
                    {55, 40, 55, -40, 10, 2, 10, 0, 0}}});

  // Two ribs divide the outer width 100 into thirds; a rib width of 0 drops the z ribs.
  SteelBoxParams two = Example();
  // The ribs sit at -50 + 33.3 and -50 + 66.7, spaced over the outer width and not over the hollow
  // of 80. Each rib gives its top and bottom block before the next one follows.
  two.ny = 2, two.nz = 3, two.rtz = 6, two.rwz = 0;
  cases.push_back({"two y ribs, z ribs of width 0", two,
                   {{55, 45, -55, 45, 10, 2, 10, 0, 0},
                    {55, -45, -55, -45, 10, 2, 10, 0, 0},
                    {-45, 40, -45, -40, 10, 2, 10, 0, 0},
                    {45, 40, 45, -40, 10, 2, 10, 0, 0},
                    {-50 + 100.0 / 3, 40, -50 + 100.0 / 3, 20, 8, 2, 2, 0, 0},
                    {-50 + 100.0 / 3, -40, -50 + 100.0 / 3, -20, 8, 2, 2, 0, 0},
                    {-50 + 200.0 / 3, 40, -50 + 200.0 / 3, 20, 8, 2, 2, 0, 0},
                    {-50 + 200.0 / 3, -40, -50 + 200.0 / 3, -20, 8, 2, 2, 0, 0}}});
  return cases;
}

}  // namespace

TEST(SteelBoxGenerator, BlocksOfTheCases) {
  for (const BoxCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    CMxSection s;
    MakeSteelBox(s, c.params);
    ExpectStraightBlocks(s, c.blocks);
    EXPECT_EQ(s.GetRebarCount(), 0);
    EXPECT_EQ(s.m_nGenFamily, 0);
    ExpectCardReadsBack(s);
  }
}

TEST(SteelBoxGenerator, StoresItsParametersAndGivesThemBack) {
  // The values follow the declaration order of SteelBoxParams, so a field inserted there shifts
  // them. They are six integers and twelve reals; the integer array holds seven because a leading
  // 1 marks the shape.
  SteelBoxParams p{1.5, -2.5, 0.02, 2.0, 0.03, 1.6, 3, 0.01, 0.1, 2, 0.012, 0.12, 1, 0.25, 9, 1, 0.05, 1};
  CMxSection s;
  MakeSteelBox(s, p);
  ASSERT_EQ(s.m_nIntParamCount, 7);
  ASSERT_EQ(s.m_nRealParamCount, 12);
  EXPECT_EQ(std::vector<int>(s.m_aIntParams.begin(), s.m_aIntParams.begin() + 7),
            (std::vector<int>{1, 3, 2, 1, 9, 1, 1}));
  EXPECT_EQ(std::vector<double>(s.m_aRealParams.begin(), s.m_aRealParams.begin() + 12),
            (std::vector<double>{1.5, -2.5, 0.02, 2.0, 0.03, 1.6, 0.01, 0.1, 0.012, 0.12, 0.25, 0.05}));

  // Reset so that the check below shows the getter restoring the family.
  s.m_nGenFamily = -1;
  SteelBoxParams back;
  ASSERT_TRUE(GetBoxParams(s, back));
  EXPECT_EQ(s.m_nGenFamily, 0);
  EXPECT_EQ(back, p);
}

TEST(SteelBoxGenerator, GetterRefusesParametersOfAnotherShapeOrTooFew) {
  SteelBoxParams back = Example();
  CMxSection none;
  EXPECT_FALSE(GetBoxParams(none, back));

  CMxSection other;
  other.ReserveParams(7, 12);
  // The counts are sufficient, so only the leading 2 can cause the refusal.
  other.m_aIntParams[0] = 2;
  EXPECT_FALSE(GetBoxParams(other, back));

  CMxSection shortened;
  MakeSteelBox(shortened, Example());
  shortened.m_nRealParamCount = 11;  // as a damaged document might hold
  shortened.m_nGenFamily = -1;
  EXPECT_FALSE(GetBoxParams(shortened, back));
  EXPECT_EQ(shortened.m_nGenFamily, -1);
  EXPECT_EQ(back.by, 100);
}

TEST(SteelBoxGenerator, TurnAlsoTurnsThePartsAlreadyThere) {
  CMxSection s;
  CMxSecBlock before;
  before.m_dYi = 1, before.m_dZi = 2, before.m_dYj = 3, before.m_dZj = 4, before.m_dThick = 1;
  s.AddBlock(before);
  SteelBoxParams p = Example();
  p.turn = 1;
  MakeSteelBox(s, p);
  // A quarter turn maps (y, z) to (-z, y): the earlier block from (1, 2) to (3, 4) now runs from
  // (-2, 1) to (-4, 3).
  ExpectStraightBlocks(s, {{-2, 1, -4, 3, 1, 0, 0, 0, 0},
                           {-45, 55, -45, -55, 10, 2, 10, 0, 0},
                           {45, 55, 45, -55, 10, 2, 10, 0, 0},
                           {-40, -45, 40, -45, 10, 2, 10, 0, 0},
                           {-40, 45, 40, 45, 10, 2, 10, 0, 0},
                           {-40, 0, -20, 0, 8, 2, 2, 0, 0},
                           {40, 0, 20, 0, 8, 2, 2, 0, 0}});
}

TEST(SectionGenerators, Rotate90TurnsArcsAboutTheOrigin) {
  CMxSection s;
  CMxSecBlock arc;
  // With m_nCoord -1 the Y fields are radii and the Z fields angles in degrees. Only the centre
  // turns as a point, (3, 4) to (-4, 3), while the angles gain 90 and the radii stay. With 1, as
  // in the last bar group, both ends turn as points.
  arc.m_nCoord = -1, arc.m_dYi = 5, arc.m_dYj = 10, arc.m_dZi = -90, arc.m_dZj = 90, arc.m_dCy = 3, arc.m_dCz = 4;
  s.AddBlock(arc);
  CMxSecRebar bars;
  bars.m_nCoord = -1, bars.m_dY1 = 7, bars.m_dY2 = 7, bars.m_dZ1 = 10, bars.m_dZ2 = 20, bars.m_dCy = 1, bars.m_dCz = 2;
  s.AddRebar(bars);
  CMxSecRebar line;
  line.m_nCoord = 1, line.m_dY1 = 1, line.m_dZ1 = 2, line.m_dY2 = 3, line.m_dZ2 = 4;
  s.AddRebar(line);

  Rotate90(s);
  const CMxSecBlock& b = *s.GetBlock(0);
  EXPECT_EQ(b.m_dCy, -4);
  EXPECT_EQ(b.m_dCz, 3);
  EXPECT_EQ(b.m_dZi, 0);
  EXPECT_EQ(b.m_dZj, 180);
  EXPECT_EQ(b.m_dYi, 5);
  EXPECT_EQ(b.m_dYj, 10);
  const CMxSecRebar& r = *s.GetRebar(0);
  EXPECT_EQ(r.m_dCy, -2);
  EXPECT_EQ(r.m_dCz, 1);
  EXPECT_EQ(r.m_dZ1, 100);
  EXPECT_EQ(r.m_dZ2, 110);
  EXPECT_EQ(r.m_dY1, 7);
  const CMxSecRebar& l = *s.GetRebar(1);
  EXPECT_EQ(l.m_dY1, -2);
  EXPECT_EQ(l.m_dZ1, 1);
  EXPECT_EQ(l.m_dY2, -4);
  EXPECT_EQ(l.m_dZ2, 3);
}
