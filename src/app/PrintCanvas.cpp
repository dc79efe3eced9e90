/*
 * Turns the page's upward y axis into the painter's downward one and picks fonts that fit a given
 * cell height. Drawing calls are forwarded to m_base, which works on the same painter, with their
 * points and rectangles passed through Flip. SelectFont is the exception: it also sets its own
 * font on the painter.
 */
#include "app/PrintCanvas.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

CPrintCanvas::CPrintCanvas(QPainter& painter) : m_painter(painter), m_base(painter) {}

QString CPrintCanvas::JapaneseFamily() {
  // Looked up once, on the first call, and kept for the run.
  static const QString family = [] {
    const QStringList all = QFontDatabase::families();
    for (const char* preferred : {"Noto Sans CJK JP", "Noto Sans JP", "IPAGothic", "IPAexGothic"})
      if (all.contains(QString::fromLatin1(preferred))) return QString::fromLatin1(preferred);
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    return japanese.isEmpty() ? QString() : japanese.front();
  }();
  return family;
}

QFont CPrintCanvas::PageFont(const vorn::Font& font, QPaintDevice& device) {
  // As a painter on the device resolves the canvas's font.
  QFont q(vorn::ToQFont(font).resolve(QFont(QFont(), &device)), &device);
  // The height is the cell height, as the printed lists measure their lines.
  QStringList families{QString::fromStdString(font.face)};
  if (!JapaneseFamily().isEmpty()) families << JapaneseFamily();
  q.setFamilies(families);
  // The sign of the height is ignored, and 0 becomes 1 because a pixel size must be positive.
  const int height = std::max(1, std::abs(font.height));
  q.setPixelSize(height);
  const QFontMetricsF metrics(q);
  const double cell = metrics.ascent() + metrics.descent();
  // Scales by wanted over measured height: 40 wanted and a cell of 58 measured at size 40 give
  // 1600 / 58, rounded to 28.
  if (cell > 0) q.setPixelSize(std::max(1, static_cast<int>(std::lround(height * height / cell))));
  return q;
}

vorn::Font CPrintCanvas::SelectFont(const vorn::Font& font) {
  const vorn::Font previous = m_font;
  m_font = font;
  m_base.SelectFont(font);
  const auto key = std::make_pair(font.face, font.height);
  auto it = m_fonts.find(key);
  if (it == m_fonts.end()) it = m_fonts.emplace(key, PageFont(font, *m_painter.device())).first;
  // Must follow m_base.SelectFont, so that this font is the one left on the painter.
  m_painter.setFont(it->second);
  return previous;
}

std::vector<vorn::Point> CPrintCanvas::Flip(const std::vector<vorn::Point>& points) {
  std::vector<vorn::Point> flipped(points.size());
  std::transform(points.begin(), points.end(), flipped.begin(), [](vorn::Point p) { return Flip(p); });
  return flipped;
}

// Negating y swaps top and bottom, hence the min and max: 10 to 30 becomes -30 to -10.
vorn::Rect CPrintCanvas::Flip(const vorn::Rect& r) {
  return {std::min(r.left, r.right), std::min(-r.top, -r.bottom), std::max(r.left, r.right),
          std::max(-r.top, -r.bottom)};
}
