#pragma once
// Expectations on the parts of generated sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TextArchive.h"
#include "records/MxSection.h"
#include "support/CardTestSupport.h"

namespace section_expect {

// A straight block: end i, end j, thickness, NT, NW, material, corner direction.
struct Straight {
  double yi, zi, yj, zj, t;
  int nt, nw, material, corner;
};

// An arc block: centre, radii, angles, thickness field, NT, NW, material.
struct Arc {
  double cy, cz, r1, r2, a1, a2, t;
  int nt, nw, material;
};

// A rebar group: first and last point (arc: radius twice and the angles),
// centre, count, material, bar area, coordinate flag.
struct Bars {
  double y1, z1, y2, z2, cy, cz;
  int count, material;
  double area;
  int coord;
};

inline std::vector<const CMxSecBlock*> BlocksOf(const CMxSection& s) {
  std::vector<const CMxSecBlock*> blocks;
  for (const CMxSecBlock* b = s.m_pFirstBlock; b; b = b->next) blocks.push_back(b);
  return blocks;
}

inline std::vector<const CMxSecRebar*> RebarsOf(const CMxSection& s) {
  std::vector<const CMxSecRebar*> rebars;
  for (const CMxSecRebar* r = s.m_pFirstRebar; r; r = r->next) rebars.push_back(r);
  return rebars;
}

constexpr double kCoordTolerance = 1e-9;

inline void ExpectBlock(const CMxSecBlock& b, const Straight& e) {
  EXPECT_EQ(b.m_nCoord, 0);
  EXPECT_NEAR(b.m_dYi, e.yi, kCoordTolerance);
  EXPECT_NEAR(b.m_dZi, e.zi, kCoordTolerance);
  EXPECT_NEAR(b.m_dYj, e.yj, kCoordTolerance);
  EXPECT_NEAR(b.m_dZj, e.zj, kCoordTolerance);
  EXPECT_NEAR(b.m_dThick, e.t, kCoordTolerance);
  EXPECT_EQ(b.m_nNT, e.nt);
  EXPECT_EQ(b.m_nNW, e.nw);
  EXPECT_EQ(b.m_nMaterial, e.material);
  EXPECT_EQ(b.m_nCorner, e.corner);
  EXPECT_EQ(b.m_dCy, 0);
  EXPECT_EQ(b.m_dCz, 0);
}

inline void ExpectBlock(const CMxSecBlock& b, const Arc& e) {
  EXPECT_EQ(b.m_nCoord, -1);
  EXPECT_NEAR(b.m_dCy, e.cy, kCoordTolerance);
  EXPECT_NEAR(b.m_dCz, e.cz, kCoordTolerance);
  EXPECT_NEAR(b.m_dYi, e.r1, kCoordTolerance);
  EXPECT_NEAR(b.m_dYj, e.r2, kCoordTolerance);
  EXPECT_NEAR(b.m_dZi, e.a1, kCoordTolerance);
  EXPECT_NEAR(b.m_dZj, e.a2, kCoordTolerance);
  EXPECT_NEAR(b.m_dThick, e.t, kCoordTolerance);
  EXPECT_EQ(b.m_nNT, e.nt);
  EXPECT_EQ(b.m_nNW, e.nw);
  EXPECT_EQ(b.m_nMaterial, e.material);
  EXPECT_EQ(b.m_nCorner, 0);
}

inline void ExpectRebar(const CMxSecRebar& r, const Bars& e) {
  EXPECT_NEAR(r.m_dY1, e.y1, kCoordTolerance);
  EXPECT_NEAR(r.m_dZ1, e.z1, kCoordTolerance);
  EXPECT_NEAR(r.m_dY2, e.y2, kCoordTolerance);
  EXPECT_NEAR(r.m_dZ2, e.z2, kCoordTolerance);
  EXPECT_NEAR(r.m_dCy, e.cy, kCoordTolerance);
  EXPECT_NEAR(r.m_dCz, e.cz, kCoordTolerance);
  EXPECT_EQ(r.m_nCount, e.count);
  EXPECT_EQ(r.m_nMaterial, e.material);
  EXPECT_EQ(r.m_dArea, e.area);
  EXPECT_EQ(r.m_nCoord, e.coord);
  EXPECT_EQ(r.m_nNW, 1);
}

// The blocks of a section, in order, against a list of straight blocks.
inline void ExpectStraightBlocks(const CMxSection& s, const std::vector<Straight>& expected) {
  const auto blocks = BlocksOf(s);
  ASSERT_EQ(blocks.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("block " + std::to_string(i));
    ExpectBlock(*blocks[i], expected[i]);
  }
}

// Writes the section's card in the long layout (which carries arc centres)
// and reads it back: the parts come back with their card fields (the corner
// direction and an arc's thickness field are not on the card).
inline void ExpectCardReadsBack(CMxSection& s) {
  LayoutScope layout(1);
  std::string card;
  s.WriteCard(card);
  auto ar = vorn::CTextArchive::ForReading(card);
  std::string line;
  CMxSection r;
  ASSERT_EQ(r.ReadCard(ar, line), 1);
  const auto blocks = BlocksOf(s), readBlocks = BlocksOf(r);
  ASSERT_EQ(readBlocks.size(), blocks.size());
  for (size_t i = 0; i < blocks.size(); ++i) {
    SCOPED_TRACE("block " + std::to_string(i));
    const CMxSecBlock &a = *blocks[i], &b = *readBlocks[i];
    EXPECT_EQ(b.m_nNT, a.m_nNT);
    EXPECT_EQ(b.m_nNW, a.m_nNW);
    EXPECT_EQ(b.m_nMaterial, a.m_nMaterial);
    EXPECT_EQ(b.m_nCoord, a.m_nCoord);
    for (auto field : {&CMxSecBlock::m_dYi, &CMxSecBlock::m_dZi, &CMxSecBlock::m_dYj, &CMxSecBlock::m_dZj,
                       &CMxSecBlock::m_dCy, &CMxSecBlock::m_dCz})
      EXPECT_NEAR(b.*field, a.*field, 1e-6);
    if (!a.IsArc()) {
      EXPECT_NEAR(b.m_dThick, a.m_dThick, 1e-6);
    }
  }
  const auto rebars = RebarsOf(s), readRebars = RebarsOf(r);
  ASSERT_EQ(readRebars.size(), rebars.size());
  for (size_t i = 0; i < rebars.size(); ++i) {
    SCOPED_TRACE("rebar " + std::to_string(i));
    const CMxSecRebar &a = *rebars[i], &b = *readRebars[i];
    EXPECT_EQ(b.m_nCount, a.m_nCount);
    EXPECT_EQ(b.m_nMaterial, a.m_nMaterial);
    EXPECT_EQ(b.m_nNW, a.m_nNW);
    EXPECT_EQ(b.m_nCoord < 0, a.m_nCoord < 0);
    for (auto field : {&CMxSecRebar::m_dY1, &CMxSecRebar::m_dZ1, &CMxSecRebar::m_dY2, &CMxSecRebar::m_dZ2,
                       &CMxSecRebar::m_dArea, &CMxSecRebar::m_dCy, &CMxSecRebar::m_dCz})
      EXPECT_NEAR(b.*field, a.*field, 1e-6);
  }
}

}  // namespace section_expect
