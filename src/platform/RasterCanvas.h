#pragma once
// A canvas that paints straight into the 32-bit pixels of an off-screen
// picture: solid one-pixel lines, solid and hatched fills, ellipses and
// flattened curves, the bulk of a structure drawing. Its shapes are gathered
// and painted together (each pixel once, see PixelPainter) before anything
// it hands to the other canvas, which draws on the same pixels: dashed or
// wide pens, raster operations, arcs and rectangles, and the texts that the
// glyph source, if any, does not lay out. So the picture is that of the calls
// in their order.
//
// Lines fall on the pixels a one-pixel cosmetic pen of the screen's painter
// covers; fills take the pixels whose centres lie inside the shape.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Canvas.h"
#include "platform/PixelPainter.h"

namespace vorn {

// The device side of the stamps: paints what draw(canvas, origin) draws
// with the origin at (-box.left, -box.top) on a picture of the box's size
// that a canvas like this one paints, and keeps the pixels it painted; on
// several threads at once, each painting a stamp of its own.
class StampSource {
 public:
  virtual ~StampSource() = default;
  virtual std::shared_ptr<const CanvasStamp> Paint(const std::function<void(Canvas&, Point)>& draw, const Rect& box) = 0;
};

class RasterCanvas : public BasicCanvas {
 public:
  RasterCanvas(PixelImage image, Canvas& other, GlyphSource* glyphs = nullptr, StampSource* stamps = nullptr);
  ~RasterCanvas() override;
  RasterCanvas(const RasterCanvas&) = delete;
  RasterCanvas& operator=(const RasterCanvas&) = delete;

  // Paints the gathered shapes; the destructor does it too.
  void Flush();

  // Draws parts 0 .. parts - 1, each by draw(canvas, part) on a canvas of
  // its own that starts in this one's state, shared out over the workers,
  // and adds their shapes
  // after those gathered here in the parts' order: the picture is that of
  // the parts drawn here in turn. Each part leaves the state as it found it,
  // the pen's position excepted. A part lays out the texts whose glyphs the
  // source knows; the rest keep their places among its shapes and are laid
  // out here once the parts are done, where the source lays them out.
  // False, with nothing drawn, where a part needs what only the other canvas
  // draws or measures (a text the glyph source does not lay out, a text's
  // width, a wide or dashed pen, an arc) or changes the state: the caller
  // then draws the parts here in turn.
  bool DrawParts(int parts, const std::function<void(Canvas&, int)>& draw) override;
  bool DrawsParts() const override { return true; }
  // The last layer first, each painted under those after it, so that a
  // layer leaves out the shapes and texts whose pixels those took in whole
  // tiles. Where a layer needs the other canvas or leaves the state changed,
  // the layers are drawn again in turn.
  void DrawLayers(int layers, const std::function<void(int)>& draw) override;
  std::optional<Rect> TextPixelBox(const std::string& utf8) override;
  bool Hides(const Rect& box) const override { return Hidden(box.top, box.bottom - 1, box.left, box.right - 1); }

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
  std::shared_ptr<const CanvasStamp> MakeStamp(const std::function<void(Canvas&, Point)>& draw) override;
  bool PlaceStamp(const std::shared_ptr<const CanvasStamp>& stamp, Point p) override;
  int TextWidth(const std::string& utf8) override;
  // The stamps of the draws, as MakeStamp makes them one after another,
  // measured and painted on the workers: those past the bound of all the
  // stamps' pixels are null, as they would be in turn.
  std::vector<std::shared_ptr<const CanvasStamp>> MakeStamps(
      const std::vector<std::function<void(Canvas&, Point)>>& draws) override;

  // Stamps larger than this many pixels are drawn in each place, and so are
  // all once the stamps of one canvas hold this many in all.
  static constexpr int64_t kLargestStamp = 512 * 512;
  static constexpr int64_t kMostStampPixels = 16 * 1024 * 1024;
  void SetClip(const Rect& r) override;
  void ResetClip() override;

 private:
  // The pen and the brush this canvas paints itself.
  bool OwnPen() const;
  bool OwnBrush() const;
  // Texts this canvas paints itself, where the glyph source lays them out.
  bool OwnText() const;
  // The other canvas gets the state of the moment, after the shapes gathered so far.
  Canvas& Other();
  // Lets the stamps placed so far go, once the shapes placing them are painted.
  void ForgetPlacedStamps();
  // The text laid out at p, its glyphs to be moved to `origin`: one of the
  // last few laid out here when it is the same text, else from the glyph
  // source (as it keeps it, or a part's, only what it knows already); null
  // where the source does not lay it out. Good until the next call.
  const LaidText* LaidOut(const Font& font, int align, Point p, std::string_view utf8, Point& origin);
  // Under layers painted already: whether they hide every pixel the text at p
  // would have, found before it is laid out where it is made of the font's
  // plain letters.
  bool HiddenBeforeLayout(Point p, std::string_view utf8);
  // A part's text whose glyphs the source does not know yet, shown when
  // the parts are joined.
  void NoteText(Point p, const std::string& utf8);
  // A shape of the pen and brush of the moment.
  PixelShape ShapeOf(PixelShape::Kind kind) const;
  void Add(PixelShape::Kind kind, const Point* points, int count);
  void AddPolyline(const Point* points, int count);
  void AddPolygon(const Point* points, int count);
  // The pen, brush, font, colours, alignment, raster operation and clip.
  struct State {
    Rect clip;
    Pen pen;
    Brush brush;
    uint32_t penPixel, brushPixel;
    Font font;
    RasterOp op;
    Color textColor;
    int align;
  };
  State StateNow() const;
  void TakeState(const State& state);
  bool SameState(const State& state) const;
  // Under layers painted already: whether they hide every pixel of the box
  // (rows top .. bottom, columns left .. right), so that a shape there is left out.
  bool Hidden(int64_t top, int64_t bottom, int64_t left, int64_t right) const {
    return m_cover && m_cover->Hides(top, bottom, left, right);
  }
  bool Hidden(const Point* points, int count) const;
  // True, noting it, where layers are drawn under others: what only the
  // other canvas draws, or a change of the clip, cannot go under them.
  bool RefuseUnder();

  PixelImage m_image;
  Canvas& m_other;
  GlyphSource* m_glyphs;
  StampSource* m_stampSource;
  // The stamps placed among the gathered shapes, kept until they are painted.
  std::vector<std::shared_ptr<const CanvasStamp>> m_placedStamps;
  // Stamps placed of late, by their address, as kept there and as pictures:
  // a stamp placed again is neither kept nor looked at again.
  struct KeptStamp {
    const CanvasStamp* stamp = nullptr;
    const PixelStamp* pixels = nullptr;
  };
  static constexpr int kKeptStampBits = 8;
  std::array<KeptStamp, size_t{1} << kKeptStampBits> m_keptStamps{};
  int64_t m_nStampPixels = 0;  // of the stamps this canvas made
  Rect m_clip;  // within the image, right and bottom excluded
  Pen m_pen;
  Brush m_brush;
  uint32_t m_penPixel = 0xFF000000u, m_brushPixel = 0xFF000000u;  // their colours as pixels
  Font m_font;
  // The font's plain letters, once looked up for it.
  const PlainLetters* m_plain = nullptr;
  bool m_bPlainFound = false;
  RasterOp m_op = RasterOp::copyPen;
  Color m_textColor = 0;
  int m_nAlign = 0;
  Point m_at;
  bool m_bMoved = false;  // m_at was set here
  bool m_bPart = false;   // a part of another's drawing, which paints nothing itself
  // While layers are drawn from the last: what those painted cover, and
  // whether a layer needed the other canvas, which cannot draw under them.
  const PixelCover* m_cover = nullptr;
  bool m_bRefused = false;
  // A part's texts left to be laid out when the parts are joined: each text's shape's
  // place and what it was drawn with, and the fonts they were drawn in.
  struct PartTexts {
    struct Text {
      uint32_t place;
      Point p;
      uint32_t offset, length;  // of its bytes in `bytes`
      uint32_t font;
      int align;
    };
    std::vector<Text> texts;
    std::string bytes;  // the texts' bytes one after another
    std::vector<Font> fonts;
    std::string_view Utf8(const Text& text) const { return {bytes.data() + text.offset, text.length}; }
  };
  PartTexts* m_partTexts = nullptr;  // where a part notes its texts, or null
  // Places the part's texts in its list, the glyph source learning what it
  // must; false where it does not lay one out.
  bool PlacePartTexts(const PartTexts& part, PixelShapes& list);
  // What the other canvas holds, to be brought up to date when it draws.
  std::optional<Pen> m_otherPen;
  std::optional<Brush> m_otherBrush;
  std::optional<Font> m_otherFont;
  std::optional<RasterOp> m_otherOp;
  std::optional<Color> m_otherTextColor;
  std::optional<int> m_otherAlign;
  PixelShapes m_shapes;        // gathered, not yet painted
  std::vector<Point> m_curve;  // scratch for flattened curves
  // The texts laid out last, by what they were drawn with; a new one takes
  // the place of the one used longest ago, so that labels repeated from one
  // item to the next stay while a label of each item's own passes through.
  struct RecentText {
    bool bKept = false;
    uint64_t lastUse = 0;  // 0: never
    std::string utf8;
    Font font;
    int align = 0;
    Point p, origin;
    LaidText laid;
  };
  std::array<RecentText, 4> m_recent;
  uint64_t m_nUses = 0;
};

}  // namespace vorn
