// The structure drawing on a printed page.
#include <QDateTime>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <exception>

#include "app/PrintCanvas.h"
#include "app/PrintGlyphs.h"
#include "app/PrintJob.h"
#include "drawing/FigOutput.h"
#include "platform/FileFailure.h"
#include "platform/PdfFile.h"
#include "platform/Prompts.h"

namespace drawing {

bool DrawFigurePage(FigScene& scene, vorn::Canvas& canvas, vorn::Rect page, vorn::Rect client) {
  page = {std::min(page.left, page.right), std::min(page.top, page.bottom), std::max(page.left, page.right),
          std::max(page.top, page.bottom)};
  const double pageWidth = page.right - page.left, pageHeight = page.bottom - page.top;
  const double clientWidth = std::abs(client.right - client.left), clientHeight = std::abs(client.bottom - client.top);
  if (pageWidth <= 0 || pageHeight <= 0 || clientWidth <= 0 || clientHeight <= 0) return false;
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
  return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() &&
         printer.colorMode() == QPrinter::Color;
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

namespace {

// The page written as PDF by our own canvas: the same picture as the
// printer's PDF output, made many times faster. Texts are the outlines of
// their glyphs. A failed write is reported and leaves the old file whole.
bool WriteFigurePdf(FigScene& scene, QPrinter& printer, vorn::Rect client) {
  CPrintGlyphs glyphs(printer);
  vorn::PdfCanvas canvas(PdfFrame(printer), &glyphs);
  if (!DrawFigurePage(scene, canvas, PrintableArea(printer), client)) return false;
  const QString created = QDateTime::currentDateTimeUtc().toString(QStringLiteral("'D:'yyyyMMddHHmmss'Z'"));
  const vorn::PdfInfo info{printer.docName().toStdU16String(), printer.creator().toStdU16String(),
                           created.toStdString()};
  const std::string path = printer.outputFileName().toStdString();
  try {
    vorn::SavePdf(path, canvas, info);
  } catch (const std::exception& e) {
    vorn::CurrentPrompts().Message(vorn::WithCause(path + " を保存できませんでした", vorn::FileFailureCause(e)),
                                   vorn::Buttons::ok, vorn::Icon::warning);
    return false;
  }
  return true;
}

}  // namespace

bool PrintFigure(FigScene& scene, QPrinter& printer, vorn::Rect client) {
  if (WritesPdfFile(printer)) return WriteFigurePdf(scene, printer, client);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const double unit = printer.resolution() / 254.0;
  painter.scale(unit, unit);
  CPrintCanvas canvas(painter);
  const bool drawn = DrawFigurePage(scene, canvas, PrintableArea(printer), client);
  painter.end();
  return drawn;
}

}  // namespace drawing
