// The data check of every analysis kind on the largest model with every
// table the check reads populated, and on the model of half its rows (the
// time must at most double from half to full); beside them the floor, a
// plain walk over the same rows asking each for its item count.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "model/DataMng.h"
#include "support/LargeModel.h"

namespace {

// The row layout of the generated model: row i numbers 4i + 1 (generated
// rows, every fourth, stand for 4i + 1 .. 4i + 4), every sixteenth a comment.
int RowNumber(int i) { return 4 * i + 1; }
bool IsCommentRow(int i) { return i % 16 == 15; }

template <class Row, class Table>
Row& Append(Table& table) {
  auto* row = new Row();
  table.AddRow(row);
  return *row;
}

// Makes the generated property rows pass the check: materials, section
// constants, gap springs, truss areas, rigid-body master nodes; and the
// initial stresses name only elements that exist.
void MakeCheckClean(CMxDataMng& m) {
  for (int i = 0; i < m.m_materials.GetRowCount(); ++i) m.m_materials.At(i)->m_dShearCoef = 0.8;
  for (int i = 0; i < m.m_gproperty.GetRowCount(); ++i) {
    CMxGProperty& beam = *m.m_gproperty.At(i);
    beam.m_nMaterial = 2;
    beam.m_dA = beam.m_dIy = beam.m_dIz = beam.m_dJ = 0.5;
  }
  for (int i = 0; i < m.m_gap.GetRowCount(); ++i) m.m_gap.At(i)->m_dSpring = 1e6;
  for (int i = 0; i < m.m_trusses.GetRowCount(); ++i) {
    m.m_trusses.At(i)->m_nMaterialE = 2;
    m.m_trusses.At(i)->m_dArea = 0.01;
  }
  for (int i = 0; i < m.m_rigid.GetRowCount(); ++i) m.m_rigid.At(i)->m_nMaster = 1;
  for (int i = 0; i < m.m_prestress.GetRowCount(); ++i) {
    CMxPrestress& stress = *m.m_prestress.At(i);
    if (IsCommentRow(i)) stress.m_nElem = RowNumber(i - 1);
  }
}

// The tables FillModel leaves empty that the check reads.
void FillCheckedTables(CMxDataMng& m, int rows) {
  for (int i = 0; i < rows / 4; ++i) {
    if (IsCommentRow(i)) {
      Append<CMxForce>(m.m_endisp).SetComment("強制変位");
      Append<CMxCreep>(m.m_creep).SetComment("クリープ");
      Append<CMxStrain>(m.m_strain).SetComment("初期ひずみ");
      Append<CMxPres>(m.m_pres).SetComment("初期力");
      continue;
    }
    CMxForce& displacement = Append<CMxForce>(m.m_endisp);
    displacement.m_nLoad = 2, displacement.m_nNode = RowNumber(i), displacement.m_nDir = 1 + i % 6;
    displacement.m_dValue = 0.01;
    CMxCreep& creep = Append<CMxCreep>(m.m_creep);
    creep.m_nLset = 3, creep.m_nElement = RowNumber(i), creep.m_nMid = 1, creep.m_dValue = 1.5;
    CMxStrain& strain = Append<CMxStrain>(m.m_strain);
    strain.m_nLset = 4, strain.m_nElement = RowNumber(i), strain.m_nMid = 1, strain.m_dValue = 2e-4;
    CMxPres& force = Append<CMxPres>(m.m_pres);
    force.m_nLoad = 5, force.m_nElem = RowNumber(i), force.m_dAxial = 100;
  }
  // Shells and curved elements over the nodes of the generated rows.
  for (int i = 0; i + 3 < rows; i += 4) {
    if (i % 16 == 12) continue;
    CMxCQuad& shell = Append<CMxCQuad>(m.m_cquad);
    shell.m_nNo = RowNumber(i), shell.m_nSection = 1;
    shell.m_nNode1 = RowNumber(i), shell.m_nNode2 = RowNumber(i + 1);
    shell.m_nNode3 = RowNumber(i + 2), shell.m_nNode4 = RowNumber(i + 3);
    CMxCQLine& curved = Append<CMxCQLine>(m.m_cqline);
    curved.m_nNo = RowNumber(i), curved.m_nSection = 1 + i % 256;
    curved.m_nNodeI = RowNumber(i), curved.m_nNodeJ = RowNumber(i + 1), curved.m_nNodeK = RowNumber(i + 2);
    CMxNdEqual& tie = Append<CMxNdEqual>(m.m_ndequal);
    tie.m_nMaster = RowNumber(i), tie.m_nSlave = RowNumber(i + 1), tie.m_nFlags = 0b000111;
  }
  for (int w = 1; w <= 3; ++w) {
    CMxQuake& quake = Append<CMxQuake>(m.m_quake);
    quake.m_nNode = 1, quake.m_nWave = w, quake.m_nDir = w;
  }
  for (int r = 1; r <= 2; ++r) {
    CMxLe& region = Append<CMxLe>(m.m_le);
    region.m_nNo = r, region.m_dA = 2.5, region.m_dD = 0.5;
  }
  for (int c = 1; c <= 5; ++c) {
    CMxLoadCase& loadCase = Append<CMxLoadCase>(m.m_analysis.m_loadCases);
    loadCase.m_nCase = c, loadCase.m_nSteps = 10;
  }
  m.m_dynamic.m_nSteps = 1000;
  m.m_dynamic.m_dEnd = 10;
  m.m_damping.m_dH1 = 0.05, m.m_damping.m_dF1 = 1.2;
  CMxWeight& w = m.m_weight;
  w.m_dPeriod = 1.2, w.m_dPierWeight = 100, w.m_dUpperWeight = 400, w.m_nGround = 2, w.m_nSafety = 1;
  w.m_nRegion = 1, w.m_dPierHeight = 8;
}

CMxDataMng& Model(int rows) {
  return bench::CachedModel(rows, [](CMxDataMng& model, int count) {
    MakeCheckClean(model);
    FillCheckedTables(model, count);
  });
}

std::vector<CDataTable*> CheckedTables(CMxDataMng& m) {
  return {&m.m_nodes,   &m.m_elements, &m.m_supports,  &m.m_forces,    &m.m_endisp, &m.m_pload,
            &m.m_mass,    &m.m_quake,    &m.m_prestress, &m.m_materials, &m.m_sections, &m.m_scalar,
            &m.m_nspring, &m.m_nsp2,     &m.m_gap,       &m.m_gproperty, &m.m_functions, &m.m_creep,
            &m.m_strain,  &m.m_rigid,    &m.m_ndequal,   &m.m_pres,      &m.m_cquad,  &m.m_cqline,
            &m.m_trusses, &m.m_le,       &m.m_analysis.m_loadCases};
}

// Each run follows an edit: the tables' own lookups are rebuilt as well.
void BM_CheckData(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const int kind = static_cast<int>(state.range(1));
  CMxDataMng& model = Model(rows);
  int result = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (CDataTable* table : CheckedTables(model)) table->Touch();
    state.ResumeTiming();
    result = model.CheckData(kind);
    benchmark::DoNotOptimize(result);
  }
  state.counters["findings"] = model.m_errors.GetCount();
  state.counters["result"] = result;
  state.counters["rows"] = rows;
}
BENCHMARK(BM_CheckData)
    ->ArgsProduct({{bench::kLargeRows / 2, bench::kLargeRows}, {0, 1, 2, 3, 4}})
    ->ArgNames({"rows", "kind"})
    ->Unit(benchmark::kMillisecond);

// Floor: every row of the same tables visited once for its item count.
void BM_CheckFloorWalkRows(benchmark::State& state) {
  CMxDataMng& model = Model(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int64_t items = 0;
    for (CDataTable* table : CheckedTables(model))
      for (int i = 0; i < table->GetRowCount(); ++i)
        if (CMxRecord* row = table->GetRow(i)) items += row->GetCount();
    benchmark::DoNotOptimize(items);
  }
}
BENCHMARK(BM_CheckFloorWalkRows)->Arg(bench::kLargeRows / 2)->Arg(bench::kLargeRows)->Unit(benchmark::kMillisecond);

}  // namespace
