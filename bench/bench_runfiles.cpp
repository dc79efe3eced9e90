// The scrambled copy of the largest model's static input: the records made
// in memory, and the copy made from the input file; beside them the plain
// write of the same bytes as a file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "io/ScrambledCopy.h"
#include "model/DataMng.h"
#include "platform/AtomicFile.h"
#include "platform/TextArchive.h"
#include "support/LargeModel.h"

namespace {

const std::string& StaticInput() {
  static const std::string text = [] {
    CMxDataMng model;
    bench::FillModel(model);
    vorn::CTextArchive ar;
    model.SerializeText(ar, 0);
    return ar.Text();
  }();
  return text;
}

std::string Path(const char* name) { return "/tmp/vorn_bench_" + std::string(name); }

void BM_ScrambleText(benchmark::State& state) {
  const std::string& text = StaticInput();
  for (auto _ : state) benchmark::DoNotOptimize(ScrambleText(text, 0x5A3C96E1u));
  state.SetBytesProcessed(state.iterations() * text.size());
  state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ScrambleText)->Unit(benchmark::kMillisecond);

void BM_MakeScrambledCopy(benchmark::State& state) {
  const std::string input = Path("run.dat"), copy = Path("run.ana");
  vorn::WriteFileAtomically(input, StaticInput());
  for (auto _ : state) {
    const std::string error = MakeScrambledCopy(input, copy, 0x5A3C96E1u);
    if (!error.empty()) state.SkipWithError(error.c_str());
  }
  state.SetBytesProcessed(state.iterations() * StaticInput().size());
  std::remove(input.c_str());
  std::remove(copy.c_str());
}
BENCHMARK(BM_MakeScrambledCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

// Floor: the copy's bytes written as a file the same way.
void BM_CopyFloorWrite(benchmark::State& state) {
  const std::string bytes = ScrambleText(StaticInput(), 0x5A3C96E1u), copy = Path("floor.ana");
  for (auto _ : state) vorn::WriteFileAtomically(copy, bytes);
  state.SetBytesProcessed(state.iterations() * StaticInput().size());
  state.counters["copy_bytes"] = static_cast<double>(bytes.size());
  std::remove(copy.c_str());
}
BENCHMARK(BM_CopyFloorWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
