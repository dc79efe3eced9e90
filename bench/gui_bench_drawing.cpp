// Drawing the largest model (65,536 rows of nodes and elements with loads and
// masses) into a 1920x1080 image as the screen draws it, whole and by parts of
// the element rows to show the growth with the element count, layer by layer,
// and the walk of the layers alone; then the same picture printed on an A4
// page as PDF and copied as SVG and PNG.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/PrintCanvas.h"
#include "app/PrintJob.h"
#include "drawing/FigBar.h"
#include "drawing/FigControl.h"
#include "drawing/FigOutput.h"
#include "drawing/FigScene.h"
#include "model/DataMng.h"
#include "platform/qt/ImageCanvas.h"
#include "support/Floor.h"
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

// Draws the scene into a 1920x1080 image once an iteration, as the screen does.
// A first frame, untimed, grows the working lists and the model's indexes
// to their size.
void DrawFrames(benchmark::State& state, drawing::FigScene& scene) {
  QImage image(1920, 1080, QImage::Format_RGB32);
  auto draw = [&] {
    image.fill(Qt::white);
    vorn::ImageCanvas canvas(image);
    scene.view.rect = {0, 0, 1920, 1080};
    drawing::DrawFigure(scene, canvas.canvas());
  };
  draw();
  for (auto _ : state) draw();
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
  DrawFrames(state, scene);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetComplexityN(state.range(0));
}
// The whole model with one more layer per step, to show what each layer costs.
void BM_DrawLayers(benchmark::State& state) {
  static const std::pair<unsigned, const char*> kSteps[] = {
      {drawing::kElements, "elements"},
      {drawing::kNodes, "+nodes"},
      {drawing::kSupports, "+supports"},
      {drawing::kNodalLoads, "+nodal loads"},
      {drawing::kDistributedLoads, "+distributed loads"},
      {drawing::kMasses, "+masses"},
      {drawing::kNodeNumbers | drawing::kElementNumbers, "+numbers"},
  };
  drawing::FigScene scene;
  scene.model = &Model();
  scene.flags = drawing::kFit | drawing::kTriad;
  for (int i = 0; i <= state.range(0); ++i) scene.flags |= kSteps[i].first;
  state.SetLabel(kSteps[state.range(0)].second);
  scene.Rotate();
  DrawFrames(state, scene);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawLayers)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->UseRealTime();

// The layers of step `range(0)`: a check box of the drawing's bar, or every
// one of them together (the last step), named in the label.
unsigned LayersOfStep(benchmark::State& state) {
  const std::vector<CFigBar::Check>& checks = CFigBar::Checks();
  const auto step = static_cast<size_t>(state.range(0));
  if (step < checks.size()) {
    state.SetLabel(checks[step].text);
    return checks[step].flag;
  }
  unsigned layers = 0;
  for (const CFigBar::Check& check : checks) layers |= check.flag;
  state.SetLabel("every layer");
  return layers;
}

// The whole model fitted into the view with the nodes, the elements and the layers.
drawing::FigScene SceneWithLayers(unsigned layers) {
  drawing::FigScene scene;
  scene.model = &Model();
  scene.flags = drawing::kFit | drawing::kTriad | drawing::kNodes | drawing::kElements | layers;
  scene.Rotate();
  scene.view.rect = {0, 0, 1920, 1080};
  return scene;
}

// Times draw(scene) of the step's layers beside one bare write of `pixels`
// pixels, the floor, and beside draw(scene) of the nodes and elements alone
// outside the timed work: "over_nodes_elements" is the one over the other.
// A first drawing of each, untimed, grows the working lists.
void TimeLayersBesideNodesAndElements(benchmark::State& state, size_t pixels,
                                      const std::function<void(drawing::FigScene&)>& draw) {
  drawing::FigScene nodesAndElements = SceneWithLayers(0), scene = SceneWithLayers(LayersOfStep(state));
  draw(scene);
  draw(nodesAndElements);
  std::vector<double> layerTimes, baseTimes;
  std::vector<uint32_t> frame(pixels);
  bench::TimeBesideFloor(
      state, [&] { layerTimes.push_back(bench::Seconds([&] { draw(scene); })); },
      [&] {
        std::fill(frame.begin(), frame.end(), 0xFFFFFFFFu);
        benchmark::DoNotOptimize(frame.data());
      },
      [&] { baseTimes.push_back(bench::Seconds([&] { draw(nodesAndElements); })); });
  state.counters["over_nodes_elements"] = bench::Median(layerTimes) / bench::Median(baseTimes);
}

// Each layer's frames on the screen: a 1920x1080 image drawn as the screen
// draws it, the view turned first, as Shift+Left turns it, where `turning`.
void TimeScreenLayers(benchmark::State& state, bool turning) {
  QImage image(1920, 1080, QImage::Format_RGB32);
  TimeLayersBesideNodesAndElements(state, static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()),
                                   [&image, turning](drawing::FigScene& drawn) {
                                     if (turning && drawing::ApplyKey(drawn, drawing::FigKey::left, true, false) ==
                                                        drawing::FigChange::rotate)
                                       drawn.Rotate();
                                     image.fill(Qt::white);
                                     vorn::ImageCanvas canvas(image);
                                     drawing::DrawFigure(drawn, canvas.canvas());
                                   });
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Each check box of the drawing's bar on the whole model, and every one of
// them together, drawn into a 1920x1080 image as the screen draws it.
void BM_DrawEachLayer(benchmark::State& state) { TimeScreenLayers(state, false); }
BENCHMARK(BM_DrawEachLayer)->DenseRange(0, 18)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same while the view turns a step before each frame: nothing drawn for
// one view serves the next.
void BM_TurnEachLayer(benchmark::State& state) { TimeScreenLayers(state, true); }
BENCHMARK(BM_TurnEachLayer)->DenseRange(0, 18)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same on paper: the page picture that the print preview and a printer
// get (A4 upright at 300 dpi) of the window's view.
void BM_PageEachLayer(benchmark::State& state) {
  const vorn::Rect a4{0, 0, 2100, -2970}, client{0, 0, 1920, 1080};
  drawing::FigScene bare = SceneWithLayers(0);
  const QImage page = drawing::FigurePageImage(bare, a4, client, 300);
  TimeLayersBesideNodesAndElements(state, static_cast<size_t>(page.width()) * static_cast<size_t>(page.height()),
                                   [&](drawing::FigScene& drawn) {
                                     benchmark::DoNotOptimize(drawing::FigurePageImage(drawn, a4, client, 300).width());
                                   });
}
BENCHMARK(BM_PageEachLayer)->DenseRange(0, 18)->UseManualTime()->Unit(benchmark::kMillisecond);

drawing::FigScene WholeModelScene() {
  drawing::FigScene scene;
  scene.model = &Model();
  scene.flags = drawing::kInitialFlags | drawing::kSupports | drawing::kNodalLoads | drawing::kDistributedLoads |
                drawing::kMasses;
  scene.Rotate();
  scene.view.rect = {0, 0, 1920, 1080};
  return scene;
}

// Every load and mass layer with the node and element filters both cut to
// the first sixteenth of the model's numbers, beside the same view unfiltered:
// a filtered view should cost in proportion to what it shows. The counter
// "share" is the filtered frame's time over the whole frame's.
void BM_DrawFilteredView(benchmark::State& state) {
  auto frameTime = [](drawing::FigScene& scene, int frames) {
    QImage image(1920, 1080, QImage::Format_RGB32);
    auto draw = [&] {
      image.fill(Qt::white);
      vorn::ImageCanvas canvas(image);
      drawing::DrawFigure(scene, canvas.canvas());
    };
    draw();  // the working lists grow once
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) draw();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
  };
  drawing::FigScene whole = WholeModelScene();
  drawing::FigScene filtered = WholeModelScene();
  // Node and element numbers of the large model run up to 4 x 65,536.
  const std::string sixteenth = "1-" + std::to_string(4 * 65536 / 16);
  filtered.nodeFilter.Parse(sixteenth);
  filtered.elementFilter.Parse(sixteenth);
  double filteredTime = 0, wholeTime = 0;
  for (auto _ : state) {
    filteredTime += frameTime(filtered, 5);
    state.PauseTiming();
    wholeTime += frameTime(whole, 5);
    state.ResumeTiming();
  }
  state.counters["share"] = filteredTime / wholeTime;
  state.counters["filtered_ms"] = 1000 * filteredTime / static_cast<double>(state.iterations());
  state.counters["whole_ms"] = 1000 * wholeTime / static_cast<double>(state.iterations());
}

// The walk of the layers alone, every shape dropped as the screen's canvas
// takes them, one by one: what the drawing costs before a pixel is painted.
class DroppingCanvas : public vorn::BasicCanvas {
 public:
  vorn::Pen SelectPen(const vorn::Pen& pen) override { return std::exchange(m_pen, pen); }
  vorn::Brush SelectBrush(const vorn::Brush& brush) override { return std::exchange(m_brush, brush); }
  vorn::Font SelectFont(const vorn::Font& font) override { return std::exchange(m_font, font); }
  vorn::RasterOp SetRasterOp(vorn::RasterOp op) override { return std::exchange(m_op, op); }
  vorn::Color SetTextColor(vorn::Color color) override { return std::exchange(m_text, color); }
  int SetTextAlign(int align) override { return std::exchange(m_align, align); }
  void MoveTo(vorn::Point) override {}
  void LineTo(vorn::Point) override {}
  void Polyline(const std::vector<vorn::Point>&) override {}
  void Polygon(const std::vector<vorn::Point>&) override {}
  void Rectangle(const vorn::Rect&) override {}
  void Ellipse(const vorn::Rect&) override {}
  void Arc(const vorn::Rect&, vorn::Point, vorn::Point) override {}
  void PolyBezier(const std::vector<vorn::Point>&) override {}
  void TextOut(vorn::Point, const std::string&) override {}
  void Lines(const std::vector<vorn::Point>&) override {}
  void Polylines(const std::vector<vorn::Point>&, const std::vector<int>&) override {}
  void Polygons(const std::vector<vorn::Point>&, const std::vector<int>&) override {}
  void PolyBeziers(const std::vector<vorn::Point>&, const std::vector<int>&) override {}
  bool WantsBatches() const override { return false; }
  int TextWidth(const std::string& text) override { return 8 * static_cast<int>(text.size()); }
  void SetClip(const vorn::Rect&) override {}
  void ResetClip() override {}

 private:
  vorn::Pen m_pen;
  vorn::Brush m_brush;
  vorn::Font m_font;
  vorn::RasterOp m_op = vorn::RasterOp::copyPen;
  vorn::Color m_text = 0;
  int m_align = 0;
};

void BM_WalkLayers(benchmark::State& state) {
  drawing::FigScene scene = WholeModelScene();
  DroppingCanvas canvas;
  for (auto _ : state) drawing::DrawFigure(scene, canvas);
}
BENCHMARK(BM_WalkLayers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFilteredView)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole model printed on an A4 page as a PDF file, by our own page
// writer, beside its floor: one write and sync of the file's bytes. The
// argument is the share of the model drawn (node and element numbers up to
// 4 x rows), to show the growth. "qt_ms" is the same page painted once
// through Qt's PDF engine (the way of a printer and the preview), whose
// compression alone costs seconds; "pdf_MB" is our file.
void BM_PrintLargeModel(benchmark::State& state) {
  drawing::FigScene scene = WholeModelScene();
  const std::string numbers = "1-" + std::to_string(4 * state.range(0));
  scene.nodeFilter.Parse(numbers);
  scene.elementFilter.Parse(numbers);
  const QString path = QDir::temp().absoluteFilePath(QStringLiteral("vorn-bench-drawing.pdf"));
  const std::string floorPath = bench::BenchFolder() + "/floor.pdf";
  auto a4 = [&path](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(path);
  };
  QByteArray pdf;
  bench::TimeBesideFloor(
      state,
      [&] {
        QPrinter printer(QPrinter::HighResolution);
        a4(printer);
        benchmark::DoNotOptimize(drawing::PrintFigure(scene, printer, {0, 0, 1920, 1080}));
      },
      [&] { bench::WriteAndSync(floorPath, std::string_view(pdf.constData(), static_cast<size_t>(pdf.size()))); },
      [&] {
        QFile file(path);
        pdf = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
      });
  state.counters["pdf_MB"] = static_cast<double>(pdf.size()) / 1e6;
  {
    const auto start = std::chrono::steady_clock::now();
    QPrinter printer(QPrinter::HighResolution);
    a4(printer);
    QPainter painter(&printer);
    const double unit = printer.resolution() / 254.0;
    painter.scale(unit, unit);
    CPrintCanvas canvas(painter);
    benchmark::DoNotOptimize(drawing::DrawFigurePage(scene, canvas, PrintableArea(printer), {0, 0, 1920, 1080}));
    painter.end();
    const auto end = std::chrono::steady_clock::now();
    state.counters["qt_ms"] = std::chrono::duration<double, std::milli>(end - start).count();
  }
  QFile::remove(path);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PrintLargeModel)
    ->Arg(32768)
    ->Arg(65536)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The whole model printed in grey, once to a PDF file ("file", the way of a
// printer that prints to a file), once into the print preview, whose pages
// are then shown ("preview"), and once painted as for a printer ("printer":
// the page of an A4 printer of 600 dpi set to greys, through Qt's PDF engine,
// which makes what a printer's spooler gets). The floor is the preview of an
// empty page, the bare work of the preview itself. The argument 1 turns on
// every check box of the drawing's bar.
void BM_PrintLargeModelInGrey(benchmark::State& state) {
  drawing::FigScene scene = WholeModelScene();
  if (state.range(0) == 1) {
    for (const CFigBar::Check& check : CFigBar::Checks()) scene.flags |= check.flag;
    state.SetLabel("every layer");
  }
  const QString path = QDir::temp().absoluteFilePath(QStringLiteral("vorn-bench-grey.pdf"));
  auto greyA4 = [](QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setColorMode(QPrinter::GrayScale);
  };
  auto preview = [&](bool empty) {
    QPrinter printer;
    greyA4(printer);
    QPrintPreviewWidget widget(&printer);
    QObject::connect(&widget, &QPrintPreviewWidget::paintRequested, [&](QPrinter* target) {
      if (empty) {
        QPainter painter(target);
      } else {
        drawing::PrintFigure(scene, *target, {0, 0, 1920, 1080});
      }
    });
    widget.resize(1000, 800);
    widget.updatePreview();
    benchmark::DoNotOptimize(widget.grab().size());
  };
  std::vector<double> files, printers;
  auto seconds = [](const std::function<void()>& job) {
    const auto start = std::chrono::steady_clock::now();
    job();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  bench::TimeBesideFloor(
      state, [&] { preview(false); }, [&] { preview(true); },
      [&] {
        files.push_back(seconds([&] {
          QPrinter printer(QPrinter::HighResolution);
          greyA4(printer);
          printer.setOutputFormat(QPrinter::PdfFormat);
          printer.setOutputFileName(path);
          drawing::PrintFigure(scene, printer, {0, 0, 1920, 1080});
        }));
        printers.push_back(seconds([&] {
          QPrinter printer(QPrinter::HighResolution);
          greyA4(printer);
          printer.setOutputFormat(QPrinter::PdfFormat);
          printer.setOutputFileName(path);
          printer.setResolution(600);
          drawing::PaintFigure(scene, printer, {0, 0, 1920, 1080});
        }));
      });
  state.counters["file_ms"] = bench::Median(files) * 1e3;
  state.counters["printer_ms"] = bench::Median(printers) * 1e3;
  QFile::remove(path);
}
BENCHMARK(BM_PrintLargeModelInGrey)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The whole model's drawing with every layer written as a grey A4 PDF file,
// the way of a printer that prints to a file, beside its floor: one bare
// write and sync of the same bytes. "bytes" is the file's size.
void BM_PrintLargeModelPdf(benchmark::State& state) {
  drawing::FigScene scene = WholeModelScene();
  for (const CFigBar::Check& check : CFigBar::Checks()) scene.flags |= check.flag;
  const std::string path = bench::BenchFolder() + "/drawing.pdf";
  const std::string floorPath = bench::BenchFolder() + "/floor.pdf";
  std::string bytes;
  bench::TimeBesideFloor(
      state,
      [&] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setColorMode(QPrinter::GrayScale);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
        drawing::PrintFigure(scene, printer, {0, 0, 1920, 1080});
      },
      [&] { bench::WriteAndSync(floorPath, bytes); },
      [&] {
        QFile file(QString::fromStdString(path));
        if (file.open(QIODevice::ReadOnly)) bytes = file.readAll().toStdString();
      });
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PrintLargeModelPdf)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_CopyLargeModel(benchmark::State& state) {
  drawing::FigScene scene = WholeModelScene();
  for (auto _ : state) {
    std::unique_ptr<QMimeData> data(drawing::FigureMimeData(scene, QSize(1920, 1080), 96, 96));
    benchmark::DoNotOptimize(data.get());
  }
}
BENCHMARK(BM_CopyLargeModel)->Unit(benchmark::kMillisecond);

// The copy and then a paste that asks for the SVG.
void BM_CopyLargeModelAndPasteSvg(benchmark::State& state) {
  drawing::FigScene scene = WholeModelScene();
  for (auto _ : state) {
    std::unique_ptr<QMimeData> data(drawing::FigureMimeData(scene, QSize(1920, 1080), 96, 96));
    benchmark::DoNotOptimize(data->data(QStringLiteral("image/svg+xml")).size());
  }
}
BENCHMARK(BM_CopyLargeModelAndPasteSvg)->Unit(benchmark::kMillisecond);

// Timed in real time, so that the frames a second count the wait on the workers too.
BENCHMARK(BM_DrawLargeModel)
    ->Arg(16384)
    ->Arg(32768)
    ->Arg(65536)
    ->Arg(262144)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity();

}  // namespace
