// The structure drawing on a printed page and on the clipboard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>

#include "app/ShellTestSupport.h"
#include "drawing/FigOutput.h"
#include "drawing/FigView.h"
#include "drawing/RecordedCalls.h"
#include "platform/RecordingCanvas.h"
#include "support/TempFolder.h"
#include "support/TwoNodeModel.h"

using namespace drawing;

namespace {

class FigOutput : public ::testing::Test, protected RecordedCalls {
 protected:
  void SetUp() override {
    TestApplication();
    g_nAxisUp = 3;
    // Two nodes ten units apart along X, an element, a support, a nodal load.
    CMxDataMng& dm = doc.DataMng();
    AddTwoNodesAndAnElement(dm);
    AddNodalLoadOnNodeTwo(dm);
    view = std::make_unique<CFigView>(doc);
    view->resize(400, 300);
    view->Scene().angles = {0, 0, 0};
    view->Scene().flags |= kNodalLoads;
    view->Render();
  }
  static int Inked(const QImage& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) inked += image.pixel(x, y) != qRgb(255, 255, 255);
    return inked;
  }

  CZVornDoc doc;
  std::unique_ptr<CFigView> view;
};

}  // namespace

// The window 400 x 300 fitted: scale 36, nodes at (20,150) and (380,150).
TEST_F(FigOutput, APageTwiceAsWideAndThriceAsHighDoublesScaleAndSymbols) {
  FigScene& scene = view->Scene();
  scene.flags &= ~kFit;
  ASSERT_DOUBLE_EQ(scene.view.scale, 36);
  const FigScene before = scene;
  vorn::RecordingCanvas canvas;
  // 0.1 mm with y up, as the printer's printable area gives it.
  ASSERT_TRUE(DrawFigurePage(scene, canvas, {0, 0, 800, -900}, {0, 0, 400, 300}));
  const auto& calls = canvas.calls;
  // Scale 72 about the page's middle (400, -450); y grows upwards.
  EXPECT_TRUE(Has(calls, "move (40,-450)"));
  EXPECT_TRUE(Has(calls, "line (760,-450)"));
  // The load's arrow points up the page, its head twice as long; node radius 3 × 2 capped at 5.
  EXPECT_TRUE(Has(calls, "line (760,-378)"));
  EXPECT_TRUE(Has(calls, "polygon (768,-394) (760,-378) (752,-394)"));
  EXPECT_TRUE(Has(calls, "font ＭＳ ゴシック 53"));
  EXPECT_EQ(scene.view.scale, before.view.scale);
  EXPECT_EQ(scene.view.rect, before.view.rect);
  EXPECT_FALSE(scene.view.yUp);
  EXPECT_EQ(scene.symbols, FigSymbols{});
  EXPECT_EQ(FigSymbols{}.Scaled(2).nodeRadius, 5);
  EXPECT_EQ(FigSymbols{}.Scaled(2).headLength, 16);

  // An empty page or window prints nothing.
  vorn::RecordingCanvas none;
  EXPECT_FALSE(DrawFigurePage(scene, none, {0, 0, 0, -900}, {0, 0, 400, 300}));
  EXPECT_FALSE(DrawFigurePage(scene, none, {0, 0, 800, -900}, {0, 0, 0, 0}));
  EXPECT_TRUE(none.calls.empty());
}

TEST_F(FigOutput, APrintedPdfPageHoldsTheDrawing) {
  auto print = [this](const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(path);
    EXPECT_TRUE(view->PrintPage(printer));
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
  };
  TempFolder folder;
  const QByteArray drawing = print(QString::fromStdString(folder.File("fig-drawing.pdf")));
  view->Scene().flags = 0;  // the title alone
  const QByteArray empty = print(QString::fromStdString(folder.File("fig-empty.pdf")));
  ASSERT_TRUE(drawing.startsWith("%PDF"));
  EXPECT_EQ(drawing.count("/Type /Page\n") + drawing.count("/Type /Page "), 1);
  EXPECT_GT(drawing.size(), empty.size());
}

TEST_F(FigOutput, CopyPutsAnSvgTitledZVornAndAnImageOnTheClipboard) {
  QApplication::clipboard()->clear();
  ASSERT_TRUE(view->OnCommand(57634));
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
  const QString svg = QString::fromUtf8(data->data(QStringLiteral("image/svg+xml")));
  EXPECT_TRUE(svg.contains(QStringLiteral("<title>Z-Vorn</title>")));
  EXPECT_TRUE(svg.contains(QStringLiteral("viewBox=\"0 0 400 300\"")));
  // The picture's size follows the screen's resolution.
  const QRegularExpressionMatch width = QRegularExpression(QStringLiteral("width=\"([0-9.]+)mm\"")).match(svg);
  ASSERT_TRUE(width.hasMatch());
  const int dpi = (view->logicalDpiX() + view->logicalDpiY() + 1) / 2;
  EXPECT_NEAR(width.captured(1).toDouble(), 400 * 25.4 / dpi, 0.01);
  EXPECT_TRUE(svg.contains(QStringLiteral("polyline")) || svg.contains(QStringLiteral("path")));

  ASSERT_TRUE(data->hasImage());
  const QImage image = qvariant_cast<QImage>(data->imageData());
  EXPECT_EQ(image.size(), QSize(400, 300));
  EXPECT_EQ(image, view->Render());
  EXPECT_GT(Inked(image), 400);
  EXPECT_DOUBLE_EQ(view->Scene().view.scale, 36);  // nothing re-fitted or left scaled
}
