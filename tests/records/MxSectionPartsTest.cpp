/*
 * Tests the two kinds of part that make up a section, plate blocks and lines of bars, in their
 * cards, geometry, archives and copies. A negative m_nCoord turns either part into an arc, and the
 * same four coordinates then hold radii and angles in degrees instead of end points. The helpers
 * build a straight and an arc sample of each part, which the card, geometry and archive tests
 * share. Archives are tried with several layout markers, since the loader has to tell from the
 * first number which fields follow.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "records/MxSectionParts.h"
#include "support/CardTestSupport.h"
#include "support/TestBytes.h"

namespace {

// The centre line runs from y = -1.5 to 1.5 at z = 0.5, so the length is 3.
CMxSecBlock StraightBlock() {
  CMxSecBlock b;
  b.m_nNT = 2, b.m_nNW = 4, b.m_nMaterial = 3;
  b.m_dYi = -1.5, b.m_dZi = 0.5, b.m_dYj = 1.5, b.m_dZj = 0.5, b.m_dThick = 0.02;
  return b;
}

// As an arc, the y fields are the radii 5 and 10 and the z fields the angles 10 and 80 degrees,
// about the centre (1, 2).
CMxSecBlock ArcBlock() {
  CMxSecBlock b;
  b.m_nNT = 3, b.m_nNW = 6, b.m_nCoord = -1;
  b.m_dYi = 5, b.m_dYj = 10, b.m_dZi = 10, b.m_dZj = 80;
  b.m_dCy = 1, b.m_dCz = 2;
  return b;
}

CMxSecRebar StraightRebar() {
  CMxSecRebar r;
  r.m_nCount = 5, r.m_nMaterial = 2, r.m_nNW = 7;
  r.m_dY1 = -1, r.m_dZ1 = -0.4, r.m_dY2 = 1, r.m_dZ2 = -0.4, r.m_dArea = 0.000507;
  return r;
}

// The radius is 0.4 and the angles run from 0 to 315 degrees. The second radius stays 0 on
// purpose, to show what reading makes of it.
CMxSecRebar ArcRebar() {
  CMxSecRebar r;
  r.m_nCount = 8, r.m_nNW = 1, r.m_nCoord = -1;
  r.m_dY1 = 0.4, r.m_dZ1 = 0, r.m_dY2 = 0, r.m_dZ2 = 315, r.m_dArea = 0.0005;
  r.m_dCy = 0.5, r.m_dCz = -0.5;
  return r;
}

template <class Part>
std::string PartCard(Part part) {
  std::string out = "junk";
  EXPECT_EQ(part.WriteCard(out), 1);
  return out;
}

}  // namespace

TEST(SecBlock, CardsInBothLayouts) {
  struct Case {
    int longFormat;
    CMxSecBlock block;
    const char* card;
  };
  // The long layout has two fields after the coordinates. A straight block writes its thickness
  // into both, an arc its centre. The short layout has a single field there, which an arc leaves
  // blank.
  const Case cases[] = {
      {0, StraightBlock(), "    2    4 -1.500000  0.500000  1.500000  0.500000  0.020000    3    0\n"},
      {1, StraightBlock(),
       "         2         4 -1.500000  0.500000  1.500000  0.500000  0.020000  0.020000         3         0\n"},
      {0, ArcBlock(), "    3    6  5.000000 10.000000 10.000000 80.000000              0   -1\n"},
      {1, ArcBlock(),
       "         3         6  5.000000 10.000000 10.000000 80.000000  1.000000  2.000000         0        -1\n"},
  };
  for (const Case& c : cases) {
    LayoutScope layout(c.longFormat);
    EXPECT_EQ(PartCard(c.block), c.card);
    CMxSecBlock read = ReadRow<CMxSecBlock>(c.card);
    EXPECT_EQ(read.m_nNT, c.block.m_nNT);
    EXPECT_EQ(read.m_nNW, c.block.m_nNW);
    EXPECT_EQ(read.m_nMaterial, c.block.m_nMaterial);
    EXPECT_EQ(read.m_nCoord, c.block.m_nCoord);
    EXPECT_EQ(read.m_dYi, c.block.m_dYi);
    EXPECT_EQ(read.m_dZi, c.block.m_dZi);
    EXPECT_EQ(read.m_dYj, c.block.m_dYj);
    EXPECT_EQ(read.m_dZj, c.block.m_dZj);
    EXPECT_EQ(read.m_dThick, c.block.m_dThick);
    // The short layout carries no arc centre.
    EXPECT_EQ(read.m_dCy, c.longFormat ? c.block.m_dCy : 0.0);
    EXPECT_EQ(read.m_dCz, c.longFormat ? c.block.m_dCz : 0.0);
  }
}

TEST(SecBlock, LongStraightThicknessIsReadFromTheFirstField) {
  LayoutScope layout(1);
  // The second thickness field holds a different value, 9, to show that it is ignored.
  CMxSecBlock b = ReadRow<CMxSecBlock>(
      "         2         4 -1.500000  0.500000  1.500000  0.500000  0.020000  9.000000         3         0");
  EXPECT_EQ(b.m_dThick, 0.02);
}

TEST(SecBlock, CoordinateFlagNeedsALongEnoughLine) {
  LayoutScope layout(0);
  // 65 characters: no flag, a straight block even with "-1" where the flag would start.
  std::string line = "    2    4  5.000000 10.000000 10.000000 80.000000  0.020000    3";
  ASSERT_EQ(line.size(), 65u);
  EXPECT_EQ(ReadRow<CMxSecBlock>(line).m_nCoord, 0);
  EXPECT_EQ(ReadRow<CMxSecBlock>(line + "   -1").m_nCoord, -1);
  EXPECT_EQ(ReadRow<CMxSecBlock>(line + "   -1").m_dThick, 0);
}

TEST(SecBlock, LineRules) {
  LayoutScope layout(0);
  std::string rest;
  CMxSecBlock b = ReadRow<CMxSecBlock>("\n", 1);
  ReadRow<CMxSecBlock>("", 0);
  EXPECT_TRUE(b.IsEmpty());
  ReadRow<CMxSecBlock>("/rebar\n", 0, &rest);
  EXPECT_EQ(rest, "/rebar");
  // A name without a data line makes no block. The keyword after it is left for the caller, and at
  // the end of the text nothing is left.
  ReadRow<CMxSecBlock>("$note\n/next\n", 0, &rest);
  EXPECT_EQ(rest, "/next");
  ReadRow<CMxSecBlock>("$note\n", 0, &rest);
  EXPECT_EQ(rest, "");
  b = ReadRow<CMxSecBlock>("$note\n    2    4\n");
  EXPECT_EQ(b.GetComment(), "note");
  EXPECT_EQ(b.m_nNW, 4);
}

TEST(SecBlock, AreasAndLengths) {
  CMxSecBlock straight = StraightBlock();
  EXPECT_DOUBLE_EQ(straight.GetLength(), 3.0);
  EXPECT_DOUBLE_EQ(straight.GetArea(), 0.06);
  CMxSecBlock arc = ArcBlock();
  const double pi = 3.141592653589793;
  // The area is the 70/360 share of the ring between the radii 5 and 10. The length below is
  // measured along the mean radius, 7.5.
  EXPECT_DOUBLE_EQ(arc.GetArea(), 70.0 / 360 * (pi * 100 - pi * 25));
  EXPECT_DOUBLE_EQ(arc.GetLength(), 7.5 * 2 * pi * 70 / 360);
}

TEST(SecBlock, CornersOfAStraightBlock) {
  CMxSecBlock b;
  b.m_dYi = 0, b.m_dZi = 0, b.m_dYj = 4, b.m_dZj = 0, b.m_dThick = 2;
  double y[4], z[4];
  b.GetCorners(y, z);
  // The corners run from start to end on one side and back on the other, each half the thickness
  // away from the centre line: 2 / 2 = 1.
  const double ey[] = {0, 4, 4, 0}, ez[] = {1, 1, -1, -1};
  for (int k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(y[k], ey[k]) << k;
    EXPECT_DOUBLE_EQ(z[k], ez[k]) << k;
  }
  // Length 0: all corners at the origin, not at the end points.
  b.m_dYi = b.m_dYj = 3, b.m_dZi = b.m_dZj = 5;
  b.GetCorners(y, z);
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(y[k] == 0 && z[k] == 0);
}

TEST(SecBlock, CornersOfArcBlocks) {
  const double d = 3.141592653589793 / 180;
  struct Case {
    double t1, t2, ymin, ymax, zmin, zmax;
  };
  // An arc gives its bounding box, not its true corners, and only the outer radius counts: from 10
  // to 80 degrees the smallest y is 10 * cos(80) = 1.74, although the inner edge reaches 0.87.
  // Where the arc crosses an axis, the extreme lies between its ends and has to be taken there.
  const Case cases[] = {
      {10, 80, 10 * std::cos(80 * d), 10 * std::cos(10 * d), 10 * std::sin(10 * d), 10 * std::sin(80 * d)},
      {-90, 90, 0, 10, -10, 10},   // takes the point at 0 degrees
      {90, 270, -10, 0, -10, 10},  // takes the point at 180 degrees
  };
  for (const Case& c : cases) {
    CMxSecBlock b;
    b.m_nCoord = -1, b.m_dYi = 5, b.m_dYj = 10, b.m_dZi = c.t1, b.m_dZj = c.t2;
    double y[4], z[4];
    b.GetCorners(y, z);
    // The order is (ymin, zmin), (ymin, zmax), (ymax, zmax), (ymax, zmin).
    EXPECT_NEAR(y[0], c.ymin, 1e-9) << c.t1;
    EXPECT_NEAR(z[0], c.zmin, 1e-9) << c.t1;
    EXPECT_NEAR(y[1], c.ymin, 1e-9);
    EXPECT_NEAR(z[1], c.zmax, 1e-9);
    EXPECT_NEAR(y[2], c.ymax, 1e-9);
    EXPECT_NEAR(z[2], c.zmax, 1e-9);
    EXPECT_NEAR(y[3], c.ymax, 1e-9);
    EXPECT_NEAR(z[3], c.zmin, 1e-9);
  }
}

TEST(SecBlock, ArchiveWritesTheNewestLayout) {
  CMxSecBlock b = ArcBlock();
  // An arc's card does not show the thickness, but the archive stores it all the same.
  b.m_dThick = 0.5;
  b.m_nCorner = 1;
  vorn::CArchive ar;
  b.Serialize(ar);
  // After the marker and the three ints, both y values come before both z values, unlike on the
  // card, where they alternate.
  const std::string expected =
      ByteBuilder().Base().I(-4).I(3).I(6).I(0).D(5).D(10).D(10).D(80).D(0.5).I(-1).I(1).D(1).D(2).bytes;
  EXPECT_EQ(ar.Bytes(), expected);
}

TEST(SecBlock, ArchivesWithOldMarkersLoad) {
  struct Case {
    std::string bytes;
    int coord, corner;
    double cy;
  };
  // Marker -4 has all fields, -3 lacks the centre and -2 also lacks the corner value. Without a
  // marker the first number is already m_nNT. A negative number there can therefore only be a
  // marker, and the missing fields load as 0.
  const Case cases[] = {
      {ByteBuilder().Base().I(-4).I(3).I(6).I(9).D(5).D(10).D(10).D(80).D(0.5).I(-1).I(1).D(1).D(2).bytes, -1, 1, 1},
      {ByteBuilder().Base().I(-3).I(3).I(6).I(9).D(5).D(10).D(10).D(80).D(0.5).I(-1).I(1).bytes, -1, 1, 0},
      {ByteBuilder().Base().I(-2).I(3).I(6).I(9).D(5).D(10).D(10).D(80).D(0.5).I(-1).bytes, -1, 0, 0},
      {ByteBuilder().Base().I(3).I(6).I(9).D(5).D(10).D(10).D(80).D(0.5).bytes, 0, 0, 0},
  };
  for (const Case& c : cases) {
    vorn::CArchive ar(c.bytes);
    CMxSecBlock b;
    b.Serialize(ar);
    // Reading must stop exactly at the end, or the parts stored after this one in a section would
    // be read from the wrong place.
    EXPECT_TRUE(ar.AtEnd());
    EXPECT_EQ(b.m_nNT, 3);
    EXPECT_EQ(b.m_nNW, 6);
    EXPECT_EQ(b.m_nMaterial, 9);
    EXPECT_EQ(b.m_dYj, 10);
    EXPECT_EQ(b.m_dZj, 80);
    EXPECT_EQ(b.m_dThick, 0.5);
    EXPECT_EQ(b.m_nCoord, c.coord);
    EXPECT_EQ(b.m_nCorner, c.corner);
    EXPECT_EQ(b.m_dCy, c.cy);
  }
}

TEST(SecBlock, UnknownMarkerFailsTheLoad) {
  // An unknown negative marker must not be taken for a count, so the load throws.
  vorn::CArchive ar(ByteBuilder().Base().I(-5).I(3).I(6).I(9).D(5).D(10).D(10).D(80).D(0.5).bytes);
  CMxSecBlock b;
  EXPECT_THROW(b.Serialize(ar), vorn::ArchiveError);
}

TEST(SecRebar, CardsInBothLayouts) {
  struct Case {
    int longFormat;
    CMxSecRebar rebar;
    const char* card;
    int nw;  // as read back
    double y2;
  };
  // The short layout keeps m_nNW but has no centre. The long one drops m_nNW, which then reads as
  // 1, and adds the centre and the flag only for an arc. The area 0.000507 is written as
  // 5.07000E-4, which fills its ten characters and touches the field before it.
  const Case cases[] = {
      {0, StraightRebar(), "    5    2 -1.000000 -0.400000  1.000000 -0.4000005.07000E-4    7    0\n", 7, 1},
      {1, StraightRebar(), "         5         2 -1.000000 -0.400000  1.000000 -0.4000005.07000E-4\n", 1, 1},
      {0, ArcRebar(), "    8    0  0.400000         0         0315.0000005.00000E-4    1   -1\n", 1, 0.4},
      {1, ArcRebar(),
       "         8         0  0.400000         0         0315.0000005.00000E-4  0.500000 -0.500000        -1\n", 1,
       0.4},
  };
  for (const Case& c : cases) {
    LayoutScope layout(c.longFormat);
    EXPECT_EQ(PartCard(c.rebar), c.card);
    CMxSecRebar read = ReadRow<CMxSecRebar>(c.card);
    EXPECT_EQ(read.m_nCount, c.rebar.m_nCount);
    EXPECT_EQ(read.m_nMaterial, c.rebar.m_nMaterial);
    EXPECT_EQ(read.m_nCoord, c.rebar.m_nCoord);
    EXPECT_EQ(read.m_nNW, c.nw);
    EXPECT_EQ(read.m_dY1, c.rebar.m_dY1);
    EXPECT_EQ(read.m_dY2, c.y2);  // an arc's blank second radius reads as r
    EXPECT_EQ(read.m_dZ2, c.rebar.m_dZ2);
    EXPECT_EQ(read.m_dArea, c.rebar.m_dArea);
    const bool centre = c.longFormat && c.rebar.m_nCoord < 0;
    EXPECT_EQ(read.m_dCy, centre ? c.rebar.m_dCy : 0.0);
    EXPECT_EQ(read.m_dCz, centre ? c.rebar.m_dCz : 0.0);
  }
}

TEST(SecRebar, Corners) {
  double y[4], z[4];
  CMxSecRebar line = StraightRebar();
  line.GetCorners(y, z);
  // A line of bars has no thickness, so the corners are just its two ends, each given twice.
  EXPECT_TRUE(y[0] == -1 && y[1] == 1 && y[2] == 1 && y[3] == -1);
  EXPECT_TRUE(z[0] == -0.4 && z[3] == -0.4);
  // Both ends now coincide, and as with a block of length 0 the corners fall to the origin.
  line.m_dY2 = line.m_dY1;
  line.GetCorners(y, z);
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(y[k] == 0 && z[k] == 0);

  CMxSecRebar ring = ArcRebar();  // 0 to 315 degrees about (0.5, -0.5)
  ring.GetCorners(y, z);
  // The arc passes 90, 180 and 270 degrees, so the box is the centre plus and minus the radius:
  // 0.5 - 0.4 = 0.1 and -0.5 - 0.4 = -0.9.
  EXPECT_NEAR(y[0], 0.1, 1e-12);
  EXPECT_NEAR(z[0], -0.9, 1e-12);
  EXPECT_NEAR(y[2], 0.9, 1e-12);
  EXPECT_NEAR(z[2], -0.1, 1e-12);
  // A single bar sits at the start angle. At 90 degrees that is (0.5, -0.5 + 0.4), and all four
  // corners meet there.
  ring.m_nCount = 1;
  ring.m_dZ1 = 90;
  ring.GetCorners(y, z);
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(y[k], 0.5, 1e-12);
    EXPECT_NEAR(z[k], -0.1, 1e-12);
  }
}

TEST(SecRebar, ArchivesWithOldMarkersLoad) {
  const std::string newest =
      ByteBuilder().Base().I(-4).I(8).I(2).I(1).D(0.4).D(0.4).D(0).D(315).D(0.0005).I(-1).D(0.5).D(-0.5).bytes;
  CMxSecRebar stored = ArcRebar();
  stored.m_nMaterial = 2;
  stored.m_dY2 = 0.4;
  vorn::CArchive out;
  stored.Serialize(out);
  EXPECT_EQ(out.Bytes(), newest);

  // Bars load with marker -4, with -2, which lacks the centre, or with no marker. Marker -3, which
  // blocks accept, is refused below.
  const std::string older[] = {
      newest,
      ByteBuilder().Base().I(-2).I(8).I(2).I(1).D(0.4).D(0.4).D(0).D(315).D(0.0005).I(-1).bytes,
      ByteBuilder().Base().I(8).I(2).I(1).D(0.4).D(0.4).D(0).D(315).D(0.0005).bytes,
  };
  for (const std::string& bytes : older) {
    vorn::CArchive ar(bytes);
    CMxSecRebar r;
    r.Serialize(ar);
    EXPECT_TRUE(ar.AtEnd());
    EXPECT_EQ(r.m_nCount, 8);
    EXPECT_EQ(r.m_nMaterial, 2);
    EXPECT_EQ(r.m_nNW, 1);
    EXPECT_EQ(r.m_dArea, 0.0005);
  }
  vorn::CArchive bad(ByteBuilder().Base().I(-3).I(8).I(2).I(1).D(0.4).D(0.4).D(0).D(315).D(0.0005).I(-1).bytes);
  CMxSecRebar r;
  EXPECT_THROW(r.Serialize(bad), vorn::ArchiveError);
}

TEST(SecParts, EmptinessIgnoresFlagAndCentre) {
  CMxSecBlock b;
  b.m_nCoord = -1, b.m_nCorner = 1, b.m_dCy = 4;
  EXPECT_TRUE(b.IsEmpty());
  b.m_dThick = 1;
  EXPECT_FALSE(b.IsEmpty());
  CMxSecRebar r;
  r.m_nCoord = -1, r.m_dCz = 2;
  EXPECT_TRUE(r.IsEmpty());
  // Even m_nNW alone makes the bars count as filled, though flag and centre do not.
  r.m_nNW = 1;
  EXPECT_FALSE(r.IsEmpty());
}

TEST(SecParts, CopiesDoNotShareTheListLink) {
  CMxSecBlock first = StraightBlock(), second;
  // The link belongs to the list a part sits in, not to its data. A copy therefore starts
  // unlinked, and assignment and InitData keep the link of the target; otherwise a change of data
  // would cut or cross lists.
  first.next = &second;
  CMxSecBlock copy(first);
  EXPECT_EQ(copy.next, nullptr);
  EXPECT_EQ(copy.m_dThick, 0.02);
  CMxSecBlock linked;
  linked.next = &first;
  linked = second;
  EXPECT_EQ(linked.next, &first);
  linked.InitData();
  EXPECT_EQ(linked.next, &first);
  EXPECT_TRUE(linked.IsEmpty());
}
