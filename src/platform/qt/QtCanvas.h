#pragma once
#include <QPainter>
#include <QFontMetrics>
#include <QHash>
#include <QPainterPath>
#include <optional>

#include "platform/Canvas.h"

namespace vorn {

// The font the painter draws a canvas font with.
QFont ToQFont(const Font& font);

// The canvas over a QPainter: a widget, a printer, an SVG generator or an image.
class QtCanvas : public BasicCanvas {
 public:
  explicit QtCanvas(QPainter& painter);

  Pen SelectPen(const Pen& pen) override;
  Brush SelectBrush(const Brush& brush) override;
  Font SelectFont(const Font& font) override;
  RasterOp SetRasterOp(RasterOp op) override;
  Color SetTextColor(Color color) override;
  int SetTextAlign(int align) override;
  void MoveTo(Point p) override;
  void LineTo(Point p) override;
  void Polyline(const std::vector<Point>& points) override;
  void Polygon(const std::vector<Point>& points) override;
  void Rectangle(const Rect& r) override;
  void Ellipse(const Rect& bounds) override;
  void Arc(const Rect& bounds, Point start, Point end) override;
  void PolyBezier(const std::vector<Point>& points) override;
  void TextOut(Point p, const std::string& utf8) override;
  void Lines(const std::vector<Point>& ends) override;
  void PolyBeziers(const std::vector<Point>& points, const std::vector<int>& counts) override;
  int TextWidth(const std::string& utf8) override;
  void SetClip(const Rect& r) override;
  void ResetClip() override;

 private:
  // The metrics of the painter's font, kept while the font stays.
  const QFontMetrics& Metrics();
  // The painter draws on an image.
  bool Raster() const;
  // A text's width in the painter's font, kept while the font stays: labels repeat.
  int KeptWidth(const QString& text);

  QPainter& m_painter;
  QFont m_metricsFont;
  std::optional<QFontMetrics> m_metrics;
  QFont m_keptFont;
  QHash<QString, int> m_keptWidths;
  Pen m_pen;
  Brush m_brush;
  Font m_font;
  RasterOp m_op = RasterOp::copyPen;
  Color m_textColor = 0;
  int m_nAlign = 0;
  QPoint m_current;
};

}  // namespace vorn
