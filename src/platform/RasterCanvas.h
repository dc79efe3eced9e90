#pragma once
// A canvas that paints straight into the 32-bit pixels of an off-screen
// picture: solid one-pixel lines, solid and hatched fills, ellipses and
// flattened curves, the bulk of a structure drawing. What it does not paint
// itself (text, dashed or wide pens, raster operations, arcs) it hands to
// another canvas that draws on the same pixels, in the order of the calls.
//
// Lines fall on the pixels a one-pixel cosmetic pen of the screen's painter
// covers; fills take the pixels whose centres lie inside the shape.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Canvas.h"

namespace vorn {

// Rows of 0xFFRRGGBB words, `stride` words apart.
struct PixelImage {
  uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;
};

class RasterCanvas : public Canvas {
 public:
  RasterCanvas(PixelImage image, Canvas& other);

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
  void Polylines(const std::vector<Point>& points, const std::vector<int>& counts) override;
  void Polygons(const std::vector<Point>& points, const std::vector<int>& counts) override;
  void PolyBeziers(const std::vector<Point>& points, const std::vector<int>& counts) override;
  bool WantsBatches() const override { return false; }
  int TextWidth(const std::string& utf8) override;
  void SetClip(const Rect& r) override;
  void ResetClip() override;

 private:
  // The pen and the brush this canvas paints itself.
  bool OwnPen() const;
  bool OwnBrush() const;
  // The other canvas gets the state of the moment before it draws.
  Canvas& Other();

  void Span(int y, int x0, int x1, uint32_t pixel);  // x0 .. x1 inclusive
  void FillSpan(int y, int x0, int x1);              // with the brush, hatched or solid
  void Line(Point a, Point b);
  void Outline(const Point* points, int count, bool closed);
  void Fill(const Point* points, int count);
  void DrawPolyline(const Point* points, int count);
  void DrawPolygon(const Point* points, int count);

  PixelImage m_image;
  Canvas& m_other;
  Rect m_clip;  // within the image, right and bottom excluded
  Pen m_pen;
  Brush m_brush;
  Font m_font;
  RasterOp m_op = RasterOp::copyPen;
  Color m_textColor = 0;
  int m_nAlign = 0;
  Point m_at;
  uint32_t m_penPixel = 0xFF000000, m_brushPixel = 0xFF000000;
  // What the other canvas holds, to be brought up to date when it draws.
  std::optional<Pen> m_otherPen;
  std::optional<Brush> m_otherBrush;
  std::optional<Font> m_otherFont;
  std::optional<RasterOp> m_otherOp;
  std::optional<Color> m_otherTextColor;
  std::optional<int> m_otherAlign;
  std::vector<Point> m_curve;  // scratch for flattened curves
  std::vector<int64_t> m_crossings;  // scratch for fills
};

}  // namespace vorn
