// The lookups by number over generated rows: 1,000 node rows of 4,096
// generated nodes each (4,096,000 nodes), the first lookup after a change
// (which pays for the index) and a lookup of every node; the memory the
// index holds; and the node side of a merge import of generated rows.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tables/ElementsTable.h"
#include "tables/NodesTable.h"

// Live heap bytes of the program, for the memory an index holds.
namespace {
std::atomic<int64_t> g_liveBytes{0};
}  // namespace

void* operator new(size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  g_liveBytes += static_cast<int64_t>(malloc_usable_size(p));
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  g_liveBytes -= static_cast<int64_t>(malloc_usable_size(p));
  std::free(p);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }

namespace {

constexpr int kRows = 1000;
constexpr int kItemsPerRow = 4096;

// Row r holds the nodes r * 4096 + 1 .. (r + 1) * 4096, one metre apart.
void FillGeneratedNodes(CNodesTable& table, int rows = kRows, int firstNumber = 1) {
  for (int r = 0; r < rows; ++r) {
    auto* node = new CMxNode();
    node->m_nNo = firstNumber + r * kItemsPerRow;
    node->m_nEnd = node->m_nNo + kItemsPerRow - 1;
    node->m_nInc = 1;
    node->m_dY = r * 10.0;
    node->m_dDX = 1.0;
    table.AddRow(node);
  }
}

void FillGeneratedElements(CElementsTable& table) {
  for (int r = 0; r < kRows; ++r) {
    auto* element = new CMxElement();
    element->m_nNo = 1 + r * kItemsPerRow;
    element->m_nEnd = element->m_nNo + kItemsPerRow - 2;
    element->m_nInc = 1;
    element->m_nNodeI = element->m_nNo;
    element->m_nNodeJ = element->m_nNo + 1;
    element->m_nProperty = 1;
    table.AddRow(element);
  }
}

// The first lookup after a change, which builds the index.
// The heap a table's first call of `query` leaves behind: its index.
template <class Table, class Fill, class Query>
double IndexBytes(Fill fill, Query query) {
  Table table;
  fill(table);
  const int64_t before = g_liveBytes;
  query(table);
  return static_cast<double>(g_liveBytes - before);
}

void BM_GeneratedNodesFirstFind(benchmark::State& state) {
  CNodesTable table;
  FillGeneratedNodes(table);
  for (auto _ : state) {
    table.Touch();
    benchmark::DoNotOptimize(table.FindNode(kRows * kItemsPerRow / 2));
  }
  state.counters["index_bytes"] = IndexBytes<CNodesTable>([](CNodesTable& t) { FillGeneratedNodes(t); },
                                                          [](CNodesTable& t) { t.FindNode(1); });
}
BENCHMARK(BM_GeneratedNodesFirstFind)->Unit(benchmark::kMillisecond);

// The first count after a change (the data check's duplicate test).
void BM_GeneratedNodesFirstCount(benchmark::State& state) {
  CNodesTable table;
  FillGeneratedNodes(table);
  for (auto _ : state) {
    table.Touch();
    benchmark::DoNotOptimize(table.CountNumber(kRows * kItemsPerRow / 2));
  }
  state.counters["index_bytes"] = IndexBytes<CNodesTable>([](CNodesTable& t) { FillGeneratedNodes(t); },
                                                          [](CNodesTable& t) { t.CountNumber(1); });
}
BENCHMARK(BM_GeneratedNodesFirstCount)->Unit(benchmark::kMillisecond);

// Every node looked up once through a current index.
void BM_FindEveryGeneratedNode(benchmark::State& state) {
  CNodesTable table;
  FillGeneratedNodes(table);
  table.FindNode(1);
  for (auto _ : state) {
    int64_t found = 0;
    for (int n = 1; n <= kRows * kItemsPerRow; ++n) found += table.FindNode(n) != nullptr;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kRows * kItemsPerRow);
}
BENCHMARK(BM_FindEveryGeneratedNode)->Unit(benchmark::kMillisecond);

// The element lookups of the data check over generated element rows, each
// first call after a change.
void BM_GeneratedElementsFirstQueries(benchmark::State& state) {
  CElementsTable table;
  FillGeneratedElements(table);
  auto queries = [](CElementsTable& t) {
    int i = 0, j = 0;
    benchmark::DoNotOptimize(t.FindElement(kRows * kItemsPerRow / 2, i, j));
    benchmark::DoNotOptimize(t.CountNumber(77));
    benchmark::DoNotOptimize(t.IsNodeUsed(5000));
  };
  for (auto _ : state) {
    table.Touch();
    queries(table);
  }
  state.counters["index_bytes"] =
      IndexBytes<CElementsTable>([](CElementsTable& t) { FillGeneratedElements(t); }, queries);
}
BENCHMARK(BM_GeneratedElementsFirstQueries)->Unit(benchmark::kMillisecond);

// The node side of a merge import: `range(0)` generated rows of 4,096 nodes
// imported onto the same rows (every imported node merged), matched and
// rebuilt.
void BM_ImportMatchGeneratedRows(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  int64_t merged = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CNodesTable table;
    FillGeneratedNodes(table, rows);
    FillGeneratedNodes(table, rows, 1 + rows * kItemsPerRow);
    state.ResumeTiming();
    merged = table.ImportMatch(rows, 1e-6);
    table.ImportRebuild(rows);
  }
  state.counters["merged"] = static_cast<double>(merged);
}
BENCHMARK(BM_ImportMatchGeneratedRows)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
