// Editing items: built from a section and stored back, their cells, corners,
// bounds, balloons and hit tests.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <tuple>

#include "records/MxSection.h"
#include "section/SecEditItemList.h"

namespace {

// Every character 6 pixels wide, every line 10 high.
class FixedMeasure : public CTextMeasure {
 public:
  int Width(const std::string& utf8) const override {
    int chars = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so "i端側" is 3
    // characters and 18 pixels wide, though it has 7 bytes.
    for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
    return 6 * chars;
  }
  int Height(const std::string&) const override { return 10; }
};

// The arguments go end by end, y before z, with the thickness last.
CMxSecBlock Block(double yi, double zi, double yj, double zj, double t) {
  CMxSecBlock b;
  b.m_nNT = 2, b.m_nNW = 8, b.m_nMaterial = 3;
  b.m_dYi = yi, b.m_dZi = zi, b.m_dYj = yj, b.m_dZj = zj, b.m_dThick = t;
  return b;
}

void FillSection(CMxSection& s) {
  s.AddBlock(Block(0, 0, 10, 0, 2));
  CMxSecBlock arc;
  // An m_nCoord of -1 makes the block polar: m_dYi and m_dYj are then radii, m_dZi and m_dZj
  // angles in degrees, both about the centre m_dCy, m_dCz.
  arc.m_nCoord = -1, arc.m_nNT = 3, arc.m_nNW = 12, arc.m_dCy = 1.5, arc.m_dCz = -2;
  arc.m_dYi = 4, arc.m_dYj = 5, arc.m_dZi = -30, arc.m_dZj = 200, arc.m_dThick = 0.25, arc.m_nCorner = 1;
  s.AddBlock(arc);
  CMxSecRebar bars;
  bars.m_nCount = 7, bars.m_nMaterial = 9, bars.m_nNW = 4, bars.m_dY1 = -1, bars.m_dZ1 = 2, bars.m_dY2 = 1;
  bars.m_dZ2 = 2.5, bars.m_dArea = 0.000507;
  s.AddRebar(bars);
}

}  // namespace

TEST(SecEditItems, LoadedAndStoredBackGiveTheSameSection) {
  CMxSection original;
  FillSection(original);
  CSecEditItemList items;
  items.Load(original);
  ASSERT_EQ(items.GetCount(), 3);
  CMxSection stored;
  stored.AddBlock(Block(9, 9, 9, 9, 9));  // replaced, not kept
  StoreEditorItems(items, stored);
  ASSERT_EQ(stored.GetBlockCount(), 2);
  ASSERT_EQ(stored.GetRebarCount(), 1);
  // The reals are compared exactly, so a value that passed through a cell's shortened text on its
  // way and lost digits would fail here.
  for (int i = 0; i < 2; ++i) {
    const CMxSecBlock &a = *original.GetBlock(i), &b = *stored.GetBlock(i);
    EXPECT_EQ(std::tie(a.m_nNT, a.m_nNW, a.m_nMaterial, a.m_nCoord, a.m_nCorner),
              std::tie(b.m_nNT, b.m_nNW, b.m_nMaterial, b.m_nCoord, b.m_nCorner));
    EXPECT_EQ(std::tie(a.m_dYi, a.m_dYj, a.m_dZi, a.m_dZj, a.m_dThick, a.m_dCy, a.m_dCz),
              std::tie(b.m_dYi, b.m_dYj, b.m_dZi, b.m_dZj, b.m_dThick, b.m_dCy, b.m_dCz));
  }
  const CMxSecRebar &a = *original.GetRebar(0), &b = *stored.GetRebar(0);
  EXPECT_EQ(std::tie(a.m_nCount, a.m_nMaterial, a.m_nNW, a.m_nCoord), std::tie(b.m_nCount, b.m_nMaterial, b.m_nNW, b.m_nCoord));
  EXPECT_EQ(std::tie(a.m_dY1, a.m_dY2, a.m_dZ1, a.m_dZ2, a.m_dArea), std::tie(b.m_dY1, b.m_dY2, b.m_dZ1, b.m_dZ2, b.m_dArea));
}

// The bar group stands between the two blocks in the item list, but a section numbers blocks and
// bar groups separately, so the third item is stored as block 1.
TEST(SecEditItems, StoredBlocksAndBarGroupsKeepTheirOwnOrder) {
  CSecEditItemList items;
  items.AddBlock(Block(0, 0, 1, 0, 1));
  CMxSecRebar bars;
  bars.m_nCount = 2;
  items.AddRebar(bars);
  items.AddBlock(Block(0, 5, 1, 5, 3));
  CMxSection section;
  StoreEditorItems(items, section);
  ASSERT_EQ(section.GetBlockCount(), 2);
  EXPECT_EQ(section.GetBlock(0)->m_dThick, 1);
  EXPECT_EQ(section.GetBlock(1)->m_dThick, 3);
  EXPECT_EQ(section.GetRebarCount(), 1);
}

TEST(SecEditItems, CellsTakeTypedTextTheCLibraryWay) {
  CRealCell real;
  real.SetFromText("1.500");
  EXPECT_EQ(real.m_dValue, 1.5);
  // The text is written anew from the value read, which drops the trailing zeros; a whole number
  // such as 100 gets a point to show it is a real.
  EXPECT_EQ(real.m_strText, "1.5");
  real.SetFromText("abc");
  // Text without a number sets the value to 0 and does not keep the earlier 1.5.
  EXPECT_EQ(real.m_dValue, 0);
  real.SetFromText("100");
  EXPECT_EQ(real.m_strText, "100.");
  CIntCell count;
  // An integer cell skips the leading blank, reads as far as the number goes and ignores the rest.
  count.SetFromText(" 12x");
  EXPECT_EQ(count.m_nValue, 12);
  EXPECT_EQ(count.m_strText, "12");
  EXPECT_TRUE(count.SetFromText("1e3"));
  EXPECT_EQ(count.m_nValue, 1000);
  // 1e10 is beyond a 32-bit integer. The cell refuses it and keeps the 1000 of the call before.
  EXPECT_FALSE(count.SetFromText("1e10"));
  EXPECT_EQ(count.m_nValue, 1000);
  CChoiceCell material;
  // A choice cell takes the number but leaves its text alone, unlike the real and integer cells,
  // which rewrite theirs.
  material.m_strText = "kept";
  material.SetFromText("7");
  EXPECT_EQ(material.m_nValue, 7);
  EXPECT_EQ(material.m_strText, "kept");
}

TEST(SecEditItems, CornersAndBoundsOfEachShape) {
  CSecEditItemList items;
  CSecEditItem* strip = items.AddBlock(Block(0, 0, 10, 0, 2));
  double y[4], z[4];
  strip->GetCorners(y, z);
  // The corners run round the outline: from the first end to the second at z -1, then back at z 1,
  // half the thickness of 2 on either side of the centre line.
  EXPECT_EQ(std::vector<double>(y, y + 4), (std::vector<double>{0, 10, 10, 0}));
  EXPECT_EQ(std::vector<double>(z, z + 4), (std::vector<double>{-1, -1, 1, 1}));
  double y0, z0, y1, z1;
  strip->GetBounds(y0, z0, y1, z1);
  EXPECT_EQ(std::vector<double>({y0, z0, y1, z1}), (std::vector<double>{0, -1, 10, 1}));

  CMxSecBlock arc;  // a quarter ring from 45 to 135 degrees reaches the top at 90
  arc.m_nCoord = -1, arc.m_dYi = 1, arc.m_dYj = 2, arc.m_dZi = 45, arc.m_dZj = 135;
  items.AddBlock(arc)->GetBounds(y0, z0, y1, z1);
  // The sides come from the outer radius, 2 times cos 45°, and the bottom from the inner one, 1
  // times sin 45°. The top of 2 lies between the ends, so the four corners alone would give only
  // 1.41.
  EXPECT_NEAR(y0, -std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(z0, std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(y1, std::sqrt(2.0), 1e-12);
  EXPECT_EQ(z1, 2);

  CMxSecRebar one;  // one bar on an arc: its start point, widened by its radius
  // An area of pi gives a radius of 1. The bar stands at radius 3 and 90 degrees, which is (0, 3),
  // so the bounds run from -1 to 1 and from 2 to 4; the end angle of 180 has no effect on a single
  // bar.
  one.m_nCoord = -1, one.m_nCount = 1, one.m_dY1 = 3, one.m_dZ1 = 90, one.m_dZ2 = 180, one.m_dArea = std::numbers::pi;
  items.AddRebar(one)->GetBounds(y0, z0, y1, z1);
  EXPECT_EQ(std::vector<double>({y0, z0, y1, z1}), (std::vector<double>{-1, 2, 1, 4}));

  items.Clear();
  // The variables still hold the bar's bounds, so an empty list must set them to zero itself.
  items.GetBounds(y0, z0, y1, z1);
  EXPECT_EQ(std::vector<double>({y0, z0, y1, z1}), (std::vector<double>{0, 0, 0, 0}));
}

TEST(SecEditItems, BalloonsOfAStraightBlockAndTheirCells) {
  CSecEditItemList items;
  CSecEditItem& item = *items.AddBlock(Block(0, 0, 10, 0, 2));
  FixedMeasure measure;
  // Window corners of a horizontal block from x 100 to 200, y 90 to 110.
  const vorn::Point corners[4] = {{100, 110}, {200, 110}, {200, 90}, {100, 90}};
  item.PlaceStraightBalloons(corners, 20, 2, measure);
  // Each anchor is the middle of an end edge, here between corners 0 and 3, and the leader runs 20
  // pixels outward from it.
  EXPECT_EQ(item.m_Anchor[0], (vorn::Point{100, 100}));
  EXPECT_EQ(item.m_Anchor[1], (vorn::Point{200, 100}));
  EXPECT_EQ(item.m_LeaderEnd[0], (vorn::Point{80, 100}));
  EXPECT_EQ(item.m_LeaderEnd[1], (vorn::Point{220, 100}));
  // "(y,z)=(0,0)" is 11 characters: 66 + 4 wide, 10 + 10 + 6 high; left of the first end.
  EXPECT_EQ(item.m_Balloon[0], (vorn::Rect{80 - 70, 100 - 13, 80, 100 - 13 + 26}));
  EXPECT_EQ(item.m_Balloon[1].left, 220);
  EXPECT_EQ(item.EndCaption(0), "i端側");
  // A whole number shows its point, but zero is a plain 0.
  EXPECT_EQ(item.EndLine(1), "(y,z)=(10.,0)");
  // The first end's y cell follows the 7-character prefix on the second line.
  const vorn::Rect& cell = item.m_Y1.m_rect;
  // From the balloon's top at 87, the cell lies below a margin of 2, the caption line of 10 and a
  // gap of 2. It is 6 wide because its text is the single character "0".
  EXPECT_EQ(cell, (vorn::Rect{10 + 2 + 42, 87 + 2 * 2 + 10, 10 + 2 + 42 + 6, 87 + 14 + 10}));
  // A point in m_Balloon[0] gives 1, so the result is not the array index.
  EXPECT_EQ(item.HitBalloon({cell.left + 1, cell.top + 1}), 1);
  EXPECT_EQ(item.CellAt({cell.left + 1, cell.top + 1}), &item.m_Y1);
  EXPECT_EQ(item.CellAt({item.m_Z1.m_rect.left, item.m_Z1.m_rect.top}), &item.m_Z1);
  // The hit test works in window pixels, which the item knows from the corners passed when its
  // balloons were placed, so placing has to come first.
  EXPECT_TRUE(item.HitFigure({150, 100}));
  EXPECT_FALSE(item.HitFigure({150, 120}));

  // With material number 0 the text leaves out the material and names the thickness alone: 5
  // characters, 30 pixels, against a block 100 pixels wide.
  item.m_Material.m_nValue = 0;
  item.PlaceMaterialBalloon("", corners, {0, 0}, 2, measure);
  EXPECT_EQ(item.MaterialText(""), "厚さ=2.");
  EXPECT_FALSE(item.m_bMatLeader);  // the block is wider than the balloon
  EXPECT_EQ(item.CellAt({item.m_Thick.m_rect.left, item.m_Thick.m_rect.top}), &item.m_Thick);
  item.m_Material.m_nValue = 3;
  EXPECT_EQ(item.MaterialText("SD345"), "材料=SD345,厚さ=2.");
}

TEST(SecEditItems, ArcBalloonsGoByTheQuadrantOfEachEnd) {
  CSecEditItemList items;
  CMxSecBlock arc;
  arc.m_nCoord = -1, arc.m_dYi = 1, arc.m_dYj = 2, arc.m_dZi = 0, arc.m_dZj = 180;
  CSecEditItem& item = *items.AddBlock(arc);
  FixedMeasure measure;
  const vorn::Point corners[4] = {{110, 100}, {90, 100}, {80, 100}, {120, 100}};
  // The centre, then the inner radius with the start angle and the outer radius with the end
  // angle, the angles in thousandths of a degree: 180000 is 180 degrees.
  const int sector[6] = {100, 100, 10, 0, 20, 180000};
  item.PlaceArcBalloons(corners, 20, 2, sector, measure);
  EXPECT_EQ(item.EndCaption(0), "ｽﾀｰﾄ端側");
  // 115 is the middle of the start edge, which runs from 110 to 120.
  EXPECT_EQ(item.m_Balloon[0].left, 115);            // quadrant 0: right of and below the start
  EXPECT_EQ(item.m_Balloon[0].top, 100);
  EXPECT_EQ(item.m_Balloon[1].top, 100);             // quadrant 2: below the end
  // Window y grows downward, so 85 is above the centre. Both this point and the next are 15 pixels
  // from it, between the radii 10 and 20; only the angle tells them apart, 90 degrees against 270.
  EXPECT_TRUE(item.HitFigure({100, 85}));            // inside the upper half ring
  EXPECT_FALSE(item.HitFigure({100, 115}));
  EXPECT_FALSE(item.HitFigure({100, 100}));          // the hole
}
