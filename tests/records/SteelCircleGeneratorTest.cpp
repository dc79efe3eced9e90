/*
 * Checks the blocks that MakeSteelCircle puts into a section and the parameters kept beside them.
 * Each test starts from Pipe() or a full parameter list, builds a section and compares its blocks,
 * in list order, with ones worked out by hand. The order is part of what is tested: fill rings
 * from the centre outwards come before the wall, and ribs after it. The last test sends the
 * parameters through the section's stored arrays and back through GetCircleParams.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "records/SteelCircleGenerator.h"
#include "support/SectionExpect.h"

using namespace section_expect;

namespace {

// A pipe of diameter 1000 and thickness 20 about (100, 200), NT 2, NW 32.
SteelCircleParams Pipe() {
  SteelCircleParams p;
  p.yc = 100, p.zc = 200;
  p.d = 1000, p.t = 20;
  p.nt = 2, p.nw = 32, p.k3 = 1;
  p.ntr = 2, p.nwr = 3;
  return p;
}

// One full ring as two blocks, from -90 to 90 and from 90 to 270 degrees, so each ring adds two to
// the expected count. The centre is that of Pipe().
std::vector<Arc> Halves(double r1, double r2, double t, int nt, int nw, int material) {
  return {{100, 200, r1, r2, -90, 90, t, nt, nw, material}, {100, 200, r1, r2, 90, 270, t, nt, nw, material}};
}

void ExpectArcs(const CMxSection& s, const std::vector<Arc>& expected) {
  const auto blocks = BlocksOf(s);
  // Blocks beyond `expected` are not looked at, so callers check the count themselves. A failure
  // here ends only this helper, not the calling test.
  ASSERT_GE(blocks.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("block " + std::to_string(i));
    ExpectBlock(*blocks[i], expected[i]);
  }
}

}  // namespace

TEST(SteelCircleGenerator, FillRingsAndPipe) {
  struct Case {
    const char* name;
    double g;
    std::vector<std::vector<Arc>> rings;
  };
  // The wall spans radii 500 - 10 = 490 to 510. At g = 60 the inner fill ends at 490 - 60 = 430
  // and is split at two thirds of that, about 286.67; the outer ring takes 430 to 490. That makes
  // 4 rings, or 8 blocks.
  const Case cases[] = {
      {"g = 60", 60,
       {Halves(0, 430 * 0.6666666666666666, 0, 2, 4, 6), Halves(430 * 0.6666666666666666, 430, 0, 4, 8, 6),
        Halves(430, 490, 0, 4, 16, 6), Halves(490, 510, 20, 2, 32, 0)}},
      // The outer ring has no width: none of its blocks, which would have no area.
      {"g = 0", 0,
       {Halves(0, 490 * 0.6666666666666666, 0, 2, 4, 6), Halves(490 * 0.6666666666666666, 490, 0, 4, 8, 6),
        Halves(490, 510, 20, 2, 32, 0)}},
      // The fill reaches the pipe's inner face with its outer ring alone.
      {"g = 490", 490, {Halves(0, 490, 0, 4, 16, 6), Halves(490, 510, 20, 2, 32, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SteelCircleParams p = Pipe();
    p.fs = 32, p.mc = 6, p.fill = 1, p.g = c.g;
    CMxSection s;
    MakeSteelCircle(s, p);
    std::vector<Arc> expected;
    for (const auto& ring : c.rings) expected.insert(expected.end(), ring.begin(), ring.end());
    EXPECT_EQ(s.GetBlockCount(), static_cast<int>(expected.size()));
    for (const CMxSecBlock* b = s.m_pFirstBlock; b; b = b->next) EXPECT_NE(b->GetArea(), 0);
    ExpectArcs(s, expected);
    EXPECT_EQ(s.m_nGenFamily, 1);
    ExpectCardReadsBack(s);
  }
  EXPECT_NEAR(430 * 0.6666666666666666, 286.6666666666, 1e-9);
}

TEST(SteelCircleGenerator, FillOnlyWithTheSwitch) {
  SteelCircleParams p = Pipe();
  p.fill = 1, p.fs = 0, p.g = 60;
  CMxSection s;
  MakeSteelCircle(s, p);
  ASSERT_EQ(s.GetBlockCount(), 2);
  ExpectArcs(s, Halves(490, 510, 20, 2, 32, 0));
  EXPECT_EQ(s.m_aIntParams[7], 1);  // the fill choice is kept
}

TEST(SteelCircleGenerator, RibsFromOnePitchPastTheReferenceAngle) {
  SteelCircleParams p = Pipe();
  p.nr = 4, p.hr = 100, p.tr = 12;
  CMxSection s;
  MakeSteelCircle(s, p);
  const auto blocks = BlocksOf(s);
  ASSERT_EQ(blocks.size(), 6u);
  // Four ribs stand 90 degrees apart, the first at 90 and not at 0: it runs from 200 + 490 = 690
  // inwards by 100 to 590. The fourth lands on 360, at the right.
  const Straight ribs[] = {{100, 690, 100, 590, 12, 2, 3, 0, 0},
                           {-390, 200, -290, 200, 12, 2, 3, 0, 0},
                           {100, -290, 100, -190, 12, 2, 3, 0, 0},
                           {590, 200, 490, 200, 12, 2, 3, 0, 0}};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    ExpectBlock(*blocks[2 + k], ribs[k]);
  }
  ExpectCardReadsBack(s);

  // The reference angle turns them all; a height of 0 drops them.
  p.a0 = 45;
  CMxSection turned;
  MakeSteelCircle(turned, p);
  const double c = 490 * std::sqrt(0.5);
  // Block 5 is the fourth rib, now at 360 + 45 degrees, with its ends still at radii 490 and 390.
  ExpectBlock(*turned.GetBlock(5), Straight{100 + c, 200 + c, 100 + c * 390 / 490, 200 + c * 390 / 490, 12, 2, 3, 0, 0});
  p.hr = 0;
  CMxSection flat;
  MakeSteelCircle(flat, p);
  EXPECT_EQ(flat.GetBlockCount(), 2);
}

TEST(SteelCircleGenerator, StoresItsParametersAndGivesThemBack) {
  SteelCircleParams p{1.5, 2.5, 800, 16, 3, 24, 1, 6, 90, 11, 4, 5, 15, 32, 7, 1, 0, 0, 45};
  CMxSection s;
  MakeSteelCircle(s, p);
  ASSERT_EQ(s.m_nIntParamCount, 10);
  ASSERT_EQ(s.m_nRealParamCount, 8);
  // The leading 2 comes from the maker, not from `p`.
  EXPECT_EQ(std::vector<int>(s.m_aIntParams.begin(), s.m_aIntParams.begin() + 10),
            (std::vector<int>{2, 3, 24, 1, 6, 4, 5, 1, 0, 0}));
  EXPECT_EQ(std::vector<double>(s.m_aRealParams.begin(), s.m_aRealParams.begin() + 8),
            (std::vector<double>{1.5, 2.5, 800, 16, 90, 11, 15, 45}));

  // Overwritten so that the 1 expected below has to come from GetCircleParams.
  s.m_nGenFamily = -1;
  SteelCircleParams back;
  back.fs = -5, back.mc = -6;  // not stored: left as they are
  ASSERT_TRUE(GetCircleParams(s, back));
  EXPECT_EQ(s.m_nGenFamily, 1);
  EXPECT_EQ(back.fs, -5);
  EXPECT_EQ(back.mc, -6);
  back.fs = p.fs, back.mc = p.mc;
  EXPECT_EQ(back, p);
}
