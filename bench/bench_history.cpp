// A long session of typing: cell writes into the node table, each with its
// undo step, on a history that already holds 0, 10,000 or 30,000 steps. The
// floor is the bare memory work on the same bytes: each written row's bytes
// copied once into a buffer kept between writes. The ratio stays the same
// however long the history is when a step costs the same.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "history/UndoStep.h"
#include "records/MxNode.h"
#include "support/Floor.h"
#include "tables/NodesTable.h"

namespace {

constexpr int kWrites = 10000;
constexpr int kRows = 100;

void Write(CNodesTable& table, int i) { table.SetCell(i % kRows, 1, std::to_string(i % 997)); }

void BM_CellWritesWithTheirSteps(benchmark::State& state) {
  const int held = static_cast<int>(state.range(0));
  CNodesTable table;
  for (int i = 0; i < kRows; ++i) table.SetCell(i, 0, std::to_string(i + 1));
  for (int i = 0; i < held; ++i) {
    table.SaveUndo(i % kRows, 1, CUndoStep::modified);
    Write(table, i);
  }
  std::vector<char> copies(kRows * sizeof(CMxNode));
  bench::TimeBesideFloor(
      state,
      [&] {
        for (int i = 0; i < kWrites; ++i) {
          table.SaveUndo(i % kRows, 1, CUndoStep::modified);
          Write(table, i);
        }
      },
      [&] {
        for (int i = 0; i < kWrites; ++i) {
          std::memcpy(copies.data() + (i % kRows) * sizeof(CMxNode), table.At(i % kRows), sizeof(CMxNode));
          benchmark::DoNotOptimize(copies.data());
        }
      },
      [&] { table.TrimUndo(held); });
  state.SetItemsProcessed(state.iterations() * kWrites);
}
BENCHMARK(BM_CellWritesWithTheirSteps)->Arg(0)->Arg(10000)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
