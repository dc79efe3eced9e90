// The largest node table: fill, write the "/nodes" section in both layouts,
// read it back and look up every node, beside the plain write and read of the
// same bytes.
#include <benchmark/benchmark.h>

#include <cstring>

#include "tables/NodesTable.h"
#include "records/CardFormat.h"
#include "support/LargeModel.h"

namespace {

std::string SectionText(int longFormat) {
  g_bLongFormat = longFormat;
  CNodesTable table;
  bench::FillNodes(table);
  vorn::CTextArchive out;
  table.WriteText(out);
  return out.Text();
}

void BM_Fill(benchmark::State& state) {
  for (auto _ : state) {
    CNodesTable table;
    bench::FillNodes(table);
    benchmark::DoNotOptimize(table.GetRowCount());
  }
}
BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond);

void BM_WriteText(benchmark::State& state) {
  g_bLongFormat = static_cast<int>(state.range(0));
  CNodesTable table;
  bench::FillNodes(table);
  for (auto _ : state) {
    vorn::CTextArchive out;
    table.WriteText(out);
    benchmark::DoNotOptimize(out.Text().size());
  }
}
BENCHMARK(BM_WriteText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReadText(benchmark::State& state) {
  const std::string text = SectionText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CNodesTable table;
    vorn::CTextArchive in = vorn::CTextArchive::ForReading(text);
    std::string line;
    in.ReadLine(line);  // the keyword line
    table.ReadText(in, line);
    benchmark::DoNotOptimize(table.GetRowCount());
  }
}
BENCHMARK(BM_ReadText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor: copying the same bytes out, and splitting them into lines.
void BM_PlainBytesFloor(benchmark::State& state) {
  const std::string text = SectionText(1);
  for (auto _ : state) {
    std::string copy;
    copy.append(text);
    vorn::CTextArchive in = vorn::CTextArchive::ForReading(copy);
    std::string line;
    size_t lines = 0;
    while (in.ReadLine(line)) ++lines;
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_PlainBytesFloor)->Unit(benchmark::kMillisecond);

void BM_FindEveryNode(benchmark::State& state) {
  CNodesTable table;
  bench::FillNodes(table);
  for (auto _ : state) {
    table.Touch();  // each pass pays for building the index
    size_t found = 0;
    for (int n = 1; n <= bench::kLargeRows; ++n) found += table.FindNode(n) != nullptr;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_FindEveryNode)->Unit(benchmark::kMillisecond);

void BM_SaveAndLoadBlock(benchmark::State& state) {
  CNodesTable table;
  bench::FillNodes(table);
  for (auto _ : state) {
    vorn::CArchive out;
    table.Serialize(out);
    CNodesTable back;
    vorn::CArchive in(out.Bytes());
    back.Serialize(in);
    benchmark::DoNotOptimize(back.GetRowCount());
  }
}
BENCHMARK(BM_SaveAndLoadBlock)->Unit(benchmark::kMillisecond);

}  // namespace
