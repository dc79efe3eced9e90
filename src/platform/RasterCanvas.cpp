#include "platform/RasterCanvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Bezier.h"

namespace vorn {
namespace {

uint32_t PixelOf(Color c) { return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu); }

// The eight rows of a hatch, bit k for the pixels whose x is k modulo 8; the
// pattern starts at the device's origin, as on the screen.
unsigned HatchRow(BrushStyle style, int y) {
  const int row = y & 7;
  const unsigned horizontal = row == 3 ? 0xFFu : 0u, vertical = 1u << 4;
  const unsigned forward = 1u << row, backward = 1u << (7 - row);
  switch (style) {
    case BrushStyle::horizontal: return horizontal;
    case BrushStyle::vertical: return vertical;
    case BrushStyle::forwardDiagonal: return forward;
    case BrushStyle::backwardDiagonal: return backward;
    case BrushStyle::cross: return horizontal | vertical;
    case BrushStyle::diagonalCross: return forward | backward;
    case BrushStyle::solid:
    case BrushStyle::none: break;
  }
  return 0xFFu;
}

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// A line along its major axis u (minor v), ends in 1/64 pixel: a pixel for
// each u from the pixel nearest the first end to the one nearest the last,
// its v taken in 16.16 fixed point half a pixel on, both ends included.
// plot(u, v) is called for u in [uLow, uHigh) only.
template <class Plot>
void StepLine(int64_t u1, int64_t v1, int64_t u2, int64_t v2, int64_t uLow, int64_t uHigh, Plot plot) {
  if (u1 > u2) {
    std::swap(u1, u2);
    std::swap(v1, v2);
  }
  const int64_t inc = u2 == u1 ? 0 : (v2 - v1) * 65536 / (u2 - u1);
  int64_t v = v1 * 1024 - (inc >> 1);
  u1 -= 32;
  u2 += 32;
  const int64_t first = (u1 + 32) >> 6, end = (u2 + 32) >> 6;
  v += (first * 64 + (inc > 0 ? 32 : 0) - u1) * inc >> 6;
  const int64_t from = std::max(first, uLow), to = std::min(end, uHigh);
  v += (from - first) * inc;
  for (int64_t u = from; u < to; ++u, v += inc) plot(u, v >> 16);
}

}  // namespace

RasterCanvas::RasterCanvas(PixelImage image, Canvas& other)
    : m_image(image), m_other(other), m_clip{0, 0, image.width, image.height} {}

bool RasterCanvas::OwnPen() const {
  return m_op == RasterOp::copyPen && m_pen.width <= 1 &&
         (m_pen.style == PenStyle::solid || m_pen.style == PenStyle::none);
}

bool RasterCanvas::OwnBrush() const { return m_op == RasterOp::copyPen; }

Canvas& RasterCanvas::Other() {
  if (m_otherPen != m_pen) m_other.SelectPen(*(m_otherPen = m_pen));
  if (m_otherBrush != m_brush) m_other.SelectBrush(*(m_otherBrush = m_brush));
  if (m_otherFont != m_font) m_other.SelectFont(*(m_otherFont = m_font));
  if (m_otherOp != m_op) m_other.SetRasterOp(*(m_otherOp = m_op));
  if (m_otherTextColor != m_textColor) m_other.SetTextColor(*(m_otherTextColor = m_textColor));
  if (m_otherAlign != m_nAlign) m_other.SetTextAlign(*(m_otherAlign = m_nAlign));
  return m_other;
}

Pen RasterCanvas::SelectPen(const Pen& pen) {
  m_penPixel = PixelOf(pen.color);
  return std::exchange(m_pen, pen);
}

Brush RasterCanvas::SelectBrush(const Brush& brush) {
  m_brushPixel = PixelOf(brush.color);
  return std::exchange(m_brush, brush);
}

Font RasterCanvas::SelectFont(const Font& font) { return std::exchange(m_font, font); }
RasterOp RasterCanvas::SetRasterOp(RasterOp op) { return std::exchange(m_op, op); }
Color RasterCanvas::SetTextColor(Color color) { return std::exchange(m_textColor, color); }
int RasterCanvas::SetTextAlign(int align) { return std::exchange(m_nAlign, align); }

void RasterCanvas::Span(int y, int x0, int x1, uint32_t pixel) {
  if (y < m_clip.top || y >= m_clip.bottom) return;
  x0 = std::max(x0, m_clip.left);
  x1 = std::min(x1, m_clip.right - 1);
  if (x0 > x1) return;
  uint32_t* row = m_image.bits + y * m_image.stride;
  std::fill(row + x0, row + x1 + 1, pixel);
}

void RasterCanvas::FillSpan(int y, int x0, int x1) {
  if (m_brush.style == BrushStyle::none) return;
  if (m_brush.style == BrushStyle::solid) return Span(y, x0, x1, m_brushPixel);
  if (y < m_clip.top || y >= m_clip.bottom) return;
  const unsigned bits = HatchRow(m_brush.style, y);
  uint32_t* row = m_image.bits + y * m_image.stride;
  for (int x = std::max(x0, m_clip.left), last = std::min(x1, m_clip.right - 1); x <= last; ++x)
    if (bits >> (x & 7) & 1u) row[x] = m_brushPixel;
}

void RasterCanvas::Line(Point a, Point b) {
  const int64_t x1 = int64_t{a.x} * 64, y1 = int64_t{a.y} * 64, x2 = int64_t{b.x} * 64, y2 = int64_t{b.y} * 64;
  const uint32_t pixel = m_penPixel;
  auto plot = [this, pixel](int64_t x, int64_t y) {
    if (y >= m_clip.top && y < m_clip.bottom) m_image.bits[y * m_image.stride + x] = pixel;
  };
  if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
    StepLine(y1, x1, y2, x2, m_clip.top, m_clip.bottom, [&](int64_t y, int64_t x) {
      if (x >= m_clip.left && x < m_clip.right) m_image.bits[y * m_image.stride + x] = pixel;
    });
  } else {
    StepLine(x1, y1, x2, y2, m_clip.left, m_clip.right, plot);
  }
}

void RasterCanvas::Outline(const Point* points, int count, bool closed) {
  if (m_pen.style == PenStyle::none) return;
  for (int i = 0; i + 1 < count; ++i) Line(points[i], points[i + 1]);
  if (closed && count > 2) Line(points[count - 1], points[0]);
}

// Odd-even fill of the pixels whose centres lie inside the polygon; a centre
// on a left edge is in, on a right edge out.
void RasterCanvas::Fill(const Point* points, int count) {
  if (m_brush.style == BrushStyle::none || count < 3) return;
  int top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i) {
    top = std::min(top, points[i].y);
    bottom = std::max(bottom, points[i].y);
  }
  top = std::max(top, m_clip.top);
  bottom = std::min(bottom, m_clip.bottom);
  for (int y = top; y < bottom; ++y) {
    m_crossings.clear();
    for (int i = 0; i < count; ++i) {
      Point a = points[i], b = points[(i + 1) % count];
      if (a.y == b.y) continue;
      if (a.y > b.y) std::swap(a, b);
      if (y < a.y || y >= b.y) continue;
      // The first pixel right of the crossing at the row's centre: floor(x + 1/2).
      const int64_t d = 2 * (int64_t{b.y} - a.y), n = (2 * (int64_t{y} - a.y) + 1) * (int64_t{b.x} - a.x);
      m_crossings.push_back(FloorDiv(2 * int64_t{a.x} * d + 2 * n + d, 2 * d));
    }
    std::sort(m_crossings.begin(), m_crossings.end());
    for (size_t k = 0; k + 1 < m_crossings.size(); k += 2) {
      const int64_t x0 = std::max<int64_t>(m_crossings[k], m_clip.left);
      const int64_t x1 = std::min<int64_t>(m_crossings[k + 1], m_clip.right) - 1;
      if (x0 <= x1) FillSpan(y, static_cast<int>(x0), static_cast<int>(x1));
    }
  }
}

void RasterCanvas::DrawPolyline(const Point* points, int count) {
  if (!OwnPen()) return Other().Polyline(std::vector<Point>(points, points + count));
  Outline(points, count, false);
}

void RasterCanvas::DrawPolygon(const Point* points, int count) {
  if (!OwnPen() || !OwnBrush()) return Other().Polygon(std::vector<Point>(points, points + count));
  Fill(points, count);
  Outline(points, count, true);
}

void RasterCanvas::MoveTo(Point p) { m_at = p; }

void RasterCanvas::LineTo(Point p) {
  if (OwnPen()) {
    if (m_pen.style != PenStyle::none) Line(m_at, p);
  } else {
    Canvas& other = Other();
    other.MoveTo(m_at);
    other.LineTo(p);
  }
  m_at = p;
}

void RasterCanvas::Lines(const std::vector<Point>& ends) {
  if (!OwnPen()) return Canvas::Lines(ends);
  for (size_t i = 0; i + 1 < ends.size(); i += 2) {
    if (m_pen.style != PenStyle::none) Line(ends[i], ends[i + 1]);
    m_at = ends[i + 1];
  }
}

void RasterCanvas::Polyline(const std::vector<Point>& points) {
  DrawPolyline(points.data(), static_cast<int>(points.size()));
}

void RasterCanvas::Polygon(const std::vector<Point>& points) {
  DrawPolygon(points.data(), static_cast<int>(points.size()));
}

void RasterCanvas::Polylines(const std::vector<Point>& points, const std::vector<int>& counts) {
  size_t at = 0;
  for (int count : counts) {
    if (count < 0 || at + static_cast<size_t>(count) > points.size()) return;
    DrawPolyline(points.data() + at, count);
    at += static_cast<size_t>(count);
  }
}

void RasterCanvas::Polygons(const std::vector<Point>& points, const std::vector<int>& counts) {
  size_t at = 0;
  for (int count : counts) {
    if (count < 0 || at + static_cast<size_t>(count) > points.size()) return;
    DrawPolygon(points.data() + at, count);
    at += static_cast<size_t>(count);
  }
}

void RasterCanvas::PolyBezier(const std::vector<Point>& points) {
  PolyBeziers(points, {static_cast<int>(points.size())});
}

void RasterCanvas::PolyBeziers(const std::vector<Point>& points, const std::vector<int>& counts) {
  if (!OwnPen()) return Other().PolyBeziers(points, counts);
  size_t at = 0;
  for (int count : counts) {
    if (count < 0 || at + static_cast<size_t>(count) > points.size()) return;
    if (count >= 4) {
      FlattenBezier(points.data() + at, count, 0.5, m_curve);
      Outline(m_curve.data(), static_cast<int>(m_curve.size()), false);
    }
    at += static_cast<size_t>(count);
  }
}

// The ellipse of the bounds, whose pen covers left .. right and top .. bottom:
// each row holds the pixels within a quarter pixel outside the ellipse
// through the bounds' edges; the pen takes the pixels of the shape that touch
// a pixel outside it, the brush the rest.
void RasterCanvas::Ellipse(const Rect& bounds) {
  if (!OwnPen() || !OwnBrush()) return Other().Ellipse(bounds);
  const int left = std::min(bounds.left, bounds.right), right = std::max(bounds.left, bounds.right);
  const int top = std::min(bounds.top, bounds.bottom), bottom = std::max(bounds.top, bounds.bottom);
  const double cx = (static_cast<double>(left) + right) / 2, cy = (static_cast<double>(top) + bottom) / 2;
  const double a = (static_cast<double>(right) - left) / 2 + 0.25, b = (static_cast<double>(bottom) - top) / 2 + 0.25;
  struct Row {
    int64_t first = 1, last = 0;  // empty
  };
  auto row = [&](int64_t y) {
    Row r;
    if (y < top || y > bottom) return r;
    const double v = (static_cast<double>(y) - cy) / b;
    const double half = a * std::sqrt(std::max(0.0, 1 - v * v));
    r.first = static_cast<int64_t>(std::ceil(cx - half));
    r.last = static_cast<int64_t>(std::floor(cx + half));
    return r;
  };
  const bool pen = m_pen.style != PenStyle::none;
  const int64_t from = std::max<int64_t>(top, m_clip.top), to = std::min<int64_t>(bottom, m_clip.bottom - 1);
  auto clamp = [this](int64_t x) { return static_cast<int>(std::clamp<int64_t>(x, m_clip.left - 1, m_clip.right)); };
  for (int64_t y = from; y <= to; ++y) {
    const Row here = row(y), above = row(y - 1), below = row(y + 1);
    if (here.first > here.last) continue;
    const int yi = static_cast<int>(y);
    if (!pen) {
      FillSpan(yi, clamp(here.first), clamp(here.last));
      continue;
    }
    const bool inner = above.first <= above.last && below.first <= below.last;
    const int64_t in0 = inner ? std::max({here.first + 1, above.first, below.first}) : 1;
    const int64_t in1 = inner ? std::min({here.last - 1, above.last, below.last}) : 0;
    if (in0 > in1) {
      Span(yi, clamp(here.first), clamp(here.last), m_penPixel);
      continue;
    }
    FillSpan(yi, clamp(in0), clamp(in1));
    Span(yi, clamp(here.first), clamp(in0 - 1), m_penPixel);
    Span(yi, clamp(in1 + 1), clamp(here.last), m_penPixel);
  }
}

void RasterCanvas::Rectangle(const Rect& r) { Other().Rectangle(r); }

void RasterCanvas::Arc(const Rect& bounds, Point start, Point end) { Other().Arc(bounds, start, end); }

void RasterCanvas::TextOut(Point p, const std::string& utf8) { Other().TextOut(p, utf8); }

int RasterCanvas::TextWidth(const std::string& utf8) { return Other().TextWidth(utf8); }

void RasterCanvas::SetClip(const Rect& r) {
  m_clip = {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, m_image.width),
            std::min(r.bottom, m_image.height)};
  m_other.SetClip(r);
}

void RasterCanvas::ResetClip() {
  m_clip = {0, 0, m_image.width, m_image.height};
  m_other.ResetClip();
}

}  // namespace vorn
