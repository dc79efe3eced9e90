// Start-up as the user waits for it: a fresh process of the program, from
// its launch to the first paint of its main window, bare (a new document) and
// with the large model's document (38 MB), beside the floor, a fresh process
// of the least Qt program that paints one window. The first load of the
// document in a fresh process is given beside the same load in this warm
// process. Then the start-up inside this process, which already has its
// application, fonts and memory: the warm figure.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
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

long long Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The folder of this program, where the child programs are built.
std::string ProgramFolder() {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  return self.substr(0, self.rfind('/'));
}

// Runs a program of this folder with the arguments in a new process (its
// environment is this one's: the off-screen platform) and returns the number
// it prints.
long long RunChild(const std::string& name, std::vector<std::string> arguments) {
  const std::string program = ProgramFolder() + "/" + name;
  arguments.insert(arguments.begin(), program);
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (::pipe(out) != 0) throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; !failed && (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  if (failed || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty())
    throw std::runtime_error(program + " did not run to its first paint");
  return std::stoll(text);
}

// Seconds from the launch of a fresh process to its first painted window.
double FreshStartUpSeconds(const std::string& name, const std::vector<std::string>& arguments) {
  const long long start = Now();
  return static_cast<double>(RunChild(name, arguments) - start) * 1e-9;
}

// A fresh process of the program, bare and with the document, beside the
// floor; "doc_ms" is the start-up with the document less the bare one, the
// document's first load and grid in a fresh process, "first_load_ms" the
// load alone as the first work of a fresh process and "warm_load_ms" the
// same load in this process, done many times before.
void BM_FreshStartUp(benchmark::State& state) {
  const std::string folder = bench::BenchFolder();
  const std::string document = DocumentPath();
  std::vector<double> bare, withDocument, floors, firstLoads, warmLoads;
  for (auto _ : state) {
    const double seconds = FreshStartUpSeconds("startup_child", {folder});
    state.SetIterationTime(seconds);
    bare.push_back(seconds);
    withDocument.push_back(FreshStartUpSeconds("startup_child", {folder, document}));
    floors.push_back(FreshStartUpSeconds("startup_floor", {}));
    firstLoads.push_back(static_cast<double>(RunChild("startup_child", {"load", document})) * 1e-9);
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<CMxDataMng> loaded = LoadDocument(document);
    warmLoads.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  const double bareMedian = bench::Median(bare), floorMedian = bench::Median(floors);
  state.counters["floor_ms"] = floorMedian * 1e3;
  state.counters["ratio"] = bareMedian / floorMedian;
  state.counters["with_doc_ms"] = bench::Median(withDocument) * 1e3;
  state.counters["doc_ms"] = (bench::Median(withDocument) - bareMedian) * 1e3;
  state.counters["first_load_ms"] = bench::Median(firstLoads) * 1e3;
  state.counters["warm_load_ms"] = bench::Median(warmLoads) * 1e3;
}
BENCHMARK(BM_FreshStartUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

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
// In this warm process: the start-up with the document, the bare start-up
// and the load alone; "loads_over_bare" is the start-up with the document
// less the bare one, in loads.
BENCHMARK(BM_StartUpWithDocument)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

}  // namespace
