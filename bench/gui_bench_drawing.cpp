// Drawing the largest model (65,536 rows of nodes and elements with loads and
// masses) into a 1920x1080 image with the raster engine, whole and by halves
// and quarters of the element rows to show the growth with the element count.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "drawing/FigScene.h"
#include "model/DataMng.h"
#include "platform/qt/QtCanvas.h"
#include "support/LargeModel.h"

namespace {

CMxDataMng& Model() {
  static CMxDataMng* model = [] {
    auto* m = new CMxDataMng();
    bench::FillModel(*m);
    m->BindNodes();
    m->BindProperties();
    return m;
  }();
  return *model;
}

void BM_DrawLargeModel(benchmark::State& state) {
  CMxDataMng& model = Model();
  drawing::FigScene scene;
  scene.model = &model;
  scene.flags = drawing::kInitialFlags | drawing::kSupports | drawing::kNodalLoads | drawing::kDistributedLoads |
                drawing::kMasses;
  // Only the first share of element rows is drawn: elements 1 .. rows.
  scene.elementFilter.Parse("1-" + std::to_string(state.range(0)));
  scene.Rotate();
  QImage image(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    vorn::QtCanvas canvas(painter);
    scene.view.rect = {0, 0, 1920, 1080};
    drawing::DrawFigure(scene, canvas);
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DrawLargeModel)->Arg(16384)->Arg(32768)->Arg(65536)->Arg(262144)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
