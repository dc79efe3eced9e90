// The structure drawing compared with its reference pictures: each layer and
// each kind of row on the screen, on paper and as the copied picture.
#include <gtest/gtest.h>

#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>
#include <memory>

#include "app/ShellTestSupport.h"
#include "drawing/FigOutput.h"
#include "drawing/FigView.h"
#include "drawing/Projection.h"
#include "support/ReferencePicture.h"

using namespace drawing;

namespace {

template <class Row, class Table>
Row* Add(Table& table) {
  auto* row = new Row();
  table.AddRow(row);
  return row;
}

void AddNode(CMxDataMng& m, int no, double x, double y, double z, int end = 0, double dx = 0) {
  auto* node = Add<CMxNode>(m.m_nodes);
  node->m_nNo = no, node->m_dX = x, node->m_dY = y, node->m_dZ = z;
  if (end) node->m_nEnd = end, node->m_nInc = 1, node->m_dDX = dx;
}

CMxSecBlock Strip(double yi, double zi, double yj, double zj, double thickness, int nt, int nw) {
  CMxSecBlock block;
  block.m_dYi = yi, block.m_dZi = zi, block.m_dYj = yj, block.m_dZj = zj, block.m_dThick = thickness;
  block.m_nNT = nt, block.m_nNW = nw;
  return block;
}

// A portal frame 8 m wide and 6 m high beside a row of shells that holds
// every kind of row the drawing shows once: generated nodes and elements,
// supports of three restraint patterns, two fiber sections (a ring of bars
// in a round column, an I girder with a row of bars) with named materials,
// a curved element, two shells with numbers, nodal forces and moments, a
// forced displacement, distributed forces and moments, masses, and a load
// of another load case that is never drawn.
void FillFrame(CMxDataMng& m) {
  m.m_title.m_strTitle = "門形ラーメン 試験";
  AddNode(m, 1, 0, 0, 0);
  AddNode(m, 4, 8, 0, 0);
  AddNode(m, 10, 0, 0, 6, 14, 2);  // 10-14 along the beam
  AddNode(m, 20, 0, 3, 6, 24, 2);  // 20-24 beside it
  auto* concrete = Add<CMxMaterial>(m.m_materials);
  concrete->m_nNo = 1, concrete->m_nType = 1;
  concrete->SetComment("コンクリート");
  auto* steel = Add<CMxMaterial>(m.m_materials);
  steel->m_nNo = 2, steel->m_nType = 2;
  steel->SetComment("鋼材SM490");

  auto* column = Add<CMxSection>(m.m_sections);
  column->m_nNo = 1, column->m_dVy = 1, column->m_nMaterial = 1;
  column->SetComment("橋脚");
  CMxSecBlock ring;
  ring.m_nCoord = -1, ring.m_dYi = 0.4, ring.m_dYj = 0.8, ring.m_dZi = 0, ring.m_dZj = 360, ring.m_nNT = 3,
  ring.m_nNW = 8;
  column->AddBlock(ring);
  CMxSecRebar ringBars;
  ringBars.m_nCoord = -1, ringBars.m_nCount = 12, ringBars.m_dY1 = 0.7, ringBars.m_dZ1 = 0, ringBars.m_dZ2 = 330,
  ringBars.m_dArea = 0.01;
  column->AddRebar(ringBars);

  auto* girder = Add<CMxSection>(m.m_sections);
  girder->m_nNo = 2, girder->m_dVy = 1, girder->m_nMaterial = 2;
  girder->SetComment("主桁");
  girder->AddBlock(Strip(-0.6, 0.6, 0.6, 0.6, 0.1, 1, 4));
  girder->AddBlock(Strip(0, -0.6, 0, 0.6, 0.08, 2, 3));
  girder->AddBlock(Strip(-0.5, -0.6, 0.5, -0.6, 0.1, 1, 2));
  CMxSecRebar rowBars;
  rowBars.m_nCount = 3, rowBars.m_dY1 = -0.4, rowBars.m_dZ1 = -0.45, rowBars.m_dY2 = 0.4, rowBars.m_dZ2 = -0.45,
  rowBars.m_dArea = 0.006;
  girder->AddRebar(rowBars);

  for (auto [no, i, j] : {std::tuple{1, 1, 10}, std::tuple{2, 4, 14}}) {
    auto* e = Add<CMxElement>(m.m_elements);
    e->m_nNo = no, e->m_nNodeI = i, e->m_nNodeJ = j, e->m_nProperty = 1;
  }
  auto* beams = Add<CMxElement>(m.m_elements);  // 11-14 from node 10 + k to 11 + k
  beams->m_nNo = 11, beams->m_nEnd = 14, beams->m_nInc = 1, beams->m_nNodeI = 10, beams->m_nNodeJ = 11,
  beams->m_nProperty = 2;
  auto* curved = Add<CMxCQLine>(m.m_cqline);
  curved->m_nNo = 1, curved->m_nSection = 1, curved->m_nNodeI = 22, curved->m_nNodeJ = 24, curved->m_nNodeK = 23;
  auto* shells = Add<CMxCQuad>(m.m_cquad);  // shells 1 and 3 on corners 10, 11, 21, 20 and 12, 13, 23, 22
  shells->m_nNo = 1, shells->m_nEnd = 3, shells->m_nInc = 2;
  shells->m_nNode1 = 10, shells->m_nNode2 = 11, shells->m_nNode3 = 21, shells->m_nNode4 = 20;

  for (auto [node, restraint] : {std::pair{1, "111111"}, std::pair{4, "111000"}, std::pair{24, "000111"}}) {
    auto* support = Add<CMxSupport>(m.m_supports);
    support->m_nNode = node;
    support->SetRestraintText(restraint);
  }

  struct Force {
    int load, node, dir;
    double value;
  };
  for (const Force& f : {Force{1, 12, 3, -2}, Force{1, 10, 1, 1.5}, Force{1, 14, 5, 0.8}, Force{1, 22, 6, -0.6},
                         Force{2, 13, 3, -5}}) {
    auto* row = Add<CMxForce>(m.m_forces);
    row->m_nLoad = f.load, row->m_nNode = f.node, row->m_nDir = f.dir, row->m_dValue = f.value;
  }
  auto* displacement = Add<CMxForce>(m.m_endisp);
  displacement->m_nLoad = 1, displacement->m_nNode = 4, displacement->m_nDir = 1, displacement->m_dValue = 1;
  auto* spread = Add<CMxPLoad>(m.m_pload);  // a trapezoid over the middle of element 13
  spread->m_nLoad = 1, spread->m_nElem = 13, spread->m_nDir = 3, spread->m_dLoadI = 0.5, spread->m_dLoadJ = 1,
  spread->m_dPosI = 0.25, spread->m_dPosJ = 0.75;
  auto* twisting = Add<CMxPLoad>(m.m_pload);
  twisting->m_nLoad = 1, twisting->m_nElem = 11, twisting->m_nDir = 4, twisting->m_dLoadI = 0.4,
  twisting->m_dLoadJ = 0.4;
  auto* masses = Add<CMxMass>(m.m_mass);  // nodes 10, 12, 14 in X, Y and Z
  masses->m_nNode = 10, masses->m_nEnd = 14, masses->m_nInc = 2, masses->m_nDirs = 7, masses->m_dMass = 30;
  auto* heavy = Add<CMxMass>(m.m_mass);
  heavy->m_nNode = 21, heavy->m_nDirs = 63, heavy->m_dMass = 60;
}

constexpr unsigned kModel = kInitialFlags | kNodeNumbers | kElementNumbers | kShellNumbers | kSupports;
constexpr unsigned kLabels = kNodes | kElements | kElementNumbers | kPropertyNames | kPropertyNumbers |
                             kMaterialNames | kMaterialNumbers;
constexpr unsigned kGlyphs = kFit | kNodes | kElements | kAxisVectors | kLocalAxes | kSections;
constexpr unsigned kLoads = kFit | kNodes | kElements | kNodalLoads | kForcedDisplacements | kDistributedLoads |
                            kMasses | kValueTexts;
constexpr double kRad = kPi / 180;

class FigReference : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    ASSERT_TRUE(conditions.Apply());
    g_nAxisUp = 3;
    FillFrame(doc.DataMng());
    view = std::make_unique<CFigView>(doc);
    view->resize(400, 300);
    doc.UpdateAllViews();
  }
  void TearDown() override { g_nAxisUp = 3; }

  struct Case {
    const char* name;
    unsigned flags;
    ViewAngles angles = {};
    int axisUp = 3;
    const char* shellFilter = "";
    const char* elementFilter = "";
  };
  // The scene of a case, drawn once on the screen so that it is projected and fitted.
  QImage Screen(const Case& c) {
    FigScene& scene = view->Scene();
    scene.flags = c.flags | kFit;
    scene.angles = c.angles;
    g_nAxisUp = c.axisUp;
    scene.shellFilter.Parse(c.shellFilter);
    scene.elementFilter.Parse(c.elementFilter);
    return view->Render();
  }

  ReferenceConditions conditions;
  CZVornDoc doc;
  std::unique_ptr<CFigView> view;
};

}  // namespace

TEST_F(FigReference, TheScreenShowsEveryLayerAndEveryKindOfRow) {
  // Nearly an elevation: X to the right, Z up, Y slightly turned away.
  const ViewAngles elevation{-75 * kRad, 0, 15 * kRad};
  const Case cases[] = {
      {"model", kModel},
      {"labels", kLabels, elevation},
      {"glyphs", kGlyphs},
      {"loads", kLoads},
      {"loads-elevation", kLoads, elevation},
      {"plan-x-up", kModel, {0, 0, 0}, 1},
      {"free-rotation", kModel, {-20 * kRad, 30 * kRad, 40 * kRad}, 0},
      {"filtered", kModel, {}, 3, "3", "11-12"},
  };
  for (const Case& c : cases) EXPECT_TRUE(MatchesReference(Screen(c), "structure", c.name)) << c.name;
}

TEST_F(FigReference, APageShowsWhatTheWindowShows) {
  const Case cases[] = {
      {"page-model", kModel | kLabels},
      {"page-glyphs", kGlyphs},
      {"page-loads", kLoads},
  };
  // A page of 200 x 150 mm at 50 dots an inch.
  const vorn::Rect page{0, 0, 2000, -1500};
  for (const Case& c : cases) {
    (void)Screen(c);
    EXPECT_TRUE(MatchesReference(FigurePageImage(view->Scene(), page, {0, 0, 400, 300}, 50), "structure", c.name))
        << c.name;
  }
}

TEST_F(FigReference, TheCopiedPictureIsTheDrawing) {
  (void)Screen({"copy", kModel | kLoads});
  std::unique_ptr<QMimeData> data(FigureMimeData(view->Scene(), QSize(400, 300), 96, 96));
  ASSERT_TRUE(data->hasImage());
  EXPECT_TRUE(MatchesReference(qvariant_cast<QImage>(data->imageData()), "structure", "copy-image"));
  QSvgRenderer svg(data->data(QStringLiteral("image/svg+xml")));
  ASSERT_TRUE(svg.isValid());
  QImage drawn(400, 300, QImage::Format_RGB32);
  drawn.fill(Qt::white);
  {
    QPainter painter(&drawn);
    svg.render(&painter);
  }
  EXPECT_TRUE(MatchesReference(drawn, "structure", "copy-svg"));
}
