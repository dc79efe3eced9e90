// The largest model as a document: save and load through a file, each beside
// the floor of the same bytes in the same run (one write, one write and
// sync, one read), at three sizes to show that both grow in proportion;
// storing and loading in memory; and the binding of every element to its
// nodes and properties beside the same walk without the lookups.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "model/DataMng.h"
#include "model/Document.h"
#include "support/LargeModel.h"

namespace {

CMxDataMng& Model(int rows = bench::kLargeRows) {
  static std::map<int, std::unique_ptr<CMxDataMng>> models;
  std::unique_ptr<CMxDataMng>& model = models[rows];
  if (!model) {
    model = std::make_unique<CMxDataMng>();
    bench::FillModel(*model, rows);
  }
  g_pDataMng = model.get();
  return *model;
}

const std::string& Bytes(int rows = bench::kLargeRows) {
  static std::map<int, std::string> bytes;
  std::string& document = bytes[rows];
  if (document.empty()) document = DocumentBytes(Model(rows));
  return document;
}

// A folder of the benchmarks' files, removed at the end.
class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn-bench-XXXXXX").string();
    m_strPath = mkdtemp(pattern.data());
  }
  ~Folder() { std::filesystem::remove_all(m_strPath); }
  std::string File(const std::string& name) const { return m_strPath + "/" + name; }

 private:
  std::string m_strPath;
};

const Folder& Files() {
  static Folder folder;
  return folder;
}

std::string DocumentPath(int rows) {
  const std::string path = Files().File("model-" + std::to_string(rows) + ".fem");
  if (!std::filesystem::exists(path)) SaveDocument(Model(rows), path);
  return path;
}

void CountBytes(benchmark::State& state, int rows) {
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Bytes(rows).size()));
  state.counters["document_bytes"] = static_cast<double>(Bytes(rows).size());
}

const std::vector<int64_t> kSizes = {bench::kLargeRows / 4, bench::kLargeRows / 2, bench::kLargeRows};

// The save as the program does it: stored straight into a temporary file
// beside the target, synced, renamed over it, the folder synced.
void BM_SaveDocument(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  CMxDataMng& model = Model(rows);
  const std::string path = Files().File("saved.fem");
  for (auto _ : state) SaveDocument(model, path);
  CountBytes(state, rows);
}
BENCHMARK(BM_SaveDocument)->ArgsProduct({kSizes})->Unit(benchmark::kMillisecond)->UseRealTime();

// Floors of the save: the document's bytes, already made, written to a new
// file with one write, and with one write and a sync. (A new file: ext4
// writes a file emptied by truncation back to the disk when it is closed.)
void WriteFloor(benchmark::State& state, bool sync) {
  const int rows = static_cast<int>(state.range(0));
  const std::string& bytes = Bytes(rows);
  const std::string path = Files().File("floor.fem");
  for (auto _ : state) {
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    const bool written = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                         (!sync || ::fsync(fd) == 0);
    if (fd >= 0) ::close(fd);
    if (!written) state.SkipWithError("the floor's file cannot be written");
  }
  CountBytes(state, rows);
}
void BM_SaveFloorWrite(benchmark::State& state) { WriteFloor(state, false); }
void BM_SaveFloorWriteSync(benchmark::State& state) { WriteFloor(state, true); }
BENCHMARK(BM_SaveFloorWrite)->ArgsProduct({kSizes})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveFloorWriteSync)->ArgsProduct({kSizes})->Unit(benchmark::kMillisecond)->UseRealTime();

// The open as the program does it: the file read whole, the model built.
void BM_LoadDocument(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string path = DocumentPath(rows);
  for (auto _ : state) {
    std::unique_ptr<CMxDataMng> loaded = LoadDocument(path);
    benchmark::DoNotOptimize(loaded->m_elements.GetRowCount());
    state.PauseTiming();  // freeing the model is no part of the load
    loaded.reset();
    state.ResumeTiming();
  }
  Model(rows);  // the loaded model named itself the current one
  CountBytes(state, rows);
}
BENCHMARK(BM_LoadDocument)->ArgsProduct({kSizes})->Unit(benchmark::kMillisecond)->UseRealTime();

// Floors of the load: the file read with one read into a new buffer, and
// into a buffer already in memory (the copy from the page cache alone).
void ReadFloor(benchmark::State& state, bool newBuffer) {
  const int rows = static_cast<int>(state.range(0));
  const std::string path = DocumentPath(rows);
  std::unique_ptr<char[]> kept(new char[Bytes(rows).size()]);
  std::memset(kept.get(), 0, Bytes(rows).size());
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    if (fd < 0 || ::fstat(fd, &info) != 0) {
      state.SkipWithError("the document cannot be read");
      break;
    }
    std::unique_ptr<char[]> fresh(newBuffer ? new char[info.st_size] : nullptr);
    char* buffer = newBuffer ? fresh.get() : kept.get();
    const ssize_t n = ::read(fd, buffer, info.st_size);
    ::close(fd);
    if (n != info.st_size) state.SkipWithError("the document cannot be read");
    benchmark::DoNotOptimize(buffer);
  }
  CountBytes(state, rows);
}
void BM_LoadFloorRead(benchmark::State& state) { ReadFloor(state, true); }
void BM_LoadFloorReadInPlace(benchmark::State& state) { ReadFloor(state, false); }
BENCHMARK(BM_LoadFloorRead)->ArgsProduct({kSizes})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadFloorReadInPlace)->ArgsProduct({kSizes})->Unit(benchmark::kMillisecond)->UseRealTime();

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
