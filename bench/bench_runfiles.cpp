// The scrambled copy of the large model's static input at half and at full
// size: the records made in memory, and the copy made from the input file
// beside its floor in the same run (the input read with one read, the
// copy's bytes written to a new file with one write and a sync).
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "io/ScrambledCopy.h"
#include "model/DataMng.h"
#include "platform/AtomicFile.h"
#include "platform/TextArchive.h"
#include "support/Floor.h"
#include "support/LargeModel.h"

namespace {

constexpr uint32_t kKey = 0x5A3C96E1u;

const std::string& StaticInput(int rows) {
  static std::map<int, std::string> texts;
  std::string& text = texts[rows];
  if (text.empty()) {
    CMxDataMng model;
    bench::FillModel(model, rows);
    vorn::CTextArchive ar;
    model.SerializeText(ar, 0);
    text = ar.Text();
  }
  return text;
}

std::string Path(const char* name) { return bench::BenchFolder() + "/" + name; }

const std::vector<int64_t> kSizes = {bench::kLargeRows / 2, bench::kLargeRows};

void BM_ScrambleText(benchmark::State& state) {
  const std::string& text = StaticInput(bench::kLargeRows);
  for (auto _ : state) benchmark::DoNotOptimize(ScrambleText(text, kKey));
  state.SetBytesProcessed(state.iterations() * text.size());
  state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ScrambleText)->Unit(benchmark::kMillisecond);

void BM_MakeScrambledCopy(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string input = Path("run.dat"), copy = Path("run.ana"), floor = Path("floor.ana");
  vorn::WriteFileAtomically(input, StaticInput(rows));
  const std::string bytes = ScrambleText(StaticInput(rows), kKey);
  bench::TimeBesideFloor(
      state,
      [&] {
        const std::string error = MakeScrambledCopy(input, copy, kKey);
        if (!error.empty()) state.SkipWithError(error.c_str());
      },
      [&] {
        benchmark::DoNotOptimize(bench::ReadOnce(input));
        bench::WriteAndSync(floor, bytes);
      });
  state.SetBytesProcessed(state.iterations() * StaticInput(rows).size());
  state.counters["copy_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_MakeScrambledCopy)->ArgsProduct({kSizes})->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
