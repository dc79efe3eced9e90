#pragma once
// A canvas in front of another that gathers shapes drawn in a row with one
// colour and hands them on in a few batched calls: the picture stays the
// same while the device sees a few large calls in place of many small ones.
#include <optional>
#include <utility>
#include <vector>

#include "platform/Canvas.h"

namespace vorn {

class CanvasBatch : public BasicCanvas {
 public:
  explicit CanvasBatch(Canvas& target);
  ~CanvasBatch() override;
  CanvasBatch(const CanvasBatch&) = delete;
  CanvasBatch& operator=(const CanvasBatch&) = delete;

  // Draws what was gathered; the destructor does it too.
  void Flush();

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
  int TextWidth(const std::string& utf8) override;
  void SetClip(const Rect& r) override;
  void ResetClip() override;

 private:
  struct Shapes {
    std::vector<Point> points;
    std::vector<int> counts;
    void Add(const std::vector<Point>& shape);
  };
  // Outlines of the pen may be gathered: a solid pen over the copy operation.
  bool PenGathers() const;
  // Filled shapes may be gathered too: the brush has the pen's colour, or none.
  bool BrushGathers() const;
  // Draws what was gathered before a call that is handed on at once, with the brush of the moment.
  void Direct();
  // The target gets a brush only when a shape drawn there needs it.
  void SyncBrush(const Brush& brush);

  Canvas& m_target;
  std::optional<Pen> m_pen;
  std::optional<Brush> m_brush, m_targetBrush;
  std::optional<Color> m_textColor;
  RasterOp m_op = RasterOp::copyPen;
  Point m_at;
  bool m_bTargetAt = false;  // the target's current position is m_at
  std::vector<Point> m_aEnds;
  Shapes m_polylines, m_beziers;
  std::vector<std::pair<Brush, Shapes>> m_aPolygons;
};

}  // namespace vorn
