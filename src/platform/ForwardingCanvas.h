/*
 * Sits between drawing code and a target canvas and keeps no drawing state of its own: the
 * selected pen, the text colour, the clip and the like live in the target, and return values and
 * answers to queries come back from there unchanged. Calls made on the target directly therefore
 * share that state with calls made through this object. Each method goes to the method of the same
 * name in the target, never through another method of this class.
 */
#pragma once
// A canvas in front of another that hands every call on to it as it comes.
// A canvas that changes some calls on their way (colours, coordinates)
// derives from it and overrides only those.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Canvas.h"

namespace vorn {

class ForwardingCanvas : public Canvas {
 public:
  // The target is borrowed, not owned, and must outlive this object.
  explicit ForwardingCanvas(Canvas& target) : m_target(target) {}

  Pen SelectPen(const Pen& pen) override { return m_target.SelectPen(pen); }
  Brush SelectBrush(const Brush& brush) override { return m_target.SelectBrush(brush); }
  Font SelectFont(const Font& font) override { return m_target.SelectFont(font); }
  RasterOp SetRasterOp(RasterOp op) override { return m_target.SetRasterOp(op); }
  Color SetTextColor(Color color) override { return m_target.SetTextColor(color); }
  int SetTextAlign(int align) override { return m_target.SetTextAlign(align); }
  void MoveTo(Point p) override { m_target.MoveTo(p); }
  void LineTo(Point p) override { m_target.LineTo(p); }
  void Polyline(const std::vector<Point>& points) override { m_target.Polyline(points); }
  void Polygon(const std::vector<Point>& points) override { m_target.Polygon(points); }
  void Rectangle(const Rect& r) override { m_target.Rectangle(r); }
  void Ellipse(const Rect& bounds) override { m_target.Ellipse(bounds); }
  void Arc(const Rect& bounds, Point start, Point end) override { m_target.Arc(bounds, start, end); }
  void PolyBezier(const std::vector<Point>& points) override { m_target.PolyBezier(points); }
  void TextOut(Point p, const std::string& utf8) override { m_target.TextOut(p, utf8); }
  // Goes straight to the target's batch method, so a class that overrides only LineTo or Polyline
  // does not see the shapes in a batch. One that changes coordinates has to override the batch
  // forms as well.
  void Lines(const std::vector<Point>& ends) override { m_target.Lines(ends); }
  void Polylines(const std::vector<Point>& points, const std::vector<int>& counts) override {
    m_target.Polylines(points, counts);
  }
  void Polygons(const std::vector<Point>& points, const std::vector<int>& counts) override {
    m_target.Polygons(points, counts);
  }
  void PolyBeziers(const std::vector<Point>& points, const std::vector<int>& counts) override {
    m_target.PolyBeziers(points, counts);
  }
  // The target's preference decides, even where a derived class treats single shapes and batches
  // differently.
  bool WantsBatches() const override { return m_target.WantsBatches(); }
  // The canvas passed to draw is the one the target supplies, so what draw paints on it does not
  // come back through this object or its overrides. The same holds for MakeStamps and DrawParts.
  std::shared_ptr<const CanvasStamp> MakeStamp(const std::function<void(Canvas&, Point)>& draw) override {
    return m_target.MakeStamp(draw);
  }
  bool PlaceStamp(const std::shared_ptr<const CanvasStamp>& stamp, Point p) override {
    return m_target.PlaceStamp(stamp, p);
  }
  std::vector<std::shared_ptr<const CanvasStamp>> MakeStamps(
      const std::vector<std::function<void(Canvas&, Point)>>& draws) override {
    return m_target.MakeStamps(draws);
  }
  bool DrawsParts() const override { return m_target.DrawsParts(); }
  bool DrawParts(int parts, const std::function<void(Canvas&, int)>& draw) override {
    return m_target.DrawParts(parts, draw);
  }
  // Unlike DrawParts, the callback receives only a number and no canvas; it paints on whichever
  // canvas it already holds.
  void DrawLayers(int layers, const std::function<void(int)>& draw) override { m_target.DrawLayers(layers, draw); }
  // The box is passed on as given, so a class that shifts coordinates must shift it here too, or
  // the answer concerns another place.
  bool Hides(const Rect& box) const override { return m_target.Hides(box); }
  int TextWidth(const std::string& utf8) override { return m_target.TextWidth(utf8); }
  std::optional<Rect> TextPixelBox(const std::string& utf8) override { return m_target.TextPixelBox(utf8); }
  void SetClip(const Rect& r) override { m_target.SetClip(r); }
  void ResetClip() override { m_target.ResetClip(); }

 protected:
  // Protected so that an override can pass its changed arguments on to the target.
  Canvas& m_target;
};

// Every method of Canvas is pure: one it gains and this does not hand on
// leaves this abstract.
static_assert(!std::is_abstract_v<ForwardingCanvas>, "ForwardingCanvas hands on every method of Canvas");

}  // namespace vorn
