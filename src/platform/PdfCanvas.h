#pragma once
// The canvas of a printed page written straight as the drawing operators of
// a PDF page: units of 0.1 mm with y growing upward from the top of the
// printable area, as on the print canvas. Pens, brushes and shapes look as
// the printer's own PDF output shows them (square caps, bevel joins, hairline
// dashes and hatches measured in the printer's device pixels); texts are
// drawn as the filled outlines of their glyphs, each glyph defined once.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/Canvas.h"

namespace vorn {

// The glyphs of the page's fonts, from whoever knows the fonts.
class GlyphOutlines {
 public:
  // A glyph of the text and its origin from the text's, y down.
  struct Placed {
    uint32_t glyph = 0;
    double x = 0, y = 0;
    // The character the glyph shows, where it shows one whole; 0 when not known.
    char32_t unicode = 0;
  };
  // An outline as a path: a curve takes three elements in a row (two
  // control points and its end).
  struct Element {
    enum Kind : uint8_t { move, line, curve } kind = move;
    double x = 0, y = 0;
  };

  virtual ~GlyphOutlines() = default;
  virtual void SelectFont(const Font& font) = 0;
  virtual int Ascent() = 0;
  virtual int Descent() = 0;
  virtual int TextWidth(const std::string& utf8) = 0;
  // The glyphs of the text in the selected font.
  virtual void Layout(const std::string& utf8, std::vector<Placed>& glyphs) = 0;
  // A glyph that Layout gave, about its origin with y down, filled by the
  // nonzero rule.
  virtual void Outline(uint32_t glyph, std::vector<Element>& path) = 0;
  // How far a glyph that Layout gave moves the text on.
  virtual double Advance(uint32_t /*glyph*/) { return 0; }
};

class PdfTextFonts;

// A number of the page as PDF writes it: at most four decimals, no trailing
// zeros, never the process locale.
std::string PdfReal(double value);

// Where the page's drawing lands on the paper.
struct PdfPageFrame {
  double width = 595, height = 842;  // the media box, in points
  double left = 0, top = 0;          // the printable area's top left corner, points from the paper's
  double devicePixel = 0.2116667;    // one device pixel of the printer, in 0.1 mm
};

class PdfCanvas : public BasicCanvas {
 public:
  // The glyphs may be null: texts are then measured as empty and not drawn.
  PdfCanvas(const PdfPageFrame& frame, GlyphOutlines* glyphs);
  // Texts as text in the fonts given, which a reader can search and copy,
  // in place of outlines.
  PdfCanvas(const PdfPageFrame& frame, GlyphOutlines* glyphs, PdfTextFonts* fonts);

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
  void PolyBeziers(const std::vector<Point>& points, const std::vector<int>& counts) override;
  bool WantsBatches() const override { return false; }
  // A stamp is a drawing defined once and placed by name.
  std::shared_ptr<const CanvasStamp> MakeStamp(const std::function<void(Canvas&, Point)>& draw) override;
  bool PlaceStamp(const std::shared_ptr<const CanvasStamp>& stamp, Point p) override;
  int TextWidth(const std::string& utf8) override;
  void SetClip(const Rect& r) override;
  void ResetClip() override;

  // A drawing defined once and placed by name: a glyph, an ellipse of one
  // size, a hatch of the brushes, or a stamp.
  struct Definition {
    std::string name;  // "G3", "E0", "H1", "S2"
    bool pattern = false;
    double box[4] = {0, 0, 0, 0};  // the bounding box, in the drawing's own units
    std::string body;
  };

  // Hands each piece of the operators to `take` as soon as it is cut, in
  // place of keeping it for Finish and TakePage (which then give no pieces):
  // the page is written while it is drawn. The pieces kept so far go to it
  // first. Null keeps the pieces again.
  using PieceTaker = std::function<void(std::string&& piece)>;
  void SendPieces(PieceTaker take);

  // Ends the page: the operators in pieces cut between tokens, read as one.
  const std::vector<std::string>& Finish();
  // Ends the page and begins the next one on the same definitions and
  // fonts: the operators of the page ended, as Finish gives them.
  std::vector<std::string> TakePage();
  const std::vector<Definition>& Definitions() const { return m_aDefinitions; }
  const PdfPageFrame& Frame() const { return m_frame; }
  // The pattern matrix that puts a hatch in the printer's device pixels on the page.
  std::string PatternMatrix() const;

 private:
  // Room for n more bytes of operators; Advance ends the write there.
  char* Room(size_t n);
  void Advance(char* end) { m_nUsed = static_cast<size_t>(end - m_strOut.data()); }
  void Put(std::string_view text);
  void PutInt(int value);
  void PutReal(double value);
  // The colour's three components and the operator, with an end of line.
  void PutColor(Color color, std::string_view op);
  void PutPoint(Point p, char op);
  // "a b c d e f cm", without an end of line.
  void PutMatrix(double a, double b, double c, double d, double e, double f);
  void PutPoint(double x, double y, char op);
  // The piece so far is kept once it is large: a few MB each.
  void CutIfLarge();
  // The operators so far as a piece, kept or sent.
  void Cut();

  // The stroke of the pending outlines: shapes of one pen share one path.
  void EndStroke();
  // The pen's colour, width and dashes, written where they change; false for no pen.
  bool ApplyPen();
  // The brush as the fill colour; false for no brush.
  bool ApplyBrush();
  void ApplyFill(Color color);
  // Starts an outline of the pen: true when there is a pen.
  bool BeginOutline();
  void ClosedShape(const Point* points, int count);
  // The paint operator of a closed shape with the current pen and brush, or nullptr.
  const char* PaintOperator() const;
  void PutEllipsePath(double left, double bottom, double width, double height);
  const std::string& HatchName(BrushStyle style);
  const std::string& EllipseName(int width, int height, const char* paint);
  const std::string& GlyphName(uint32_t glyph);
  // The text in the fonts: their codes shown from its origin at (left, baseline).
  void ShowText(const std::string& utf8, int left, int baseline);
  // The page's graphics state is no longer known (restored, or a new page).
  void ForgetState();
  void BeginPage();

  PdfPageFrame m_frame;
  GlyphOutlines* m_pGlyphs;
  PdfTextFonts* m_pFonts = nullptr;
  std::string m_strOut;
  size_t m_nUsed = 0;
  std::vector<std::string> m_aPieces;
  PieceTaker m_take;
  std::vector<Definition> m_aDefinitions;
  std::map<BrushStyle, std::string> m_hatches;
  std::map<std::tuple<int, int, std::string, int>, std::string> m_ellipses;
  std::map<uint32_t, std::string> m_glyphs;  // "" for a glyph with no outline
  std::vector<GlyphOutlines::Placed> m_aPlaced;
  std::vector<GlyphOutlines::Element> m_aOutline;

  Pen m_pen;
  Brush m_brush;
  Font m_font;
  RasterOp m_op = RasterOp::copyPen;
  Color m_textColor = 0;
  int m_nAlign = 0;
  Point m_at;
  bool m_bStroking = false;  // outlines wait for their stroke
  bool m_bFinished = false;
  bool m_bDefining = false;  // a stamp's body is being written
  int m_nStamps = 0;
  // What the page's graphics state holds, where known.
  std::optional<Color> m_strokeColor;
  std::optional<std::pair<BrushStyle, Color>> m_fill;
  std::optional<std::pair<int, PenStyle>> m_line;
  std::optional<std::pair<int, double>> m_textFont;  // the font and size set last
};

}  // namespace vorn
