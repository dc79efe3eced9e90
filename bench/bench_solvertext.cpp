// The solver text of the large model at half and at full size: the static
// and the dynamic input and the full export written to a file, and the full
// export read back into a new model; each beside its floor in the same run
// (the same bytes written to a new file with one write and a sync, or read
// with one read).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "io/SolverText.h"
#include "platform/AtomicFile.h"
#include "platform/Prompts.h"
#include "records/MxWave.h"
#include "support/Floor.h"
#include "support/LargeModel.h"

namespace {

CMxDataMng& Model(int rows) { return bench::CachedModel(rows); }

const std::string& Text(int rows, int mode) {
  static std::map<std::pair<int, int>, std::string> texts;
  std::string& text = texts[{rows, mode}];
  if (text.empty()) {
    vorn::CTextArchive ar;
    Model(rows).SerializeText(ar, mode);
    text = ar.Text();
  }
  return text;
}

std::string Path(const char* name) { return bench::BenchFolder() + "/" + name; }

const std::vector<int64_t> kSizes = {bench::kLargeRows / 2, bench::kLargeRows};

// Writing the text: mode 0 static input, 1 dynamic input, -1 full export.
void BM_WriteSolverText(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0)), mode = static_cast<int>(state.range(1));
  const std::string path = Path("input.dat"), floor = Path("floor.dat");
  const std::string& text = Text(rows, mode);
  bench::TimeBesideFloor(
      state,
      [&] {
        const std::string error = SaveSolverText(Model(rows), path, mode);
        if (!error.empty()) state.SkipWithError(error.c_str());
      },
      [&] { bench::WriteAndSync(floor, text); });
  state.SetBytesProcessed(state.iterations() * text.size());
  state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_WriteSolverText)->ArgsProduct({kSizes, {0, 1, -1}})->Unit(benchmark::kMillisecond)->UseManualTime();

// Reading the full export from its file into a new model, as the replacing
// import does it (the model cleared first).
void BM_ReadFullExport(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string path = Path("full.dat");
  vorn::WriteFileAtomically(path, Text(rows, -1));
  std::unique_ptr<CMxDataMng> model;
  const auto read = [&] {
    model = std::make_unique<CMxDataMng>();
    model->ClearAll();
    CMxDataMng::TextReadReport report;
    const std::string error = LoadSolverText(*model, path, report);
    if (!error.empty()) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(model->m_nodes.GetRowCount());
  };
  const auto readOnce = [&] { benchmark::DoNotOptimize(bench::ReadOnce(path)); };
  const auto release = [&] { model.reset(); };
  // One untimed round first: the first reading and the first floor fill
  // fresh memory (the row blocks, the floor's buffer) that the later rounds
  // reuse; at the full size a single timed round would otherwise be all.
  read();
  release();
  readOnce();
  bench::TimeBesideFloor(state, read, readOnce, release);
  state.SetBytesProcessed(state.iterations() * Text(rows, -1).size());
  state.counters["text_bytes"] = static_cast<double>(Text(rows, -1).size());
}
BENCHMARK(BM_ReadFullExport)->ArgsProduct({kSizes})->Unit(benchmark::kMillisecond)->UseManualTime();

// The full export read back, as the replacing import does it (the model
// cleared first, the initial stresses left where they are), writes the same
// text again up to the waveforms: their card gives the value count five
// digits, which the generator's 100,000 values overflow.
void BM_ReadBackCheck(benchmark::State& state) {
  vorn::ScriptedPrompts keepStresses;
  keepStresses.answers = {vorn::Answer::no};
  vorn::SetCurrentPrompts(&keepStresses);
  CMxDataMng model;
  model.ClearAll();
  vorn::CTextArchive in = vorn::CTextArchive::ForReading(Text(bench::kLargeRows, -1));
  model.ReadSolverText(in);
  vorn::SetCurrentPrompts(nullptr);
  vorn::CTextArchive out;
  model.WriteFullText(out);
  const auto beforeWaves = [](const std::string& text) { return text.substr(0, text.find("/functions\n")); };
  if (beforeWaves(out.Text()) != beforeWaves(Text(bench::kLargeRows, -1)))
    state.SkipWithError("the full export read back writes other text");
  for (auto _ : state) benchmark::DoNotOptimize(out.Text().size());
}
BENCHMARK(BM_ReadBackCheck)->Iterations(1);

}  // namespace
