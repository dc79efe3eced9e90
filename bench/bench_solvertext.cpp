// The solver text of the largest model: the static and the dynamic input
// written to a file, and the full export read back into a new model; each
// beside the plain write or read of the same bytes as a file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "io/SolverText.h"
#include "platform/AtomicFile.h"
#include "platform/Prompts.h"
#include "support/LargeModel.h"

namespace {

CMxDataMng& Model() {
  static CMxDataMng* model = [] {
    auto* m = new CMxDataMng();
    bench::FillModel(*m);
    return m;
  }();
  return *model;
}

std::string Path(const char* name) { return "/tmp/vorn_bench_" + std::string(name); }

const std::string& Text(int mode) {
  static std::string texts[3];
  std::string& text = texts[mode < 0 ? 2 : mode];
  if (text.empty()) {
    vorn::CTextArchive ar;
    Model().SerializeText(ar, mode);
    text = ar.Text();
  }
  return text;
}

// Writing the input of an analysis: arg 0 static, 1 dynamic.
void BM_WriteInput(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const std::string path = Path("input.dat");
  for (auto _ : state) {
    const std::string error = SaveSolverText(Model(), path, mode);
    if (!error.empty()) state.SkipWithError(error.c_str());
  }
  state.SetBytesProcessed(state.iterations() * Text(mode).size());
  state.counters["text_bytes"] = static_cast<double>(Text(mode).size());
  std::remove(path.c_str());
}
BENCHMARK(BM_WriteInput)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Floor of the writing: the same lines handed to a text archive and the
// bytes written as a file in the same way.
void BM_WriteInputFloor(benchmark::State& state) {
  const std::string& text = Text(static_cast<int>(state.range(0)));
  const std::string path = Path("floor.dat");
  for (auto _ : state) {
    vorn::CTextArchive ar;
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find('\n', at) + 1;
      ar.Write(std::string_view(text).substr(at, end - at));
      at = end;
    }
    ar.SaveToFile(path);
  }
  state.SetBytesProcessed(state.iterations() * text.size());
  std::remove(path.c_str());
}
BENCHMARK(BM_WriteInputFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Reading the full export from its file into a new model.
void BM_ReadFullExport(benchmark::State& state) {
  const std::string path = Path("full.dat");
  vorn::WriteFileAtomically(path, Text(-1));
  for (auto _ : state) {
    CMxDataMng model;
    model.ClearAll();
    CMxDataMng::TextReadReport report;
    const std::string error = LoadSolverText(model, path, report);
    if (!error.empty()) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(model.m_nodes.GetRowCount());
  }
  state.SetBytesProcessed(state.iterations() * Text(-1).size());
  state.counters["text_bytes"] = static_cast<double>(Text(-1).size());
  std::remove(path.c_str());
}
BENCHMARK(BM_ReadFullExport)->Unit(benchmark::kMillisecond);

// Floor of the reading: a new model, the same file read and cut into lines.
void BM_ReadFullExportFloor(benchmark::State& state) {
  const std::string path = Path("full_floor.dat");
  vorn::WriteFileAtomically(path, Text(-1));
  for (auto _ : state) {
    CMxDataMng model;
    model.ClearAll();
    vorn::CTextArchive ar = vorn::CTextArchive::FromFile(path);
    std::string line;
    size_t lines = 0;
    while (ar.ReadLine(line)) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(state.iterations() * Text(-1).size());
  std::remove(path.c_str());
}
BENCHMARK(BM_ReadFullExportFloor)->Unit(benchmark::kMillisecond);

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
  vorn::CTextArchive in = vorn::CTextArchive::ForReading(Text(-1));
  model.ReadSolverText(in);
  vorn::SetCurrentPrompts(nullptr);
  vorn::CTextArchive out;
  model.WriteFullText(out);
  const auto beforeWaves = [](const std::string& text) { return text.substr(0, text.find("/functions\n")); };
  if (beforeWaves(out.Text()) != beforeWaves(Text(-1)))
    state.SkipWithError("the full export read back writes other text");
  for (auto _ : state) benchmark::DoNotOptimize(out.Text().size());
}
BENCHMARK(BM_ReadBackCheck)->Iterations(1);

}  // namespace
