// The sample bridge in res/sample: made by its builder, opened through the
// program's own gate, passing the data check of every analysis, and what the
// solver, the structure drawing and the material editor get from it.
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "app/DialogBar.h"
#include "SampleBridge.h"
#include "ShellTestSupport.h"
#include "drawing/FigColors.h"
#include "drawing/FigView.h"
#include "drawing/PicturePixels.h"
#include "io/CheckFixture.h"
#include "material/ChildMatFrame2.h"
#include "material/MatListView2.h"
#include "material/MaterialModels.h"
#include "platform/ScopedValue.h"
#include "records/CardFormat.h"
#include "support/ReferencePicture.h"
#include "support/WindowInput.h"

namespace {

std::string SamplePath() { return std::string(VORN_TEST_DATA) + "/../../" + sample_bridge::kRelativePath; }

std::string SolverText(CMxDataMng& model, int mode) {
  const vorn::ScopedValue shortCards(g_bLongFormat, 0);
  vorn::CTextArchive ar;
  model.SerializeText(ar, mode);
  return ar.Text();
}

// The lines of each section of a solver text, by keyword, "$" lines included.
std::map<std::string, std::vector<std::string>> SectionsOf(const std::string& text) {
  std::map<std::string, std::vector<std::string>> sections;
  std::vector<std::string>* current = nullptr;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("/"))
      current = &sections[line];
    else if (current)
      current->push_back(line);
  }
  return sections;
}

bool IsDataLine(const std::string& line) { return !line.empty() && !line.starts_with("$"); }

// A five-column integer field of a short card, 0 based.
int CardInt(const std::string& line, size_t column) {
  return column < line.size() ? std::atoi(line.substr(column, 5).c_str()) : 0;
}

// The numbers of a series on a card: the first, End and Inc in the columns given.
std::vector<int> SeriesOn(const std::string& line, size_t first, size_t end, size_t inc) {
  const int n = CardInt(line, first), last = CardInt(line, end), step = CardInt(line, inc);
  if (last == 0 || step <= 0) return {n};
  std::vector<int> numbers;
  for (int k = n; k <= last; k += step) numbers.push_back(k);
  return numbers;
}

std::set<int> Range(int first, int last) {
  std::set<int> numbers;
  for (int k = first; k <= last; ++k) numbers.insert(k);
  return numbers;
}

}  // namespace

// The shipped file is what the builder makes; when the builder changes, the
// test writes the new file beside the build and says where it is.
TEST(SampleBridge, TheShippedFileIsTheBuiltBridge) {
  CMxDataMng model;
  sample_bridge::Build(model);
  const std::string built = DocumentBytes(model);
  std::string shipped;
  try {
    shipped = vorn::ReadWholeFile(SamplePath());
  } catch (const std::runtime_error&) {
  }
  if (shipped != built) {
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "sample";
    std::filesystem::create_directories(folder);
    const std::string fresh = (folder / "bridge.fem").string();
    WriteBytes(fresh, built);
    FAIL() << "the sample differs from its builder; copy " << fresh << " to " << sample_bridge::kRelativePath;
  }
}

// Every girder node, element, load and mass reaches the solver as a data
// card (a "$" line is a comment the solver skips), next to the piers.
TEST(SampleBridge, TheSolverGetsTheGirderItsLoadsAndItsMasses) {
  const auto model = LoadDocument(SamplePath());
  const auto statics = SectionsOf(SolverText(*model, 0));
  const auto dynamics = SectionsOf(SolverText(*model, 1));
  const auto eigen = SectionsOf(SolverText(*model, 2));
  const auto lines = [](const auto& sections, const char* keyword) {
    const auto found = sections.find(keyword);
    return found == sections.end() ? std::vector<std::string>{} : found->second;
  };
  const auto contains = [](const std::vector<std::string>& section, const std::string& line) {
    return std::find(section.begin(), section.end(), line) != section.end();
  };

  // Some cards byte for byte: the girder's nodes and members, both loads,
  // the piers' self-weight, the vehicle, and the girder's masses in x, y and
  // z, the end nodes' half of the inner nodes'.
  struct Card {
    const char* keyword;
    const char* line;
  };
  const Card cards[] = {
      {"/nodes", "    1    0    0         0         0 12.000000         0         0         0"},
      {"/nodes", "   27    0    0130.000000         0 12.000000         0         0         0"},
      {"/nodes", "  101    0    0 40.000000         0         0         0         0         0"},
      {"/nodes", "  104    0    0 40.000000         0  9.000000         0         0         0"},
      {"/elements", "    1    0    0         2    1    2"},
      {"/elements", "   26    0    0         2   26   27"},
      {"/elements", "  104    0    0         1  104    9"},
      {"/elements", "  204    0    0         1  204   19"},
      {"/pload", "    1    1    0    0    3-120.00000-120.00000         0  1.000000"},
      {"/pload", "    1  101    0    0    3-77.000000-77.000000         0  1.000000"},
      {"/pload", "    1  204    0    0    3-77.000000-77.000000         0  1.000000"},
      {"/pload", "    2    9    0    0    3-35.000000-35.000000         0  1.000000"},
      {"/forces", "    2   14    0    0    3-200.00000"},
  };
  for (const Card& card : cards) EXPECT_TRUE(contains(lines(statics, card.keyword), card.line)) << card.line;
  for (const auto* sections : {&dynamics, &eigen}) {
    for (const char* card : {"    1    0    0    1 32.500000", "    1    0    0    2 32.500000",
                             "    1    0    0    3 32.500000", "   27    0    0    3 32.500000",
                             "    2    0    0    3 65.000000", "   26    0    0    3 65.000000",
                             "  102    0    0    3 24.000000"})
      EXPECT_TRUE(contains(lines(*sections, "/mass"), card)) << card;
  }

  // Every girder node and element a row of its own: no row stands for more
  // than one, so the grids show what the solver gets.
  for (CDataTable* table : {static_cast<CDataTable*>(&model->m_nodes), static_cast<CDataTable*>(&model->m_elements),
                            static_cast<CDataTable*>(&model->m_pload), static_cast<CDataTable*>(&model->m_mass)}) {
    for (int i = 0; i < table->GetRowCount(); ++i) {
      if (CMxRecord* row = table->GetRow(i)) {
        EXPECT_EQ(row->GetCount(), 1) << table->m_strName << " row " << i + 1;
      }
    }
  }

  // Every item of the girder on a data card. The columns of the number, End
  // and Inc of a short card per section; a load card's case in column 0.
  const auto covered = [&](const auto& sections, const char* keyword, size_t first, size_t end, size_t inc,
                           int leading = 0) {
    std::set<int> numbers;
    for (const std::string& line : lines(sections, keyword)) {
      if (!IsDataLine(line) || (leading && CardInt(line, 0) != leading)) continue;
      for (int n : SeriesOn(line, first, end, inc)) numbers.insert(n);
    }
    return numbers;
  };
  const int girderNodes = sample_bridge::kGirderNodes, girderElements = girderNodes - 1;
  const std::set<int> nodes = covered(statics, "/nodes", 0, 5, 10);
  const std::set<int> elements = covered(statics, "/elements", 0, 5, 10);
  for (int n = 1; n <= girderNodes; ++n) EXPECT_TRUE(nodes.count(n)) << "node " << n;
  for (int e = 1; e <= girderElements; ++e) EXPECT_TRUE(elements.count(e)) << "element " << e;
  for (const sample_bridge::Pier& p : sample_bridge::kPiers) {
    EXPECT_TRUE(nodes.count(p.firstNumber) && nodes.count(p.firstNumber + sample_bridge::kPierPieces - 1));
    EXPECT_TRUE(elements.count(p.firstNumber + sample_bridge::kPierPieces - 1));
  }
  std::set<int> deadLoad = Range(1, girderElements);
  for (const sample_bridge::Pier& p : sample_bridge::kPiers)
    for (int n : Range(p.firstNumber, p.firstNumber + sample_bridge::kPierPieces - 1)) deadLoad.insert(n);
  EXPECT_EQ(covered(statics, "/pload", 5, 10, 15, 1), deadLoad);
  EXPECT_EQ(covered(statics, "/pload", 5, 10, 15, 2), Range(9, 18));
  EXPECT_EQ(covered(statics, "/forces", 5, 10, 15, 2), std::set<int>{14});
  for (const auto* sections : {&dynamics, &eigen}) {
    const std::set<int> masses = covered(*sections, "/mass", 0, 5, 10);
    for (int n = 1; n <= girderNodes; ++n) EXPECT_TRUE(masses.count(n)) << "mass " << n;
  }

  // The conditions of the runs: tolerances and damping that a solver can converge with.
  EXPECT_EQ(lines(dynamics, "/damping"),
            std::vector<std::string>{"  0.020000  1.000000  0.020000  5.000000"});
  const std::vector<std::string> analysis = lines(statics, "/analysis");
  ASSERT_FALSE(analysis.empty());
  EXPECT_EQ(analysis[0].substr(10, 20), "1.00000E-31.00000E-3");
  const std::vector<std::string> dynamic = lines(dynamics, "/dynamic");
  ASSERT_FALSE(dynamic.empty());
  EXPECT_EQ(dynamic[0].substr(10, 20), "1.00000E-31.00000E-3");
}

TEST_F(ShellTest, TheSampleBridgeOpensAndPassesTheDataCheck) {
  ASSERT_TRUE(Start(SamplePath()));
  ASSERT_NE(Doc(), nullptr);
  CMxDataMng& model = Doc()->DataMng();
  struct Count {
    const char* table;
    int rows;
  };
  const Count counts[] = {
      {"nodes", model.m_nodes.GetRowCount()},       {"elements", model.m_elements.GetRowCount()},
      {"sections", model.m_sections.GetRowCount()}, {"materials", model.m_materials.GetRowCount()},
      {"supports", model.m_supports.GetRowCount()}, {"distributed loads", model.m_pload.GetRowCount()},
      {"nodal loads", model.m_forces.GetRowCount()}, {"masses", model.m_mass.GetRowCount()},
      {"waveforms", model.m_functions.GetRowCount()}, {"ground motion", model.m_quake.GetRowCount()},
  };
  for (const Count& c : counts) EXPECT_GT(c.rows, 0) << c.table;

  for (int kind : {1, 2, 3, 4}) {
    SCOPED_TRACE(kind);
    model.CheckData(kind);
    EXPECT_EQ(model.m_errors.GetCount(), 0) << testing::PrintToString(FindingsOf(model.m_errors));
  }
}

// The structure drawing of the opened sample: the girder stands inked from
// abutment to abutment, every member of it, in the element colour.
TEST_F(ShellTest, TheSampleDrawingShowsTheGirder) {
  ASSERT_TRUE(Start(SamplePath()));
  CFigView view(*Doc());
  view.resize(1200, 700);
  Doc()->UpdateAllViews();
  const QImage image = view.Render();
  const PictureOnFailure kept(image, "structure", "sample-bridge");

  const auto at = [&](int number) {
    const CMxNode* node = Doc()->DataMng().m_nodes.FindNode(number);
    EXPECT_NE(node, nullptr) << number;
    double x = 0, y = 0;
    if (node) node->GetDrawPoint(number, x, y);
    vorn::Point p;
    EXPECT_TRUE(view.Scene().view.ToScreen(x, y, p));
    return QPointF(p.x, p.y);
  };
  const vorn::Color ink = drawing::DefaultFigColors()[drawing::kElementColor];
  const QRgb element = qRgb(ink & 0xFF, (ink >> 8) & 0xFF, (ink >> 16) & 0xFF);
  const QPointF first = at(1), last = at(sample_bridge::kGirderNodes);
  ASSERT_GT(std::abs(last.x() - first.x()), 400);  // the deck spans most of the width
  for (int k = 1; k < sample_bridge::kGirderNodes; ++k) {
    for (const double t : {0.25, 0.5, 0.75}) {
      const QPointF p = at(k) + t * (at(k + 1) - at(k));
      EXPECT_TRUE(PicturePixels::HasColorNear(image, p.toPoint(), element)) << "member " << k << " at " << t;
    }
  }
}

// Every material of the sample opens in the material editor with its model
// chosen, as the user picks it in the editor's list.
TEST_F(ShellTest, TheMaterialEditorOpensEveryMaterialOfTheSample) {
  ASSERT_TRUE(Start(SamplePath()));
  Frame().OpenWindow(16);
  Settle();
  ASSERT_NE(g_pMatFrame2, nullptr);
  CChildMatFrame2& editor = *g_pMatFrame2;
  CMatListView2& list = editor.List();
  ASSERT_EQ(list.count(), Doc()->DataMng().m_materials.GetRowCount());
  const size_t shownBefore = prompts_.shown.size();
  for (int row = 0; row < list.count(); ++row) {
    WindowInput::Click(list.viewport(), list.visualItemRect(list.item(row)).center());
    Settle();
    const CMxMaterial* material = list.GetSelectedMaterial();
    ASSERT_NE(material, nullptr) << row;
    SCOPED_TRACE(material->GetComment());
    EXPECT_GE(IndexOfMaterialModel(material->m_nType), 0);
    EXPECT_EQ(editor.TopBar().Combo(1287)->currentIndex(), IndexOfMaterialModel(material->m_nType));
    EXPECT_EQ(editor.TopBar().Text(1215), std::to_string(material->m_nNo));
  }
  EXPECT_EQ(prompts_.shown.size(), shownBefore) << prompts_.shown.back();
  const PictureOnFailure kept(editor.grab().toImage(), "material", "sample-materials");
}

// The dynamic run starts from the dead-load state: the static run writes it
// at the last step of the dead load, and the dynamic run reads that file once
// the engineer has turned its reading on (the file must exist for the data
// check, so the sample ships with the reading off and the name in place).
TEST(SampleBridge, TheDynamicRunStartsFromTheDeadLoadState) {
  const auto model = LoadDocument(SamplePath());
  const auto statics = SectionsOf(SolverText(*model, 0));
  ASSERT_TRUE(statics.count("/ckpoint"));
  EXPECT_EQ(statics.at("/ckpoint"), std::vector<std::string>{"          DEADLOAD      1   10"});
  EXPECT_TRUE(model->m_initial1.IsEmpty());
  EXPECT_FALSE(SectionsOf(SolverText(*model, 1)).count("/initial condition"));

  model->m_initial1.m_bDefault = 0;
  const auto dynamics = SectionsOf(SolverText(*model, 1));
  ASSERT_TRUE(dynamics.count("/initial condition"));
  EXPECT_EQ(dynamics.at("/initial condition"), std::vector<std::string>{"          DEADLOAD"});
}
