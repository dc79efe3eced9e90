#pragma once
// Drawing surface of the drawings and the printed pages: the screen, a
// printer, an SVG clipboard copy, or a recording for tests. Coordinates are
// device units with y growing downward.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vorn {

// A glyph a canvas painted once, to be put at many points: what it holds is
// the canvas's own (pixels, or the operators of a page).
struct PixelStamp;

struct CanvasStamp {
  virtual ~CanvasStamp() = default;
  // The stamp as pixels, where it is a picture of pixels; else null.
  virtual const PixelStamp* Pixels() const { return nullptr; }
};

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Rect&) const = default;
  bool Empty() const { return left >= right || top >= bottom; }
};

// The smallest box that holds both; an empty box holds nothing.
inline Rect Enclosing(const Rect& a, const Rect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top, a.right > b.right ? a.right : b.right,
          a.bottom > b.bottom ? a.bottom : b.bottom};
}

// The box moved by d.
inline Rect Moved(const Rect& r, Point d) { return {r.left + d.x, r.top + d.y, r.right + d.x, r.bottom + d.y}; }

// 0x00BBGGRR, the colour word of the stored settings and colour files.
using Color = uint32_t;
constexpr Color MakeColor(int r, int g, int b) {
  return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

enum class PenStyle { solid, dash, dot, dashDot, dashDotDot, none };
enum class BrushStyle : uint8_t { solid, none, horizontal, vertical, forwardDiagonal, backwardDiagonal, cross, diagonalCross };
enum class RasterOp { copyPen, xorPen, notXorPen };
enum class TextAlign { left = 0, center = 1, right = 2, top = 0, baseline = 4, bottom = 8, vcenter = 16 };

struct Pen {
  PenStyle style = PenStyle::solid;
  int width = 0;
  Color color = 0;
  bool operator==(const Pen&) const = default;
};

struct Brush {
  BrushStyle style = BrushStyle::none;
  Color color = 0;
  bool operator==(const Brush&) const = default;
};

struct Font {
  std::string face;  // the requested face; a Japanese gothic font stands in where it is missing
  int height = 12;   // device units
  int weight = 400;
  bool italic = false;
  int escapement = 0;  // tenths of a degree, counter-clockwise
  bool operator==(const Font&) const = default;
};

// Every method is pure, so that a canvas that hands calls on to another
// (ForwardingCanvas) hands on each one or does not compile. A canvas that
// draws by itself derives from BasicCanvas, which gives the optional ones.
class Canvas {
 public:
  virtual ~Canvas() = default;

  // Each Select returns the previous object so callers can restore it.
  virtual Pen SelectPen(const Pen& pen) = 0;
  virtual Brush SelectBrush(const Brush& brush) = 0;
  virtual Font SelectFont(const Font& font) = 0;
  virtual RasterOp SetRasterOp(RasterOp op) = 0;
  virtual Color SetTextColor(Color color) = 0;
  virtual int SetTextAlign(int align) = 0;  // TextAlign bits

  virtual void MoveTo(Point p) = 0;
  virtual void LineTo(Point p) = 0;
  virtual void Polyline(const std::vector<Point>& points) = 0;
  virtual void Polygon(const std::vector<Point>& points) = 0;
  virtual void Rectangle(const Rect& r) = 0;
  virtual void Ellipse(const Rect& bounds) = 0;
  // Arc of the ellipse in the bounds, counter-clockwise from the ray through
  // start to the ray through end.
  virtual void Arc(const Rect& bounds, Point start, Point end) = 0;
  // Cubic Bézier segments: first point, then three points per segment.
  virtual void PolyBezier(const std::vector<Point>& points) = 0;
  virtual void TextOut(Point p, const std::string& utf8) = 0;

  // Many shapes in one call, for drawings of many items. `ends` holds each
  // segment's two ends; `counts` the number of points of each shape in turn.
  // Each shape looks as its single call draws it, but where shapes overlap
  // an implementation may paint all fills before all outlines: callers batch
  // only shapes whose pen and brush have one colour.
  virtual void Lines(const std::vector<Point>& ends) = 0;
  virtual void Polylines(const std::vector<Point>& points, const std::vector<int>& counts) = 0;
  virtual void Polygons(const std::vector<Point>& points, const std::vector<int>& counts) = 0;
  virtual void PolyBeziers(const std::vector<Point>& points, const std::vector<int>& counts) = 0;

  // False where single calls cost no more than batched ones, so that a
  // drawing need not gather its shapes first.
  virtual bool WantsBatches() const = 0;

  // A glyph that many items share, painted once and put at each: MakeStamp
  // gives the picture of what draw(canvas, origin) draws about the origin
  // (shapes, no texts), painted as this canvas paints them; null where
  // this canvas paints no pixels of its own, or the picture would be large.
  // PlaceStamp puts it with its origin at p: the pixels of the drawing
  // there.
  virtual std::shared_ptr<const CanvasStamp> MakeStamp(const std::function<void(Canvas&, Point)>& draw) = 0;
  virtual bool PlaceStamp(const std::shared_ptr<const CanvasStamp>& stamp, Point p) = 0;
  // The stamps of the draws, as MakeStamp makes them one after another.
  virtual std::vector<std::shared_ptr<const CanvasStamp>> MakeStamps(
      const std::vector<std::function<void(Canvas&, Point)>>& draws) = 0;

  // Whether DrawParts may draw here: a canvas that gathers its shapes and
  // shares the drawing of many items out over the workers.
  virtual bool DrawsParts() const = 0;
  // Draws parts 0 .. parts - 1, each by draw(canvas, part) on a canvas of
  // its own that starts in this one's state, as if drawn here in turn; false,
  // with nothing drawn, where they are not (the caller then draws them in
  // turn).
  virtual bool DrawParts(int parts, const std::function<void(Canvas&, int)>& draw) = 0;
  // Draws layers 0 .. layers - 1 here, each by draw(layer) over those before
  // it, for the picture of the layers drawn in turn. A canvas that gathers
  // its shapes may draw the last first, each under those after it, and
  // leave out what those hide. Each layer then starts in the state the
  // layers were given and leaves it so, the pen's position excepted.
  virtual void DrawLayers(int layers, const std::function<void(int)>& draw) = 0;
  // Whether the layers drawn already hide all that would be drawn
  // within the box (right and bottom excluded), so that a drawing may leave
  // it out.
  virtual bool Hides(const Rect& box) const = 0;

  virtual int TextWidth(const std::string& utf8) = 0;
  // The box (right and bottom excluded) of the pixels the text paints
  // written at (0, 0) with the font and alignment selected, where the canvas
  // knows it without painting; else none.
  virtual std::optional<Rect> TextPixelBox(const std::string& utf8) = 0;

  virtual void SetClip(const Rect& r) = 0;
  virtual void ResetClip() = 0;
};

// A canvas that draws each shape by itself: batches are made as the single
// calls, it takes no stamps and draws no parts, draws the layers in turn,
// and finds nothing hidden and no text's box without painting.
class BasicCanvas : public Canvas {
 public:
  void Lines(const std::vector<Point>& ends) override;
  void Polylines(const std::vector<Point>& points, const std::vector<int>& counts) override;
  void Polygons(const std::vector<Point>& points, const std::vector<int>& counts) override;
  void PolyBeziers(const std::vector<Point>& points, const std::vector<int>& counts) override;
  bool WantsBatches() const override { return true; }
  std::shared_ptr<const CanvasStamp> MakeStamp(const std::function<void(Canvas&, Point)>& draw) override;
  bool PlaceStamp(const std::shared_ptr<const CanvasStamp>& stamp, Point p) override;
  std::vector<std::shared_ptr<const CanvasStamp>> MakeStamps(
      const std::vector<std::function<void(Canvas&, Point)>>& draws) override;
  bool DrawsParts() const override { return false; }
  bool DrawParts(int parts, const std::function<void(Canvas&, int)>& draw) override;
  void DrawLayers(int layers, const std::function<void(int)>& draw) override;
  bool Hides(const Rect&) const override { return false; }
  std::optional<Rect> TextPixelBox(const std::string&) override { return std::nullopt; }
};

// The left end of a text's baseline for the reference point of TextOut and
// the TextAlign bits, from the text's width and its font's ascent and descent.
Point TextOrigin(Point p, int align, int width, int ascent, int descent);

// Calls draw(first point, count) for each shape's run of points in a batched
// call; a count that runs past the points ends the walk.
template <class Draw>
void ForEachRun(const std::vector<Point>& points, const std::vector<int>& counts, Draw draw) {
  size_t at = 0;
  for (int count : counts) {
    if (count < 0 || at + static_cast<size_t>(count) > points.size()) return;
    draw(points.data() + at, count);
    at += static_cast<size_t>(count);
  }
}

}  // namespace vorn
