// The drawing's own painting of pixels against the screen painter's: lines
// fall on exactly the same pixels; a whole bridge differs in few pixels (the
// screen painter rounds ellipses and the joints of outlines its own way).
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <random>

#include "drawing/BridgeModel.h"
#include "drawing/FigScene.h"
#include "platform/qt/ImageCanvas.h"
#include "platform/qt/QtCanvas.h"

namespace {

QImage WhiteImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

TEST(RasterPixels, LinesFallOnTheScreenPaintersPixels) {
  TestApplication();
  std::mt19937 random(7);
  QImage ours = WhiteImage(160, 120), screens = WhiteImage(160, 120);
  {
    vorn::ImageCanvas canvas(ours);
    QPainter painter(&screens);
    painter.setPen(QPen(Qt::black, 0));
    canvas.canvas().SelectPen({vorn::PenStyle::solid, 0, 0});
    for (int i = 0; i < 2000; ++i) {
      // Ends inside the picture: where a line leaves it, the screen painter
      // clips it first and may land a pixel apart.
      const QPoint a(static_cast<int>(random() % 160), static_cast<int>(random() % 120));
      const QPoint b(static_cast<int>(random() % 160), static_cast<int>(random() % 120));
      canvas.canvas().MoveTo({a.x(), a.y()});
      canvas.canvas().LineTo({b.x(), b.y()});
      painter.drawLine(a, b);
    }
  }
  int differing = 0;
  for (int y = 0; y < ours.height(); ++y)
    for (int x = 0; x < ours.width(); ++x) differing += ours.pixel(x, y) != screens.pixel(x, y);
  EXPECT_EQ(differing, 0);
}

TEST(RasterPixels, ABridgeDiffersFromTheScreenPaintersInFewPixels) {
  TestApplication();
  bridge_model::BridgeView bridge(drawing::kSupports | drawing::kNodalLoads | drawing::kDistributedLoads |
                                  drawing::kMasses);
  CFigView& view = bridge.view;
  const QImage ours = view.Render();
  QImage screens = WhiteImage(ours.width(), ours.height());
  {
    QPainter painter(&screens);
    vorn::QtCanvas canvas(painter);
    drawing::DrawFigure(view.Scene(), canvas);
  }
  int inked = 0, differing = 0;
  for (int y = 0; y < ours.height(); ++y)
    for (int x = 0; x < ours.width(); ++x) {
      inked += screens.pixel(x, y) != qRgb(255, 255, 255);
      differing += ours.pixel(x, y) != screens.pixel(x, y);
    }
  EXPECT_GT(inked, 5000);
  EXPECT_LT(differing, inked / 50) << differing << " of " << inked;
  QDir().mkpath(QStringLiteral("grabs"));
  EXPECT_TRUE(screens.save(QDir::current().absoluteFilePath(QStringLiteral("grabs/structure_drawing_bridge_qt.png"))));
}

}  // namespace
