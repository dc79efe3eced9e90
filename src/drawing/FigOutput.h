#pragma once
// The structure drawing on paper and on the clipboard: the picture of the
// window, scaled to the page in 0.1 mm with y up, or copied as SVG and PNG.
#include <functional>
#include <string>

#include "drawing/FigScene.h"
#include "platform/PdfCanvas.h"

class QImage;
class QMimeData;
class QPrinter;
class QSize;

namespace drawing {

// Height of the drawing's font on the screen (10 points) and on a printed page (15 points in 0.1 mm).
constexpr int kScreenFontHeight = 13;
constexpr int kPageFontHeight = 53;

// Draws the scene on a page in 0.1 mm with y up, as the window of the client
// size shows it: scale and symbols times the smaller ratio of the page to the
// window, centred on the page. The scene is left as it was. False, drawing
// nothing, when the page or the window is empty.
bool DrawFigurePage(FigScene& scene, vorn::Canvas& canvas, vorn::Rect page, vorn::Rect client);

// Prints one page of the scene on the printer; false when the printer cannot
// be opened, nothing could be drawn or the file could not be written. A
// PDF file is written by our own PDF canvas, anything else through Qt.
bool PrintFigure(FigScene& scene, QPrinter& printer, vorn::Rect client);
// The page as DrawFigurePage draws it on the print canvas, painted on a white
// image of the page's size at the resolution; null when nothing was drawn.
QImage FigurePageImage(FigScene& scene, vorn::Rect page, vorn::Rect client, int dotsPerInch);
// The same drawn on `pixels`, a canvas of the page's picture `image`, white.
bool DrawFigurePageOn(FigScene& scene, vorn::Canvas& pixels, QImage& image, vorn::Rect page, vorn::Rect client,
                      int dotsPerInch);
// Paints the page on the printer through a painter, as for a printer or the
// print preview: the page's picture at 300 dots an inch, drawn in one call;
// false when the printer cannot be opened or nothing could be drawn.
bool PaintFigure(FigScene& scene, QPrinter& printer, vorn::Rect client);
// The printer's output is a PDF file, which our own canvas writes (in greys
// for a printer set to greys); never so in the print preview.
bool WritesPdfFile(const QPrinter& printer);
// Where a page lands on the printer's paper, as its PDF output places it.
vorn::PdfPageFrame PdfFrame(const QPrinter& printer);
// Writes the pages that `draw` puts on the canvas (page 0 first) into the
// PDF file the printer names, with the printer's document name and creator,
// through a temporary file; an empty text, or what could not be written.
std::string WritePrinterPdf(QPrinter& printer, vorn::PdfCanvas& canvas, const vorn::PdfTextFonts* fonts, int pages,
                            const std::function<void(int)>& draw);

// The picture of a window of the size as clipboard data: an SVG whose title
// is "Z-Vorn", sized for the screen's resolution, and the same picture as an image.
QMimeData* FigureMimeData(FigScene& scene, const QSize& size, double dotsPerInchX, double dotsPerInchY);

}  // namespace drawing
