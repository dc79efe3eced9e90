#pragma once
// The canvas of a printed page: logical units of 0.1 mm with y growing
// upward from the top of the printable area, drawn on a painter scaled to
// those units. Fonts are sized by their cell height (ascent and descent),
// and the distribution's Japanese gothic font stands behind every face.
#include <QPainter>
#include <map>
#include <string>

#include "platform/Canvas.h"
#include "platform/qt/QtCanvas.h"

class CPrintCanvas : public vorn::BasicCanvas {
 public:
  // The painter is already scaled so that one unit is 0.1 mm.
  explicit CPrintCanvas(QPainter& painter);

  vorn::Pen SelectPen(const vorn::Pen& pen) override { return m_base.SelectPen(pen); }
  vorn::Brush SelectBrush(const vorn::Brush& brush) override { return m_base.SelectBrush(brush); }
  vorn::Font SelectFont(const vorn::Font& font) override;
  vorn::RasterOp SetRasterOp(vorn::RasterOp op) override { return m_base.SetRasterOp(op); }
  vorn::Color SetTextColor(vorn::Color color) override { return m_base.SetTextColor(color); }
  int SetTextAlign(int align) override { return m_base.SetTextAlign(align); }
  void MoveTo(vorn::Point p) override { m_base.MoveTo(Flip(p)); }
  void LineTo(vorn::Point p) override { m_base.LineTo(Flip(p)); }
  void Polyline(const std::vector<vorn::Point>& points) override { m_base.Polyline(Flip(points)); }
  void Polygon(const std::vector<vorn::Point>& points) override { m_base.Polygon(Flip(points)); }
  void Rectangle(const vorn::Rect& r) override { m_base.Rectangle(Flip(r)); }
  void Ellipse(const vorn::Rect& bounds) override { m_base.Ellipse(Flip(bounds)); }
  // Mirroring turns the arc's sense: its ends change places.
  void Arc(const vorn::Rect& bounds, vorn::Point start, vorn::Point end) override {
    m_base.Arc(Flip(bounds), Flip(end), Flip(start));
  }
  void PolyBezier(const std::vector<vorn::Point>& points) override { m_base.PolyBezier(Flip(points)); }
  void TextOut(vorn::Point p, const std::string& utf8) override { m_base.TextOut(Flip(p), utf8); }
  void Lines(const std::vector<vorn::Point>& ends) override { m_base.Lines(Flip(ends)); }
  void Polylines(const std::vector<vorn::Point>& points, const std::vector<int>& counts) override {
    m_base.Polylines(Flip(points), counts);
  }
  void Polygons(const std::vector<vorn::Point>& points, const std::vector<int>& counts) override {
    m_base.Polygons(Flip(points), counts);
  }
  void PolyBeziers(const std::vector<vorn::Point>& points, const std::vector<int>& counts) override {
    m_base.PolyBeziers(Flip(points), counts);
  }
  int TextWidth(const std::string& utf8) override { return m_base.TextWidth(utf8); }
  void SetClip(const vorn::Rect& r) override { m_base.SetClip(Flip(r)); }
  void ResetClip() override { m_base.ResetClip(); }

  // The family that stands in for the Japanese faces; "" when none is installed.
  static QString JapaneseFamily();
  // The font a canvas font is drawn with on the device: sized by its cell height.
  static QFont PageFont(const vorn::Font& font, QPaintDevice& device);

 private:
  static vorn::Point Flip(vorn::Point p) { return {p.x, -p.y}; }
  static std::vector<vorn::Point> Flip(const std::vector<vorn::Point>& points);
  static vorn::Rect Flip(const vorn::Rect& r);

  QPainter& m_painter;
  vorn::QtCanvas m_base;
  vorn::Font m_font;
  std::map<std::pair<std::string, int>, QFont> m_fonts;
};
