// The section drawing and the property list compared with their reference
// pictures.
#include <QImage>
#include <QPainter>

#include "section/SecListView.h"
#include "section/SecTestSupport.h"
#include "section/SecEditItemList.h"
#include "support/ReferencePicture.h"

namespace {

// Draws the section view and the property list and compares each picture with a stored one through
// MatchesReference. The fixture applies the reference conditions and adds three numbered
// materials; OpenSection then builds one section in the frame's working copy and reloads the
// view's items from it. Draw renders that view into an image of fixed size. The drawing modes are
// global flags, so each case writes both and TearDown clears them.
CMxSecBlock Ring(double r1, double r2, double from, double to, int nt, int nw, int material) {
  CMxSecBlock b;
  b.m_nCoord = -1, b.m_dYi = r1, b.m_dYj = r2, b.m_dZi = from, b.m_dZj = to, b.m_nNT = nt, b.m_nNW = nw;
  b.m_nMaterial = material;
  return b;
}

// With coord 0 the two points are the ends of a straight row. With -1, y1 is a radius and z1 and
// z2 are angles in degrees, as for the arc in OpenSection.
CMxSecRebar Bars(int count, double y1, double z1, double y2, double z2, double area, int coord = 0) {
  CMxSecRebar r;
  r.m_nCount = count, r.m_dY1 = y1, r.m_dZ1 = z1, r.m_dY2 = y2, r.m_dZ2 = z2, r.m_dArea = area, r.m_nCoord = coord;
  return r;
}

class SecReference : public SectionEditorTest {
 protected:
  void SetUp() override {
    SectionEditorTest::SetUp();
    // The base SetUp comes first because it creates the application. A failed assertion here keeps
    // the test body from running.
    ASSERT_TRUE(conditions.Apply());
    CMxDataMng& m = Model();
    for (auto [no, name] : {std::pair{1, "SS400"}, std::pair{2, "SM490"}, std::pair{3, "鉄筋SD345"}}) {
      auto* material = new CMxMaterial;
      material->m_nNo = no, material->m_nType = 2;
      material->SetComment(name);
      m.m_materials.AddRow(material);
    }
  }
  void TearDown() override {
    g_bColorByMaterial = 0;
    g_bOutlineOnly = 0;
    SectionEditorTest::TearDown();
  }

  // A box girder of four plates over a half ring, with a row of bars in the
  // bottom flange and an arc of bars in the ring: plates of two materials,
  // the ring and the bars of the section's own.
  CSecView& OpenSection() {
    CChildSecFrame& frame = OpenFrame();
    CMxSection& s = frame.m_WorkSection;
    s.m_nMaterial = 3;
    const struct {
      double yi, zi, yj, zj, thickness;
      int nt, nw, material;
    } plates[] = {
        {-4, 3, 4, 3, 0.4, 2, 8, 2},       // top flange
        {-3, -1, 3, -1, 0.4, 1, 6, 2},     // bottom flange
        {-2.5, -1, -2.5, 3, 0.3, 1, 4, 1},  // webs
        {2.5, -1, 2.5, 3, 0.3, 1, 4, 1},
    };
    for (const auto& p : plates) {
      CMxSecBlock plate = StripBlock(p.yi, p.zi, p.yj, p.zj, p.thickness, p.nt, p.nw);
      plate.m_nMaterial = p.material;
      s.AddBlock(plate);
    }
    CMxSecBlock ring = Ring(1, 2, 180, 360, 2, 6, 0);
    // The angles 180 to 360 give the half towards negative z. The flange's lower face lies at -1 -
    // 0.4 / 2 = -1.2, so the ring hangs from it.
    ring.m_dCz = -1.2;
    s.AddBlock(ring);
    s.AddRebar(Bars(5, -2, -1, 2, -1, 0.05));
    // Radius 1.5 is midway between the ring's 1 and 2, and 195 to 345 leaves 15 degrees free at
    // either end.
    CMxSecRebar arc = Bars(7, 1.5, 195, 0, 345, 0.04, -1);
    arc.m_dCz = -1.2;
    s.AddRebar(arc);
    frame.View()->ReloadItems();
    return *frame.View();
  }
  static QImage Draw(CSecView& view) {
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    view.Render(painter, image.rect());
    return image;
  }
  ReferenceConditions conditions;
};

}  // namespace

TEST_F(SecReference, TheSectionDrawingInEachOfItsModes) {
  CSecView& view = OpenSection();
  const struct {
    const char* name;
    // Items follow the order of adding: 0 is the top flange and 4, after four plates, the ring.
    int selected;  // the item selected, -1 none
    int colorByMaterial, outlineOnly;
  } cases[] = {
      {"section", -1, 0, 0},
      {"selected-block", 0, 0, 0},
      {"selected-ring", 4, 0, 0},
      {"colour-by-material", -1, 1, 0},
      {"outline-only", -1, 0, 1},
  };
  for (const auto& c : cases) {
    // One view serves all the cases, so an earlier case's selection has to be dropped first.
    view.ClearSelection();
    if (c.selected >= 0) view.Items().GetAt(c.selected)->m_bSelected = 1;
    g_bColorByMaterial = c.colorByMaterial;
    g_bOutlineOnly = c.outlineOnly;
    EXPECT_TRUE(MatchesReference(Draw(view), "section", c.name)) << c.name;
  }
}

TEST_F(SecReference, ThePropertyListShowsNumbersMarksNamesAndPictures) {
  CMxDataMng& m = Model();
  // Rows count from 0, so this is material 2.
  m.m_materials.At(1)->m_dUnitWeight = 77;
  for (auto [no, material, name] : {std::tuple{1, 2, "主桁"}, std::tuple{3, 1, ""}, std::tuple{12, 0, "P1 橋脚"}}) {
    auto* section = new CMxSection;
    section->m_nNo = no, section->m_nMaterial = material;
    section->SetComment(name);
    m.m_sections.AddRow(section);
  }
  auto* scalar = new CMxScalar;
  scalar->m_nNo = 2;
  m.m_scalar.AddRow(scalar);
  auto* gap = new CMxGap;
  gap->m_nNo = 7;
  gap->SetComment("遊間");
  m.m_gap.AddRow(gap);
  auto* bearing = new CMxHSupport;
  bearing->m_nNo = 9;
  m.m_movableBearings.AddRow(bearing);
  CSecListView list(doc_);
  list.resize(220, 150);
  list.show();
  list.FillList(1);
  Settle();
  EXPECT_TRUE(MatchesReference(list.grab().toImage(), "section", "property-list"));
}
