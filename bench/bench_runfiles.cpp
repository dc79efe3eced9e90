// The files of a run of the large model at half and at full size, each
// beside its floor in the same run: the dated static input and the exchange
// file written (floor: the same bytes written to a new file with one write
// and a sync), and the scrambled copy of the static input, its records made
// in memory and the copy made from the input file (floor: the input read
// with one read, the copy's bytes written with one write and a sync).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "io/Exchange.h"
#include "io/RunFiles.h"
#include "io/ScrambledCopy.h"
#include "model/DataMng.h"
#include "platform/AtomicFile.h"
#include "platform/TextArchive.h"
#include "support/Floor.h"
#include "support/LargeModel.h"

namespace {

constexpr uint32_t kKey = 0x5A3C96E1u;

CMxDataMng& Model(int rows) { return bench::CachedModel(rows); }

const std::string& StaticInput(int rows) {
  static std::map<int, std::string> texts;
  std::string& text = texts[rows];
  if (text.empty()) {
    vorn::CTextArchive ar;
    Model(rows).SerializeText(ar, 0);
    text = ar.Text();
  }
  return text;
}

std::string Path(const char* name) { return bench::BenchFolder() + "/" + name; }

const std::vector<int64_t> kSizes = {bench::kLargeRows / 2, bench::kLargeRows};

const RunDate kRunDate = {2026, 12, 15};

// The static input of a run: the date line, then the cards.
void BM_WriteRunInput(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string path = Path("run.dat"), floor = Path("floor.dat");
  const std::string bytes = SolverInputHeader(RunDateDigits(kRunDate)) + StaticInput(rows);
  bench::TimeBesideFloor(
      state,
      [&] {
        std::string error;
        if (!WriteSolverInput(Model(rows), path, 0, error, kRunDate)) state.SkipWithError(error.c_str());
      },
      [&] { bench::WriteAndSync(floor, bytes); });
  state.SetBytesProcessed(state.iterations() * bytes.size());
  state.counters["text_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_WriteRunInput)->ArgsProduct({kSizes})->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_SaveExchange(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string path = Path("model.exc"), floor = Path("floor.exc");
  vorn::CTextArchive ar;
  Model(rows).SerializeExchange(ar);
  const std::string bytes = ar.Text();
  bench::TimeBesideFloor(
      state,
      [&] {
        const std::string error = SaveExchange(Model(rows), path);
        if (!error.empty()) state.SkipWithError(error.c_str());
      },
      [&] { bench::WriteAndSync(floor, bytes); });
  state.SetBytesProcessed(state.iterations() * bytes.size());
  state.counters["text_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveExchange)->ArgsProduct({kSizes})->Unit(benchmark::kMillisecond)->UseManualTime();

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
