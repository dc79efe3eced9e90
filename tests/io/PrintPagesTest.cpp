/*
 * Checks the items that are laid out as boxes rather than plain tables: property sheets, sections,
 * materials and analysis conditions. Most tests fill a model and call Draw, which sends one item
 * through PrintItem of a new printer, then compare the recorded texts, boxes and lines with
 * positions worked out from the line height of 40, the digit width of 15 and the padding of 5. The
 * sketch tests read the drawn points back out of the recorded calls and check that they stay in
 * their rectangle, also when the data holds infinity or NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>

#include "io/PrintMaterials.h"
#include "io/PrintTestSupport.h"

using vorn::Point;
using vorn::Rect;
using vorn::TextAlign;

namespace {

// Converting infinity or NaN to an integer coordinate is undefined in C++, so the sketches have to
// drop such values before they draw.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Every point of the drawing calls (moves, lines, polylines, ellipse boxes).
std::vector<Point> DrawnPoints(const std::vector<std::string>& calls) {
  std::vector<Point> points;
  // Matches a point of two numbers or a box of four; the second pair is optional.
  const std::regex point(R"(\((-?\d+),(-?\d+)(?:,(-?\d+),(-?\d+))?\))");
  for (const std::string& call : calls) {
    // rfind with position 0 tests for a prefix and returns 0 on a match, so a call is skipped when
    // it starts with none of the four words. Texts and rectangles are left out this way.
    if (call.rfind("move", 0) && call.rfind("line", 0) && call.rfind("polyline", 0) && call.rfind("ellipse", 0))
      continue;
    for (auto it = std::sregex_iterator(call.begin(), call.end(), point); it != std::sregex_iterator(); ++it) {
      points.push_back({std::stoi((*it)[1]), std::stoi((*it)[2])});
      // Without the test for a match, stoi would get an empty string for a plain point and throw.
      if ((*it)[3].matched) points.push_back({std::stoi((*it)[3]), std::stoi((*it)[4])});
    }
  }
  return points;
}

// Top may be greater than bottom, as y runs negative down the page, hence min and max. The edges
// count as inside.
bool Inside(const Point& p, const Rect& r) {
  return p.x >= std::min(r.left, r.right) && p.x <= std::max(r.left, r.right) && p.y >= std::min(r.top, r.bottom) &&
         p.y <= std::max(r.top, r.bottom);
}

// Clears the canvas first, so that the checks after a call see that drawing alone. Returns
// PrintItem's answer: the y at which the item ended, or 0 when the page is used up.
int Draw(CMxDataMng& m, PageCanvas& dc, int item, const Rect& rect, int counter = 1) {
  CListPrinter printer(m);
  dc.Clear();
  return printer.PrintItem(dc, item, counter, rect, true);
}

// ---- property sheets ----

TEST(PropertySheet, ScalarBoxesAndCells) {
  CMxDataMng m;
  auto* spring = new CMxScalar;
  spring->m_nNo = 3;
  spring->m_dKx = 1000;
  m.m_scalar.AddRow(spring);
  PageCanvas dc;
  const int answer = Draw(m, dc, 6, {300, -300, 1800, -2500});
  // Title 70, one record box of five lines of 40, inset 30 each side.
  EXPECT_EQ(answer, -330 - (70 + 200 + 30));
  EXPECT_TRUE(dc.HasCall("rectangle (349,-400,1669,-600)"));
  // The record's number stands on the third of the five lines, 3 x 40 below the top of the box.
  EXPECT_EQ(dc.Find("1")->at, (Point{349 + 35, -400 - 120}));
  EXPECT_EQ(dc.Find("1")->align, AlignOf(TextAlign::center, TextAlign::bottom));
  // First cell: 10 digits and two insets from the number column, centred, bottom-aligned.
  EXPECT_EQ(dc.Find("断面番号")->at, (Point{419 + 80, -400 - 35}));
  EXPECT_EQ(dc.Find("断面番号")->align, AlignOf(TextAlign::center, TextAlign::bottom));
  // The second cell runs from 579 to 739, and its value is right-aligned 5 before that edge.
  EXPECT_EQ(dc.Find("3")->at, (Point{579 + 160 - 5, -435}));
  const PrintedText* kx = dc.Find(vorn::StrFormat("%10.4e", 1000.0));
  ASSERT_NE(kx, nullptr);
  EXPECT_EQ(kx->at.y, -400 - 3 * 40 + 5);
  // No rule under the last line's cells; no vertical rule on the box's right edge.
  EXPECT_FALSE(dc.HasCall("line (1669,-600)"));
  for (size_t i = 1; i < dc.calls.size(); ++i)
    if (dc.calls[i - 1].rfind("move (1669,", 0) == 0) ADD_FAILURE() << dc.calls[i - 1];

  m.m_print.flags &= ~PRINT_OPT_RULES;
  Draw(m, dc, 6, {300, -300, 1800, -2500});
  EXPECT_FALSE(dc.HasCall("rectangle (349,-400,1669,-600)")) << "ruled only with the rules option";
}

TEST(PropertySheet, AWidthZeroCellEndsAtItsOwnBlocksEdge) {
  CMxDataMng m;
  for (int i = 1; i <= 2; ++i) {
    auto* spring = new CMxScalar;
    spring->m_nNo = i;
    spring->m_dVx = i;
    m.m_scalar.AddRow(spring);
  }
  PageCanvas dc;
  Draw(m, dc, 6, {300, -300, 3800, -2500});  // wide enough for two blocks of 1320
  const std::string axis = vorn::StrFormat("(%10.3f,%10.3f,%10.3f)", 2.0, 0.0, 0.0);
  ASSERT_NE(dc.Find(axis), nullptr);
  // e = 1669 is where the second block begins and x = 2399 is the left edge of the cell. The cell
  // ends at e + 1320 = 2989, so its text is centred at 2694; the first block's edge would put it
  // elsewhere.
  const int e = 350 + 1320 - 1, x = e + 70 + 1320 / 2;
  EXPECT_EQ(dc.Find(axis)->at.x, (x + e + 1320) / 2);
  EXPECT_EQ(dc.Find(axis)->at.y, -400 - 5 * 40 + 5) << "second record beside the first";
}

// ---- sections ----

CMxSection* AddSection(CMxDataMng& m, int no) {
  auto* s = new CMxSection;
  s->m_nNo = no;
  // Two plates at z = 0 and z = 1, each of 2 x 3 divisions, with a row of three bars halfway
  // between them. The tests count on these two blocks and one bar row.
  for (double z : {0.0, 1.0}) {
    CMxSecBlock b;
    b.m_nNT = 2;
    b.m_nNW = 3;
    b.m_dYi = -0.5;
    b.m_dYj = 0.5;
    b.m_dZi = b.m_dZj = z;
    b.m_dThick = 0.05;
    s->AddBlock(b);
  }
  CMxSecRebar r;
  r.m_nCount = 3;
  r.m_dY1 = -0.4;
  r.m_dY2 = 0.4;
  r.m_dZ1 = r.m_dZ2 = 0.5;
  r.m_dArea = 0.001;
  s->AddRebar(r);
  m.m_sections.AddRow(s);
  return s;
}

TEST(SectionList, ABoxOfThirteenTwoAndOneLinesWithItsSketch) {
  CMxDataMng m;
  m.m_sections.AddRow(nullptr);  // an empty slot takes no print rows
  AddSection(m, 12);
  PageCanvas dc;
  const int answer = Draw(m, dc, 5, {300, -300, 1800, -2500});
  // 17 lines of 40 put the bottom at -1080. The answer is that bottom itself, without the 30 that
  // a property sheet adds below its box.
  const int top = -400, bottom = top - (13 + 2 + 1 + 1) * 40;
  EXPECT_EQ(answer, bottom);
  EXPECT_TRUE(dc.HasCall(vorn::StrFormat("move (350,%d)", bottom)) && dc.HasCall(vorn::StrFormat("line (1670,%d)", bottom)))
      << "the block is closed with a thick line under the last row";
  // The section's place in the table, right-aligned in the number column on the first line.
  const PrintedText* number = dc.Find("2");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->at, (Point{420 - 5, top - 35}));
  EXPECT_EQ(number->align, AlignOf(TextAlign::right, TextAlign::bottom));
  EXPECT_NE(dc.Find("12"), nullptr);
  EXPECT_NE(dc.Find("材質"), nullptr);

  // The sketch stays in the sketch rectangle less one digit and one text height.
  const Rect sketch{789 + 15, top - 120 - 30, 1670 - 15, top - 520 + 30};
  size_t first = 0;
  while (first < dc.calls.size() && dc.calls[first].rfind("polyline", 0) != 0) ++first;
  // The slice below would run past the end of the calls if no polyline had been found.
  ASSERT_LT(first, dc.calls.size());
  const std::vector<std::string> sketchCalls(dc.calls.begin() + first, dc.calls.begin() + first + 2 + 2 * 5 + 3);
  for (const Point& p : DrawnPoints(sketchCalls)) EXPECT_TRUE(Inside(p, sketch)) << p.x << "," << p.y;
}

TEST(SectionList, PartsThatAreNotFiniteAreLeftOutOfTheSketch) {
  CMxDataMng m;
  CMxSection* s = AddSection(m, 1);
  CMxSecBlock bad;
  bad.m_dYi = kNaN;
  bad.m_dYj = 0.3;
  bad.m_dZj = kInf;
  s->AddBlock(bad);
  CMxSecRebar bars;
  bars.m_nCount = 2;
  bars.m_dY1 = kInf;
  bars.m_dArea = 0.001;
  s->AddRebar(bars);
  vorn::RecordingCanvas dc;
  CSectionsTable::DrawSectionSketch(dc, *s, 0, 0, 1000, -1000);
  // With no calls at all the loop below would pass without checking anything.
  ASSERT_FALSE(dc.calls.empty());
  for (const Point& p : DrawnPoints(dc.calls)) EXPECT_TRUE(Inside(p, {0, 0, 1000, -1000})) << p.x << "," << p.y;

  s->GetBlock(0)->m_dYi = kInf;  // the extent itself is not finite: no sketch
  dc.calls.clear();
  CSectionsTable::DrawSectionSketch(dc, *s, 0, 0, 1000, -1000);
  // Counts points, not calls, so calls that draw nothing are allowed.
  EXPECT_EQ(DrawnPoints(dc.calls).size(), 0u);
}

// ---- materials ----

CMxMaterial* SetMaterial(CMxDataMng& m, int slot, int no, int type, std::vector<double> params) {
  auto* mat = new CMxMaterial;
  mat->m_nNo = no;
  mat->m_nType = type;
  // Copies just the values given; the other parameters keep what the constructor set. The list
  // must not be longer than m_dP.
  std::copy(params.begin(), params.end(), mat->m_dP);
  m.m_materials.SetRow(slot, mat);
  return mat;
}

TEST(MaterialList, BlockLayoutNumberedBySlot) {
  CMxDataMng m;
  // Slot 2 leaves slots 0 and 1 empty. Unlike an empty section slot, each of them still takes a
  // block of 640.
  CMxMaterial* steel = SetMaterial(m, 2, 7, 0, {235, 0.001, 300, 0.01, 400, 0.1});
  steel->SetComment("SM490");
  PageCanvas dc;
  const int answer = Draw(m, dc, 4, {300, -300, 1800, -2500});
  EXPECT_EQ(answer, 0) << "three slots fill the page's three blocks exactly";
  // The top of the third block: the title of 70 and two blocks of 640 below -330 give -1680.
  const int x0 = 349, y0 = -330 - 70 - 2 * 640;
  // Slot 2 prints as 3. The text is aligned by its bottom, 20 below the block's middle at 320,
  // which centres a line of 40.
  EXPECT_EQ(dc.Find("3")->at, (Point{x0 + 35, y0 - 340}));
  ASSERT_NE(dc.Find("[7]:SM490"), nullptr);
  EXPECT_EQ(dc.Find("[7]:SM490")->at, (Point{x0 + 70 + 190 + 5, y0 - 35}));
  EXPECT_EQ(dc.Find("[7]:SM490")->align, AlignOf(TextAlign::left, TextAlign::bottom));
  EXPECT_NE(dc.Find("鋼材( ﾄﾘﾘﾆｱ､移動硬化則 )"), nullptr);
  EXPECT_NE(dc.Find("第3降伏ひずみε3"), nullptr);
  EXPECT_EQ(dc.Find("235.")->at.x, x0 + 70 + 340 + 160 - 5) << "values right-aligned in their ten digits";
  EXPECT_TRUE(dc.HasCall(vorn::StrFormat("rectangle (%d,%d,%d,%d)", x0, y0, x0 + 1020, y0 - 640)));

  // The sketch box beside the parameter lines; the curve starts at its corner.
  const Rect box{x0 + 570 + 10 + 75, y0 - 120 - 26, x0 + 1020 - 22, y0 - 640 + 30 + 10};
  EXPECT_TRUE(dc.HasCall(vorn::StrFormat("rectangle (%d,%d,%d,%d)", box.left, box.top, box.right, box.bottom)));
  const auto curve = std::find_if(dc.calls.begin(), dc.calls.end(), [](auto& c) { return c.rfind("polyline", 0) == 0; });
  ASSERT_NE(curve, dc.calls.end());
  // Compares the call up to its first closing bracket, that is the first point alone: the lower
  // left corner of the box.
  EXPECT_EQ(curve->substr(0, curve->find(") ") + 1), vorn::StrFormat("polyline (%d,%d)", box.left, box.bottom));
}

TEST(MaterialList, CellTexts) {
  CMxDataMng m;
  // The sixth value picks the hardening text: exactly 1.0 gives one and 1.0000001 the other, so
  // the comparison must not be loosened. The ninth value of type 7 is tested in the same way
  // around 2.0.
  SetMaterial(m, 0, 0, 5, {355, 0.0017, 0.01, 30, 0.3, 1.0});
  SetMaterial(m, 1, 4, 5, {355, 0.0017, 0.01, 30, 0.3, 1.0000001});
  SetMaterial(m, 2, 5, 7, {0, 0, 0, 0, 0, 0, 0, 0, 2.0});
  SetMaterial(m, 3, 6, 7, {0, 0, 0, 0, 0, 0, 0, 0, 2.0001});
  SetMaterial(m, 4, 8, 21, {});
  SetMaterial(m, 5, 9, 2, {})->SetComment(std::string(60, 'n'));
  const CMaterialsTable& t = m.m_materials;
  auto line = [](int l) { return 8 + 2 * (l - 4) + 1; };
  EXPECT_EQ(MaterialPrintText(t, 0, 1), "[0]:");
  EXPECT_EQ(MaterialPrintText(t, 0, line(10)), "等方硬化則");
  EXPECT_EQ(MaterialPrintText(t, 1, line(10)), "移動硬化則");
  EXPECT_EQ(MaterialPrintText(t, 0, line(6)), "") << "type 5 leaves line 6 empty";
  EXPECT_EQ(MaterialPrintText(t, 2, line(12)), "ﾀｲﾌﾟⅡ");
  EXPECT_EQ(MaterialPrintText(t, 3, line(12)), "ﾀｲﾌﾟⅠ");
  EXPECT_EQ(MaterialPrintText(t, 4, 3), "?");
  EXPECT_EQ(MaterialPrintText(t, 4, line(4)), "");
  EXPECT_EQ(MaterialPrintText(t, 5, 3), "ｺﾝｸﾘｰﾄ( ﾄﾘﾘﾆｱ )");
  EXPECT_EQ(MaterialPrintText(t, 6, 0), "") << "past the slots";
  EXPECT_EQ(MaterialPrintLayout(1, 0), 34);
  EXPECT_EQ((std::vector<int>{MaterialPrintLayout(2, 7), MaterialPrintLayout(2, 33), MaterialPrintLayout(3, 7),
                              MaterialPrintLayout(3, 32), MaterialPrintLayout(4, 1), MaterialPrintLayout(4, 5)}),
            (std::vector<int>{3, 16, 0, 22, 0, 2}));
  const MaterialBlockExtent e = GetMaterialBlockExtent(40, 15, 5);
  // 950 wide; with the number column of 70 that is the 1020 of the block drawn above. The sketch
  // offsets count downwards from the block's top.
  EXPECT_EQ(e.width, 62 * 15 + 20);
  EXPECT_EQ(e.sketch, (Rect{32 * 15 + 20, 120, 62 * 15 + 20, 640}));

  PageCanvas dc;
  // The counter starts from 1, so 6 begins at slot 5, the material with the long name. The four
  // characters of its number leave 46 for the name.
  Draw(m, dc, 4, {300, -300, 1800, -2500}, 6);
  EXPECT_NE(dc.Find("[9]:" + std::string(46, 'n')), nullptr) << "a name is cut to its 50 cells";
}

TEST(MaterialList, ValuesThatAreNotFiniteAreNotDrawn) {
  for (int type : {0, 1, 2, 4, 5, 6, 10}) {
    CMxDataMng m;
    // Infinity is the third value and NaN the fifth. A type may draw part of its curve or nothing,
    // as long as no point leaves the rectangle.
    SetMaterial(m, 0, 1, type, {30, 0.002, kInf, 0.0035, kNaN, 0.0002, 0.0004, 0.01, 300, 0.02});
    PageCanvas dc;
    const Rect rect{0, -1000, 1000, -2000};
    DrawMaterialSketch(dc, m.m_materials, 0, rect);
    for (const Point& p : DrawnPoints(dc.calls)) EXPECT_TRUE(Inside(p, rect)) << type << ": " << p.x << "," << p.y;
  }
  // The largest finite value, 2, is scaled to 95 of the 100 units, so infinity must not count
  // towards the maximum. The dropped point keeps its place as an empty entry, and the indexes
  // still match the input.
  const auto points = ScaleMaterialPoints({0, 1, kInf, 2}, {0, 1, 1, 2}, {0, 0, 100, -100});
  ASSERT_EQ(points.size(), 4u);
  EXPECT_FALSE(points[2].has_value());
  EXPECT_EQ(*points[0], (Point{0, -100}));
  EXPECT_EQ(*points[3], (Point{95, -5}));
}

// ---- analysis conditions ----

class ConditionPages : public ::testing::Test {
 protected:
  ConditionPages() {
    // A model left at its defaults prints no item, so each condition gets data of its own here.
    m.m_gravity.m_bDefault = 0;
    m.m_damping.m_dH1 = 0.02;
    m.m_damping.m_dF1 = 1.5;
    m.m_base.m_bDefault = 0;
    m.m_base.m_nNode = 12;
    m.m_ckpoint2 = {};
    m.m_ckpoint2.m_bDefault = 0;
    m.m_ckpoint2.m_nLoad = 3;
    m.m_ckpoint2.m_nStep = 10;
    m.m_ckpoint2.m_strFile = "st.ck";
    m.m_restart1.m_bDefault = 0;
    m.m_restart1.m_strFile = "dyn.rs";
    m.m_dynamic.m_nSteps = 1000;
    m.m_dynamic.m_dEnd = 20;
    m.m_dynamic.m_nType = 1;
    m.m_analysis.m_loadCases.SetCell(0, 0, "1");
    m.m_analysis.m_loadCases.SetCell(0, 2, "10");
    m.m_analysis.m_nType = 7;
  }
  CMxDataMng m;
  PageCanvas dc;
};

TEST_F(ConditionPages, EveryBlockOnePage) {
  SelectOnly(m, {18, 19, 20, 22, 23, 24});
  CListPrinter printer(m);
  ASSERT_EQ(printer.CountPages(dc, kA4), 1);
  dc.Clear();
  printer.DrawPage(dc, kA4, 1);
  std::vector<std::string> titles;
  for (const PrintedText& t : dc.texts)
    if (t.at.x == 350 && t.align == AlignOf(TextAlign::left, TextAlign::top)) titles.push_back(t.text);
  EXPECT_EQ(titles, (std::vector<std::string>{"重力加速度", "レーリー減衰", "地震波伝播速度", "ファイルアクセス",
                                              "動解析パラメータ", "静解析パラメータ"}));
  EXPECT_NE(dc.Find("    9.8000"), nullptr);
  EXPECT_NE(dc.Find("材料非線形+P-δ効果"), nullptr);
  EXPECT_NE(dc.Find("  0.000～ 20.000"), nullptr);
  EXPECT_NE(dc.Find("静解析用書出しﾌｧｲﾙ:荷重番号=3,ｽﾃｯﾌﾟ=10"), nullptr);
  int typeLabels = 0;
  for (const PrintedText& t : dc.texts) typeLabels += t.text == "解析タイプ";
  // One label from the dynamic block, one from the static block, and one more in place of the name
  // of type 7.
  EXPECT_EQ(typeLabels, 3) << "an unknown static analysis type shows the label again";
}

TEST_F(ConditionPages, GeometryOfTheBoxes) {
  // Gravity: 20 digits and four insets wide, plus the number column; "1" in that column.
  int answer = Draw(m, dc, 18, {300, -300, 1800, -2500});
  // Title 70, one line of 40 and the inset of 30 end at -470.
  EXPECT_EQ(answer, -330 - (70 + 40 + 30));
  EXPECT_TRUE(dc.HasCall("rectangle (350,-400,740,-440)"));
  EXPECT_EQ(dc.Find("1")->at, (Point{420, -405}));
  EXPECT_EQ(dc.Find("1")->align, AlignOf(TextAlign::right, TextAlign::top));
  EXPECT_EQ(dc.Find("    9.8000")->at, (Point{735, -405}));

  // Damping values touch their cells' right edges.
  Draw(m, dc, 19, {300, -300, 1800, -2500});
  // The second column runs from 670 to 920. The value ends on that edge without padding, and its
  // heading is centred at 795.
  EXPECT_EQ(dc.Find("    1.5000")->at, (Point{420 + 2 * 250, -445}));
  EXPECT_EQ(dc.Find("1次固有周波数")->at, (Point{420 + 250 + 125, -405}));

  // File access: separators after labels of different widths.
  Draw(m, dc, 22, {300, -300, 1800, -2500});
  const PrintedText* first = dc.Find("st.ck");
  const PrintedText* second = dc.Find("dyn.rs");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->at.x, second->at.x);
  EXPECT_EQ(second->at.y, -400 - 40 - 5);

  // A box that does not fit below the item's y: the whole box goes to the next page.
  int counter = 1;
  CListPrinter printer(m);
  // 0 says that the page is used up, the same answer as for a page that was filled exactly.
  EXPECT_EQ(printer.PrintItem(dc, 23, counter, {300, -2300, 1800, -2500}, false), 0);
}

}  // namespace
