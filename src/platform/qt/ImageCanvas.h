#pragma once
// The canvas of an off-screen picture: shapes and plain texts are painted
// straight into the image's pixels, the rest through a painter on the same
// image.
#include <QImage>
#include <QPainter>

#include "platform/RasterCanvas.h"
#include "platform/qt/QtCanvas.h"

namespace vorn {

class ImageCanvas : private StampSource {
 public:
  // The image is RGB32 or ARGB32; it stays in use until this is destroyed.
  explicit ImageCanvas(QImage& image);
  ImageCanvas(const ImageCanvas&) = delete;
  ImageCanvas& operator=(const ImageCanvas&) = delete;

  Canvas& canvas() { return m_raster; }

 private:
  static PixelImage Pixels(QImage& image);
  // A stamp painted on an image of its own, through a canvas like this one.
  std::shared_ptr<const CanvasStamp> Paint(const std::function<void(Canvas&, Point)>& draw, const Rect& box) override;
  static GlyphSource* Glyphs(const QImage& image);

  PixelImage m_pixels;  // taken before the painter holds the image
  QPainter m_painter;
  QtCanvas m_qt;
  RasterCanvas m_raster;
};

}  // namespace vorn
