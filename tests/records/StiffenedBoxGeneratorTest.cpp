/*
 * Checks which straight blocks MakeStiffenedBox puts into a section, where they lie and in what
 * order. Cases() pairs parameter sets with blocks written out by hand, while Sides() reduces
 * higher rib counts to a string of plus and minus signs. Both rely on one order: fill blocks if
 * there are any, the four plates, the ribs, then the ribs' reinforcement. The last test passes the
 * parameters through the section's stored arrays and back through GetStiffenedBoxParams.
 */
#include <gtest/gtest.h>

#include <string>

#include "records/StiffenedBoxGenerator.h"
#include "support/SectionExpect.h"

using namespace section_expect;

namespace {

// The plates are the same in all the cases, in the order upper, lower, left, right.
const std::vector<Straight> kPlates = {{55, 45, -55, 45, 10, 2, 10, 0, 0},
                                       {55, -45, -55, -45, 10, 2, 10, 0, 0},
                                       {-45, 40, -45, -40, 10, 2, 10, 0, 0},
                                       {45, 40, 45, -40, 10, 2, 10, 0, 0}};

// The first steel box example (one y rib 8 thick and 20 wide by count) with
// the y reinforcement: flange 30 x 6, stem 10 x 4, gap 2, material 3.
StiffenedBoxParams Example() {
  StiffenedBoxParams p;
  p.ty = 10, p.by = 100, p.tz = 10, p.bz = 80;
  p.ny = 1, p.rty = 8, p.rwy = 20;
  p.e = 5;
  p.w1y = 30, p.t1y = 6, p.w2y = 10, p.t2y = 4, p.w3y = 2, p.my = 3;
  return p;
}

// Takes `a` by value, so kPlates stays unchanged for the next case.
std::vector<Straight> Concat(std::vector<Straight> a, const std::vector<Straight>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct StiffenedCase {
  const char* name;
  StiffenedBoxParams params;
  std::vector<Straight> blocks;
};

std::vector<StiffenedCase> Cases() {
  std::vector<StiffenedCase> cases;
  // The upper rib runs from the plate's inner face at 40 to 20. Its stem stands (8 + 4) / 2 = 6
  // beside it, starts at 40 - 2 = 38 and is 10 long. The flange lies against the stem's end, at 28
  // - 6 / 2 = 25, and reaches 15 to either side of 6, from -9 to 21. On the lower plate the
  // members stand on the other side of the rib, at -6.
  cases.push_back({"one y rib by count", Example(),
                   Concat(kPlates, {{0, 40, 0, 20, 8, 2, 2, 0, 0},
                                    {0, -40, 0, -20, 8, 2, 2, 0, 0},
                                    {6, 38, 6, 28, 4, 2, 2, 3, 0},
                                    {-9, 25, 21, 25, 6, 2, 2, 3, 0},
                                    {-6, -38, -6, -28, 4, 2, 2, 3, 0},
                                    {-21, -25, 9, -25, 6, 2, 2, 3, 0}})});

  // By distances without a stem: the flanges still move by (8 + 4) / 2 towards the middle.
  StiffenedBoxParams distances = Example();
  // With ky = 1 a rib pair stands at each distance although ny is still 1: at -50 + 30 = -20 and
  // at 50 - 25 = 25. Without a stem the flange lies against the rib's own end, at 20 - 3 = 17, and
  // its middle moves to -20 + 6 = -14 and 25 - 6 = 19.
  distances.ky = 1, distances.dyl = 30, distances.dyr = 25, distances.w2y = 0;
  cases.push_back({"y ribs by distances, no stem", distances,
                   Concat(kPlates, {{-20, 40, -20, 20, 8, 2, 2, 0, 0},
                                    {-20, -40, -20, -20, 8, 2, 2, 0, 0},
                                    {25, 40, 25, 20, 8, 2, 2, 0, 0},
                                    {25, -40, 25, -20, 8, 2, 2, 0, 0},
                                    {-29, 17, 1, 17, 6, 2, 2, 3, 0},
                                    {-29, -17, 1, -17, 6, 2, 2, 3, 0},
                                    {4, 17, 34, 17, 6, 2, 2, 3, 0},
                                    {4, -17, 34, -17, 6, 2, 2, 3, 0}})});

  StiffenedBoxParams zRibs = Example();
  // With ny = 0 the y reinforcement that Example() still carries makes no blocks. The z ribs land
  // at 50 - 30 = 20 and -50 + 25 = -25, and their stems move by 6 towards the middle, to 14 and
  // -19.
  zRibs.ny = 0, zRibs.kz = 1, zRibs.dzu = 30, zRibs.dzl = 25, zRibs.rtz = 8, zRibs.rwz = 20;
  zRibs.w1z = 30, zRibs.t1z = 6, zRibs.w2z = 10, zRibs.t2z = 4, zRibs.w3z = 2, zRibs.mz = 5;
  cases.push_back({"z ribs by distances", zRibs,
                   Concat(kPlates, {{40, 20, 20, 20, 8, 2, 2, 0, 0},
                                    {-40, 20, -20, 20, 8, 2, 2, 0, 0},
                                    {40, -25, 20, -25, 8, 2, 2, 0, 0},
                                    {-40, -25, -20, -25, 8, 2, 2, 0, 0},
                                    {38, 14, 28, 14, 4, 2, 2, 5, 0},
                                    {25, 29, 25, -1, 6, 2, 2, 5, 0},
                                    {-38, 14, -28, 14, 4, 2, 2, 5, 0},
                                    {-25, 29, -25, -1, 6, 2, 2, 5, 0},
                                    {38, -19, 28, -19, 4, 2, 2, 5, 0},
                                    {25, -4, 25, -34, 6, 2, 2, 5, 0},
                                    {-38, -19, -28, -19, 4, 2, 2, 5, 0},
                                    {-25, -4, -25, -34, 6, 2, 2, 5, 0}})});

  StiffenedBoxParams filled = Example();
  // The four edge blocks have thickness 0 and still stay in the list, unlike the circle's ring
  // without width. One block 80 thick covers the inside, and all five come before the plates.
  filled.fill = 1, filled.c = 0, filled.m = 7, filled.ny = 0;
  cases.push_back({"fill divisions", filled,
                   Concat({{-40, 40, -40, -40, 0, 5, 2, 7, 0},
                           {40, 40, 40, -40, 0, 5, 2, 7, 0},
                           {-40, 40, 40, 40, 0, 5, 2, 7, 0},
                           {-40, -40, 40, -40, 0, 5, 2, 7, 0},
                           {0, 40, 0, -40, 80, 2, 2, 7, 0}},
                          kPlates)});

  StiffenedBoxParams flat = Example();
  flat.rwy = 0;
  cases.push_back({"a rib of width 0 takes its reinforcement with it", flat, kPlates});

  StiffenedBoxParams thin = Example();
  // A thickness equal to the limit counts as none. The stem goes with the flange although its own
  // 10 x 4 is unchanged; the ribs stay.
  thin.t1y = 0.000001;
  cases.push_back({"no reinforcement with a flange not above 0.000001", thin,
                   Concat(kPlates, {{0, 40, 0, 20, 8, 2, 2, 0, 0}, {0, -40, 0, -20, 8, 2, 2, 0, 0}})});
  return cases;
}

// Signs of the stems' offsets from their ribs, per plate, for n ribs by count.
std::string Sides(const CMxSection& s, int n, bool zPlates, int plate) {
  const auto blocks = BlocksOf(s);
  std::string sides;
  for (int k = 0; k < n; ++k) {
    // Counts on four plates, then two rib blocks per k, then four reinforcement blocks per k: a
    // stem and a flange for each plate. For n = 2, k = 1 and plate 1, the rib is block 4 + 2 + 1 =
    // 7 and the stem block 4 + 4 + 4 + 2 = 14. Fill, or ribs without a stem, would shift these
    // indices.
    const CMxSecBlock& rib = *blocks[4 + 2 * k + plate];
    const CMxSecBlock& stem = *blocks[4 + 2 * n + 4 * k + 2 * plate];
    const double offset = zPlates ? stem.m_dZi - rib.m_dZi : stem.m_dYi - rib.m_dYi;
    sides += offset > 0 ? '+' : '-';
  }
  return sides;
}

}  // namespace

TEST(StiffenedBoxGenerator, BlocksOfTheCases) {
  for (const StiffenedCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    CMxSection s;
    MakeStiffenedBox(s, c.params);
    ExpectStraightBlocks(s, c.blocks);
    EXPECT_EQ(s.m_nGenFamily, 0);
    ExpectCardReadsBack(s);
  }
}

TEST(StiffenedBoxGenerator, SidesOfTheMembersByCount) {
  struct Row {
    int n;
    const char *upper, *lower, *right, *left;
  };
  // For odd n the two facing plates differ only at the middle rib, as in ++- against +--; for even
  // n they agree. The right plate has the signs of the lower one and the left plate those of the
  // upper one.
  const Row rows[] = {{1, "+", "-", "-", "+"},
                      {2, "-+", "-+", "-+", "-+"},
                      {3, "++-", "+--", "+--", "++-"},
                      {4, "+-+-", "+-+-", "+-+-", "+-+-"},
                      {5, "+++--", "++---", "++---", "+++--"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.n);
    StiffenedBoxParams y = Example();
    y.ny = row.n;
    CMxSection ys;
    MakeStiffenedBox(ys, y);
    EXPECT_EQ(Sides(ys, row.n, false, 0), row.upper);
    EXPECT_EQ(Sides(ys, row.n, false, 1), row.lower);

    StiffenedBoxParams z = Example();
    // Ribs on the y plates would add blocks that the indices in Sides() do not allow for.
    z.ny = 0, z.w1y = 0;
    z.nz = row.n, z.rtz = 8, z.rwz = 20;
    z.w1z = 30, z.t1z = 6, z.w2z = 10, z.t2z = 4, z.w3z = 2;
    CMxSection zs;
    MakeStiffenedBox(zs, z);
    EXPECT_EQ(Sides(zs, row.n, true, 0), row.right);
    EXPECT_EQ(Sides(zs, row.n, true, 1), row.left);
  }
}

TEST(StiffenedBoxGenerator, StoresItsParametersAndGivesThemBack) {
  StiffenedBoxParams p;
  // Each real its own value: 0.5, 1.5, ... in the order of the maker's arguments.
  double next = 0.5;
  // With distinct values, any two reals stored in each other's place fail the comparison below.
  // `e` gets 11.5, ahead of the four distances, but is stored after them, at index 15.
  for (double* field : {&p.yc, &p.zc, &p.ty, &p.by, &p.tz, &p.bz, &p.rty, &p.rwy, &p.rtz, &p.rwz, &p.c, &p.e, &p.dzu,
                        &p.dzl, &p.dyl, &p.dyr, &p.w1y, &p.t1y, &p.w2y, &p.t2y, &p.w3y, &p.w1z, &p.t1z, &p.w2z,
                        &p.t2z, &p.w3z})
    *field = next++;
  p.ny = 2, p.nz = 3, p.fill = 1, p.m = 4, p.w = 1, p.turn = 1, p.kz = 1, p.ky = 0, p.my = 8, p.mz = 9;
  CMxSection s;
  MakeStiffenedBox(s, p);
  ASSERT_EQ(s.m_nIntParamCount, 11);
  ASSERT_EQ(s.m_nRealParamCount, 26);
  // The leading 3 is the shape kind that makes GetBoxParams return false at the end; the other ten
  // are the integers of `p`.
  EXPECT_EQ(std::vector<int>(s.m_aIntParams.begin(), s.m_aIntParams.begin() + 11),
            (std::vector<int>{3, 2, 3, 1, 4, 1, 1, 1, 0, 8, 9}));
  // Layout: Yc, Zc, ty, by, tz, bz, rty, rwy, rtz, rwz, c, dzu, dzl, dyl, dyr, e, then the members.
  EXPECT_EQ(std::vector<double>(s.m_aRealParams.begin(), s.m_aRealParams.begin() + 26),
            (std::vector<double>{0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5, 12.5, 13.5,
                                 14.5, 15.5, 11.5, 16.5, 17.5, 18.5, 19.5, 20.5, 21.5, 22.5, 23.5, 24.5, 25.5}));
  // Overwritten so that the 0 expected below cannot be left over from the maker.
  s.m_nGenFamily = -1;
  StiffenedBoxParams back;
  ASSERT_TRUE(GetStiffenedBoxParams(s, back));
  EXPECT_EQ(back, p);
  EXPECT_EQ(s.m_nGenFamily, 0);

  SteelBoxParams plain;
  EXPECT_FALSE(GetBoxParams(s, plain));  // shape kind 3 is not a plain box
}
