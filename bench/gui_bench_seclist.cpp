// The section editor's property list on the largest property tables:
// 65,536 fiber sections and 65,536 scalar springs in shuffled number order,
// half of the sections of a material with unit weight. Building the sorted
// entries, and filling the list window with them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "app/ZVornDoc.h"
#include "model/DataMng.h"
#include "section/PropertyList.h"
#include "section/SecListView.h"

namespace {

constexpr int kRows = 65536;

// Numbers 1 to 2 * rows are shuffled once; the sections take the first half and the scalar springs
// the second, so no number occurs twice across the two tables. The fixed seed gives the same order
// on each run, which keeps timings comparable.
void FillProperties(CMxDataMng& model, int rows) {
  for (int m = 1; m <= 20; ++m) {
    auto* material = new CMxMaterial;
    material->m_nNo = m;
    material->m_dUnitWeight = m % 2 ? 77 : 0;
    model.m_materials.AddRow(material);
  }
  std::vector<int> numbers(2 * rows);
  std::iota(numbers.begin(), numbers.end(), 1);
  std::shuffle(numbers.begin(), numbers.end(), std::mt19937(7));
  for (int i = 0; i < rows; ++i) {
    auto* section = new CMxSection;
    section->m_nNo = numbers[i];
    // A section's own material is even (2 to 20) and so has no unit weight. Only the block can
    // bring one: for i = 4 the section has material 10 and its block material 1 with 77, for i = 3
    // material 8 and block material 0.
    section->m_nMaterial = 2 + 2 * (i % 10);
    CMxSecBlock block;
    block.m_nMaterial = i % 2 ? 0 : 1;
    section->AddBlock(block);
    if (i % 3 == 0) section->SetComment("断面 " + std::to_string(i));
    model.m_sections.AddRow(section);
    auto* scalar = new CMxScalar;
    scalar->m_nNo = numbers[rows + i];
    model.m_scalar.AddRow(scalar);
  }
}

void BM_ListProperties(benchmark::State& state) {
  CMxDataMng model;
  FillProperties(model, static_cast<int>(state.range(0)));
  size_t entries = 0;
  // Only the size is kept, so the time includes destroying the returned entries.
  for (auto _ : state) entries = ListProperties(model).size();
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_ListProperties)->Arg(100)->Arg(kRows)->Unit(benchmark::kMillisecond);

void BM_FillListView(benchmark::State& state) {
  CZVornDoc doc;
  FillProperties(doc.DataMng(), static_cast<int>(state.range(0)));
  CSecListView list(doc);
  list.resize(300, 800);
  list.show();
  QApplication::processEvents();
  for (auto _ : state) {
    list.FillList(0);
    // Handles the events the refill has queued, so that their work counts in the same iteration.
    QApplication::processEvents();
  }
  state.counters["entries"] = list.GetItemCount();
}
BENCHMARK(BM_FillListView)->Arg(100)->Arg(kRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The last argument 0 keeps a platform already set in the environment. The call must come before
  // the QApplication, which reads the variable when it is built.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
