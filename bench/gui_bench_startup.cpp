// Start-up with the large model's document: the application object, its
// main window and the document named on the command line, against the bare
// start-up (a new document) and the load of the same document alone, each
// timed in the same run. Reports the start-up with the document less the
// bare start-up, in loads.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ZVornApp.h"
#include "model/DataMng.h"
#include "model/Document.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "support/Floor.h"
#include "support/LargeModel.h"

namespace {

const std::string& DocumentPath() {
  static const std::string path = [] {
    const std::string file = bench::BenchFolder() + "/bridge.fem";
    CMxDataMng model;
    bench::FillModel(model);
    SaveDocument(model, file);
    return file;
  }();
  return path;
}

// Starts the program as main does, with the arguments, and ends it again
// (outside the time).
double StartUpSeconds(const QStringList& arguments) {
  vorn::MemorySettings settings;
  const std::string folder = bench::BenchFolder();
  const auto start = std::chrono::steady_clock::now();
  auto app = std::make_unique<CZVornApp>(settings);
  const bool started = app->InitInstance(arguments, {folder, folder + "/userdata"});
  QApplication::processEvents();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!started) throw std::runtime_error("the program did not start");
  app.reset();
  return seconds;
}

void BM_StartUpWithDocument(benchmark::State& state) {
  vorn::ScriptedPrompts prompts;
  vorn::SetCurrentPrompts(&prompts);
  const QStringList withDocument = {QStringLiteral("vorn"), QString::fromStdString(DocumentPath())};
  std::vector<double> bare, loads, withDocuments;
  for (auto _ : state) {
    const double seconds = StartUpSeconds(withDocument);
    state.SetIterationTime(seconds);
    withDocuments.push_back(seconds);
    bare.push_back(StartUpSeconds({QStringLiteral("vorn")}));
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<CMxDataMng> loaded = LoadDocument(DocumentPath());
    loads.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  vorn::SetCurrentPrompts(nullptr);
  const double bareMedian = bench::Median(bare), loadMedian = bench::Median(loads);
  state.counters["bare_ms"] = bareMedian * 1e3;
  state.counters["load_ms"] = loadMedian * 1e3;
  state.counters["loads_over_bare"] = (bench::Median(withDocuments) - bareMedian) / loadMedian;
}
BENCHMARK(BM_StartUpWithDocument)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

}  // namespace
