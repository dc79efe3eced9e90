/*
 * Fills model tables with rows computed from their index alone, so the same row count gives the
 * same model each time. FillModel clears the model and then runs one filler per group of tables.
 * The fillers share no data but agree on numbering: RowNumber ties elements, loads and supports to
 * nodes, and the property bases tie elements to the property tables. A change to either scheme
 * must therefore be made in the fillers on both sides. CachedModel keeps finished models by row
 * count.
 */
#include "support/LargeModel.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "model/DataMng.h"

namespace bench {

void FillNodes(CNodesTable& table, int rows) {
  table.Clear();
  for (int i = 0; i < rows; ++i) {
    auto* node = new CMxNode();
    if (i % 10 == 9) {
      node->SetComment("橋脚 P" + std::to_string(i / 10));
    } else {
      // Comment rows use up their index, so the numbers 10, 20, 30 and so on are missing. Row 401
      // becomes node 402 at X 12.5, Y 0.25 and Z -3.349.
      node->m_nNo = i + 1;
      node->m_dX = 12.5 * (i % 400);
      node->m_dY = 0.25 * (i / 400);
      node->m_dZ = -3.75 + 0.001 * i;
    }
    table.AddRow(node);
  }
}

namespace {

constexpr int kSections = 256;
constexpr int kBlocksPerSection = 12;
constexpr int kRebarsPerSection = 24;
constexpr int kMaterials = 32;
constexpr int kPropertiesPerTable = 64;
constexpr int kWaves = 4;
// At the largest size; a smaller model has the same share of each.
constexpr int kPrestressRows = 16384;
constexpr int kSupports = 4096;
// The waveform card gives the value count five digits.
constexpr int kWaveValues = 99999;

// The product needs 64 bits: 99999 * 65536 exceeds an int. The division rounds down, so 100 rows
// give 25 prestress rows, 6 supports and 152 wave values, and fewer than 16 rows give no support.
int Scaled(int count, int rows) { return static_cast<int>(static_cast<int64_t>(count) * rows / kLargeRows); }

// Row i of the large tables stands for the numbers 4i + 1 .. 4i + 4: every
// fourth row is generated over all four, the others hold the first only,
// and every sixteenth row is a comment.
int RowNumber(int i) { return 4 * i + 1; }
// Such a row has i % 4 == 3, so a comment row is never a generated one.
bool IsCommentRow(int i) { return i % 16 == 15; }
bool IsGeneratedRow(int i) { return i % 4 == 0; }

// Property numbers by kind: sections 1.., elastic beams 1001.., the other
// tables 2001.., 3001.., and so on, kPropertiesPerTable rows each.
constexpr int kBeamBase = 1000;
constexpr int kOtherBase = 2000;

// The row is already in the table when it is returned; callers go on filling its other fields
// through the pointer.
template <class Row, class Table>
Row* AddNumbered(Table& table, int number, const std::string& name) {
  auto* row = new Row();
  row->m_nNo = number;
  row->SetComment(name);
  table.AddRow(row);
  return row;
}

template <class Row, class Table>
void FillProperties(Table& table, int base, const char* name, int type = 0) {
  for (int k = 1; k <= kPropertiesPerTable; ++k) {
    Row* row = AddNumbered<Row>(table, base + k, name + std::to_string(k));
    // The requires tests let one template serve row types without these members; for a type
    // without m_nType the type argument has no effect.
    if constexpr (requires { row->m_nType; }) row->m_nType = type;
    if constexpr (requires { row->m_dVx; }) row->m_dVx = 0.0, row->m_dVy = 0.0, row->m_dVz = 1.0;
  }
}

void FillNodeRows(CMxDataMng& model, int rows) {
  model.m_nodes.Clear();
  for (int i = 0; i < rows; ++i) {
    auto* node = new CMxNode();
    if (IsCommentRow(i)) {
      node->SetComment("橋脚 P" + std::to_string(i / 16));
    } else {
      node->m_nNo = RowNumber(i);
      node->m_dX = 2.5 * (i % 512);
      node->m_dY = 0.5 * (i % 7);
      node->m_dZ = 10.0 * (i / 512);
      if (IsGeneratedRow(i)) {
        node->m_nEnd = RowNumber(i) + 3;
        node->m_nInc = 1;
        // Four steps of 0.625 make the 2.5 between rows, so generated nodes are evenly spaced: row
        // 0 gives nodes 1 to 4 at X 0, 0.625, 1.25 and 1.875, and row 1 starts at 2.5. X starts
        // again every 512 rows, with Z 10 higher.
        node->m_dDX = 0.625;
      }
    }
    model.m_nodes.AddRow(node);
  }
}

// A generated element row runs along the nodes of its generated node row
// into the next row; a single element joins its node to the previous row's.
void FillElementRows(CMxDataMng& model, int rows) {
  model.m_elements.Clear();
  static const int kOtherTables = 10;
  for (int i = 0; i < rows; ++i) {
    auto* element = new CMxElement();
    if (IsCommentRow(i)) {
      element->SetComment("径間 " + std::to_string(i / 16));
    } else {
      element->m_nNo = RowNumber(i);
      element->m_nNodeI = RowNumber(i);
      // Row 4 runs from node 17 to 18 and, generated, on to node 21 of row 5; row 5 joins 21 back
      // to 17. A row that looks back has i % 4 of 1 to 3, so the row before it is never a comment
      // and its node exists. The forward link needs a following row, which a last row with i % 4
      // == 0 would lack.
      element->m_nNodeJ = IsGeneratedRow(i) ? RowNumber(i) + 1 : RowNumber(i) - 4;
      // Of eight rows, six take a fiber section, one an elastic beam and one a property of the
      // other tables. Row 6 names 1007; row 23 names 2000 + 2000 + 24 = 4024, which lies in the
      // gap table.
      const int kind = i % 8;
      if (kind < 6)
        element->m_nProperty = 1 + i % kSections;
      else if (kind == 6)
        element->m_nProperty = kBeamBase + 1 + i % kPropertiesPerTable;
      else
        element->m_nProperty = kOtherBase + 1000 * (i / 8 % kOtherTables) + 1 + i % kPropertiesPerTable;
      element->m_nRegion = i % 3;
      if (IsGeneratedRow(i)) {
        element->m_nEnd = RowNumber(i) + 3;
        element->m_nInc = 1;
      }
    }
    model.m_elements.AddRow(element);
  }
}

// The counts here do not shrink with the model, because elements pick from all 256 section numbers
// as soon as there are enough rows.
void FillSections(CMxDataMng& model) {
  for (int m = 1; m <= kMaterials; ++m) {
    CMxMaterial* material = AddNumbered<CMxMaterial>(model.m_materials, m, "材料 " + std::to_string(m));
    material->m_nType = m % 2 ? 1 : 0;
    material->m_dE = m % 2 ? 2.5e4 : 2.0e5;
    material->m_dUnitWeight = m % 2 ? 24.5 : 77.0;
  }
  for (int s = 1; s <= kSections; ++s) {
    CMxSection* section = AddNumbered<CMxSection>(model.m_sections, s, "断面 " + std::to_string(s));
    section->m_nMaterial = 1 + s % kMaterials;
    section->m_dVz = 1.0;
    for (int b = 0; b < kBlocksPerSection; ++b) {
      CMxSecBlock block;
      block.m_nNT = 2;
      block.m_nNW = 8;
      block.m_nMaterial = 1 + (s + b) % kMaterials;
      // Each block starts where the one before ends, so the twelve cover Y from -2.0 to 1.6. The
      // rebar groups below, from -1.9 to 1.55, stay within that range.
      block.m_dYi = -2.0 + 0.3 * b;
      block.m_dYj = block.m_dYi + 0.3;
      block.m_dZi = -1.0;
      block.m_dZj = 1.0;
      block.m_dThick = 0.02;
      section->AddBlock(block);
    }
    for (int r = 0; r < kRebarsPerSection; ++r) {
      CMxSecRebar rebar;
      rebar.m_nCount = 10;
      rebar.m_nMaterial = 1 + r % kMaterials;
      rebar.m_dY1 = -1.9 + 0.15 * r;
      rebar.m_dY2 = rebar.m_dY1;
      rebar.m_dZ1 = -0.9;
      rebar.m_dZ2 = 0.9;
      rebar.m_dArea = 3.871e-4;
      section->AddRebar(rebar);
    }
  }
}

// The order of the calls sets each table's base, from 2000 to 11000 in steps of 1000. kOtherTables
// in FillElementRows must equal the number of tables from kOtherBase on, or elements would name
// missing properties or leave tables out.
void FillPropertyTables(CMxDataMng& model) {
  FillProperties<CMxGProperty>(model.m_gproperty, kBeamBase, "梁 ");
  int base = kOtherBase;
  FillProperties<CMxScalar>(model.m_scalar, base, "ばね ");
  FillProperties<CMxNsp2>(model.m_nsp2, base += 1000, "ゴム支承 ");
  FillProperties<CMxGap>(model.m_gap, base += 1000, "ギャップ ");
  FillProperties<CMxHSupport>(model.m_movableBearings, base += 1000, "可動支承 ", 1);
  FillProperties<CMxHSupport>(model.m_fixedBearings, base += 1000, "固定支承 ", 2);
  FillProperties<CMxPcCable>(model.m_cables, base += 1000, "ケーブル ");
  FillProperties<CMxGSupport>(model.m_pinRollers, base += 1000, "ピンローラー ", 1);
  FillProperties<CMxRbcks>(model.m_rbcks, base += 1000, "落橋防止 ");
  FillProperties<CMxRigid>(model.m_rigid, base += 1000, "剛体 ");
  FillProperties<CMxGTruss>(model.m_trusses, base += 1000, "トラス ");
}

// The three tables grow in step and have their comments at the same indexes as the node and
// element rows, so each load or mass refers to an item that exists. Generated rows cover the same
// four numbers as their node or element row: row 4 covers 17 to 20.
void FillLoads(CMxDataMng& model, int rows) {
  for (int i = 0; i < rows; ++i) {
    auto* force = new CMxForce();
    auto* pload = new CMxPLoad();
    auto* mass = new CMxMass();
    if (IsCommentRow(i)) {
      force->SetComment("荷重 " + std::to_string(i));
      pload->SetComment("分布荷重 " + std::to_string(i));
      mass->SetComment("質量 " + std::to_string(i));
    } else {
      force->m_nLoad = 1 + i % 5;
      force->m_nNode = RowNumber(i);
      force->m_nDir = 1 + i % 6;
      force->m_dValue = -10.0 - 0.01 * i;
      pload->m_nLoad = 1 + i % 3;
      pload->m_nElem = RowNumber(i);
      pload->m_nDir = 3;
      pload->m_dLoadI = -25.0;
      pload->m_dLoadJ = -12.5;
      mass->m_nNode = RowNumber(i);
      mass->m_nDirs = 0x07;
      mass->m_dMass = 1.5 + 0.001 * i;
      if (IsGeneratedRow(i)) {
        force->m_nEnd = pload->m_nEnd = mass->m_nEnd = RowNumber(i) + 3;
        force->m_nInc = pload->m_nInc = mass->m_nInc = 1;
      }
    }
    model.m_forces.AddRow(force);
    model.m_pload.AddRow(pload);
    model.m_mass.AddRow(mass);
  }
}

void FillStressesAndSupports(CMxDataMng& model, int rows) {
  for (int i = 0; i < Scaled(kPrestressRows, rows); ++i) {
    auto* stress = new CMxPrestress();
    stress->m_nLset = 1 + i % 2;
    stress->m_nElem = RowNumber(i);
    // Odd rows hold four separate entries, 1.5, 3.0, 4.5 and 6.0; even rows hold the single value
    // 12.
    if (i % 2) {
      for (int part = 1; part <= 4; ++part) stress->AddStress(part, 1.5 * part);
      stress->m_nKind = -4;
    } else {
      stress->m_dPstre = 12.0;
    }
    model.m_prestress.AddRow(stress);
  }
  for (int i = 0; i < Scaled(kSupports, rows); ++i) {
    auto* support = new CMxSupport();
    // Every sixteenth node row is a generated row and never a comment, so the node exists: support
    // 1 stands on node 65. Scaled gives at most rows / 16 supports, which keeps 16 * i below the
    // row count.
    support->m_nNode = RowNumber(16 * i);
    support->m_nRestraint = 111111;
    model.m_supports.AddRow(support);
  }
}

void FillWaves(CMxDataMng& model, int rows) {
  for (int w = 1; w <= kWaves; ++w) {
    CMxWave* wave = AddNumbered<CMxWave>(model.m_functions, w, "地震波 " + std::to_string(w));
    wave->m_dDt = 0.01;
    wave->m_dScale = 1.0;
    wave->m_aValues.resize(Scaled(kWaveValues, rows));
    for (size_t k = 0; k < wave->m_aValues.size(); ++k)
      wave->m_aValues[k] = 300.0 * std::sin(0.05 * k * w) * std::exp(-1e-5 * k);
    // These are bounds, not measured peaks: the sine and the decay are both at most 1 in size, so
    // no value passes 300 either way.
    wave->m_dMax = 300.0;
    wave->m_dMin = -300.0;
  }
}

}  // namespace

void FillModel(CMxDataMng& model, int rows) {
  // Needed for a second filling, since only the node and element fillers clear their own tables
  // and the others append.
  model.ClearAll();
  FillNodeRows(model, rows);
  FillElementRows(model, rows);
  FillSections(model);
  FillPropertyTables(model);
  FillLoads(model, rows);
  FillStressesAndSupports(model, rows);
  FillWaves(model, rows);
}

// The row count alone is the key: a later call with the same rows gets the existing model, and its
// prepare is not run even if it differs from the first. Callers share that one model, so a change
// made by one is seen by the next. The reference stays valid as the map grows, because the map
// holds pointers.
CMxDataMng& CachedModel(int rows, void (*prepare)(CMxDataMng&, int)) {
  static std::map<int, std::unique_ptr<CMxDataMng>> models;
  std::unique_ptr<CMxDataMng>& model = models[rows];
  if (!model) {
    model = std::make_unique<CMxDataMng>();
    FillModel(*model, rows);
    if (prepare) prepare(*model, rows);
  }
  return *model;
}

}  // namespace bench
