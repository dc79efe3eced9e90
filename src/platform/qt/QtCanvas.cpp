/*
 * Turns canvas calls into QPainter calls, converting colours, points and styles on the way. The
 * selecting methods keep the canvas's own value and return the one before, so a caller can put it
 * back. Text colour, alignment and the current point are merely stored until TextOut or LineTo
 * uses them. Widths and metrics are cached against the painter's font, and curves are flattened on
 * images but stay curves on other devices.
 */
#include "platform/qt/QtCanvas.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <algorithm>
#include <QPolygon>
#include <cmath>

#include "platform/Bezier.h"

namespace vorn {
namespace {

// Red is in the lowest byte: 0xFF8040 gives red 0x40, green 0x80, blue 0xFF.
QColor ToQColor(Color c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
QPoint ToQPoint(Point p) { return QPoint(p.x, p.y); }
// A Rect's right and bottom lie just outside it, while QRect's corners are inclusive: 0 to 10
// becomes 0 to 9, a width of 10.
QRect ToQRect(const Rect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

QPolygon ToQPolygon(const std::vector<Point>& points) {
  QPolygon polygon;
  polygon.reserve(static_cast<int>(points.size()));
  for (const Point& p : points) polygon << ToQPoint(p);
  return polygon;
}

Qt::PenStyle ToQPenStyle(PenStyle s) {
  switch (s) {
    case PenStyle::dash: return Qt::DashLine;
    case PenStyle::dot: return Qt::DotLine;
    case PenStyle::dashDot: return Qt::DashDotLine;
    case PenStyle::dashDotDot: return Qt::DashDotDotLine;
    case PenStyle::none: return Qt::NoPen;
    // Solid leaves the switch, so a value outside the enum also draws solid.
    case PenStyle::solid: break;
  }
  return Qt::SolidLine;
}

Qt::BrushStyle ToQBrushStyle(BrushStyle s) {
  switch (s) {
    case BrushStyle::solid: return Qt::SolidPattern;
    case BrushStyle::horizontal: return Qt::HorPattern;
    case BrushStyle::vertical: return Qt::VerPattern;
    case BrushStyle::forwardDiagonal: return Qt::FDiagPattern;
    case BrushStyle::backwardDiagonal: return Qt::BDiagPattern;
    case BrushStyle::cross: return Qt::CrossPattern;
    case BrushStyle::diagonalCross: return Qt::DiagCrossPattern;
    case BrushStyle::none: break;
  }
  return Qt::NoBrush;
}

}  // namespace

QtCanvas::QtCanvas(QPainter& painter) : m_painter(painter) {}

bool QtCanvas::Raster() const {
  return m_painter.paintEngine() && m_painter.paintEngine()->type() == QPaintEngine::Raster;
}

Pen QtCanvas::SelectPen(const Pen& pen) {
  Pen old = m_pen;
  m_pen = pen;
  QPen q(ToQColor(pen.color));
  q.setStyle(ToQPenStyle(pen.style));
  q.setWidth(pen.width);
  m_painter.setPen(q);
  return old;
}

Brush QtCanvas::SelectBrush(const Brush& brush) {
  Brush old = m_brush;
  m_brush = brush;
  m_painter.setBrush(QBrush(ToQColor(brush.color), ToQBrushStyle(brush.style)));
  return old;
}

QFont ToQFont(const Font& font) {
  QFont q(QString::fromStdString(font.face));
  // The sign of the height is dropped, and Qt accepts no pixel size below 1: -12 gives 12, 0 gives
  // 1.
  q.setPixelSize(std::max(1, std::abs(font.height)));
  q.setWeight(font.weight >= 600 ? QFont::Bold : QFont::Normal);
  q.setItalic(font.italic);
  return q;
}

Font QtCanvas::SelectFont(const Font& font) {
  Font old = m_font;
  m_font = font;
  m_painter.setFont(ToQFont(font));
  return old;
}

RasterOp QtCanvas::SetRasterOp(RasterOp op) {
  RasterOp old = m_op;
  m_op = op;
  // In either xor mode, drawing the same shape twice with the same pen brings the old pixels back.
  switch (op) {
    case RasterOp::xorPen: m_painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case RasterOp::notXorPen: m_painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
    case RasterOp::copyPen: m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver); break;
  }
  return old;
}

Color QtCanvas::SetTextColor(Color color) {
  Color old = m_textColor;
  m_textColor = color;
  return old;
}

int QtCanvas::SetTextAlign(int align) {
  int old = m_nAlign;
  m_nAlign = align;
  return old;
}

void QtCanvas::MoveTo(Point p) { m_current = ToQPoint(p); }

void QtCanvas::LineTo(Point p) {
  m_painter.drawLine(m_current, ToQPoint(p));
  m_current = ToQPoint(p);
}

void QtCanvas::Polyline(const std::vector<Point>& points) { m_painter.drawPolyline(ToQPolygon(points)); }
void QtCanvas::Polygon(const std::vector<Point>& points) { m_painter.drawPolygon(ToQPolygon(points)); }
void QtCanvas::Rectangle(const Rect& r) { m_painter.drawRect(ToQRect(r)); }
void QtCanvas::Ellipse(const Rect& r) { m_painter.drawEllipse(ToQRect(r)); }

void QtCanvas::Arc(const Rect& r, Point start, Point end) {
  QRectF bounds = ToQRect(r);
  QPointF c = bounds.center();
  // The y difference is reversed because y grows downwards while Qt counts angles
  // counterclockwise.
  double a0 = std::atan2(c.y() - start.y, start.x - c.x()) * 180.0 / M_PI;
  double a1 = std::atan2(c.y() - end.y, end.x - c.x()) * 180.0 / M_PI;
  double span = a1 - a0;
  // The arc runs counterclockwise from start to end. From 90 to 0 degrees the span of -90 becomes
  // 270, passed as 4320 sixteenths; equal angles give the full ellipse.
  if (span <= 0) span += 360.0;
  m_painter.drawArc(bounds, static_cast<int>(std::lround(a0 * 16)), static_cast<int>(std::lround(span * 16)));
}

void QtCanvas::PolyBezier(const std::vector<Point>& points) {
  PolyBeziers(points, {static_cast<int>(points.size())});
}

const QFontMetrics& QtCanvas::Metrics() {
  // Compares with the painter's own font, so a font set on the painter directly is noticed too.
  if (!m_metrics || m_painter.font() != m_metricsFont) {
    m_metricsFont = m_painter.font();
    m_metrics.emplace(m_metricsFont);
  }
  return *m_metrics;
}

int QtCanvas::KeptWidth(const QString& text) {
  constexpr qsizetype kMostKept = 4096;
  // Widths hold for one font only, and the limit bounds the memory. Clearing comes before the
  // lookup, which would otherwise leave an iterator into emptied storage.
  if (m_painter.font() != m_keptFont || m_keptWidths.size() >= kMostKept) {
    m_keptWidths.clear();
    m_keptFont = m_painter.font();
  }
  auto kept = m_keptWidths.find(text);
  if (kept == m_keptWidths.end()) kept = m_keptWidths.insert(text, Metrics().horizontalAdvance(text));
  return *kept;
}

void QtCanvas::TextOut(Point p, const std::string& utf8) {
  QString text = QString::fromStdString(utf8);
  const QFontMetrics& metrics = Metrics();
  // A painter's own static layout would set a line of kana and kanji on the
  // fallback font's taller baseline: every text is drawn as laid out here.
  const auto [x, y] = TextOrigin(p, m_nAlign, KeptWidth(text), metrics.ascent(), metrics.descent());
  // Text is drawn in the painter's pen, so the pen for shapes is set aside and put back at the
  // end.
  QPen pen = m_painter.pen();
  m_painter.setPen(ToQColor(m_textColor));
  if (m_font.escapement != 0) {
    m_painter.save();
    m_painter.translate(p.x, p.y);
    // Escapement is in tenths of a degree counterclockwise, while rotate() turns clockwise: 900
    // becomes -90 and the text runs upwards. The origin is taken relative to p because the painter
    // now stands there.
    m_painter.rotate(-m_font.escapement / 10.0);
    m_painter.drawText(QPoint(x - p.x, y - p.y), text);
    m_painter.restore();
  } else {
    m_painter.drawText(QPoint(x, y), text);
  }
  m_painter.setPen(pen);
}

int QtCanvas::TextWidth(const std::string& utf8) {
  return Metrics().horizontalAdvance(QString::fromStdString(utf8));
}

void QtCanvas::Lines(const std::vector<Point>& ends) {
  QVector<QLine> lines;
  lines.reserve(static_cast<qsizetype>(ends.size() / 2));
  // Points are taken in pairs; one left over draws nothing, so five points give two lines.
  for (size_t i = 0; i + 1 < ends.size(); i += 2) lines.append(QLine(ToQPoint(ends[i]), ToQPoint(ends[i + 1])));
  m_painter.drawLines(lines);
  if (!ends.empty()) m_current = ToQPoint(ends.size() % 2 ? ends[ends.size() - 2] : ends.back());
}

void QtCanvas::PolyBeziers(const std::vector<Point>& points, const std::vector<int>& counts) {
  // On an image each curve becomes a polyline within half a pixel of it,
  // which the raster engine draws far faster than curves; vector devices
  // keep the curves.
  const bool raster = Raster();
  const QTransform device = m_painter.combinedTransform();
  // The determinant scales areas, so its root scales lengths. At a scale of 4, half a device pixel
  // is 0.125 canvas units; a degenerate transform counts as 1.
  const double scale = std::sqrt(std::abs(device.determinant()));
  const double tolerance = 0.5 / (scale > 0 ? scale : 1.0);
  QBrush brush = m_painter.brush();
  // drawPath would fill the open curves with the selected brush.
  m_painter.setBrush(Qt::NoBrush);
  QPainterPath path;
  std::vector<Point> flat;
  QPolygon polyline;
  ForEachRun(points, counts, [&](const Point* run, int count) {
    if (count < 4) return;
    if (raster) {
      FlattenBezier(run, count, tolerance, flat);
      polyline = ToQPolygon(flat);
      m_painter.drawPolyline(polyline);
      return;
    }
    path.moveTo(ToQPoint(run[0]));
    // Each segment adds three points to the last end: seven points give segments at i = 1 and 4.
    // The runs share one path, kept apart by moveTo, and are drawn together after the loop.
    for (int i = 1; i + 2 < count; i += 3) path.cubicTo(ToQPoint(run[i]), ToQPoint(run[i + 1]), ToQPoint(run[i + 2]));
  });
  if (!path.isEmpty()) m_painter.drawPath(path);
  m_painter.setBrush(brush);
}

// Replaces the clip set before instead of narrowing it.
void QtCanvas::SetClip(const Rect& r) { m_painter.setClipRect(ToQRect(r)); }
void QtCanvas::ResetClip() { m_painter.setClipping(false); }

}  // namespace vorn
