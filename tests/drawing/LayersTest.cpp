// The layers of the structure drawing on a recording canvas: a tiny model
// in plan view (node 1 at the origin, node 2 ten units along X), fitted into
// a 400 x 300 rectangle: scale 36, node 1 at (20,150), node 2 at (380,150).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "drawing/FigScene.h"
#include "drawing/RecordedCalls.h"
#include "model/DataMng.h"
#include "platform/RasterCanvas.h"
#include "platform/RecordingCanvas.h"
#include "records/PlaneGeometry.h"

using namespace drawing;

namespace {

class FigLayers : public ::testing::Test, protected RecordedCalls {
 protected:
  void SetUp() override {
    AddNode(1, 0, 0, 0);
    AddNode(2, 10, 0, 0);
    auto* element = new CMxElement();
    element->m_nNo = 1, element->m_nNodeI = 1, element->m_nNodeJ = 2;
    model.m_elements.AddRow(element);
    auto* support = new CMxSupport();
    support->m_nNode = 1, support->m_nRestraint = 7;  // "111000"
    model.m_supports.AddRow(support);
    auto* load = new CMxForce();
    load->m_nLoad = 1, load->m_nNode = 2, load->m_nDir = 2, load->m_dValue = 1.0;
    model.m_forces.AddRow(load);
    model.BindNodes();
    model.BindProperties();
    scene.model = &model;
    scene.angles = {0, 0, 0};
    scene.view.rect = {0, 0, 400, 300};
  }
  void AddNode(int no, double x, double y, double z) {
    auto* node = new CMxNode();
    node->m_nNo = no, node->m_dX = x, node->m_dY = y, node->m_dZ = z;
    model.m_nodes.AddRow(node);
  }
  std::vector<std::string> Draw(unsigned flags) {
    scene.flags = flags | kFit;
    scene.Rotate();
    vorn::RecordingCanvas canvas;
    DrawFigure(scene, canvas);
    return canvas.calls;
  }

  CMxDataMng model;
  FigScene scene;
};

}  // namespace

TEST_F(FigLayers, EachLayerDrawsItsPrimitivesInItsColours) {
  auto calls = Draw(kElements);
  EXPECT_TRUE(Has(calls, "pen 0 1 000000"));
  EXPECT_TRUE(Has(calls, "move (20,150)"));
  EXPECT_TRUE(Has(calls, "line (380,150)"));
  EXPECT_EQ(Count(calls, "ellipse"), 0);

  calls = Draw(kNodes);
  EXPECT_TRUE(Has(calls, "brush 0 00C000"));
  EXPECT_TRUE(Has(calls, "ellipse (17,147,23,153)"));
  EXPECT_TRUE(Has(calls, "ellipse (377,147,383,153)"));
  EXPECT_EQ(Count(calls, "line"), 0);

  calls = Draw(kSupports);  // the triangle filled, the circle white, the restraint text below
  EXPECT_TRUE(Has(calls, "pen 0 1 FF0000"));
  EXPECT_TRUE(Has(calls, "brush 0 FF0000"));
  EXPECT_TRUE(Has(calls, "polygon (20,150) (15,160) (25,160)"));
  EXPECT_TRUE(Has(calls, "brush 0 FFFFFF"));
  EXPECT_TRUE(Has(calls, "text (20,160) 111000"));
  EXPECT_TRUE(Has(calls, "textcolor FF0000"));  // in the supports' colour too

  calls = Draw(kNodalLoads);  // one unit along the projected Y axis: 36 device units up
  EXPECT_TRUE(Has(calls, "pen 0 1 FF00FF"));
  EXPECT_TRUE(Has(calls, "move (380,150)"));
  EXPECT_TRUE(Has(calls, "line (380,114)"));
  EXPECT_TRUE(Has(calls, "polygon (376,122) (380,114) (384,122)"));
}

TEST_F(FigLayers, FlagsOffDrawOnlyTheTitle) {
  const auto calls = Draw(0);
  EXPECT_EQ(Count(calls, "line"), 0);
  EXPECT_EQ(Count(calls, "ellipse"), 0);
  EXPECT_EQ(Count(calls, "polygon"), 0);
  // Node numbers need the node or support layer.
  EXPECT_EQ(Count(Draw(kNodeNumbers), "text ("), 1);
  EXPECT_TRUE(Has(Draw(kNodes | kNodeNumbers), "text (20,147) 1"));
}

TEST_F(FigLayers, LoadCaseAndFiltersChooseWhatIsDrawn) {
  scene.loadCase = 2;
  EXPECT_FALSE(Has(Draw(kNodalLoads), "line (380,114)"));
  scene.loadCase = 1;
  scene.nodeFilter.Parse("!2");
  const auto calls = Draw(kNodes | kNodalLoads);
  EXPECT_TRUE(Has(calls, "ellipse (17,147,23,153)"));
  EXPECT_FALSE(Has(calls, "ellipse (377,147,383,153)"));
  EXPECT_FALSE(Has(calls, "line (380,114)"));
  scene.elementFilter.Parse("2-");
  EXPECT_FALSE(Has(Draw(kElements), "line (380,150)"));
}

TEST_F(FigLayers, GeneratedRowsDrawTheRecordsCount) {
  for (int n = 3; n <= 20; ++n) AddNode(n, n, 1, 0);
  auto* row = new CMxElement();
  row->m_nNo = 101, row->m_nEnd = 109, row->m_nInc = 2, row->m_nNodeI = 3, row->m_nNodeJ = 4;
  model.m_elements.AddRow(row);
  model.BindNodes();
  scene.elementFilter.Parse("101-");
  EXPECT_EQ(row->GetCount(), 5);
  EXPECT_EQ(Count(Draw(kElements), "line"), 5);
  // The wrong direction: the record's own count of items 101, 99, 97, ... on
  // nodes 3-4, 1-2, then nodes that do not exist.
  row->m_nInc = -2;
  scene.elementFilter.Parse("!1");
  EXPECT_EQ(row->GetCount(), 5);
  EXPECT_EQ(Count(Draw(kElements), "line"), 2);
}

TEST_F(FigLayers, NonFiniteNodesAndLoadsAreSkipped) {
  AddNode(3, std::numeric_limits<double>::quiet_NaN(), 0, 0);
  auto* element = new CMxElement();
  element->m_nNo = 2, element->m_nNodeI = 2, element->m_nNodeJ = 3;
  model.m_elements.AddRow(element);
  auto* load = new CMxForce();
  load->m_nLoad = 1, load->m_nNode = 1, load->m_nDir = 1, load->m_dValue = std::numeric_limits<double>::infinity();
  model.m_forces.AddRow(load);
  model.BindNodes();
  scene.flags = kElements | kNodes | kNodalLoads;
  scene.view.scale = 10;
  scene.Rotate();
  vorn::RecordingCanvas canvas;
  DrawFigure(scene, canvas);
  EXPECT_EQ(Count(canvas.calls, "line"), 2);  // the element 1-2 and the finite load's arrow
  EXPECT_EQ(Count(canvas.calls, "ellipse"), 2);
}

// Node 1 at the middle of the window, node 2 some 1e201 device units to the
// right: the element runs from node 1 to the window's edge, node 1 and its
// mass keep their sizes, and node 2 with its load is off the window.
TEST_F(FigLayers, DeepZoomKeepsDeviceCoordinatesBounded) {
  auto* mass = new CMxMass();
  mass->m_nNode = 1, mass->m_nDirs = 7, mass->m_dMass = 2.0;
  model.m_mass.AddRow(mass);
  scene.flags = kElements | kNodes | kNodalLoads | kMasses;
  scene.view.scale = 1e200;
  scene.Rotate();
  vorn::RecordingCanvas canvas;
  DrawFigure(scene, canvas);
  const auto& calls = canvas.calls;
  const auto move = std::find(calls.begin(), calls.end(), "move (200,150)");
  ASSERT_NE(move, calls.end());
  ASSERT_NE(move + 1, calls.end());
  EXPECT_EQ(*(move + 1), "line (400,150)");
  EXPECT_EQ(Count(calls, "line"), 1);
  EXPECT_EQ(Count(calls, "polygon"), 0);
  EXPECT_TRUE(Has(calls, "ellipse (197,147,203,153)"));
  EXPECT_TRUE(Has(calls, "ellipse (180,130,220,170)"));  // the largest mass: radius 20
  EXPECT_EQ(Count(calls, "ellipse"), 2);
}

TEST_F(FigLayers, PropertyLabelFollowsRebinding) {
  auto* section = new CMxSection();
  section->m_nNo = 5;
  section->m_dVz = 1.0;
  model.m_sections.AddRow(section);
  model.m_elements.At(0)->m_nProperty = 5;
  model.BindProperties();
  const auto labelled = Draw(kElements | kPropertyNumbers);
  EXPECT_TRUE(Has(labelled, "text (200,156) 特性:5"));
  EXPECT_TRUE(Has(labelled, "textcolor 000080"));  // the property labels' dark red
  TableRemoveRecord(model.m_sections, section);
  model.BindProperties();  // what the view does on every update of the document
  EXPECT_TRUE(Has(Draw(kElements | kPropertyNumbers), "text (200,156) 特性:0"));
}

// Node numbers close together or far apart find their points alike; where two
// rows hold one number, the first row's point is the one drawn.
TEST_F(FigLayers, ElementsFindTheirNodesByNumberFarApartOrNot) {
  for (const int far : {3, 2000000000}) {
    model.ClearAll();
    AddNode(1, 0, 0, 0);
    AddNode(far, 10, 0, 0);
    AddNode(far, 10, 5, 0);  // a second row with the same number
    auto* element = new CMxElement();
    element->m_nNo = 1, element->m_nNodeI = 1, element->m_nNodeJ = far;
    model.m_elements.AddRow(element);
    model.BindNodes();
    const auto calls = Draw(kElements);
    EXPECT_TRUE(Has(calls, "line (380,240)")) << far;  // fitted to both rows: the first row's point
    EXPECT_EQ(Count(calls, "line"), 1) << far;
  }
}

// A large node table, read in runs side by side, places every node as a
// small one does: comment rows hold no node, and a number held by a later
// row again keeps the first row's point.
TEST_F(FigLayers, ManyNodeRowsPlaceTheirNodesAsFewDo) {
  auto elementLines = [&] {
    auto* element = new CMxElement();
    element->m_nNo = 1, element->m_nNodeI = 1, element->m_nNodeJ = 4999;
    model.m_elements.AddRow(element);
    model.BindNodes();
    return Draw(kElements);
  };
  model.ClearAll();
  AddNode(1, 0, 0, 0);
  AddNode(4999, 10, 0, 0);
  const std::vector<std::string> few = elementLines();
  model.ClearAll();
  AddNode(1, 0, 0, 0);
  for (int i = 2; i < 4999; ++i) {
    AddNode(i, i / 500.0, 0, 0);
    if (i % 7 == 0) {
      auto* comment = new CMxNode();
      comment->m_nNo = 1;
      comment->SetComment("節点");
      model.m_nodes.AddRow(comment);
    }
  }
  AddNode(4999, 10, 0, 0);
  AddNode(4999, 5, 0, 0);
  const std::vector<std::string> many = elementLines();
  EXPECT_EQ(many, few);
  EXPECT_EQ(Count(many, "line"), 1);
}

// Each node shows the restraint of the first support row whose series holds
// it, whether the rows are few items or stand for very many, and whether the
// node numbers lie close together or far apart.
TEST_F(FigLayers, NodesShowTheRestraintOfTheFirstRowHoldingThem) {
  struct Row {
    int node, end, inc, restraint;
  };
  const struct {
    const char* name;
    std::vector<Row> rows;
    const char* texts[3];  // at nodes 1, 3 (five units along X), 2
  } cases[] = {
      {"single rows", {{3, 0, 0, 63}}, {"111000", "111111", nullptr}},
      {"the first row wins", {{1, 0, 0, 63}, {3, 0, 0, 56}, {3, 0, 0, 1}, {2, 0, 0, 56}}, {"111000", "000111", "000111"}},
      {"a generated row", {{3, 2, -1, 1}}, {"111000", "100000", "100000"}},
      {"a row of very many items", {{1, 2000000000, 1, 56}}, {"111000", "000111", "000111"}},
  };
  for (const int far : {3, 2000000000}) {
    for (const auto& c : cases) {
      model.ClearAll();
      AddNode(1, 0, 0, 0);
      AddNode(2, 10, 0, 0);
      AddNode(far, 5, 0, 0);
      auto add = [&](Row r) {
        auto* support = new CMxSupport();
        const bool onFar = r.node == 3;
        support->m_nNode = onFar ? far : r.node, support->m_nEnd = r.end, support->m_nInc = r.inc;
        if (onFar && r.end != 0) support->m_nEnd = 2, support->m_nInc = 2 - far;  // from the far node to node 2
        support->m_nRestraint = r.restraint;
        model.m_supports.AddRow(support);
      };
      add({1, 0, 0, 7});
      for (const Row& r : c.rows) add(r);
      model.BindNodes();
      const auto calls = Draw(kSupports);
      const int xs[3] = {20, 200, 380};
      for (int n = 0; n < 3; ++n) {
        const std::string at = "text (" + std::to_string(xs[n]) + ",160) ";
        if (c.texts[n])
          EXPECT_TRUE(Has(calls, at + c.texts[n])) << c.name << " far " << far << " at " << xs[n];
        else
          EXPECT_EQ(Count(calls, at), 0) << c.name << " far " << far << " at " << xs[n];
      }
    }
  }
}

// The tables a draw builds are kept by the scene for the next draw; after the
// model changed they show the model as it is now, as a new scene does.
TEST_F(FigLayers, RedrawAfterAnEditMatchesANewScene) {
  const unsigned flags = kElements | kNodes | kSupports | kNodeNumbers | kNodalLoads | kMasses;
  auto* mass = new CMxMass();
  mass->m_nNode = 2, mass->m_nDirs = 7, mass->m_dMass = 3.0;
  model.m_mass.AddRow(mass);
  const auto before = Draw(flags);
  TableRemoveRecord(model.m_nodes, model.m_nodes.At(0));  // node 1
  AddNode(3, 5, 0, 0);
  AddNode(4, 10, 10, 0);
  model.m_supports.At(0)->m_nNode = 2;
  mass->m_nNode = 4;
  model.BindNodes();
  const auto after = Draw(flags);
  EXPECT_NE(after, before);
  FigScene fresh = scene;
  vorn::RecordingCanvas canvas;
  DrawFigure(fresh, canvas);
  EXPECT_EQ(after, canvas.calls);
}

// A second model around the first: nodes 11-15 two units above the X axis
// and 21-25 two below, every 2.5 units from x 0 to 10 (device x 20, 110,
// 200, 290, 380; y 78 above, 222 below; the scale stays 36). A generated row
// of four shells between them, a generated row of three curved elements
// along the lower nodes, a forced displacement and a distributed load.
TEST_F(FigLayers, ShellsCurvedElementsLoadsAndTheirTexts) {
  for (int i = 0; i < 5; ++i) {
    AddNode(11 + i, 2.5 * i, 2, 0);
    AddNode(21 + i, 2.5 * i, -2, 0);
  }
  auto* shells = new CMxCQuad();  // shells 1-4 on corners 11, 12, 22, 21, each advancing by 1
  shells->m_nNo = 1, shells->m_nEnd = 4, shells->m_nInc = 1;
  shells->m_nNode1 = 11, shells->m_nNode2 = 12, shells->m_nNode3 = 22, shells->m_nNode4 = 21;
  model.m_cquad.AddRow(shells);
  auto* curved = new CMxCQLine();  // curved elements 1-3 from node 21 + k to 22 + k
  curved->m_nNo = 1, curved->m_nEnd = 3, curved->m_nInc = 1;
  curved->m_nNodeI = 21, curved->m_nNodeJ = 22, curved->m_nNodeK = 23;
  model.m_cqline.AddRow(curved);
  auto* displacement = new CMxForce();  // two units along X from node 1
  displacement->m_nLoad = 1, displacement->m_nNode = 1, displacement->m_nDir = 1, displacement->m_dValue = 2;
  model.m_endisp.AddRow(displacement);
  auto* spread = new CMxPLoad();  // one unit along -Y under element 1
  spread->m_nLoad = 1, spread->m_nElem = 1, spread->m_nDir = 2, spread->m_dLoadI = 1, spread->m_dLoadJ = 1;
  model.m_pload.AddRow(spread);
  model.BindNodes();

  const struct {
    const char* name;
    unsigned flags;
    std::vector<std::string> calls;  // drawn, in this order
    const char* counted;
    int count;
  } cases[] = {
      // The fourth shell: its upper edge 14-15 and its right edge 15-25.
      {"every shell of a generated row", kElements,
       {"move (290,78)", "line (380,78)", "move (380,78)", "line (380,222)"}, "line", 1 + 4 * 4 + 3},
      // The third curved element: 23 to 24.
      {"every curved element of a generated row", kElements, {"move (200,222)", "line (290,222)"}, "line", 20},
      // The fourth shell's number boxed at the middle of its diagonal 14-25.
      {"shell numbers", kElements | kShellNumbers, {"rectangle (329,140,341,159)", "text (335,156) 4"},
       "rectangle", 4},
      {"curved element numbers", kElements | kElementNumbers, {"text (245,228) 3"}, "text (", 1 + 3 + 1},
      {"forced displacements", kForcedDisplacements, {"pen 0 1 0000FF", "move (20,150)", "line (92,150)"}, "polygon", 1},
      {"value texts of loads", kNodalLoads | kForcedDisplacements | kDistributedLoads | kValueTexts,
       {"text (380,114) 1.", "text (92,150) 2.", "text (20,186) 1.", "text (380,186) 1."}, "text (", 4 + 1},
      {"no value texts without their flag", kNodalLoads | kForcedDisplacements | kDistributedLoads,
       {"move (20,186)", "line (20,150)"}, "text (", 1},
  };
  for (const auto& c : cases) {
    const auto calls = Draw(c.flags);
    auto at = calls.begin();
    for (const std::string& call : c.calls) {
      at = std::find(at, calls.end(), call);
      const bool drawn = at != calls.end();
      EXPECT_TRUE(drawn) << c.name << ": " << call;
      if (!drawn) break;
    }
    EXPECT_EQ(Count(calls, c.counted), c.count) << c.name;
  }
}

// A distributed-load row of no direction ends the layer only where one of
// its items is drawn: on an element that does not exist it draws nothing and
// stops nothing.
TEST_F(FigLayers, ADistributedLoadOfNoDirectionEndsTheLayerOnlyOnAnElementThatExists) {
  const struct {
    int element, direction;
    bool drawn;  // the valid row after it
  } cases[] = {{99, 7, true}, {99, 0, true}, {1, 0, false}, {1, 7, false}};
  for (const auto& c : cases) {
    model.m_pload.Clear();
    for (const auto& [element, direction] : {std::pair{c.element, c.direction}, std::pair{1, 2}}) {
      auto* row = new CMxPLoad();
      row->m_nLoad = 1, row->m_nElem = element, row->m_nDir = direction, row->m_dLoadI = 1, row->m_dLoadJ = 1;
      model.m_pload.AddRow(row);
    }
    // The valid row: an arrow from one unit below node 1 up onto it.
    EXPECT_EQ(Has(Draw(kDistributedLoads), "move (20,186)"), c.drawn) << c.element << " " << c.direction;
  }
}

// The distributed loads of a long table are found in shares of rows on the
// workers: an item of no direction in an early share still ends the layer,
// and an element whose number changed in place (as a grid edit changes it)
// is found under its new number only.
TEST_F(FigLayers, DistributedLoadsFoundInSharesEndAtTheFirstItemOfNoDirection) {
  auto fill = [&](int rows, int ending, int element) {
    model.m_pload.Clear();
    for (int i = 0; i < rows; ++i) {
      auto* row = new CMxPLoad();
      row->m_nLoad = 1, row->m_nElem = element, row->m_nDir = i == ending ? 9 : 2;
      row->m_dLoadI = 1, row->m_dLoadJ = 0.5 + 0.001 * i;
      model.m_pload.AddRow(row);
    }
    return Count(Draw(kDistributedLoads), "polygon");
  };
  const int before = fill(1500, -1, 1);
  ASSERT_GT(before, 0);
  EXPECT_EQ(fill(6000, 1500, 1), before);
  EXPECT_EQ(fill(6000, -1, 1), 4 * before);

  model.m_elements.At(0)->m_nNo = 5;
  EXPECT_EQ(fill(6000, -1, 1), 0);
  EXPECT_EQ(fill(6000, 1500, 5), before);
}

// A node number that two node rows hold: each row's node is drawn at its own
// point, with its number and its support.
TEST_F(FigLayers, ANodeNumberInTwoRowsIsDrawnForEachRow) {
  AddNode(2, 5, 0, 0);
  model.BindNodes();
  const auto calls = Draw(kNodes | kNodeNumbers | kSupports);
  EXPECT_TRUE(Has(calls, "ellipse (377,147,383,153)"));
  EXPECT_TRUE(Has(calls, "ellipse (197,147,203,153)"));
  EXPECT_TRUE(Has(calls, "text (380,147) 2"));
  EXPECT_TRUE(Has(calls, "text (200,147) 2"));
  EXPECT_EQ(Count(calls, "polygon"), 1);  // node 1's support alone
}

// Elements between points inside the window, on each of its edges and beyond
// them are drawn as the clipping of their segments to the window gives them.
TEST_F(FigLayers, ElementsAreClippedToTheWindowAsTheirSegmentsAre) {
  // Device points at scale 1 about the window's middle (200,150), y up.
  const vorn::Point at[] = {{20, 150}, {200, 10}, {0, 150},  {400, 150}, {200, 0},  {200, 300},
                            {399, 299}, {1, 1},   {-50, 80}, {450, 200}, {300, -40}, {0, 0}};
  const int count = static_cast<int>(std::size(at));
  model.m_nodes.Clear();
  model.m_elements.Clear();
  for (int i = 0; i < count; ++i) AddNode(100 + i, at[i].x - 200, 150 - at[i].y, 0);
  std::vector<std::pair<vorn::Point, vorn::Point>> expected;
  int number = 1;
  for (int i = 0; i < count; ++i)
    for (int j = i + 1; j < count; ++j) {
      auto* element = new CMxElement();
      element->m_nNo = number++, element->m_nNodeI = 100 + i, element->m_nNodeJ = 100 + j;
      model.m_elements.AddRow(element);
      vorn::Point a, b;
      if (ClipSegment(scene.view.rect, at[i], at[j], a, b) != 0) expected.push_back({a, b});
    }
  model.BindNodes();
  scene.flags = kElements;
  scene.view.scale = 1;
  scene.view.centerX = scene.view.centerY = 0;
  scene.Rotate();
  vorn::RecordingCanvas canvas;
  DrawFigure(scene, canvas);
  std::vector<std::pair<vorn::Point, vorn::Point>> drawn;
  auto point = [](const std::string& call) {
    vorn::Point p;
    sscanf(call.c_str() + call.find('(') + 1, "%d,%d", &p.x, &p.y);
    return p;
  };
  for (size_t k = 0; k + 1 < canvas.calls.size(); ++k)
    if (canvas.calls[k].rfind("move ", 0) == 0 && canvas.calls[k + 1].rfind("line ", 0) == 0)
      drawn.push_back({point(canvas.calls[k]), point(canvas.calls[k + 1])});
  ASSERT_EQ(drawn.size(), expected.size());
  for (size_t k = 0; k < drawn.size(); ++k) {
    EXPECT_EQ(drawn[k].first, expected[k].first) << k;
    EXPECT_EQ(drawn[k].second, expected[k].second) << k;
  }
}

// The load and mass layers and the numbers draw nothing where their table
// has no row, where the filters leave none, or where the scene has no model:
// neither on a recording canvas nor in parts on the workers straight into
// pixels.
TEST_F(FigLayers, LayersWithNothingToShowDrawNothing) {
  auto* displacement = new CMxForce();
  displacement->m_nLoad = 1, displacement->m_nNode = 1, displacement->m_nDir = 1, displacement->m_dValue = 2;
  model.m_endisp.AddRow(displacement);
  auto* spread = new CMxPLoad();
  spread->m_nLoad = 1, spread->m_nElem = 1, spread->m_nDir = 2, spread->m_dLoadI = 1, spread->m_dLoadJ = 1;
  model.m_pload.AddRow(spread);
  auto* mass = new CMxMass();
  mass->m_nNode = 2, mass->m_dMass = 5;
  model.m_mass.AddRow(mass);
  CMxDataMng empty;
  const unsigned every = kNodalLoads | kForcedDisplacements | kDistributedLoads | kMasses | kNodes | kNodeNumbers |
                         kElements | kElementNumbers | kSupports;
  const struct {
    const char* name;
    unsigned flags;
  } layers[] = {
      {"nodal loads", kNodalLoads},       {"forced displacements", kForcedDisplacements},
      {"distributed loads", kDistributedLoads}, {"masses", kMasses},
      {"node numbers", kNodes | kNodeNumbers}, {"element numbers", kElements | kElementNumbers},
      {"every layer", every},
  };
  const struct {
    const char* name;
    CMxDataMng* model;
    const char* filter;
  } models[] = {{"no rows", &empty, ""}, {"filtered out", &model, "1000"}, {"no model", nullptr, ""}};
  // What a drawing puts on the page, without the pens and brushes it selects.
  auto marks = [this](unsigned flags) {
    std::vector<std::string> calls = Draw(flags);
    std::erase_if(calls, [](const std::string& call) {
      for (const char* state : {"pen ", "brush ", "font ", "rop ", "textcolor "})
        if (call.rfind(state, 0) == 0) return true;
      return false;
    });
    return calls;
  };
  auto pixels = [this](unsigned flags) {
    std::vector<uint32_t> bits(400 * 300, 0xFFFFFFFF);
    vorn::RecordingCanvas texts;
    {
      vorn::RasterCanvas canvas({bits.data(), 400, 300, 400}, texts);
      scene.flags = flags;
      scene.Rotate();
      DrawFigure(scene, canvas);
    }
    return std::pair{bits, texts.calls};
  };
  for (const auto& m : models) {
    scene.model = m.model;
    scene.nodeFilter.Parse(m.filter);
    scene.elementFilter.Parse(m.filter);
    for (const auto& layer : layers) {
      const unsigned base = layer.flags & (kNodes | kElements);
      EXPECT_EQ(marks(layer.flags), marks(base)) << m.name << ": " << layer.name;
      EXPECT_TRUE(pixels(layer.flags | kFit) == pixels(base | kFit)) << m.name << ": " << layer.name;
    }
  }
  // The filtered model's rows are drawn once the filters let them through.
  scene.model = &model;
  scene.nodeFilter.Parse("");
  scene.elementFilter.Parse("");
  EXPECT_FALSE(pixels(every | kFit) == pixels(kNodes | kElements | kFit));
}
