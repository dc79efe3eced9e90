// The section outline glyph: a pier along Z seen in plan view at scale 10,
// its middle at (200,150); the section's local y runs along X (right) and
// its local z along Y (up the screen).
#include <gtest/gtest.h>

#include <algorithm>

#include "drawing/FigScene.h"
#include "drawing/RecordedCalls.h"
#include "model/DataMng.h"
#include "platform/RecordingCanvas.h"

using namespace drawing;

namespace {

class SectionGlyph : public ::testing::Test, protected RecordedCalls {
 protected:
  void SetUp() override {
    AddNode(1, 0, 0, 0);
    AddNode(2, 0, 0, 10);
    auto* element = new CMxElement();
    element->m_nNo = 1, element->m_nNodeI = 1, element->m_nNodeJ = 2, element->m_nProperty = 5;
    model.m_elements.AddRow(element);
    section = new CMxSection();
    section->m_nNo = 5, section->m_dVy = 1.0;
    model.m_sections.AddRow(section);
    scene.model = &model;
    scene.angles = {0, 0, 0};
    scene.view.rect = {0, 0, 400, 300};
    scene.view.scale = 10;
  }
  void AddNode(int no, double x, double y, double z) {
    auto* node = new CMxNode();
    node->m_nNo = no, node->m_dX = x, node->m_dY = y, node->m_dZ = z;
    model.m_nodes.AddRow(node);
  }
  std::vector<std::string> Draw(unsigned flags = kElements | kSections) {
    model.BindNodes();
    model.BindProperties();
    scene.flags = flags;
    scene.Rotate();
    vorn::RecordingCanvas canvas;
    DrawFigure(scene, canvas);
    return canvas.calls;
  }
  // The calls from a marker on, up to another one when given.
  static std::vector<std::string> After(const std::vector<std::string>& calls, const std::string& first,
                                        const std::string& last = "") {
    const auto at = std::find(calls.begin(), calls.end(), first);
    const auto end = last.empty() ? calls.end() : std::find(at, calls.end(), last);
    return std::vector<std::string>(at, end);
  }

  CMxDataMng model;
  CMxSection* section = nullptr;
  FigScene scene;
};

CMxSecBlock Strip(double yi, double zi, double yj, double zj, double thickness, int nt, int nw) {
  CMxSecBlock block;
  block.m_dYi = yi, block.m_dZi = zi, block.m_dYj = yj, block.m_dZj = zj, block.m_dThick = thickness;
  block.m_nNT = nt, block.m_nNW = nw;
  return block;
}

CMxSecBlock Ring(double r1, double r2, double from, double to, int nt, int nw) {
  CMxSecBlock block;
  block.m_nCoord = -1, block.m_dYi = r1, block.m_dYj = r2, block.m_dZi = from, block.m_dZj = to;
  block.m_nNT = nt, block.m_nNW = nw;
  return block;
}

}  // namespace

TEST_F(SectionGlyph, AStripShowsItsDivisionsAndTheSectionAxes) {
  section->AddBlock(Strip(-5, 0, 5, 0, 2, 2, 4));
  const auto calls = Draw();
  EXPECT_TRUE(Has(calls, "brush 0 C0C0C0"));
  EXPECT_TRUE(Has(calls, "polygon (150,140) (250,140) (250,160) (150,160)"));
  // Three lines across the strip, one through its thickness.
  const auto divisions = After(calls, "pen 0 1 008000", "pen 2 1 C0C0C0");
  for (const char* call : {"move (175,140)", "line (175,160)", "move (200,140)", "line (225,160)", "move (150,150)",
                           "line (250,150)"})
    EXPECT_TRUE(Has(divisions, call)) << call;
  EXPECT_EQ(Count(divisions, "move"), 4);
  const auto axes = After(calls, "pen 2 1 C0C0C0");
  for (const char* call : {"move (250,150)", "line (150,150)", "move (200,140)", "line (200,160)"})
    EXPECT_TRUE(Has(axes, call)) << call;
}

TEST_F(SectionGlyph, AxesPassThroughTheMiddleWhenTheSectionLiesToOneSide) {
  section->AddBlock(Strip(2, 0, 6, 0, 2, 1, 1));
  const auto axes = After(Draw(), "pen 2 1 C0C0C0");
  EXPECT_TRUE(Has(axes, "move (260,150)"));
  EXPECT_TRUE(Has(axes, "line (200,150)"));  // ymin stays 0
  EXPECT_TRUE(Has(axes, "move (200,140)"));
}

TEST_F(SectionGlyph, BarsAreFilledCirclesOfTheirAreaInTheRebarColour) {
  CMxSecRebar one;
  one.m_nCount = 1, one.m_dY1 = 0, one.m_dZ1 = 0, one.m_dY2 = 9, one.m_dArea = 3.14159265358979 * 4;
  section->AddRebar(one);
  CMxSecRebar row = one;
  row.m_nCount = 3, row.m_dY1 = -4, row.m_dY2 = 4;
  section->AddRebar(row);
  CMxSecRebar none = one;
  none.m_dArea = 0;
  section->AddRebar(none);
  const auto calls = Draw();
  const auto bars = After(calls, "brush 0 000080");
  ASSERT_EQ(Count(bars, "polygon"), 4);  // 1 + 3 bars; a group without area draws nothing
  // Radius 2 about the first point: the circle starts 20 units above it.
  EXPECT_EQ(bars[1].rfind("polygon (200,130) ", 0), 0u) << bars[1];
  EXPECT_NE(std::find_if(bars.begin(), bars.end(), [](const std::string& c) { return c.rfind("polygon (160,130) ", 0) == 0; }),
            bars.end());
  EXPECT_NE(std::find_if(bars.begin(), bars.end(), [](const std::string& c) { return c.rfind("polygon (240,130) ", 0) == 0; }),
            bars.end());
}

// A bar of less than a pixel is the pixel its circle falls on, or the
// pixels about a corner where it lies across one.
TEST_F(SectionGlyph, BarsOfLessThanAPixelFallOnThePixelsOfTheirCircles) {
  CMxSecRebar within;
  within.m_nCount = 1, within.m_dY1 = within.m_dY2 = 0.025, within.m_dZ1 = within.m_dZ2 = 0.025;
  within.m_dArea = 3.14159265358979 * 1e-8;  // radius 1e-4: a thousandth of a pixel
  section->AddRebar(within);
  CMxSecRebar across = within;
  across.m_dY1 = across.m_dY2 = across.m_dZ1 = across.m_dZ2 = 0;  // on the corner of four pixels
  section->AddRebar(across);
  const auto bars = After(Draw(), "brush 0 000080");
  ASSERT_EQ(Count(bars, "polygon"), 2);
  EXPECT_EQ(bars[1], "polygon (200,149) (200,149)");
  EXPECT_EQ(bars[2], "polygon (200,149) (200,150) (199,150) (199,149) (200,149)");
}

TEST_F(SectionGlyph, ArcBlocksDrawTheirRingsInBoundedSegments) {
  section->AddBlock(Ring(3, 5, 0, 360, 3, 4));
  auto calls = Draw();
  EXPECT_EQ(Count(calls, "polyline"), 2);  // the circles between the radii
  EXPECT_EQ(Count(After(calls, "pen 0 1 008000", "pen 2 1 C0C0C0"), "move"), 3);  // the radial lines

  // Swept backwards, and at a zoom that would ask for millions of segments.
  section->DeleteBlock(0);
  section->AddBlock(Ring(3, 5, 360, 0, 3, 4));
  scene.view.scale = 1e9;
  calls = Draw();
  EXPECT_EQ(Count(calls, "polyline"), 2);
  for (const std::string& call : calls) EXPECT_LT(call.size(), 40000u);
}

TEST_F(SectionGlyph, NoOutlineWithoutASectionOrLocalAxes) {
  section->AddBlock(Strip(-5, 0, 5, 0, 2, 2, 4));
  EXPECT_EQ(Count(Draw(kElements), "polygon"), 0);  // the flag is off
  section->m_dVy = 0, section->m_dVz = 1.0;           // the axis vector along the element
  EXPECT_EQ(Count(Draw(), "polygon (150"), 0);
  model.m_elements.At(0)->m_nProperty = 6;  // bound to nothing
  EXPECT_EQ(Count(Draw(), "polygon"), 0);
}
