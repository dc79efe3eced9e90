// The structure drawing on the clipboard: SVG in the place of a metafile, and an image.
#include <QBuffer>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>

#include "drawing/FigOutput.h"
#include "platform/qt/QtCanvas.h"

namespace drawing {

namespace {

void DrawOn(FigScene& scene, QPainter& painter) {
  vorn::QtCanvas canvas(painter);
  DrawFigure(scene, canvas);
}

}  // namespace

QMimeData* FigureMimeData(FigScene& scene, const QSize& size, double dotsPerInchX, double dotsPerInchY) {
  const Viewport screen = scene.view;
  scene.view.rect = {0, 0, size.width(), size.height()};
  scene.view.yUp = false;
  QByteArray svg;
  {
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setTitle(QStringLiteral("Z-Vorn"));
    generator.setDescription(QStringLiteral("Z-Vorn"));
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    // One resolution for both directions; the frame follows the screen's pixels.
    generator.setResolution(static_cast<int>((dotsPerInchX + dotsPerInchY) / 2 + 0.5));
    QPainter painter(&generator);
    DrawOn(scene, painter);
  }
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    DrawOn(scene, painter);
  }
  scene.view = screen;
  auto* data = new QMimeData;
  data->setData(QStringLiteral("image/svg+xml"), svg);
  data->setImageData(image);
  return data;
}

}  // namespace drawing
