#include "io/ImportMerge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "SmallModel.h"
#include "history/UndoStep.h"
#include "io/TextDispatch.h"
#include "model/Document.h"
#include "platform/Prompts.h"
#include "support/CardTestSupport.h"

namespace {

using small_model::Add;

CMxNode& AddNode(CMxDataMng& m, int no, double x, double y = 0, double z = 0) {
  auto& node = Add<CMxNode>(m.m_nodes);
  node.m_nNo = no;
  node.m_dX = x;
  node.m_dY = y;
  node.m_dZ = z;
  return node;
}

CMxElement& AddElement(CMxDataMng& m, int no, int i, int j, int property = 0) {
  auto& element = Add<CMxElement>(m.m_elements);
  element.m_nNo = no;
  element.m_nNodeI = i;
  element.m_nNodeJ = j;
  element.m_nProperty = property;
  return element;
}

// The full solver text of a model made by `fill`.
std::string TextOf(const std::function<void(CMxDataMng&)>& fill) {
  CMxDataMng source;
  fill(source);
  vorn::CTextArchive ar;
  source.WriteFullText(ar);
  return ar.Text();
}

std::string FullText(CMxDataMng& model) {
  vorn::CTextArchive ar;
  model.WriteFullText(ar);
  return ar.Text();
}

class ImportMerge : public ::testing::Test {
 protected:
  void SetUp() override { vorn::SetCurrentPrompts(&m_prompts); }
  void TearDown() override { vorn::SetCurrentPrompts(nullptr); }

  int Merge(const std::string& text, const ImportOptions& options) {
    vorn::CTextArchive ar = vorn::CTextArchive::ForReading(text);
    return m_model.ImportMerge(ar, options);
  }

  LayoutScope m_layout{1};
  vorn::ScriptedPrompts m_prompts;
  CMxDataMng m_model;
};

ImportOptions Points(double ix1, double iy1, double ix2, double iy2, double cx1, double cy1, double cx2, double cy2) {
  ImportOptions o;
  o.bTransform = 1;
  o.nPointMode = 1;
  o.dImpX1 = ix1, o.dImpY1 = iy1, o.dImpX2 = ix2, o.dImpY2 = iy2;
  o.dCurX1 = cx1, o.dCurY1 = cy1, o.dCurX2 = cx2, o.dCurY2 = cy2;
  o.bReadSections = 1;
  o.bKeepSections = 1;
  return o;
}

void ExpectPoint(const CMxNode& node, double x, double y, double z) {
  EXPECT_NEAR(node.m_dX, x, 1e-9);
  EXPECT_NEAR(node.m_dY, y, 1e-9);
  EXPECT_NEAR(node.m_dZ, z, 1e-9);
}

}  // namespace

// Imported points (0, 0), (1, 0) onto (10, 5), (10, 6): a quarter turn about
// Z. Nodes, the increments of a generated row and the member-axis vectors of
// the imported rows turn; the rows that were there stay.
TEST_F(ImportMerge, PlacementByTwoPointsTurnsNodesAndAxisVectors) {
  AddNode(m_model, 1, 2, 0, 3);
  const std::string text = TextOf([](CMxDataMng& m) {
    AddNode(m, 1, 2, 0, 3);
    CMxNode& run = AddNode(m, 2, 0, 0, 0);
    run.m_nEnd = 4;
    run.m_nInc = 1;
    run.m_dDX = 1.0;
    auto& gap = Add<CMxGap>(m.m_gap);
    gap.m_nNo = 1;
    gap.m_dVx = 1.0;
    auto& section = Add<CMxSection>(m.m_sections);
    section.m_nNo = 2;
    section.m_dVx = 1.0;
    section.m_dVz = 1.0;
  });
  ASSERT_EQ(Merge(text, Points(0, 0, 1, 0, 10, 5, 10, 6)), 1);
  ASSERT_EQ(m_model.m_nodes.GetRowCount(), 3);
  ExpectPoint(*m_model.m_nodes.At(0), 2, 0, 3);
  ExpectPoint(*m_model.m_nodes.At(1), 10, 7, 3);
  ExpectPoint(*m_model.m_nodes.At(2), 10, 5, 0);
  EXPECT_NEAR(m_model.m_nodes.At(2)->m_dDX, 0, 1e-12);
  EXPECT_NEAR(m_model.m_nodes.At(2)->m_dDY, 1, 1e-12);
  EXPECT_NEAR(m_model.m_gap.At(0)->m_dVx, 0, 1e-12);
  EXPECT_NEAR(m_model.m_gap.At(0)->m_dVy, 1, 1e-12);
  EXPECT_NEAR(m_model.m_sections.At(0)->m_dVy, 1, 1e-12);
  EXPECT_NEAR(m_model.m_sections.At(0)->m_dVz, 1, 1e-12);
  EXPECT_TRUE(m_prompts.shown.empty());
}

TEST_F(ImportMerge, PointsAllZeroLeaveTheImportedNodesWhereTheyAre) {
  ASSERT_EQ(Merge(TextOf([](CMxDataMng& m) { AddNode(m, 1, 2, 0, 3); }), Points(0, 0, 0, 0, 0, 0, 0, 0)), 1);
  ExpectPoint(*m_model.m_nodes.At(0), 2, 0, 3);
}

// Reference nodes: the current ones are looked for among the rows that were
// there (here inside a generated row), the imported ones among the imported
// rows, though their numbers are the same. Without bKeepZ the Z difference
// of the first pair moves the imported part.
TEST_F(ImportMerge, PlacementByTwoNodesWithAndWithoutKeepZ) {
  for (int keepZ : {0, 1}) {
    CMxDataMng model;
    CMxNode& run = AddNode(model, 1, 100, 0, 5);
    run.m_nEnd = 3;
    run.m_nInc = 1;
    run.m_dDY = 10;
    const std::string text = TextOf([](CMxDataMng& m) {
      AddNode(m, 1, 0, 0, 0);
      AddNode(m, 2, 10, 0, 0);
      AddNode(m, 3, 5, 5, 2);
    });
    ImportOptions o;
    o.bTransform = 1;
    o.nCurNode1 = 1, o.nCurNode2 = 3, o.nImpNode1 = 1, o.nImpNode2 = 2;
    o.bKeepZ = keepZ;
    vorn::CTextArchive ar = vorn::CTextArchive::ForReading(text);
    ASSERT_EQ(model.ImportMerge(ar, o), 1);
    ExpectPoint(*model.m_nodes.At(1), 100, 0, keepZ ? 0 : 5);
    ExpectPoint(*model.m_nodes.At(3), 95, 5, keepZ ? 2 : 7);
  }
}

// Every refusal leaves each table as it was, edit history and the bearing
// rows of the last reading included, and shows its one message.
TEST_F(ImportMerge, RefusedMergeLeavesEveryTableAsItWas) {
  LayoutScope shortLayout(0);
  full_model::Fill(m_model);
  vorn::CTextArchive earlier = vorn::CTextArchive::ForReading("/hsupport\n   26    4    2\n");
  m_model.ReadSolverText(earlier);
  m_model.m_nodes.SaveUndo(0, 1, CUndoStep::modified);
  const std::string bytes = DocumentBytes(m_model);
  const std::string text = FullText(m_model);

  ImportOptions currentNodeOnlyImported;
  currentNodeOnlyImported.bTransform = 1;
  currentNodeOnlyImported.nCurNode1 = 7, currentNodeOnlyImported.nCurNode2 = 1;
  currentNodeOnlyImported.nImpNode1 = 1, currentNodeOnlyImported.nImpNode2 = 7;
  ImportOptions samePoints = Points(3, 4, 3, 4, 0, 0, 1, 0);
  ImportOptions offsetTooLarge;
  offsetTooLarge.bRenumber = 1;
  offsetTooLarge.nOffsetMode = 1;
  offsetTooLarge.nOffset = 99990;  // node 10 would become 100000: six digits
  const struct {
    const char* name;
    ImportOptions options;
    std::string message;
  } cases[] = {
      {"reference node", currentNodeOnlyImported, kImportNodeNotFoundText},
      {"reference points", samePoints, kImportTooSmallText},
      {"offset", offsetTooLarge, vorn::StrFormat(kImportOffsetTooLargeText, 99990, -9999LL, 99999LL)},
  };
  const std::string imported = TextOf([](CMxDataMng& m) {
    full_model::Fill(m);
    AddNode(m, 7, 1, 1, 1);
  });
  for (const auto& c : cases) {
    ImportOptions options = c.options;
    options.bReadMaterials = options.bReadSections = options.bDropDuplicates = 1;
    m_prompts.shown.clear();
    EXPECT_EQ(Merge(imported, options), 0) << c.name;
    EXPECT_EQ(m_prompts.shown, std::vector<std::string>{c.message}) << c.name;
    EXPECT_EQ(DocumentBytes(m_model), bytes) << c.name;
    EXPECT_EQ(FullText(m_model), text) << c.name;
    EXPECT_TRUE(m_model.m_nodes.History().CanUndo()) << c.name;
    EXPECT_EQ(m_model.m_hsupportInput.GetRowCount(), 1) << c.name;
  }
}

// A section larger than its table can take fails the merge the same way.
TEST_F(ImportMerge, TableOverflowLeavesEveryTableAsItWas) {
  full_model::Fill(m_model);
  for (int i = m_model.m_nodes.GetRowCount(); i < CDataTable::kMaxRows; ++i) AddNode(m_model, 1000 + i, i);
  const std::string bytes = DocumentBytes(m_model);
  ImportOptions options;
  options.bReadSections = 1;
  EXPECT_THROW(Merge(TextOf(full_model::Fill), options), TableFullError);
  EXPECT_EQ(DocumentBytes(m_model), bytes);
}

// A number that no row may hold fails the merge the same way, naming its line.
TEST_F(ImportMerge, NumberOutOfRangeLeavesEveryTableAsItWas) {
  full_model::Fill(m_model);
  const std::string bytes = DocumentBytes(m_model);
  std::string text = TextOf(full_model::Fill);
  const std::string bad = "/nodes\n         1         0         0          1e999\n";
  text += bad;
  const int line = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  ImportOptions options;
  options.bReadSections = 1;
  try {
    Merge(text, options);
    ADD_FAILURE() << "merged";
  } catch (const DamagedTextError& e) {
    EXPECT_EQ(std::string(e.what()),
              std::to_string(line) + " 行目の数値「1e999」は範囲外のため、ﾌｧｲﾙを読み込めません。");
  }
  EXPECT_EQ(DocumentBytes(m_model), bytes);
}

// The automatic offset is the next multiple of 10000 above the largest
// number held before: node numbers and End values always, materials and
// properties when their numbers are offset too.
TEST_F(ImportMerge, AutomaticOffsetFollowsTheLargestNumber) {
  const struct {
    int nodeEnd, material;
    int materialNumbers;
    int expected;
  } cases[] = {
      {0, 0, 0, 10000},         // an empty model
      {12345, 0, 0, 20000},     // a single node 12345
      {20000, 0, 0, 30000},     // a generated row ending at 20000
      {20000, 45000, 0, 30000}, // material numbers not offset: not looked at
      {20000, 45000, 1, 50000},
  };
  for (const auto& c : cases) {
    CMxDataMng model;
    if (c.nodeEnd == 20000) {
      CMxNode& run = AddNode(model, 1, 0);
      run.m_nEnd = 20000;
      run.m_nInc = 1;
    } else if (c.nodeEnd) {
      AddNode(model, c.nodeEnd, 0);
    }
    if (c.material) Add<CMxMaterial>(model.m_materials).m_nNo = c.material;
    ImportOptions o;
    o.bRenumber = 1;
    o.bMaterialNumbers = c.materialNumbers;
    vorn::CTextArchive ar = vorn::CTextArchive::ForReading(TextOf([](CMxDataMng& m) { AddNode(m, 3, 1); }));
    ASSERT_EQ(model.ImportMerge(ar, o), 1);
    EXPECT_EQ(model.m_nodes.At(model.m_nodes.GetRowCount() - 1)->m_nNo, 3 + c.expected) << c.expected;
  }
}

// A given offset moves every number of the imported part and every
// reference to it; material and property numbers move when chosen, and the
// references to them with them.
TEST_F(ImportMerge, GivenOffsetRenumbersTheImportedPartConsistently) {
  ImportOptions o;
  o.bRenumber = 1;
  o.nOffsetMode = 1;
  o.nOffset = 1000;
  o.bMaterialNumbers = o.bReadMaterials = o.bKeepMaterials = 1;
  o.bSectionNumbers = o.bReadSections = o.bKeepSections = 1;
  ASSERT_EQ(Merge(TextOf(full_model::Fill), o), 1);
  CMxDataMng& m = m_model;
  // Nodes 1..5 step 2 and 10.
  EXPECT_EQ(m.m_nodes.At(0)->m_nNo, 1001);
  EXPECT_EQ(m.m_nodes.At(0)->m_nEnd, 1005);
  EXPECT_EQ(m.m_nodes.At(0)->m_nInc, 2);
  EXPECT_EQ(m.m_nodes.At(1)->GetComment(), "pier");
  EXPECT_EQ(m.m_nodes.At(2)->m_nNo, 1010);
  EXPECT_EQ(m.m_nodes.At(2)->m_nEnd, 0);
  const CMxElement& e2 = *m.m_elements.At(1);
  EXPECT_EQ(std::vector<int>({e2.m_nNo, e2.m_nNodeI, e2.m_nNodeJ, e2.m_nProperty}),
            std::vector<int>({1002, 1003, 1010, 1011}));
  EXPECT_EQ(m.m_supports.At(0)->m_nNode, 1010);
  EXPECT_EQ(m.m_forces.At(0)->m_nNode, 1005);
  EXPECT_EQ(m.m_endisp.At(0)->m_nNode, 1010);
  EXPECT_EQ(m.m_mass.At(0)->m_nNode, 1003);
  EXPECT_EQ(m.m_dforce.At(0)->m_nNode, 1005);
  EXPECT_EQ(m.m_dforce.At(0)->m_nFunction, 1);  // waveforms are not imported
  EXPECT_EQ(m.m_pload.At(0)->m_nElem, 1001);
  EXPECT_EQ(m.m_creep.At(0)->m_nElement, 1001);
  EXPECT_EQ(m.m_strain.At(0)->m_nElement, 1002);
  EXPECT_EQ(m.m_prestress.At(0)->m_nElem, 1001);
  EXPECT_EQ(m.m_pres.At(0)->m_nElem, 1002);  // moved from the stresses on Yes
  EXPECT_EQ(m.m_ndequal.At(0)->m_nMaster, 1003);
  EXPECT_EQ(m.m_ndequal.At(0)->m_nSlave, 1005);
  EXPECT_EQ(m.m_rigid.At(0)->m_nNo, 1091);
  EXPECT_EQ(m.m_rigid.At(0)->m_nMaster, 1010);
  EXPECT_EQ(m.m_materials.At(0)->m_nNo, 1001);
  const CMxSection& section = *m.m_sections.At(0);
  EXPECT_EQ(section.m_nNo, 1001);
  EXPECT_EQ(section.m_nMaterial, 1001);
  EXPECT_EQ(section.GetBlock(0)->m_nMaterial, 1001);
  EXPECT_EQ(section.GetRebar(0)->m_nMaterial, 1001);
  EXPECT_EQ(m.m_gproperty.At(0)->m_nNo, 1011);
  EXPECT_EQ(m.m_gproperty.At(0)->m_nMaterial, 1001);
  EXPECT_EQ(m.m_scalar.At(0)->m_nNo, 1031);
  EXPECT_EQ(m.m_movableBearings.At(0)->m_nNo, 1021);
  EXPECT_EQ(m.m_pivotBpb.At(0)->m_nNo, 1063);
  EXPECT_EQ(m.m_trusses.At(0)->m_nNo, 1081);
  EXPECT_EQ(m.m_trusses.At(0)->m_nMaterialE, 1001);
  EXPECT_EQ(m.m_trusses.At(0)->m_nMaterialG1, 0);
  EXPECT_EQ(m.m_pshell.At(0)->m_nNo, 1041);
  EXPECT_EQ(m.m_pshell.At(0)->m_nMaterial, 1001);
  const CMxCQuad& shell = *m.m_cquad.At(0);
  EXPECT_EQ(std::vector<int>({shell.m_nNo, shell.m_nSection, shell.m_nNode1, shell.m_nNode4}),
            std::vector<int>({1100, 1041, 1001, 1010}));
  const CMxCQLine& curved = *m.m_cqline.At(0);
  EXPECT_EQ(std::vector<int>({curved.m_nNo, curved.m_nSection, curved.m_nNodeI, curved.m_nNodeK}),
            std::vector<int>({1200, 1001, 1001, 1003}));
  // What the merge does not read stays out: blocks, waveforms, ground
  // accelerations, shell surface loads.
  EXPECT_EQ(m.m_title.m_strTitle, "");
  EXPECT_EQ(m.m_damping.m_dF2, 0.0);
  EXPECT_EQ(m.m_functions.GetRowCount(), 0);
  EXPECT_EQ(m.m_quake.GetRowCount(), 0);
  EXPECT_EQ(m.m_sufload.GetRowCount(), 0);
}

// Without their offsets the material and property numbers stay, and so do
// the references to them; the structure is renumbered all the same.
TEST_F(ImportMerge, OffsetWithoutMaterialAndSectionNumbers) {
  ImportOptions o;
  o.bRenumber = 1;
  o.nOffsetMode = 1;
  o.nOffset = 1000;
  o.bReadMaterials = o.bReadSections = 1;
  ASSERT_EQ(Merge(TextOf(full_model::Fill), o), 1);
  EXPECT_EQ(m_model.m_materials.At(0)->m_nNo, 1);
  EXPECT_EQ(m_model.m_sections.At(0)->m_nMaterial, 1);
  EXPECT_EQ(m_model.m_elements.At(1)->m_nProperty, 11);
  EXPECT_EQ(m_model.m_cqline.At(0)->m_nSection, 1);
  EXPECT_EQ(m_model.m_pshell.At(0)->m_nNo, 1041);
  EXPECT_EQ(m_model.m_pshell.At(0)->m_nMaterial, 1);
  EXPECT_EQ(m_model.m_cquad.At(0)->m_nSection, 1041);
}

// Imported nodes within the tolerance of existing ones are merged onto them
// (the later of two candidates), the imported elements and shells follow,
// an element joining two nodes already joined goes, and so does a support
// on a merged node.
TEST_F(ImportMerge, DuplicatesWithinTheToleranceAreRemoved) {
  AddNode(m_model, 1, 0);
  AddNode(m_model, 2, 5);
  AddNode(m_model, 3, 5, 0, 1e-7);
  AddElement(m_model, 1, 1, 3);
  const std::string text = TextOf([](CMxDataMng& m) {
    AddNode(m, 1, 0);
    AddNode(m, 2, 5);
    AddNode(m, 3, 10);
    AddElement(m, 1, 1, 2);
    AddElement(m, 2, 2, 3);
    auto& shell = Add<CMxCQuad>(m.m_cquad);
    shell.m_nNo = 1;
    shell.m_nNode1 = 1, shell.m_nNode2 = 2, shell.m_nNode3 = 3, shell.m_nNode4 = 3;
    Add<CMxSupport>(m.m_supports).m_nNode = 1;
    auto& mass = Add<CMxMass>(m.m_mass);
    mass.m_nNode = 3;
    mass.m_nDirs = 1;
    mass.m_dMass = 2.0;
  });
  ImportOptions o;
  o.bRenumber = 1;
  o.bDropDuplicates = 1;
  o.dTolerance = 1e-6;
  ASSERT_EQ(Merge(text, o), 1);
  EXPECT_EQ(m_prompts.shown, std::vector<std::string>{"削除された節点数 2, 要素数 1"});
  ASSERT_EQ(m_model.m_nodes.GetRowCount(), 4);
  EXPECT_EQ(m_model.m_nodes.At(3)->m_nNo, 10003);
  ASSERT_EQ(m_model.m_elements.GetRowCount(), 2);
  const CMxElement& kept = *m_model.m_elements.At(1);
  EXPECT_EQ(std::vector<int>({kept.m_nNo, kept.m_nNodeI, kept.m_nNodeJ}), std::vector<int>({10002, 3, 10003}));
  const CMxCQuad& shell = *m_model.m_cquad.At(0);
  EXPECT_EQ(std::vector<int>({shell.m_nNode1, shell.m_nNode2, shell.m_nNode3}), std::vector<int>({1, 3, 10003}));
  EXPECT_EQ(m_model.m_supports.GetRowCount(), 0);
  ASSERT_EQ(m_model.m_mass.GetRowCount(), 1);
  EXPECT_EQ(m_model.m_mass.At(0)->m_nNode, 10003);
}

// A node card and a support card of 2,147,483,647 items are matched and cut
// as series: the imported nodes 1 and 6 fall on existing nodes and go, with
// the support items on them.
TEST_F(ImportMerge, GeneratedRowsOfTheWholeNumberRangeMergeAsSeries) {
  AddNode(m_model, 1, 0);
  AddNode(m_model, 2, 5);
  const std::string text = TextOf([](CMxDataMng& m) {
    CMxNode& nodes = AddNode(m, 1, 0);
    nodes.m_nEnd = 2147483647;
    nodes.m_nInc = 1;
    nodes.m_dDX = 1;
    auto& supports = Add<CMxSupport>(m.m_supports);
    supports.m_nNode = 1;
    supports.m_nEnd = 2147483647;
    supports.m_nInc = 1;
    supports.m_nRestraint = 7;
  });
  ImportOptions o;
  o.bDropDuplicates = 1;
  o.dTolerance = 1e-6;
  ASSERT_EQ(Merge(text, o), 1);
  EXPECT_EQ(m_prompts.shown, std::vector<std::string>{"削除された節点数 2, 要素数 0"});
  auto rowNumbers = [](auto& table, auto number) {
    std::vector<std::vector<int>> rows;
    for (int i = 0; i < table.GetRowCount(); ++i)
      rows.push_back({table.At(i)->*number, table.At(i)->m_nEnd, table.At(i)->m_nInc});
    return rows;
  };
  EXPECT_EQ(rowNumbers(m_model.m_nodes, &CMxNode::m_nNo),
            (std::vector<std::vector<int>>{{1, 0, 0}, {2, 0, 0}, {2, 5, 1}, {7, 2147483647, 1}}));
  EXPECT_EQ(m_model.m_nodes.At(3)->m_dX, 6.0);
  EXPECT_EQ(rowNumbers(m_model.m_supports, &CMxSupport::m_nNode),
            (std::vector<std::vector<int>>{{2, 5, 1}, {7, 2147483647, 1}}));
  EXPECT_EQ(m_model.m_nodes.GetItemCount(), 2 + 4 + 2147483641LL);
}

// Materials and sections: read or not, imported numbers that exist already
// dropped or kept, or renumbered clear of the existing ones.
TEST_F(ImportMerge, MaterialsAndSectionsKeptDroppedOrRenumbered) {
  const std::string text = TextOf([](CMxDataMng& m) {
    for (int no : {1, 2}) {
      Add<CMxMaterial>(m.m_materials).m_nNo = no;
      auto& section = Add<CMxSection>(m.m_sections);
      section.m_nNo = no;
      section.m_nMaterial = no;
    }
  });
  const struct {
    int read, keep, renumber;
    std::vector<int> numbers;
  } cases[] = {
      {0, 0, 0, {1}},
      {1, 0, 0, {1, 2}},
      {1, 1, 0, {1, 1, 2}},
      {1, 1, 1, {1, 10001, 10002}},
  };
  for (const auto& c : cases) {
    CMxDataMng model;
    Add<CMxMaterial>(model.m_materials).m_nNo = 1;
    Add<CMxSection>(model.m_sections).m_nNo = 1;
    ImportOptions o;
    o.bReadMaterials = o.bReadSections = c.read;
    o.bKeepMaterials = o.bKeepSections = c.keep;
    o.bRenumber = o.bMaterialNumbers = o.bSectionNumbers = c.renumber;
    vorn::CTextArchive ar = vorn::CTextArchive::ForReading(text);
    ASSERT_EQ(model.ImportMerge(ar, o), 1);
    std::vector<int> materials, sections;
    for (int i = 0; i < model.m_materials.GetRowCount(); ++i) materials.push_back(model.m_materials.At(i)->m_nNo);
    for (int i = 0; i < model.m_sections.GetRowCount(); ++i) sections.push_back(model.m_sections.At(i)->m_nNo);
    EXPECT_EQ(materials, c.numbers);
    EXPECT_EQ(sections, c.numbers);
    if (c.renumber) {
      EXPECT_EQ(model.m_sections.At(2)->m_nMaterial, 10002);
    }
  }
}

// Elastic beams of the older form join the imported beams unless one of them
// has the number; the bearings go to the tables of their types; the edit
// history of the structure tables is given up, that of the others kept.
TEST_F(ImportMerge, LegacyBeamsBearingsAndHistory) {
  LayoutScope shortLayout(0);
  auto& existing = Add<CMxGProperty>(m_model.m_gproperty);
  existing.m_nNo = 1;
  m_model.m_gproperty.SaveUndo(0, 1, CUndoStep::modified);
  AddNode(m_model, 1, 0);
  m_model.m_nodes.SaveUndo(0, 1, CUndoStep::modified);
  ImportOptions o;
  o.bReadSections = o.bKeepSections = 1;
  ASSERT_EQ(Merge("/property\n"
                  "    1    1  0.100000\n"
                  "    2    1  0.200000\n"
                  "/gproperty\n"
                  "    2    1  0.300000\n"
                  "/hsupport\n"
                  "   26    1    1\n"
                  "   27    1    3\n",
                  o),
            1);
  std::vector<int> beams;
  for (int i = 0; i < m_model.m_gproperty.GetRowCount(); ++i) beams.push_back(m_model.m_gproperty.At(i)->m_nNo);
  EXPECT_EQ(beams, std::vector<int>({1, 2, 1}));
  EXPECT_DOUBLE_EQ(m_model.m_gproperty.At(1)->m_dA, 0.3);
  EXPECT_EQ(m_model.m_oldGProperty.GetRowCount(), 0);
  EXPECT_EQ(m_model.m_movableBearings.GetRowCount(), 1);
  EXPECT_EQ(m_model.m_collisionSprings.GetRowCount(), 1);
  EXPECT_FALSE(m_model.m_nodes.History().CanUndo());
  EXPECT_TRUE(m_model.m_gproperty.History().CanUndo());
}
