#include "platform/qt/ImageCanvas.h"

#include <algorithm>
#include <cstring>

#include "platform/qt/QtGlyphs.h"

namespace vorn {

PixelImage ImageCanvas::Pixels(QImage& image) {
  Q_ASSERT(image.depth() == 32);
  // bits() makes the image's pixels its own before anything draws on them.
  return {reinterpret_cast<uint32_t*>(image.bits()), image.width(), image.height(),
          static_cast<std::ptrdiff_t>(image.bytesPerLine() / 4)};
}

GlyphSource* ImageCanvas::Glyphs(const QImage& image) {
  // The painter blends text into these formats as the pixel painter does.
  const bool blendsAlike =
      image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
  return blendsAlike ? &QtGlyphs::ForThisThread() : nullptr;
}

ImageCanvas::ImageCanvas(QImage& image)
    : m_pixels(Pixels(image)), m_painter(&image), m_qt(m_painter), m_raster(m_pixels, m_qt, Glyphs(image), this) {}

std::shared_ptr<const CanvasStamp> ImageCanvas::Paint(const std::function<void(Canvas&, Point)>& draw, const Rect& box) {
  const int width = box.right - box.left, height = box.bottom - box.top;
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return nullptr;
  // Every pixel painted is opaque: those left with no alpha were not painted.
  std::memset(image.bits(), 0, static_cast<size_t>(image.sizeInBytes()));
  {
    ImageCanvas canvas(image);
    draw(canvas.canvas(), {-box.left, -box.top});
  }
  auto stamp = std::make_shared<PixelStamp>();
  stamp->left = box.left, stamp->top = box.top, stamp->width = width, stamp->height = height;
  stamp->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    std::transform(row, row + width, stamp->pixels.begin() + static_cast<std::ptrdiff_t>(y) * width,
                   [](uint32_t pixel) { return pixel >> 24 ? pixel : 0u; });
  }
  stamp->FindRuns();
  return stamp;
}

}  // namespace vorn
