// The structure drawing on a printed page.
#include <QDateTime>
#include <QFontInfo>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "app/PrintCanvas.h"
#include "app/PrintGlyphs.h"
#include "app/PrintJob.h"
#include "drawing/FigOutput.h"
#include "platform/AtomicFile.h"
#include "platform/FileFailure.h"
#include "platform/ForwardingCanvas.h"
#include "platform/PdfFile.h"
#include "platform/Prompts.h"
#include "platform/qt/ImageCanvas.h"

namespace drawing {

namespace {

// Both the page and the window have an area: the figure can be fitted on the page.
bool Fits(vorn::Rect page, vorn::Rect client) {
  return page.right != page.left && page.bottom != page.top && client.right != client.left &&
         client.bottom != client.top;
}

}  // namespace

bool DrawFigurePage(FigScene& scene, vorn::Canvas& canvas, vorn::Rect page, vorn::Rect client) {
  if (!Fits(page, client)) return false;
  page = {std::min(page.left, page.right), std::min(page.top, page.bottom), std::max(page.left, page.right),
          std::max(page.top, page.bottom)};
  const double pageWidth = page.right - page.left, pageHeight = page.bottom - page.top;
  const double clientWidth = std::abs(client.right - client.left), clientHeight = std::abs(client.bottom - client.top);
  const double ratio = std::min(pageWidth / clientWidth, pageHeight / clientHeight);
  const Viewport screen = scene.view;
  const FigSymbols symbols = scene.symbols;
  const vorn::Font font = scene.font;
  scene.view.scale = std::max(scene.view.scale * ratio, 1e-10);
  scene.symbols = symbols.Scaled(ratio);
  scene.view.rect = page;
  scene.view.yUp = true;
  scene.font.height = kPageFontHeight;
  DrawFigure(scene, canvas);
  // The screen keeps its own scale exactly, also when the page was fitted.
  scene.view = screen;
  scene.symbols = symbols;
  scene.font = font;
  return true;
}

bool WritesPdfFile(const QPrinter& printer) {
  // In the print preview the printer paints on the preview's pages, whatever file it names.
  const QPaintEngine* engine = printer.paintEngine();
  return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() && engine &&
         engine->type() == QPaintEngine::Pdf;
}

vorn::PdfPageFrame PdfFrame(const QPrinter& printer) {
  const QPageLayout layout = printer.pageLayout();
  const int resolution = printer.resolution();
  const QRect paper = layout.fullRectPoints();
  const QRect printable = layout.paintRectPixels(resolution);
  const bool margins = layout.mode() != QPageLayout::FullPageMode;
  const double point = 72.0 / resolution;
  return {static_cast<double>(paper.width()), static_cast<double>(paper.height()),
          margins ? printable.left() * point : 0.0, margins ? printable.top() * point : 0.0, 254.0 / resolution};
}

std::string WritePrinterPdf(QPrinter& printer, vorn::PdfCanvas& canvas, const vorn::PdfTextFonts* fonts, int pages,
                            const std::function<void(int)>& draw) {
  const QString created = QDateTime::currentDateTimeUtc().toString(QStringLiteral("'D:'yyyyMMddHHmmss'Z'"));
  const vorn::PdfInfo info{printer.docName().toStdU16String(), printer.creator().toStdU16String(),
                           created.toStdString()};
  const std::string path = printer.outputFileName().toStdString();
  try {
    vorn::CAtomicFile file(path);
    vorn::WritePdfPages(canvas, fonts, pages, draw, info, vorn::kPdfFastCompression,
                        [&file](std::string_view bytes) { file.Write(bytes); });
    file.Commit();
  } catch (const std::exception& e) {
    return vorn::WithCause(path + " を保存できませんでした", vorn::FileFailureCause(e));
  }
  return {};
}

namespace {

// A canvas in front of another that turns every colour into its grey, as a
// printer set to greys does.
class GreyCanvas : public vorn::ForwardingCanvas {
 public:
  explicit GreyCanvas(vorn::Canvas& target) : ForwardingCanvas(target) {}

  static vorn::Color Grey(vorn::Color c) {
    const int grey = qGray(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
    return vorn::MakeColor(grey, grey, grey);
  }

  vorn::Pen SelectPen(const vorn::Pen& pen) override {
    return m_target.SelectPen({pen.style, pen.width, Grey(pen.color)});
  }
  vorn::Brush SelectBrush(const vorn::Brush& brush) override {
    return m_target.SelectBrush({brush.style, Grey(brush.color)});
  }
  vorn::Color SetTextColor(vorn::Color color) override { return m_target.SetTextColor(Grey(color)); }
  // Stamps and parts are drawn in grey too.
  std::shared_ptr<const vorn::CanvasStamp> MakeStamp(
      const std::function<void(vorn::Canvas&, vorn::Point)>& draw) override {
    return m_target.MakeStamp(InGrey(draw));
  }
  std::vector<std::shared_ptr<const vorn::CanvasStamp>> MakeStamps(
      const std::vector<std::function<void(vorn::Canvas&, vorn::Point)>>& draws) override {
    std::vector<std::function<void(vorn::Canvas&, vorn::Point)>> inGrey;
    inGrey.reserve(draws.size());
    for (const auto& draw : draws) inGrey.push_back(InGrey(draw));
    return m_target.MakeStamps(inGrey);
  }
  bool DrawParts(int parts, const std::function<void(vorn::Canvas&, int)>& draw) override {
    return m_target.DrawParts(parts, InGrey(draw));
  }

 private:
  // What draw draws, drawn in grey on the canvas it is given.
  template <class Place>
  static std::function<void(vorn::Canvas&, Place)> InGrey(const std::function<void(vorn::Canvas&, Place)>& draw) {
    return [draw](vorn::Canvas& canvas, Place at) {
      GreyCanvas grey(canvas);
      draw(grey, at);
    };
  }
};

// The page written as PDF by our own canvas: the same picture as the
// printer's PDF output, made many times faster. Texts are text in fonts of
// their glyphs, which a reader searches and copies as they were drawn. A
// failed write is reported and leaves the old file whole.
bool WriteFigurePdf(FigScene& scene, QPrinter& printer, vorn::Rect client) {
  CPrintGlyphs glyphs(printer);
  vorn::PdfTextFonts fonts(glyphs);
  vorn::PdfCanvas canvas(PdfFrame(printer), &glyphs, &fonts);
  GreyCanvas grey(canvas);
  vorn::Canvas& page = printer.colorMode() == QPrinter::GrayScale ? static_cast<vorn::Canvas&>(grey) : canvas;
  const vorn::Rect area = PrintableArea(printer);
  if (!Fits(area, client)) return false;
  // Written while it is drawn.
  const std::string error =
      WritePrinterPdf(printer, canvas, &fonts, 1, [&](int) { DrawFigurePage(scene, page, area, client); });
  if (error.empty()) return true;
  vorn::CurrentPrompts().Message(error, vorn::Buttons::ok, vorn::Icon::warning);
  return false;
}

// A canvas of the page (0.1 mm, y upward from the top of the printable area)
// in front of a canvas of an image of the page at `unit` pixels to 0.1 mm:
// points, pens and fonts as the print canvas puts them on a printer of that
// resolution.
class PageOnImage : public vorn::ForwardingCanvas {
 public:
  PageOnImage(vorn::Canvas& target, double unit, QPaintDevice& device)
      : ForwardingCanvas(target), m_unit(unit), m_device(device) {}

  vorn::Pen SelectPen(const vorn::Pen& pen) override {
    m_target.SelectPen({pen.style, static_cast<int>(std::lround(pen.width * m_unit)), pen.color});
    return std::exchange(m_pen, pen);
  }
  // The family and the size the print canvas draws the font with.
  vorn::Font SelectFont(const vorn::Font& font) override {
    const auto key = std::make_pair(font.face, font.height);
    auto it = m_fonts.find(key);
    if (it == m_fonts.end() && m_bPart) {
      // The fonts are looked up on the drawing's own thread: a part that
      // needs another asks the part's canvas for a width, which only the
      // drawing's own canvas measures, and so has the parts drawn in turn.
      m_target.TextWidth(std::string());
      return std::exchange(m_font, font);
    }
    if (it == m_fonts.end()) {
      const QFont page = CPrintCanvas::PageFont(font, m_device);
      it = m_fonts.emplace(key, std::make_pair(QFontInfo(page).family().toStdString(),
                                               std::max(1, static_cast<int>(std::lround(page.pixelSize() * m_unit)))))
               .first;
    }
    vorn::Font scaled = font;
    std::tie(scaled.face, scaled.height) = it->second;
    m_target.SelectFont(scaled);
    return std::exchange(m_font, font);
  }
  void MoveTo(vorn::Point p) override { m_target.MoveTo(Map(p)); }
  void LineTo(vorn::Point p) override { m_target.LineTo(Map(p)); }
  void Polyline(const std::vector<vorn::Point>& points) override { m_target.Polyline(Map(points)); }
  void Polygon(const std::vector<vorn::Point>& points) override { m_target.Polygon(Map(points)); }
  void Rectangle(const vorn::Rect& r) override { m_target.Rectangle(Map(r)); }
  void Ellipse(const vorn::Rect& bounds) override { m_target.Ellipse(Map(bounds)); }
  // Mirroring turns the arc's sense: its ends change places.
  void Arc(const vorn::Rect& bounds, vorn::Point start, vorn::Point end) override {
    m_target.Arc(Map(bounds), Map(end), Map(start));
  }
  void PolyBezier(const std::vector<vorn::Point>& points) override { m_target.PolyBezier(Map(points)); }
  void TextOut(vorn::Point p, const std::string& utf8) override { m_target.TextOut(Map(p), utf8); }
  void Lines(const std::vector<vorn::Point>& ends) override { m_target.Lines(Map(ends)); }
  void Polylines(const std::vector<vorn::Point>& points, const std::vector<int>& counts) override {
    m_target.Polylines(Map(points), counts);
  }
  void Polygons(const std::vector<vorn::Point>& points, const std::vector<int>& counts) override {
    m_target.Polygons(Map(points), counts);
  }
  void PolyBeziers(const std::vector<vorn::Point>& points, const std::vector<int>& counts) override {
    m_target.PolyBeziers(Map(points), counts);
  }
  // A stamp drawn about the page's origin, on the image about the stamp's
  // origin: a point of it lands within a pixel of where it lands drawn in place.
  std::shared_ptr<const vorn::CanvasStamp> MakeStamp(
      const std::function<void(vorn::Canvas&, vorn::Point)>& draw) override {
    return m_target.MakeStamp(OnImage(draw));
  }
  std::vector<std::shared_ptr<const vorn::CanvasStamp>> MakeStamps(
      const std::vector<std::function<void(vorn::Canvas&, vorn::Point)>>& draws) override {
    std::vector<std::function<void(vorn::Canvas&, vorn::Point)>> onImage;
    onImage.reserve(draws.size());
    for (const auto& draw : draws) onImage.push_back(OnImage(draw));
    return m_target.MakeStamps(onImage);
  }
  bool PlaceStamp(const std::shared_ptr<const vorn::CanvasStamp>& stamp, vorn::Point p) override {
    return m_target.PlaceStamp(stamp, Map(p));
  }
  // Each part on a page of its own in front of the image's part.
  bool DrawParts(int parts, const std::function<void(vorn::Canvas&, int)>& draw) override {
    return m_target.DrawParts(parts, [this, &draw](vorn::Canvas& canvas, int part) {
      PageOnImage page = OnWorker(canvas, m_origin);
      page.m_pen = m_pen;
      page.m_font = m_font;
      draw(page, part);
    });
  }
  // The box on the image, a pixel wider all round for the rounding of what is drawn in it.
  bool Hides(const vorn::Rect& box) const override {
    const vorn::Rect on = Map(box);
    return m_target.Hides({on.left - 1, on.top - 1, on.right + 1, on.bottom + 1});
  }
  int TextWidth(const std::string& utf8) override {
    return static_cast<int>(std::lround(m_target.TextWidth(utf8) / m_unit));
  }
  // The box on the image in page units about the point, a unit wider all
  // round for the rounding of the point's place.
  std::optional<vorn::Rect> TextPixelBox(const std::string& utf8) override {
    const std::optional<vorn::Rect> on = m_target.TextPixelBox(utf8);
    if (!on || on->Empty()) return on;
    auto below = [this](int pixels) { return static_cast<int>(std::floor(pixels / m_unit)) - 1; };
    auto above = [this](int pixels) { return static_cast<int>(std::ceil(pixels / m_unit)) + 1; };
    return vorn::Rect{below(on->left), below(-on->bottom), above(on->right), above(-on->top)};
  }
  void SetClip(const vorn::Rect& r) override { m_target.SetClip(Map(r)); }

 private:
  // What draw draws about the page's origin, drawn about the image's origin
  // of a stamp; on the workers, as stamps are painted.
  std::function<void(vorn::Canvas&, vorn::Point)> OnImage(const std::function<void(vorn::Canvas&, vorn::Point)>& draw) {
    return [this, draw](vorn::Canvas& canvas, vorn::Point origin) {
      PageOnImage page = OnWorker(canvas, origin);
      draw(page, {0, 0});
    };
  }
  // A page in front of a canvas drawn on a worker, with the page's origin
  // there and the fonts looked up so far.
  PageOnImage OnWorker(vorn::Canvas& canvas, vorn::Point origin) const {
    PageOnImage page(canvas, m_unit, m_device);
    page.m_origin = origin;
    page.m_fonts = m_fonts;
    page.m_bPart = true;
    return page;
  }
  vorn::Point Map(vorn::Point p) const {
    return {m_origin.x + static_cast<int>(std::lround(p.x * m_unit)),
            m_origin.y + static_cast<int>(std::lround(-p.y * m_unit))};
  }
  std::vector<vorn::Point> Map(const std::vector<vorn::Point>& points) const {
    std::vector<vorn::Point> mapped(points.size());
    std::transform(points.begin(), points.end(), mapped.begin(), [this](vorn::Point p) { return Map(p); });
    return mapped;
  }
  vorn::Rect Map(const vorn::Rect& r) const {
    const vorn::Point a = Map(vorn::Point{r.left, r.top}), b = Map(vorn::Point{r.right, r.bottom});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }

  double m_unit;
  QPaintDevice& m_device;
  vorn::Point m_origin;  // of the page on the image
  vorn::Pen m_pen;
  vorn::Font m_font;
  std::map<std::pair<std::string, int>, std::pair<std::string, int>> m_fonts;
  bool m_bPart = false;  // drawn on a worker: Qt's fonts are not asked
};

// The resolution of the page's picture on a printer: lines of the drawing's
// thinnest pens stay one pixel wide, as the screen paints them, and the
// letters are sharp on paper.
constexpr int kPageImageDpi = 300;

}  // namespace

bool DrawFigurePageOn(FigScene& scene, vorn::Canvas& pixels, QImage& image, vorn::Rect page, vorn::Rect client,
                      int dotsPerInch) {
  PageOnImage canvas(pixels, dotsPerInch / 254.0, image);
  return DrawFigurePage(scene, canvas, page, client);
}

QImage FigurePageImage(FigScene& scene, vorn::Rect page, vorn::Rect client, int dotsPerInch) {
  const double unit = dotsPerInch / 254.0;
  const QSize size(static_cast<int>(std::ceil(std::abs(page.right - page.left) * unit)),
                   static_cast<int>(std::ceil(std::abs(page.bottom - page.top) * unit)));
  if (size.isEmpty()) return {};
  // A page's picture takes tens of megabytes, which come dear when fresh: the
  // last page's pixels are painted again once its holder has let it go.
  thread_local QImage spare;
  QImage image = std::move(spare);
  spare = QImage();
  if (image.size() != size || image.format() != QImage::Format_RGB32) image = QImage(size, QImage::Format_RGB32);
  if (image.isNull()) return {};
  const int dotsPerMeter = static_cast<int>(std::lround(dotsPerInch / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  bool drawn = false;
  {
    vorn::ImageCanvas pixels(image);
    drawn = DrawFigurePageOn(scene, pixels.canvas(), image, page, client, dotsPerInch);
  }
  if (!drawn) return {};
  spare = image;
  return image;
}

bool PrintFigure(FigScene& scene, QPrinter& printer, vorn::Rect client) {
  return WritesPdfFile(printer) ? WriteFigurePdf(scene, printer, client) : PaintFigure(scene, printer, client);
}

bool PaintFigure(FigScene& scene, QPrinter& printer, vorn::Rect client) {
  const vorn::Rect page = PrintableArea(printer);
  const QImage image = FigurePageImage(scene, page, client, kPageImageDpi);
  if (image.isNull()) return false;
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // Scaled smoothly, the thinnest lines still show in the preview's small page.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const double unit = printer.resolution() / 254.0;
  painter.drawImage(QRectF(0, 0, std::abs(page.right - page.left) * unit, std::abs(page.bottom - page.top) * unit),
                    image);
  painter.end();
  return true;
}

}  // namespace drawing
