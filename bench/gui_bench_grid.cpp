// The node grid on screen: painting one screen with 10 and with 65,536 rows,
// and scrolling page by page from the first row to the last. The cost of a
// page must not grow with the table.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <cstdlib>
#include <memory>

#include "app/FlexView.h"
#include "app/TableWindows.h"
#include "model/DataMng.h"
#include "support/LargeModel.h"

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 800;

struct NodeGrid {
  explicit NodeGrid(int rows) {
    bench::FillNodes(data.m_nodes, rows);
    view.reset(static_cast<CFlexView*>(CreateTableWindow(1, data)));
    view->SetRowLimit(0);  // the benchmark walks all 65,536 rows
    view->resize(kWidth, kHeight);
    view->show();
    QApplication::processEvents();
    screen = QImage(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  }
  void Paint() { view->viewport()->render(&screen); }

  CMxDataMng data;
  std::unique_ptr<CFlexView> view;
  QImage screen;
};

void BM_PaintScreen(benchmark::State& state) {
  NodeGrid grid(static_cast<int>(state.range(0)));
  grid.view->SetScrollPosition(1, 1);
  for (auto _ : state) grid.Paint();
  state.counters["rows_on_screen"] = grid.view->RowsPerPage();
}
BENCHMARK(BM_PaintScreen)->Arg(10)->Arg(100)->Arg(65536)->Unit(benchmark::kMicrosecond);

// One iteration: one page down and its repaint; at the last page the grid
// goes back to the top (outside the timing).
void BM_ScrollOnePage(benchmark::State& state) {
  NodeGrid grid(static_cast<int>(state.range(0)));
  const int last = grid.data.m_nodes.GetRowCount();
  for (auto _ : state) {
    if (grid.view->FirstRow() >= last) {
      state.PauseTiming();
      grid.view->SetScrollPosition(1, 1);
      state.ResumeTiming();
    }
    grid.view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    grid.Paint();
  }
}
BENCHMARK(BM_ScrollOnePage)->Arg(10)->Arg(100)->Arg(65536)->Unit(benchmark::kMicrosecond);

// The whole walk from the first row to the last page of the large table.
void BM_ScrollWholeTable(benchmark::State& state) {
  NodeGrid grid(static_cast<int>(state.range(0)));
  const int last = grid.data.m_nodes.GetRowCount();
  int pages = 0;
  for (auto _ : state) {
    grid.view->SetScrollPosition(1, 1);
    pages = 0;
    while (grid.view->FirstRow() < last) {
      grid.view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
      grid.Paint();
      ++pages;
    }
  }
  state.counters["pages"] = pages;
  state.counters["us_per_page"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScrollWholeTable)->Arg(65536)->Unit(benchmark::kMillisecond);

}  // namespace
