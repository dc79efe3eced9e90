#include "platform/qt/ImageCanvas.h"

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
    : m_pixels(Pixels(image)), m_painter(&image), m_qt(m_painter), m_raster(m_pixels, m_qt, Glyphs(image)) {}

}  // namespace vorn
