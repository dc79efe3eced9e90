// The merge import of a large model into a copy of itself: renumbered by the
// automatic offset, every imported node lying on an existing one and so
// merged, every imported element then a duplicate, materials and properties
// dropped by number. Beside it the plain reading of the same text into an
// empty model. The argument is the row count of the large tables of each
// part; 32768 fills the merged tables to the 65,536 rows they hold.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "io/ImportMerge.h"
#include "platform/Prompts.h"
#include "support/LargeModel.h"

namespace {

const std::string& Text(int rows) {
  static std::map<int, std::string> texts;
  std::string& text = texts[rows];
  if (text.empty()) {
    CMxDataMng model;
    bench::FillModel(model, rows);
    vorn::CTextArchive ar;
    model.WriteFullText(ar);
    text = ar.Text();
  }
  return text;
}

ImportOptions MergeOptions() {
  ImportOptions o;
  o.bRenumber = 1;
  o.bDropDuplicates = 1;
  o.dTolerance = 1e-6;
  o.bReadMaterials = 1;
  o.bReadSections = 1;
  return o;
}

// Answers Yes to the question on initial stresses and OK to the counts.
struct QuietPrompts {
  QuietPrompts() { vorn::SetCurrentPrompts(&prompts); }
  ~QuietPrompts() { vorn::SetCurrentPrompts(nullptr); }
  vorn::ScriptedPrompts prompts;
};

void BM_MergeIntoCopy(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string& text = Text(rows);
  QuietPrompts quiet;
  int nodes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto model = std::make_unique<CMxDataMng>();
    bench::FillModel(*model, rows);
    vorn::CTextArchive ar = vorn::CTextArchive::ForReading(text);
    quiet.prompts.shown.clear();
    state.ResumeTiming();
    if (!model->ImportMerge(ar, MergeOptions())) state.SkipWithError("merge refused");
    state.PauseTiming();
    nodes = model->m_nodes.GetRowCount();
    model.reset();
    state.ResumeTiming();
  }
  state.counters["text_bytes"] = static_cast<double>(text.size());
  state.counters["node_rows_after"] = nodes;
}
BENCHMARK(BM_MergeIntoCopy)->Arg(8192)->Arg(16384)->Arg(32768)->Unit(benchmark::kMillisecond);

// Floor: the same text read into an empty model.
void BM_ReadFloor(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string& text = Text(rows);
  QuietPrompts quiet;
  for (auto _ : state) {
    state.PauseTiming();
    auto model = std::make_unique<CMxDataMng>();
    vorn::CTextArchive ar = vorn::CTextArchive::ForReading(text);
    state.ResumeTiming();
    model->ReadSolverText(ar);
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadFloor)->Arg(8192)->Arg(16384)->Arg(32768)->Unit(benchmark::kMillisecond);

}  // namespace
