// The largest model as a document: save, load and re-save, and the binding
// of every element to its nodes and properties; each beside the plain copy
// or read of the same bytes, or the same walk without the lookups.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "model/DataMng.h"
#include "model/Document.h"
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

const std::string& Bytes() {
  static const std::string bytes = DocumentBytes(Model());
  return bytes;
}

void BM_Save(benchmark::State& state) {
  CMxDataMng& model = Model();
  for (auto _ : state) benchmark::DoNotOptimize(DocumentBytes(model).size());
  state.SetBytesProcessed(state.iterations() * Bytes().size());
  state.counters["document_bytes"] = static_cast<double>(Bytes().size());
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// Floor of the save: the same number of bytes copied into a new buffer.
void BM_SaveFloorCopyBytes(benchmark::State& state) {
  const std::string& bytes = Bytes();
  for (auto _ : state) {
    std::string copy(bytes);
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_SaveFloorCopyBytes)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
  const std::string& bytes = Bytes();
  for (auto _ : state) {
    std::unique_ptr<CMxDataMng> loaded = LoadDocumentBytes(bytes);
    benchmark::DoNotOptimize(loaded->m_elements.GetRowCount());
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

// Floor of the load: every byte read once, as little-endian 32-bit words.
void BM_LoadFloorReadBytes(benchmark::State& state) {
  const std::string& bytes = Bytes();
  for (auto _ : state) {
    uint32_t sum = 0;
    for (size_t at = 0; at + 4 <= bytes.size(); at += 4) {
      uint32_t word;
      std::memcpy(&word, bytes.data() + at, 4);
      sum += word;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_LoadFloorReadBytes)->Unit(benchmark::kMillisecond);

// Saving a loaded model again gives the same bytes.
void BM_Resave(benchmark::State& state) {
  std::unique_ptr<CMxDataMng> loaded = LoadDocumentBytes(Bytes());
  if (DocumentBytes(*loaded) != Bytes()) {
    state.SkipWithError("the loaded model saves to other bytes");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(DocumentBytes(*loaded).size());
  state.SetBytesProcessed(state.iterations() * Bytes().size());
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
