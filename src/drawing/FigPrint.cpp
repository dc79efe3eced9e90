// The structure drawing on a printed page.
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "app/PrintCanvas.h"
#include "app/PrintJob.h"
#include "drawing/FigOutput.h"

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

bool PrintFigure(FigScene& scene, QPrinter& printer, vorn::Rect client) {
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
