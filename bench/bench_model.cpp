// The largest model as a document: save and load through a file, each beside
// the floor of the same bytes in the same run (one write and a sync, one
// read), at three sizes to show that both grow in proportion;
// storing and loading in memory; and the binding of every element to its
// nodes and properties beside the same walk without the lookups.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>

#include "model/DataMng.h"
#include "model/Document.h"
#include "support/Floor.h"
#include "support/LargeModel.h"

namespace {

CMxDataMng& Model(int rows = bench::kLargeRows) {
  CMxDataMng& model = bench::CachedModel(rows);
  g_pDataMng = &model;
  return model;
}

const std::string& Bytes(int rows = bench::kLargeRows) {
  static std::map<int, std::string> bytes;
  std::string& document = bytes[rows];
  if (document.empty()) document = DocumentBytes(Model(rows));
  return document;
}

std::string DocumentPath(int rows) {
  const std::string path = bench::BenchFolder() + "/model-" + std::to_string(rows) + ".fem";
  if (!std::filesystem::exists(path)) SaveDocument(Model(rows), path);
  return path;
}

void CountBytes(benchmark::State& state, int rows) {
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Bytes(rows).size()));
  state.counters["document_bytes"] = static_cast<double>(Bytes(rows).size());
}

const std::vector<int64_t> kSizes = {bench::kLargeRows / 4, bench::kLargeRows / 2, bench::kLargeRows};

// The save as the program does it: stored straight into a temporary file
// beside the target, synced, renamed over it, the folder synced; its floor
// the document's bytes, already made, written to a new file with one write
// and a sync.
void BM_SaveDocument(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  CMxDataMng& model = Model(rows);
  const std::string path = bench::BenchFolder() + "/saved.fem", floor = bench::BenchFolder() + "/floor.fem";
  bench::TimeBesideFloor(
      state, [&] { SaveDocument(model, path); }, [&] { bench::WriteAndSync(floor, Bytes(rows)); });
  CountBytes(state, rows);
}
BENCHMARK(BM_SaveDocument)->ArgsProduct({kSizes})->Unit(benchmark::kMillisecond)->UseManualTime();

// The open as the program does it, with the generated models of every size
// alive beside it: the file read, the model built; its floor one read of the
// file. Freeing the model is no part of the load, but comes between two.
void BM_LoadDocument(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string path = DocumentPath(rows);
  std::unique_ptr<CMxDataMng> loaded;
  bench::TimeBesideFloor(
      state,
      [&] {
        loaded = LoadDocument(path);
        benchmark::DoNotOptimize(loaded->m_elements.GetRowCount());
      },
      [&] { benchmark::DoNotOptimize(bench::ReadOnce(path)); }, [&] { loaded.reset(); });
  Model(rows);  // the loaded model named itself the current one
  CountBytes(state, rows);
}
BENCHMARK(BM_LoadDocument)->ArgsProduct({kSizes})->Unit(benchmark::kMillisecond)->UseManualTime();

// Storing the largest model in memory and loading it from memory.
void BM_DocumentBytes(benchmark::State& state) {
  CMxDataMng& model = Model();
  for (auto _ : state) benchmark::DoNotOptimize(DocumentBytes(model).size());
  CountBytes(state, bench::kLargeRows);
}
BENCHMARK(BM_DocumentBytes)->Unit(benchmark::kMillisecond);

void BM_LoadDocumentBytes(benchmark::State& state) {
  const std::string& bytes = Bytes();
  for (auto _ : state) {
    std::unique_ptr<CMxDataMng> loaded = LoadDocumentBytes(bytes);
    benchmark::DoNotOptimize(loaded->m_elements.GetRowCount());
    state.PauseTiming();
    loaded.reset();
    state.ResumeTiming();
  }
  Model();
  CountBytes(state, bench::kLargeRows);
}
BENCHMARK(BM_LoadDocumentBytes)->Unit(benchmark::kMillisecond);

// Saving a loaded model again gives the same bytes.
void BM_Resave(benchmark::State& state) {
  std::unique_ptr<CMxDataMng> loaded = LoadDocumentBytes(Bytes());
  if (DocumentBytes(*loaded) != Bytes()) {
    state.SkipWithError("the loaded model saves to other bytes");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(DocumentBytes(*loaded).size());
  Model();
  CountBytes(state, bench::kLargeRows);
}
BENCHMARK(BM_Resave)->Unit(benchmark::kMillisecond);

// Binding every element to its nodes and its property. Arg 1: the node and
// property tables were edited since the last binding, so their indexes are
// built again; arg 0: the indexes are current.
void BM_Bind(benchmark::State& state) {
  CMxDataMng& model = Model();
  const bool edited = state.range(0) != 0;
  CDataTable* tables[] = {&model.m_nodes,    &model.m_sections, &model.m_gproperty, &model.m_scalar,
                          &model.m_nsp2,     &model.m_gap,      &model.m_movableBearings,
                          &model.m_fixedBearings, &model.m_cables, &model.m_pinRollers,
                          &model.m_rbcks,    &model.m_rigid,    &model.m_trusses,   &model.m_materials};
  model.BindNodes();
  model.BindProperties();
  int64_t unbound = 0;
  for (int i = 0; i < model.m_elements.GetRowCount(); ++i) {
    const CMxElement* element = model.m_elements.At(i);
    if (element && !element->IsComment() && (!element->m_pNodeI || !element->m_pNodeJ || !element->GetPropertyNumber()))
      ++unbound;
  }
  if (unbound) {
    state.SkipWithError("elements of the large model left unbound");
    return;
  }
  for (auto _ : state) {
    if (edited)
      for (CDataTable* table : tables) table->Touch();
    model.BindNodes();
    model.BindProperties();
  }
  state.SetItemsProcessed(state.iterations() * model.m_elements.GetRowCount());
}
BENCHMARK(BM_Bind)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Floor of the binding: the same walk over the elements, setting every link
// without looking anything up.
void BM_BindFloorWalk(benchmark::State& state) {
  CMxDataMng& model = Model();
  for (auto _ : state) {
    for (int i = 0; i < model.m_elements.GetRowCount(); ++i) {
      if (CMxElement* element = model.m_elements.At(i)) {
        element->m_pNodeI = nullptr;
        element->m_pNodeJ = nullptr;
        element->BindSection(nullptr);
        benchmark::DoNotOptimize(element->m_nProperty);
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * model.m_elements.GetRowCount());
}
BENCHMARK(BM_BindFloorWalk)->Unit(benchmark::kMillisecond);

}  // namespace
