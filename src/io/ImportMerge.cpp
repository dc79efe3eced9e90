// The merge import, in its order: the tables' row counts before the reading,
// the reading of the sections the options select, the legacy elastic beams,
// the bearings by type, the initial stresses offered for moving, then the
// placement, the renumbering and the removal of duplicates. Everything that
// can refuse the merge is decided before the first row is changed; a merge
// that is refused or fails gives every table back as it was.
#include "io/ImportMerge.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "io/SolverText.h"
#include "io/TextDispatch.h"
#include "platform/NumberText.h"
#include "platform/Prompts.h"
#include "records/CardFormat.h"
#include "records/MxGProperty.h"
#include "records/MxSectionParts.h"
#include "tables/AppendRollback.h"
#include "tables/ElementImportMap.h"
#include "tables/TableRemoveDuplicates.h"

namespace {

// The row counts of the tables before the reading: the rows from there on
// are the imported rows of a table.
class ImportStarts {
 public:
  void Remember(CDataTable& table) { m_starts[&table] = table.GetRowCount(); }
  int operator()(const CDataTable& table) const { return m_starts.at(&table); }

 private:
  std::unordered_map<const CDataTable*, int> m_starts;
};

// The rows of a bearing input table, taken out for the length of the merge so
// that the table receives this file's rows only; put back when the merge
// fails, discarded (as a new reading discards them) when it succeeds.
template <class Table>
class RowsSetAside {
 public:
  explicit RowsSetAside(Table& table) : m_table(table) {
    for (int i = 0; i < table.GetRowCount(); ++i) m_rows.emplace_back(table.At(i));
    table.DeleteRows(0, table.GetRowCount(), 0);
  }
  void PutBack() {
    m_table.DeleteRows(0, m_table.GetRowCount(), 1);
    for (size_t i = 0; i < m_rows.size(); ++i) m_table.SetRow(static_cast<int>(i), m_rows[i].release());
    m_rows.clear();
  }

 private:
  Table& m_table;
  std::vector<std::unique_ptr<typename Table::RowType>> m_rows;
};

// Calls fn on every row of the table between two slots (empty slots passed over).
template <class Table, class Fn>
void ForRows(Table& table, int from, int to, Fn fn) {
  for (int i = std::max(from, 0); i < std::min(to, table.GetRowCount()); ++i)
    if (auto* row = table.At(i)) fn(*row);
}

// The rows that carry data: neither comment rows nor empty rows.
template <class Table, class Fn>
void ForDataRows(Table& table, int from, int to, Fn fn) {
  ForRows(table, from, to, [&](auto& row) {
    if (!row.IsComment() && !row.IsEmpty()) fn(row);
  });
}

// Material and property rows that are not empty; a named row (its name is
// the comment) takes part like any other.
template <class Table, class Fn>
void ForNumberedRows(Table& table, int from, int to, Fn fn) {
  ForRows(table, from, to, [&](auto& row) {
    if (!row.IsEmpty()) fn(row);
  });
}

// The sections the merge does not read (waveforms, blocks, ...), passed
// over whole: those that a replacing reading would read. The dispatch notes
// each, as it notes a keyword that no reading knows.
TextReader PassOverSection(CMxDataMng& model) {
  auto opensSection = [known = SolverTextReaders(model)](const std::string& line) {
    return IsKeywordLine(line) &&
           std::any_of(known.begin(), known.end(), [&](const TextReader& reader) { return reader.accepts(line); });
  };
  return {.accepts = opensSection,
          .read =
              [](vorn::CTextArchive& ar, std::string& line) {
                while (ar.ReadLine(line))
                  if (IsKeywordLine(line)) return;
                line.clear();
              },
          .passesOver = true};
}

// The tables whose rows carry an element-property number of their own, in
// the order of the renumbering and of the automatic offset.
template <class Fn>
void ForPropertyTables(CMxDataMng& m, Fn fn) {
  fn(m.m_sections);
  fn(m.m_gproperty);
  fn(m.m_scalar);
  fn(m.m_nspring);
  fn(m.m_nsp2);
  fn(m.m_gap);
  fn(m.m_movableBearings);
  fn(m.m_fixedBearings);
  fn(m.m_collisionSprings);
  fn(m.m_cables);
  fn(m.m_pivotBearings);
  fn(m.m_pinRollers);
  fn(m.m_fixedPins);
  fn(m.m_pivotBpb);
  fn(m.m_rbcks);
  fn(m.m_rigid);
  fn(m.m_trusses);
}

// The tables whose rows carry a member-axis vector (the vectors turn with a
// placement): every property table but the rigid bodies'.
template <class Fn>
void ForAxisTables(CMxDataMng& m, Fn fn) {
  using RigidTable = std::decay_t<decltype(m.m_rigid)>;
  ForPropertyTables(m, [&](auto& table) {
    if constexpr (!std::is_same_v<std::decay_t<decltype(table)>, RigidTable>) fn(table);
  });
}

// Calls visit(int&) on every number of the imported rows that the
// renumbering offsets. One list serves the check and the change, so that
// what is checked is what changes.
//
// Beside the fields of the documented list: the shell elements' shell-section
// number goes with the shell-section numbers it names (which are always
// offset), and the material numbers of the shell sections and of the trusses
// go with the material numbers (when those are offset); otherwise the
// renumbered rows would name rows that are not there.
template <class Visit>
void ForEachRenumbered(CMxDataMng& m, const ImportStarts& start, const ImportOptions& o, Visit visit) {
  const int all = CDataTable::kMaxRows;
  // A reference of 0 names nothing and stays 0.
  auto ifSet = [&](int& number) {
    if (number != 0) visit(number);
  };
  auto materials = o.bMaterialNumbers != 0;
  auto sections = o.bSectionNumbers != 0;

  ForDataRows(m.m_nodes, start(m.m_nodes), all, [&](CMxNode& r) {
    visit(r.m_nNo);
    ifSet(r.m_nEnd);
  });
  ForDataRows(m.m_elements, start(m.m_elements), all, [&](CMxElement& r) {
    visit(r.m_nNo);
    ifSet(r.m_nEnd);
    visit(r.m_nNodeI);
    visit(r.m_nNodeJ);
    if (sections) ifSet(r.m_nProperty);
  });
  ForDataRows(m.m_pshell, start(m.m_pshell), all, [&](CMxPShell& r) {
    visit(r.m_nNo);
    if (materials) ifSet(r.m_nMaterial);
  });
  ForDataRows(m.m_cquad, start(m.m_cquad), all, [&](CMxCQuad& r) {
    visit(r.m_nNo);
    ifSet(r.m_nEnd);
    for (int* node : {&r.m_nNode1, &r.m_nNode2, &r.m_nNode3, &r.m_nNode4}) visit(*node);
    ifSet(r.m_nSection);
  });
  ForDataRows(m.m_cqline, start(m.m_cqline), all, [&](CMxCQLine& r) {
    visit(r.m_nNo);
    ifSet(r.m_nEnd);
    for (int* node : {&r.m_nNodeI, &r.m_nNodeJ, &r.m_nNodeK}) visit(*node);
    if (sections) ifSet(r.m_nSection);
  });
  auto nodeSeries = [&](auto& table) {
    ForDataRows(table, start(table), all, [&](auto& r) {
      visit(r.m_nNode);
      ifSet(r.m_nEnd);
    });
  };
  nodeSeries(m.m_supports);
  nodeSeries(m.m_mass);
  nodeSeries(m.m_dforce);
  nodeSeries(m.m_forces);
  nodeSeries(m.m_endisp);
  auto elementSeries = [&](auto& table, auto element) {
    ForDataRows(table, start(table), all, [&](auto& r) {
      visit(r.*element);
      ifSet(r.m_nEnd);
    });
  };
  elementSeries(m.m_pload, &CMxPLoad::m_nElem);
  elementSeries(m.m_prestress, &CMxPrestress::m_nElem);
  elementSeries(m.m_creep, &CMxCreepStrain::m_nElement);
  elementSeries(m.m_strain, &CMxCreepStrain::m_nElement);
  elementSeries(m.m_pres, &CMxPres::m_nElem);
  ForDataRows(m.m_ndequal, start(m.m_ndequal), all, [&](CMxNdEqual& r) {
    visit(r.m_nMaster);
    ifSet(r.m_nEnd);
    visit(r.m_nSlave);
  });
  ForNumberedRows(m.m_rigid, start(m.m_rigid), all, [&](CMxRigid& r) { visit(r.m_nMaster); });

  if (materials) {
    ForNumberedRows(m.m_materials, start(m.m_materials), all, [&](CMxMaterial& r) { visit(r.m_nNo); });
    ForNumberedRows(m.m_sections, start(m.m_sections), all, [&](CMxSection& r) {
      ifSet(r.m_nMaterial);
      for (int i = 0; i < r.GetBlockCount(); ++i) ifSet(r.GetBlock(i)->m_nMaterial);
      for (int i = 0; i < r.GetRebarCount(); ++i) ifSet(r.GetRebar(i)->m_nMaterial);
    });
    ForNumberedRows(m.m_gproperty, start(m.m_gproperty), all, [&](CMxGProperty& r) { ifSet(r.m_nMaterial); });
    ForNumberedRows(m.m_trusses, start(m.m_trusses), all, [&](CMxGTruss& r) {
      for (int* material : {&r.m_nMaterialE, &r.m_nMaterialG1, &r.m_nMaterialG2}) ifSet(*material);
    });
  }
  if (sections)
    ForPropertyTables(m, [&](auto& table) {
      ForNumberedRows(table, start(table), all, [&](auto& r) { visit(r.m_nNo); });
    });
}

// The automatic offset: the next multiple of 10000 above the largest number
// the model held before the import.
int64_t AutomaticOffset(CMxDataMng& m, const ImportStarts& start, const ImportOptions& o) {
  int64_t largest = 0;
  auto consider = [&](int number) { largest = std::max<int64_t>(largest, number); };
  auto numberAndEnd = [&](auto& table) {
    ForDataRows(table, 0, start(table), [&](auto& r) {
      consider(r.m_nNo);
      consider(r.m_nEnd);
    });
  };
  numberAndEnd(m.m_nodes);
  numberAndEnd(m.m_elements);
  numberAndEnd(m.m_cquad);
  numberAndEnd(m.m_cqline);
  ForDataRows(m.m_pshell, 0, start(m.m_pshell), [&](CMxPShell& r) { consider(r.m_nNo); });
  if (o.bMaterialNumbers)
    ForNumberedRows(m.m_materials, 0, start(m.m_materials), [&](CMxMaterial& r) { consider(r.m_nNo); });
  if (o.bSectionNumbers)
    ForPropertyTables(m, [&](auto& table) {
      ForNumberedRows(table, 0, start(table), [&](auto& r) { consider(r.m_nNo); });
    });
  return (largest / 10000 + 1) * 10000;
}

// The numbers the columns of the current layout hold ("%5d" or "%10d", and int).
struct NumberRange {
  int64_t lowest, highest;
};
NumberRange CardNumberRange() {
  return g_bLongFormat ? NumberRange{-999999999, INT_MAX} : NumberRange{-9999, 99999};
}

// The offset of the options, or nothing (after the message) when a number
// would leave what its columns hold.
std::optional<int> CheckedOffset(CMxDataMng& m, const ImportStarts& start, const ImportOptions& o) {
  const int64_t offset = o.nOffsetMode == 1 ? o.nOffset : AutomaticOffset(m, start, o);
  const NumberRange range = CardNumberRange();
  bool fits = offset >= INT_MIN && offset <= INT_MAX;
  if (fits)
    ForEachRenumbered(m, start, o, [&](int& number) {
      const int64_t shifted = number + offset;
      if (shifted < range.lowest || shifted > range.highest) fits = false;
    });
  if (!fits) {
    vorn::CurrentPrompts().Message(vorn::StrFormat(kImportOffsetTooLargeText, static_cast<int>(offset),
                                                   static_cast<long long>(range.lowest),
                                                   static_cast<long long>(range.highest)),
                                   vorn::Buttons::ok, vorn::Icon::warning);
    return std::nullopt;
  }
  return static_cast<int>(offset);
}

// A rotation about Z with the reference points it turns about: an imported
// point P goes to C1 + R (P - I1).
struct Placement {
  double r[9];
  double imported[3];  // I1
  double current[3];   // C1
};

// The placement of the options, or nothing (after the message) when a
// reference node is missing or the directions are too short.
std::optional<Placement> FindPlacement(const CMxDataMng& m, const ImportStarts& start, const ImportOptions& o) {
  auto refuse = [](const char* text) {
    vorn::CurrentPrompts().Message(text, vorn::Buttons::ok, vorn::Icon::warning);
    return std::nullopt;
  };
  // I1, I2, C1, C2.
  double p[4][3] = {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 1, 0}};
  if (o.nPointMode == 1) {
    const double given[4][2] = {
        {o.dImpX1, o.dImpY1}, {o.dImpX2, o.dImpY2}, {o.dCurX1, o.dCurY1}, {o.dCurX2, o.dCurY2}};
    bool allZero = true;
    for (const auto& point : given) allZero = allZero && std::fabs(point[0]) < 1e-30 && std::fabs(point[1]) < 1e-30;
    if (!allZero)
      for (int i = 0; i < 4; ++i) {
        p[i][0] = given[i][0];
        p[i][1] = given[i][1];
        p[i][2] = 0;
      }
  } else if (o.nImpNode1 || o.nImpNode2 || o.nCurNode1 || o.nCurNode2) {
    const int firstImported = start(m.m_nodes);
    const int last = m.m_nodes.GetRowCount() - 1;
    const struct {
      int number, from, to;
    } references[4] = {{o.nImpNode1, firstImported, last},
                       {o.nImpNode2, firstImported, last},
                       {o.nCurNode1, 0, firstImported - 1},
                       {o.nCurNode2, 0, firstImported - 1}};
    for (int i = 0; i < 4; ++i) {
      const CMxNode* node = m.m_nodes.FindNodeInRange(references[i].number, references[i].from, references[i].to);
      if (!node) return refuse(kImportNodeNotFoundText);
      node->GetCoordinates(references[i].number, p[i][0], p[i][1], p[i][2]);
      if (o.bKeepZ) p[i][2] = 0;
    }
  }

  // The directions I1 -> I2 and C1 -> C2 in the XY plane, and the turn between them.
  auto direction = [](const double* from, const double* to, double& x, double& y) {
    x = to[0] - from[0];
    y = to[1] - from[1];
    const double length = std::hypot(x, y);
    if (length == 0) return false;
    x /= length;
    y /= length;
    return true;
  };
  double ix, iy, kx, ky;
  if (!direction(p[0], p[1], ix, iy) || !direction(p[2], p[3], kx, ky)) return refuse(kImportTooSmallText);
  const double c = ix * kx + iy * ky;
  const bool byX = std::fabs(ix) > std::fabs(iy);
  const double divisor = byX ? ix : iy;
  if (std::fabs(divisor) < 1e-30) return refuse(kImportTooSmallText);
  const double s = byX ? (ky - iy * c) / ix : (ix * c - kx) / iy;

  Placement placement{{c, -s, 0, s, c, 0, 0, 0, 1}, {}, {}};
  for (int i = 0; i < 3; ++i) {
    placement.imported[i] = p[0][i];
    placement.current[i] = p[2][i];
  }
  return placement;
}

void Place(CMxDataMng& m, const ImportStarts& start, const Placement& placement) {
  // The node table moves P to B + R (P + A - B): with B = C1 and A = C1 - I1
  // that is C1 + R (P - I1). Axis vectors only turn.
  double a[3];
  for (int i = 0; i < 3; ++i) a[i] = placement.current[i] - placement.imported[i];
  m.m_nodes.ImportTransform(placement.r, a, placement.current, start(m.m_nodes));
  ForAxisTables(m, [&](auto& table) { TableRotateAxes(table, placement.r, a, placement.current, start(table)); });
}

// The imported elastic beams of the older form join the beams, unless an
// imported beam carries their number; the older table keeps nothing.
void AdoptImportedLegacyBeams(CGPropertyTable& legacy, int legacyStart, CGPropertyTable& beams, int beamStart) {
  if (legacy.GetRowCount() <= legacyStart) return;
  std::unordered_set<int> held;
  ForNumberedRows(beams, beamStart, beams.GetRowCount(), [&](CMxGProperty& beam) { held.insert(beam.m_nNo); });
  ForRows(legacy, legacyStart, legacy.GetRowCount(), [&](CMxGProperty& old) {
    if (!old.IsEmpty() && !held.insert(old.m_nNo).second) return;
    auto copy = std::make_unique<CMxGProperty>(old);
    if (!beams.AddRow(copy.get())) throw TableFullError(beams.m_strName);
    copy.release();
  });
  legacy.DeleteRows(legacyStart, legacy.GetRowCount() - legacyStart, 1);
}

// Imported nodes merged onto existing ones: the imported nodes, elements and
// the rows that stand on them lose them; returns the two counts.
std::pair<int, int> DropDuplicateNodesAndElements(CMxDataMng& m, const ImportStarts& start, double tolerance) {
  const int all = CDataTable::kMaxRows;
  const int nodes = m.m_nodes.ImportMatch(start(m.m_nodes), tolerance);
  const int elements = m.m_elements.ImportMatch(start(m.m_elements));
  auto merged = [](int& node) { node = g_NodeImportMap.MergedNumber(node); };
  ForDataRows(m.m_cquad, start(m.m_cquad), all, [&](CMxCQuad& r) {
    for (int* node : {&r.m_nNode1, &r.m_nNode2, &r.m_nNode3, &r.m_nNode4}) merged(*node);
  });
  ForDataRows(m.m_cqline, start(m.m_cqline), all, [&](CMxCQLine& r) {
    for (int* node : {&r.m_nNodeI, &r.m_nNodeJ, &r.m_nNodeK}) merged(*node);
  });
  m.m_cquad.Touch();
  m.m_cqline.Touch();
  m.m_mass.ImportRenumber(start(m.m_mass));
  m.m_supports.ImportRenumber(start(m.m_supports));
  m.m_forces.ImportRenumber(start(m.m_forces));
  m.m_pload.ImportRenumber(start(m.m_pload));
  m.m_endisp.ImportRenumber(start(m.m_endisp));
  m.m_prestress.ImportRenumber(start(m.m_prestress));
  m.m_creep.ImportRenumber(start(m.m_creep));
  m.m_strain.ImportRenumber(start(m.m_strain));
  m.m_ndequal.ImportRenumber(start(m.m_ndequal));
  m.m_pres.ImportRenumber(start(m.m_pres));
  m.m_elements.ImportRebuild(start(m.m_elements));
  m.m_nodes.ImportRebuild(start(m.m_nodes));
  return {nodes, elements};
}

}  // namespace

int CMxDataMng::ImportMerge(vorn::CTextArchive& ar, const ImportOptions& o, TextReadReport* report) {
  if (!ar.IsLoading()) return 0;
  TextReadReport ownReport;
  TextReadReport& result = report ? *report : ownReport;
  result = {};

  // What the reading may add to, as the options select the sections.
  std::vector<TextReader> readers;
  auto read = [&](CDataTable& table) { readers.push_back(SectionReader(table)); };
  for (CDataTable* table : std::initializer_list<CDataTable*>{&m_nodes, &m_elements, &m_supports, &m_forces, &m_endisp,
                                                               &m_pload, &m_mass, &m_dforce})
    read(*table);
  if (o.bReadMaterials) read(m_materials);
  if (o.bReadSections) {
    for (CDataTable* table : std::initializer_list<CDataTable*>{&m_sections, &m_scalar, &m_nspring, &m_nsp2, &m_gap})
      read(*table);
    readers.push_back(ElasticBeamReader(m_oldGProperty));
    readers.push_back(ElasticBeamReader(m_gproperty));
  }
  for (CDataTable* table : std::initializer_list<CDataTable*>{&m_prestress, &m_creep, &m_strain}) read(*table);
  if (o.bReadSections)
    for (CDataTable* table :
         std::initializer_list<CDataTable*>{&m_hsupportInput, &m_cables, &m_pivotBearings, &m_gsupportInput, &m_rbcks})
      read(*table);
  for (CDataTable* table :
       std::initializer_list<CDataTable*>{&m_rigid, &m_ndequal, &m_pshell, &m_cquad, &m_cqline, &m_trusses})
    read(*table);
  for (CDataTable* table : InspectionTables()) read(*table);
  readers.push_back(PassOverSection(*this));

  // 1. Start indexes of every table the merge may change.
  std::vector<CDataTable*> touched = {
      &m_nodes,         &m_elements,       &m_supports,         &m_forces,          &m_endisp,       &m_pload,
      &m_mass,          &m_dforce,         &m_materials,        &m_sections,        &m_scalar,       &m_oldGProperty,
      &m_gproperty,     &m_nspring,        &m_nsp2,             &m_gap,             &m_quake,        &m_prestress,
      &m_functions,     &m_creep,          &m_strain,           &m_movableBearings, &m_fixedBearings, &m_collisionSprings,
      &m_cables,        &m_pivotBearings,  &m_pinRollers,       &m_fixedPins,       &m_pivotBpb,     &m_rbcks,
      &m_rigid,         &m_ndequal,        &m_pres,             &m_pshell,          &m_cquad,        &m_cqline,
      &m_trusses,       &m_hsupportInput,  &m_gsupportInput};
  for (CDataTable* table : InspectionTables()) touched.push_back(table);

  // 2. The bearing input tables receive this file's rows only.
  RowsSetAside<CHSupportTable> earlierBearings(m_hsupportInput);
  RowsSetAside<CGSupportTable> earlierPinBearings(m_gsupportInput);
  ImportStarts start;
  for (CDataTable* table : touched) start.Remember(*table);
  CAppendRollback rollback(touched);
  rollback.OnFailure([&, form = g_nGPropertyForm] {
    earlierBearings.PutBack();
    earlierPinBearings.PutBack();
    g_nGPropertyForm = form;
    g_NodeImportMap.Clear();
    g_ElementImportMap.Clear();
    // Element rows may have been bound to imported property rows that are gone now.
    BindProperties();
  });

  const bool merged = rollback.Run([&] {
    // 3. The reading; 4. the legacy elastic beams; 5. the bearings by type.
    ReadSections(ar, readers, LargeSections::inTurn, &result);
    AdoptImportedLegacyBeams(m_oldGProperty, start(m_oldGProperty), m_gproperty, start(m_gproperty));
    result.droppedBearings =
        DistributeCountingDropped(m_hsupportInput, m_movableBearings, m_fixedBearings, m_collisionSprings);
    result.droppedPinBearings = DistributeCountingDropped(m_gsupportInput, m_pinRollers, m_fixedPins, m_pivotBpb);

    // What refuses the merge is decided before any row changes: the reference
    // nodes and directions of the placement, and numbers that the offset would
    // carry beyond their columns.
    std::optional<Placement> placement;
    if (o.bTransform && !(placement = FindPlacement(*this, start, o))) return false;
    std::optional<int> offset;
    if (o.bRenumber && !(offset = CheckedOffset(*this, start, o))) return false;

    // 6. Only the initial stresses of this file are offered for moving.
    if (m_prestress.GetRowCount() > start(m_prestress))
      result.movedStresses = MovePrestressToPres(start(m_prestress), 1);

    // 7. Placement; 8. renumbering.
    if (placement) Place(*this, start, *placement);
    if (offset) ForEachRenumbered(*this, start, o, [&](int& number) { number += *offset; });
    for (CDataTable* table : touched) table->Touch();

    // 9. Duplicate nodes and elements.
    if (o.bDropDuplicates) {
      const auto [nodes, elements] = DropDuplicateNodesAndElements(*this, start, o.dTolerance);
      vorn::CurrentPrompts().Message(vorn::StrFormat(kImportDuplicatesText, nodes, elements), vorn::Buttons::ok,
                                     vorn::Icon::information);
    }

    // 10. Materials and properties whose numbers exist already.
    if (o.bReadMaterials && !o.bKeepMaterials) TableRemoveDuplicates(m_materials, start(m_materials));
    if (o.bReadSections && !o.bKeepSections) {
      TableRemoveDuplicates(m_sections, start(m_sections));
      TableRemoveDuplicates(m_scalar, start(m_scalar));
      TableRemoveDuplicates(m_gproperty, start(m_gproperty));
      TableRemoveDuplicates(m_gap, start(m_gap));
      TableRemoveDuplicates(m_nspring, start(m_nspring));
      TableRemoveDuplicates(m_nsp2, start(m_nsp2));
      for (CHSupportTable* table : {&m_movableBearings, &m_fixedBearings, &m_collisionSprings})
        TableRemoveDuplicates(*table, start(*table));
      for (CPcCableTable* table : {&m_cables, &m_pivotBearings}) TableRemoveDuplicates(*table, start(*table));
      for (CGSupportTable* table : {&m_pinRollers, &m_fixedPins, &m_pivotBpb})
        TableRemoveDuplicates(*table, start(*table));
      TableRemoveDuplicates(m_rbcks, start(m_rbcks));
      TableRemoveDuplicates(m_rigid, start(m_rigid));
    }

    // The edit history of the tables whose imported rows were rebuilt or
    // renumbered no longer matches their slots. It is given up only now, so
    // that a refused merge keeps it.
    for (CDataTable* table : std::initializer_list<CDataTable*>{
             &m_nodes, &m_elements, &m_supports, &m_forces, &m_endisp, &m_pload, &m_mass, &m_dforce, &m_quake,
             &m_creep, &m_strain, &m_ndequal, &m_pres, &m_pshell, &m_cquad, &m_cqline})
      table->ClearHistory();
    return true;
  });
  return merged ? 1 : 0;
}
