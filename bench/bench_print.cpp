// Printing the largest node and element lists: counting the pages and
// drawing every page to the recording canvas, at the full and at half the
// rows, with generated rows expanded (the running positions) and one line
// per row. Built with the user interface, the same lists and every list of
// the largest model also go to a PDF file.
#include <benchmark/benchmark.h>

#include "io/PrintFramework.h"
#include "model/DataMng.h"
#include "platform/RecordingCanvas.h"
#include "support/LargeModel.h"

#ifdef VORN_BENCH_GUI
#include <QApplication>
#include <QFile>

#include "support/Floor.h"

#include "app/PrintJob.h"
#endif

namespace {

constexpr vorn::Rect kA4{0, 0, 2000, -2800};

// The largest model with only its first `rows` node and element rows, printing those two lists.
CMxDataMng& ListModel(int rows, bool expand) {
  static CMxDataMng* models[2][2] = {};
  CMxDataMng*& model = models[rows == bench::kLargeRows][expand];
  if (!model) {
    model = new CMxDataMng;
    bench::FillModel(*model);
    if (rows < bench::kLargeRows) {
      model->m_nodes.DeleteRows(rows, bench::kLargeRows - rows, 1);
      model->m_elements.DeleteRows(rows, bench::kLargeRows - rows, 1);
    }
    ClearPrintItems(model->m_print);
    SelectPrintItem(model->m_print, 1);
    SelectPrintItem(model->m_print, 2);
    if (!expand) model->m_print.flags &= ~PRINT_OPT_EXPAND_GENERATED;
  }
  return *model;
}

void BM_PrintListsToRecording(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  CMxDataMng& model = ListModel(rows, state.range(1) != 0);
  int pages = 0;
  for (auto _ : state) {
    CListPrinter printer(model);
    vorn::RecordingCanvas dc;
    pages = printer.CountPages(dc, kA4);
    for (int page = 1; page <= pages; ++page) {
      dc.calls.clear();
      printer.DrawPage(dc, kA4, page);
      benchmark::DoNotOptimize(dc.calls.size());
    }
  }
  state.counters["pages"] = pages;
  state.counters["rows"] = rows;
}
BENCHMARK(BM_PrintListsToRecording)
    ->Args({bench::kLargeRows / 2, 1})
    ->Args({bench::kLargeRows, 1})
    ->Args({bench::kLargeRows / 2, 0})
    ->Args({bench::kLargeRows, 0})
    ->Unit(benchmark::kMillisecond);

// Counting alone: arithmetic on line counts per page.
void BM_CountPages(benchmark::State& state) {
  CMxDataMng& model = ListModel(static_cast<int>(state.range(0)), true);
  for (auto _ : state) {
    CListPrinter printer(model);
    vorn::RecordingCanvas dc;
    benchmark::DoNotOptimize(printer.CountPages(dc, kA4));
  }
}
BENCHMARK(BM_CountPages)->Arg(bench::kLargeRows / 2)->Arg(bench::kLargeRows)->Unit(benchmark::kMillisecond);

#ifdef VORN_BENCH_GUI
QApplication& Application() {
  static int argc = 1;
  static char name[] = "bench_print_gui";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

// The largest model with every list it has, as the print settings start.
CMxDataMng& AllListsModel() {
  static CMxDataMng* model = [] {
    auto* m = new CMxDataMng;
    bench::FillModel(*m);
    return m;
  }();
  return *model;
}

// The lists into a PDF file (node and element lists at half and the full
// rows, then every list of the largest model), beside the floor of writing
// the file's bytes once and syncing them.
void BM_PrintListsToPdf(benchmark::State& state) {
  Application();
  const int rows = static_cast<int>(state.range(0));
  CMxDataMng& model = state.range(1) ? AllListsModel() : ListModel(rows, true);
  const std::string path = bench::BenchFolder() + "/lists.pdf", copy = bench::BenchFolder() + "/floor.pdf";
  int pages = 0;
  std::string bytes;
  bench::TimeBesideFloor(
      state,
      [&] {
        std::string error;
        pages = WritePrintoutPdf(model, QString::fromStdString(path), error);
        if (pages < 0) state.SkipWithError(error.c_str());
      },
      [&] { bench::WriteAndSync(copy, bytes); },
      [&] {
        QFile file(QString::fromStdString(path));
        bytes = file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
      });
  state.counters["pages"] = pages;
  state.counters["rows"] = rows;
  state.counters["MB"] = bytes.size() / 1e6;
}
BENCHMARK(BM_PrintListsToPdf)
    ->Args({bench::kLargeRows / 2, 0})
    ->Args({bench::kLargeRows, 0})
    ->Args({bench::kLargeRows, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
#endif

}  // namespace
