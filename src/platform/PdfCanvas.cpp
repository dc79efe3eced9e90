/*
 * Turns drawing calls into the content of PDF pages, written as operators into one buffer that is
 * cut into pieces once it has passed two megabytes. Selecting a pen, brush or font only records
 * it; a shape then writes what differs from the state the page is known to have, a record that
 * clips and new pages drop. Outlines of one pen gather in a single open path, which EndStroke must
 * paint before other operators are written. Glyphs, ellipses, hatches and stamps are written once,
 * moved out into definitions and placed by name. TakePage or Finish closes a page.
 */
#include "platform/PdfCanvas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <tuple>

#include "platform/BoundsCanvas.h"

#include "platform/PdfFonts.h"

namespace vorn {
namespace {

// A piece of the page is kept once it has grown past this.
constexpr size_t kPieceBytes = size_t{2} << 20;
// Points per 0.1 mm.
constexpr double kPointsPerUnit = 72.0 / 254.0;
// The four Bézier curves of an ellipse reach this share of a radius along the tangents.
constexpr double kEllipseKappa = 0.5522847498;

// The hatches of the brushes, in device pixels on a tile of 8 by 8.
const char* HatchBody(BrushStyle style) {
  switch (style) {
    case BrushStyle::horizontal: return "1 w\n0 4 m\n8 4 l\nS\n";
    case BrushStyle::vertical: return "1 w\n4 0 m\n4 8 l\nS\n";
    // The strokes y = x + 4 and y = x - 4 run one past the tile at their ends, so the lines go on
    // from tile to tile without a notch. PatternMatrix turns y down, which makes them fall to the
    // right on the page.
    case BrushStyle::forwardDiagonal: return "1 w\n-1 3 m\n5 9 l\n3 -1 m\n9 5 l\nS\n";
    case BrushStyle::backwardDiagonal: return "1 w\n-1 5 m\n5 -1 l\n3 9 m\n9 3 l\nS\n";
    case BrushStyle::cross: return "1 w\n4 0 m\n4 8 l\n0 4 m\n8 4 l\nS\n";
    case BrushStyle::diagonalCross:
      return "1 w\n-1 3 m\n5 9 l\n3 -1 m\n9 5 l\n-1 5 m\n5 -1 l\n3 9 m\n9 3 l\nS\n";
    case BrushStyle::solid:
    case BrushStyle::none: break;
  }
  return "";
}

// Dashes and gaps of the pen styles, in pen widths (a hairline counts one device pixel).
std::vector<int> DashPattern(PenStyle style) {
  switch (style) {
    case PenStyle::dash: return {4, 2};
    case PenStyle::dot: return {1, 2};
    case PenStyle::dashDot: return {4, 2, 1, 2};
    case PenStyle::dashDotDot: return {4, 2, 1, 2, 1, 2};
    case PenStyle::solid:
    case PenStyle::none: break;
  }
  return {};
}

// A number of at most four decimals, without trailing zeros.
// Far beyond any page; values past it (and those that are no number) are held to it.
constexpr double kFarthest = 1e9;

// The limit keeps the longest text at 15 characters (-999999999.9999), well within the 40 that
// callers leave for a number. 0.25 is written as 0.2500 and cut back to 0.25; a whole number gets
// no point.
char* WriteReal(char* at, double value) {
  // The negated test also catches a NaN, for which the comparison is false.
  if (!(std::abs(value) <= kFarthest)) value = std::isnan(value) ? 0 : std::copysign(kFarthest, value);
  double rounded = std::round(value * 1e4) / 1e4;
  if (rounded == 0) rounded = 0;  // no "-0"
  if (rounded == std::floor(rounded))
    return std::to_chars(at, at + 16, static_cast<long long>(rounded)).ptr;
  char* end = std::to_chars(at, at + 32, rounded, std::chars_format::fixed, 4).ptr;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  return end;
}

// The shortest text that reads back as the same number: for the page's own
// matrices, where four decimals would move the far corner of the drawing.
std::string ExactText(double value) {
  char text[40];
  char* end = std::to_chars(text, text + sizeof text, value == 0 ? 0.0 : value, std::chars_format::fixed).ptr;
  return std::string(text, end);
}


}  // namespace

std::string PdfReal(double value) {
  char text[40];
  return std::string(text, WriteReal(text, value));
}

PdfCanvas::PdfCanvas(const PdfPageFrame& frame, GlyphOutlines* glyphs) : m_frame(frame), m_pGlyphs(glyphs) {
  // A quarter more than a piece: cuts come only between shapes, so one that passes the mark by up
  // to half a megabyte still fits without the buffer growing.
  m_strOut.resize(kPieceBytes + (kPieceBytes >> 2));
  BeginPage();
}

PdfCanvas::PdfCanvas(const PdfPageFrame& frame, GlyphOutlines* glyphs, PdfTextFonts* fonts)
    : PdfCanvas(frame, glyphs) {
  // ShowText writes the glyphs that m_pGlyphs has laid out, so fonts without it count as none.
  m_pFonts = glyphs ? fonts : nullptr;
}

void PdfCanvas::BeginPage() {
  // The page's units: 0.1 mm, y up from the printable area's top left corner.
  const std::string scale = ExactText(kPointsPerUnit);
  // The q at the end saves the state without a clip. SetClip and ResetClip return to it with Q and
  // save it again, so one q stays open until TakePage or Finish closes it.
  Put("/GSa gs\n" + scale + " 0 0 " + scale + " " + ExactText(m_frame.left) + " " +
      ExactText(m_frame.height - m_frame.top) + " cm\nq\n");
}

// Closes the page, gives its pieces in order and begins the next one. While a taker is set the
// pieces go to it and the vector comes back empty. The definitions are left in place, so later
// pages can place the same glyphs and ellipses by name.
std::vector<std::string> PdfCanvas::TakePage() {
  EndStroke();
  Put("Q\n");
  Cut();
  std::vector<std::string> page;
  page.swap(m_aPieces);
  // A page begins with the state of the document's.
  ForgetState();
  BeginPage();
  return page;
}

// Makes room for n more bytes and returns where they go; they count only after Advance is given
// their end. The buffer may move when it grows, so a pointer from an earlier call must not be used
// after this one.
char* PdfCanvas::Room(size_t n) {
  if (m_nUsed + n > m_strOut.size()) m_strOut.resize(std::max(m_strOut.size() * 2, m_nUsed + n));
  return m_strOut.data() + m_nUsed;
}

void PdfCanvas::Put(std::string_view text) {
  char* at = Room(text.size());
  std::memcpy(at, text.data(), text.size());
  Advance(at + text.size());
}

void PdfCanvas::PutInt(int value) {
  char* at = Room(12);
  Advance(std::to_chars(at, at + 12, value).ptr);
}

void PdfCanvas::PutReal(double value) { Advance(WriteReal(Room(40), value)); }

// Red is the lowest byte, and PDF wants it first: 0x0080FF with RG becomes "1 0.502 0 RG". Each of
// the three numbers has 40 characters of room and a blank.
void PdfCanvas::PutColor(Color c, std::string_view op) {
  char* at = Room(3 * 41 + op.size() + 1);
  for (int shift : {0, 8, 16}) {
    at = WriteReal(at, ((c >> shift) & 0xFF) / 255.0);
    *at++ = ' ';
  }
  at = std::copy(op.begin(), op.end(), at);
  *at++ = '\n';
  Advance(at);
}

// Nothing follows the cm: a caller adds its own blank or line end, or goes on with a "/", which
// ends the operator by itself.
void PdfCanvas::PutMatrix(double a, double b, double c, double d, double e, double f) {
  char* at = Room(6 * 41 + 3);
  for (double v : {a, b, c, d, e, f}) {
    at = WriteReal(at, v);
    *at++ = ' ';
  }
  *at++ = 'c';
  *at++ = 'm';
  Advance(at);
}

// Two numbers of at most 11 characters, two blanks, the operator and the line end make 26 bytes at
// most.
void PdfCanvas::PutPoint(Point p, char op) {
  char* at = Room(28);
  char* end = m_strOut.data() + m_strOut.size();
  at = std::to_chars(at, end, p.x).ptr;
  *at++ = ' ';
  at = std::to_chars(at, end, p.y).ptr;
  *at++ = ' ';
  *at++ = op;
  *at++ = '\n';
  Advance(at);
}

void PdfCanvas::PutPoint(double x, double y, char op) {
  char* at = Room(90);
  at = WriteReal(at, x);
  *at++ = ' ';
  at = WriteReal(at, y);
  *at++ = ' ';
  *at++ = op;
  *at++ = '\n';
  Advance(at);
}

// Must be called only between shapes, where no path but that of the outlines is open. The graphics
// state goes on into the next piece, so the record of it is kept.
void PdfCanvas::CutIfLarge() {
  // A stamp's body is cut out whole when it ends.
  if (m_nUsed < kPieceBytes || m_bDefining) return;
  // A path ends with its piece, which keeps each path within what viewers take.
  if (m_bStroking) {
    Put("S\n");
    m_bStroking = false;
  }
  Cut();
}

void PdfCanvas::SendPieces(PieceTaker take) {
  m_take = std::move(take);
  if (!m_take) return;
  std::vector<std::string> kept;
  // The pieces kept so far are handed over first, so the taker gets the content in the order it
  // was drawn.
  kept.swap(m_aPieces);
  for (std::string& piece : kept) m_take(std::move(piece));
}

void PdfCanvas::Cut() {
  std::string piece(m_strOut.data(), m_nUsed);
  m_nUsed = 0;
  if (m_take) m_take(std::move(piece));
  else m_aPieces.push_back(std::move(piece));
}

// A second call gives the same pieces without another Q. Drawing has to be over before the first
// one, which closes the state that BeginPage saved.
const std::vector<std::string>& PdfCanvas::Finish() {
  if (!m_bFinished) {
    EndStroke();
    Put("Q\n");
    Cut();
    m_strOut = {};
    m_bFinished = true;
  }
  return m_aPieces;
}

// A pattern's matrix starts from the page's points and passes by the cm of BeginPage, so scale and
// corner are given again here. A device pixel of 2 units is 0.567 points, and the tile of eight
// about 4.5.
std::string PdfCanvas::PatternMatrix() const {
  const double pixel = m_frame.devicePixel * kPointsPerUnit;
  std::string matrix = "[";
  matrix.append(ExactText(pixel)).append(" 0 0 ").append(ExactText(-pixel)).append(" ");
  matrix.append(ExactText(m_frame.left)).append(" ").append(ExactText(m_frame.height - m_frame.top)).append("]");
  return matrix;
}

// ---- state

Pen PdfCanvas::SelectPen(const Pen& pen) {
  const Pen old = m_pen;
  // Nothing is written yet: a pen that is selected and never draws leaves no trace on the page,
  // and the open path of outlines goes on if the same pen returns.
  m_pen = pen;
  return old;
}

Brush PdfCanvas::SelectBrush(const Brush& brush) {
  const Brush old = m_brush;
  m_brush = brush;
  return old;
}

Font PdfCanvas::SelectFont(const Font& font) {
  const Font old = m_font;
  m_font = font;
  // Widths and layouts are asked of the glyph source without naming a font, so its selection has
  // to change together with m_font.
  if (m_pGlyphs) m_pGlyphs->SelectFont(font);
  return old;
}

// The paper has no pixels to combine: a raster operation paints as a copy,
// as the printer's own output does.
RasterOp PdfCanvas::SetRasterOp(RasterOp op) {
  const RasterOp old = m_op;
  m_op = op;
  return old;
}

Color PdfCanvas::SetTextColor(Color color) {
  const Color old = m_textColor;
  m_textColor = color;
  return old;
}

int PdfCanvas::SetTextAlign(int align) {
  const int old = m_nAlign;
  m_nAlign = align;
  return old;
}

// Paints the gathered outlines. It has to come before any operator that sets colour, line, matrix
// or clip, since an open PDF path takes only path operators until it is painted.
void PdfCanvas::EndStroke() {
  if (!m_bStroking) return;
  Put("S\n");
  m_bStroking = false;
  CutIfLarge();
}

bool PdfCanvas::ApplyPen() {
  if (m_pen.style == PenStyle::none) return false;
  const std::pair<int, PenStyle> line{std::max(0, m_pen.width), m_pen.style};
  // With nothing to change the open path stays open, which is how thousands of lines of one pen
  // share a single S.
  if (m_strokeColor == m_pen.color && m_line == line) return true;
  EndStroke();
  if (m_strokeColor != m_pen.color) {
    PutColor(m_pen.color, "RG");
    m_strokeColor = m_pen.color;
  }
  if (m_line != line) {
    // A hairline's dashes are counted in device pixels.
    const double unit = line.first > 0 ? line.first : m_frame.devicePixel;
    PutInt(line.first);
    // Square caps (2 J) lengthen a dash by half the pen's width at both ends: for a pen of some
    // width, 4 on and 2 off shows as 5 on and 1 off.
    Put(" w 2 J 2 j [");
    for (int dash : DashPattern(line.second)) {
      PutReal(dash * unit);
      Put(" ");
    }
    Put("] 0 d\n");
    m_line = line;
  }
  return true;
}

void PdfCanvas::ApplyFill(Color color) {
  // Texts and solid brushes share m_fill, so a text in the brush's colour writes no colour at all.
  if (m_fill && m_fill->first == BrushStyle::solid && m_fill->second == color) return;
  EndStroke();
  // The rg also leaves the pattern colour space that a hatch has set, so no cs is needed on the
  // way back to a solid fill.
  PutColor(color, "rg");
  m_fill = {BrushStyle::solid, color};
}

bool PdfCanvas::ApplyBrush() {
  if (m_brush.style == BrushStyle::none) return false;
  if (m_brush.style == BrushStyle::solid) {
    ApplyFill(m_brush.color);
    return true;
  }
  const std::pair<BrushStyle, Color> fill{m_brush.style, m_brush.color};
  if (m_fill == fill) return true;
  EndStroke();
  // The tile has no colour of its own: scn takes the three values in front of the name, as in "1 0
  // 0 /H0 scn". One tile for each style therefore serves every colour.
  Put("/PCSp cs ");
  PutColor(m_brush.color, "/" + HatchName(m_brush.style) + " scn");
  m_fill = fill;
  return true;
}

bool PdfCanvas::BeginOutline() {
  // The cut comes before the pen is applied and the path begun, so a shape is not torn between two
  // pieces' paths.
  CutIfLarge();
  if (!ApplyPen()) return false;
  m_bStroking = true;
  return true;
}

const char* PdfCanvas::PaintOperator() const {
  // The starred operators fill by the even-odd rule: where a polygon crosses itself, an area
  // enclosed twice stays unfilled.
  const bool pen = m_pen.style != PenStyle::none, brush = m_brush.style != BrushStyle::none;
  if (pen && brush) return "B*\n";
  if (brush) return "f*\n";
  return pen ? "S\n" : nullptr;
}

// ---- shapes

void PdfCanvas::MoveTo(Point p) { m_at = p; }

void PdfCanvas::LineTo(Point p) {
  if (BeginOutline()) {
    PutPoint(m_at, 'm');
    PutPoint(p, 'l');
  }
  // The position moves on even where the pen draws nothing, so a later line starts at the right
  // place.
  m_at = p;
}

void PdfCanvas::Lines(const std::vector<Point>& ends) {
  if (ends.size() < 2) return;
  if (BeginOutline()) {
    for (size_t i = 0; i + 1 < ends.size(); i += 2) {
      PutPoint(ends[i], 'm');
      PutPoint(ends[i + 1], 'l');
    }
  }
  // The end of the last whole pair: index 3 for four points and also for five, whose last one has
  // no partner and is not drawn.
  m_at = ends[ends.size() % 2 ? ends.size() - 2 : ends.size() - 1];
}

void PdfCanvas::Polyline(const std::vector<Point>& points) {
  Polylines(points, {static_cast<int>(points.size())});
}

void PdfCanvas::Polylines(const std::vector<Point>& points, const std::vector<int>& counts) {
  if (!BeginOutline()) return;
  ForEachRun(points, counts, [this](const Point* run, int count) {
    // A single point makes no line; the position m_at is left alone by whole runs.
    if (count < 2) return;
    PutPoint(run[0], 'm');
    for (int i = 1; i < count; ++i) PutPoint(run[i], 'l');
  });
}

void PdfCanvas::PolyBezier(const std::vector<Point>& points) {
  PolyBeziers(points, {static_cast<int>(points.size())});
}

void PdfCanvas::PolyBeziers(const std::vector<Point>& points, const std::vector<int>& counts) {
  if (!BeginOutline()) return;
  ForEachRun(points, counts, [this](const Point* run, int count) {
    if (count < 4) return;
    PutPoint(run[0], 'm');
    // One start point, then three points a curve. Of nine points, 1 to 3 and 4 to 6 make curves,
    // while 7 and 8 are left out as an unfinished one.
    for (int i = 1; i + 2 < count; i += 3) {
      char* at = Room(100);
      char* end = m_strOut.data() + m_strOut.size();
      for (int k = 0; k < 3; ++k) {
        at = std::to_chars(at, end, run[i + k].x).ptr;
        *at++ = ' ';
        at = std::to_chars(at, end, run[i + k].y).ptr;
        *at++ = ' ';
      }
      *at++ = 'c';
      *at++ = '\n';
      Advance(at);
    }
  });
}

void PdfCanvas::ClosedShape(const Point* points, int count) {
  // A filled shape is painted at once, so that what is drawn later covers it. Outlines of one pen
  // look the same in any order and can wait in the open path.
  const char* paint = PaintOperator();
  if (!paint || count < 2) return;
  if (paint[0] == 'S') {
    // An outline alone joins the other outlines of the pen.
    BeginOutline();
  } else {
    // Colours and line settings cannot change once the path has begun, so both are written before
    // its first point. With no pen or brush the call writes nothing, and the operator chosen above
    // fits that.
    EndStroke();
    ApplyPen();
    ApplyBrush();
  }
  PutPoint(points[0], 'm');
  for (int i = 1; i < count; ++i) PutPoint(points[i], 'l');
  Put("h\n");
  // The S of an outline alone is left to EndStroke.
  if (paint[0] != 'S') {
    Put(paint);
    CutIfLarge();
  }
}

void PdfCanvas::Polygon(const std::vector<Point>& points) {
  ClosedShape(points.data(), static_cast<int>(points.size()));
}

void PdfCanvas::Rectangle(const Rect& r) {
  const int left = std::min(r.left, r.right), right = std::max(r.left, r.right);
  const int bottom = std::min(r.top, r.bottom), top = std::max(r.top, r.bottom);
  const Point corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
  ClosedShape(corners, 4);
}

void PdfCanvas::PutEllipsePath(double left, double bottom, double width, double height) {
  const double rx = width / 2, ry = height / 2, cx = left + rx, cy = bottom + ry;
  const double kx = kEllipseKappa * rx, ky = kEllipseKappa * ry;
  const double right = left + width, top = bottom + height;
  // Runs from the right over the top, left and bottom. At (0, 0) with width 200 and height 100 the
  // first curve goes from (200, 50) to (100, 100) with the controls (200, 77.6142) and (155.2285,
  // 100).
  PutPoint(right, cy, 'm');
  const double curves[4][6] = {{right, cy + ky, cx + kx, top, cx, top},
                               {cx - kx, top, left, cy + ky, left, cy},
                               {left, cy - ky, cx - kx, bottom, cx, bottom},
                               {cx + kx, bottom, right, cy - ky, right, cy}};
  for (const auto& c : curves) {
    PutReal(c[0]);
    for (int k = 1; k < 6; ++k) {
      Put(" ");
      PutReal(c[k]);
    }
    Put(" c\n");
  }
  Put("h\n");
}

void PdfCanvas::Ellipse(const Rect& bounds) {
  const char* paint = PaintOperator();
  if (!paint) return;
  const int left = std::min(bounds.left, bounds.right), bottom = std::min(bounds.top, bounds.bottom);
  const int width = std::abs(bounds.right - bounds.left), height = std::abs(bounds.top - bounds.bottom);
  EndStroke();
  ApplyPen();
  ApplyBrush();
  if (m_brush.style != BrushStyle::none && m_brush.style != BrushStyle::solid) {
    // A hatch is laid on the page, not on each ellipse: drawn where it stands.
    PutEllipsePath(left, bottom, width, height);
    Put(paint);
  } else {
    // Ellipses of one size repeat (nodes, masses): defined once, placed by name.
    const std::string& name = EllipseName(width, height, paint);
    // The definition holds only the path and its paint operator; colours, width and dashes come
    // from the state set above. The q and Q keep the shift from reaching later shapes.
    Put("q 1 0 0 1 ");
    PutInt(left);
    Put(" ");
    PutInt(bottom);
    Put(" cm/");
    Put(name);
    Put(" Do Q\n");
  }
  CutIfLarge();
}

void PdfCanvas::Arc(const Rect& bounds, Point start, Point end) {
  if (!BeginOutline()) return;
  const double cx = (bounds.left + bounds.right) / 2.0, cy = (bounds.top + bounds.bottom) / 2.0;
  const double rx = std::abs(bounds.right - bounds.left) / 2.0, ry = std::abs(bounds.top - bounds.bottom) / 2.0;
  // The page mirrors the screen, where arcs run counter-clockwise from start
  // to end: here they run so from end to start. Angles in whole sixteenths
  // of a degree.
  const double a0 = std::atan2(end.y - cy, end.x - cx) * 180.0 / M_PI;
  const double a1 = std::atan2(start.y - cy, start.x - cx) * 180.0 / M_PI;
  double span = a1 - a0;
  // With the end at the top (90) and the start at the right (0), the span of -90 becomes 270,
  // through the left and the bottom. Equal directions give the whole ellipse.
  if (span <= 0) span += 360.0;
  const double from = std::lround(a0 * 16) / 16.0 * M_PI / 180.0;
  const double sweep = std::lround(span * 16) / 16.0 * M_PI / 180.0;
  // A span below half a sixteenth of a degree rounds to nothing.
  if (sweep <= 0) return;
  // A curve covers at most a quarter turn: 270 degrees take three. The small amount taken off
  // keeps rounding error from adding a fourth.
  const int n = std::max(1, static_cast<int>(std::ceil(sweep / (M_PI / 2) - 1e-9)));
  // For a quarter turn k is 4/3 of the tangent of 22.5 degrees, about 0.5523, the same share as
  // kEllipseKappa.
  const double step = sweep / n, k = 4.0 / 3.0 * std::tan(step / 4);
  PutPoint(cx + rx * std::cos(from), cy + ry * std::sin(from), 'm');
  for (int i = 0; i < n; ++i) {
    const double a = from + i * step, b = a + step;
    const double c[6] = {cx + rx * (std::cos(a) - k * std::sin(a)), cy + ry * (std::sin(a) + k * std::cos(a)),
                         cx + rx * (std::cos(b) + k * std::sin(b)), cy + ry * (std::sin(b) - k * std::cos(b)),
                         cx + rx * std::cos(b),                     cy + ry * std::sin(b)};
    PutReal(c[0]);
    for (int j = 1; j < 6; ++j) {
      Put(" ");
      PutReal(c[j]);
    }
    Put(" c\n");
  }
}

// ---- texts

int PdfCanvas::TextWidth(const std::string& utf8) { return m_pGlyphs ? m_pGlyphs->TextWidth(utf8) : 0; }

void PdfCanvas::TextOut(Point p, const std::string& utf8) {
  if (!m_pGlyphs || utf8.empty()) return;
  // The reference point and alignment work as on a page with y down.
  const int width = m_pGlyphs->TextWidth(utf8);
  const Point down = TextOrigin({p.x, -p.y}, m_nAlign, width, m_pGlyphs->Ascent(), m_pGlyphs->Descent());
  const Point origin{down.x, -down.y};
  m_pGlyphs->Layout(utf8, m_aPlaced);
  // Needed although ApplyFill ends the stroke too, because that returns early when the colour is
  // already set. The colour is written before any q, so it outlasts the Q and m_fill stays true.
  EndStroke();
  ApplyFill(m_textColor);
  if (m_pFonts && m_font.escapement == 0) {
    // Placed by the text's own matrix, in the font set last where it is the same.
    ShowText(utf8, origin.x, origin.y);
    CutIfLarge();
    return;
  }
  Put("q ");
  if (m_font.escapement != 0) {
    // Turned counter-clockwise about the reference point.
    const double angle = m_font.escapement / 10.0 * M_PI / 180.0, c = std::cos(angle), s = std::sin(angle);
    // The matrix written last acts first: the text is shifted to its origin relative to p, then
    // turned about p. An escapement of 900 is 90 degrees and makes the text run upwards.
    PutMatrix(c, s, -s, c, p.x, p.y);
    Put(" ");
    PutMatrix(1, 0, 0, 1, origin.x - p.x, origin.y - p.y);
  } else {
    PutMatrix(1, 0, 0, 1, origin.x, origin.y);
  }
  Put("\n");
  if (m_pFonts) {
    // A font set within goes with the state.
    const auto font = m_textFont;
    ShowText(utf8, 0, 0);
    m_textFont = font;
    Put("Q\n");
    CutIfLarge();
    return;
  }
  // Each glyph moves on from the one before.
  double x = 0, y = 0;
  for (const GlyphOutlines::Placed& glyph : m_aPlaced) {
    const std::string& name = GlyphName(glyph.glyph);
    // A glyph without an outline, such as a blank, writes no matrix, so x and y stay at the last
    // glyph placed and the next step is measured from there.
    if (name.empty()) continue;
    if (glyph.x != x || glyph.y != y) PutMatrix(1, 0, 0, 1, glyph.x - x, y - glyph.y);
    Put("/");
    Put(name);
    Put(" Do\n");
    x = glyph.x;
    y = glyph.y;
  }
  Put("Q\n");
  CutIfLarge();
}

// Expects m_aPlaced to hold the layout of this same text. Glyphs of one font on one height go into
// one TJ array, with a number between them only where the font's own widths would put the next one
// elsewhere.
void PdfCanvas::ShowText(const std::string& utf8, int left, int baseline) {
  const double size = std::max(1, std::abs(m_font.height));
  const bool known = std::all_of(m_aPlaced.begin(), m_aPlaced.end(),
                                 [](const GlyphOutlines::Placed& g) { return g.unicode != 0; });
  Put("BT\n");
  if (!known) {
    // Glyphs that do not each show one character carry the text they show.
    Put("/Span << /ActualText " + PdfHexText(Utf16Of(utf8)) + " >> BDC\n");
  }
  int font = -1;
  bool open = false;    // a TJ array is being written
  double x = 0, y = 0;  // where the text goes on, in page units from the origin
  static const char kDigits[] = "0123456789ABCDEF";
  for (const GlyphOutlines::Placed& glyph : m_aPlaced) {
    const PdfTextFonts::Code code = m_pFonts->CodeOf(glyph.glyph, glyph.unicode, size);
    // Tf and Tm may not stand inside an array, so a change of font or height closes it first.
    if (open && (code.font != font || glyph.y != y)) {
      Put("] TJ\n");
      open = false;
    }
    if (code.font != font) {
      font = code.font;
      const std::pair<int, double> set{font, size};
      // The font outlasts ET, so the next text in the same font and size needs no Tf.
      if (m_textFont != set) {
        Put("/T");
        PutInt(font);
        Put(" ");
        PutReal(size);
        Put(" Tf\n");
        m_textFont = set;
      }
    }
    if (!open) {
      char* at = Room(2 * 41 + 12);
      at = std::copy_n("1 0 0 1 ", 8, at);
      at = WriteReal(at, left + glyph.x);
      *at++ = ' ';
      at = WriteReal(at, baseline - glyph.y);
      Advance(std::copy_n(" Tm[", 4, at));
      open = true;
    } else if (std::abs(glyph.x - x) > 1e-3) {
      // TJ takes thousandths of the size and moves back for positive numbers, hence the minus: at
      // size 30 a glyph 1.5 units further on gets -50.
      PutReal(-(glyph.x - x) * 1000.0 / size);
    }
    const char hex[4] = {'<', kDigits[(code.code >> 4) & 0xF], kDigits[code.code & 0xF], '>'};
    Put(std::string_view(hex, 4));
    // Follows the viewer's own advance, not the layout's: a width of 500 at size 30 moves on by 15
    // units.
    x = glyph.x + m_pFonts->Width(code) * size / 1000.0;
    y = glyph.y;
  }
  if (open) Put("] TJ\n");
  if (!known) Put("EMC\n");
  Put("ET\n");
}

// ---- clipping

void PdfCanvas::SetClip(const Rect& r) {
  EndStroke();
  const int left = std::min(r.left, r.right), bottom = std::min(r.top, r.bottom);
  // A PDF clip can only shrink, so the old one is dropped with Q and the state saved anew before
  // the next is set. The Q also takes back colours, line and font, which is why they are forgotten
  // below.
  Put("Q q ");
  PutInt(left);
  Put(" ");
  PutInt(bottom);
  Put(" ");
  PutInt(std::abs(r.right - r.left));
  Put(" ");
  PutInt(std::abs(r.top - r.bottom));
  Put(" re W n\n");
  ForgetState();
}

void PdfCanvas::ResetClip() {
  EndStroke();
  Put("Q q\n");
  ForgetState();
}

void PdfCanvas::ForgetState() {
  // Unset values equal no pen, brush or font, so the next shape writes its state in full.
  m_strokeColor.reset();
  m_fill.reset();
  m_line.reset();
  m_textFont.reset();
}

// ---- definitions

const std::string& PdfCanvas::HatchName(BrushStyle style) {
  auto it = m_hatches.find(style);
  if (it != m_hatches.end()) return it->second;
  // Named by the order of first use: H0, H1 and so on. The box is the tile itself and cuts off the
  // ends of the diagonals.
  Definition hatch{"H" + std::to_string(m_hatches.size()), true, {0, 0, 8, 8}, HatchBody(style)};
  m_aDefinitions.push_back(hatch);
  return m_hatches.emplace(style, hatch.name).first->second;
}

namespace {

// A stamp of a page: the name its definition is placed by, on that page.
struct PdfStamp : CanvasStamp {
  // Only compared, to tell whose stamp it is.
  const PdfCanvas* page = nullptr;
  std::string name;
};

}  // namespace

std::shared_ptr<const CanvasStamp> PdfCanvas::MakeStamp(const std::function<void(Canvas&, Point)>& draw) {
  if (m_bDefining || m_op != RasterOp::copyPen) return nullptr;
  // The drawing runs twice, first to find its box and then to write its body, so it has to draw
  // the same both times.
  BoundsCanvas bounds;
  draw(bounds, {0, 0});
  const Rect box = bounds.Padded();
  if (bounds.refused || box.left >= box.right) return nullptr;
  // Paints the page's open path before the mark is taken, so that it does not end up in the body.
  EndStroke();
  // The body sets every colour and line of its own; the page's state comes
  // back after each placing.
  const auto state = std::make_tuple(m_strokeColor, m_fill, m_line, m_textFont, m_at);
  ForgetState();
  const size_t mark = m_nUsed;
  // Keeps CutIfLarge from sending off part of the body, however long it grows.
  m_bDefining = true;
  draw(*this, {0, 0});
  EndStroke();
  m_bDefining = false;
  Definition stamp{"S" + std::to_string(m_nStamps++), false,
                   {static_cast<double>(box.left), static_cast<double>(box.top), static_cast<double>(box.right),
                    static_cast<double>(box.bottom)},
                   std::string(m_strOut.data() + mark, m_nUsed - mark)};
  // Takes the body back out of the page. The mark is an offset because the buffer may have moved.
  // Pen, brush and font stay as the drawing leaves them; only the record of the page's state is
  // put back.
  m_nUsed = mark;
  std::tie(m_strokeColor, m_fill, m_line, m_textFont, m_at) = state;
  auto placed = std::make_shared<PdfStamp>();
  placed->page = this;
  placed->name = stamp.name;
  m_aDefinitions.push_back(std::move(stamp));
  return placed;
}

bool PdfCanvas::PlaceStamp(const std::shared_ptr<const CanvasStamp>& stamp, Point p) {
  const auto* pdf = dynamic_cast<const PdfStamp*>(stamp.get());
  // Names are counted anew for each canvas, so S0 of another one would place a different drawing
  // here.
  if (!pdf || pdf->page != this || m_op != RasterOp::copyPen) return false;
  EndStroke();
  Put("q 1 0 0 1 ");
  PutInt(p.x);
  Put(" ");
  PutInt(p.y);
  Put(" cm/");
  Put(pdf->name);
  Put(" Do Q\n");
  CutIfLarge();
  return true;
}

const std::string& PdfCanvas::EllipseName(int width, int height, const char* paint) {
  // The pen's width belongs to the key because the box is made for it; colour and dashes do not,
  // as they come from the page at each placing.
  const auto key = std::make_tuple(width, height, std::string(paint), m_pen.width);
  auto it = m_ellipses.find(key);
  if (it != m_ellipses.end()) return it->second;
  // The body is written with the page's own formatting, then moved out.
  const size_t mark = m_nUsed;
  PutEllipsePath(0, 0, width, height);
  Put(paint);
  Definition ellipse{"E" + std::to_string(m_ellipses.size()), false, {0, 0, 0, 0},
                     std::string(m_strOut.data() + mark, m_nUsed - mark)};
  m_nUsed = mark;
  // The box leaves room for the widest pen.
  const double margin = std::max(1, m_pen.width);
  ellipse.box[0] = -margin;
  ellipse.box[1] = -margin;
  ellipse.box[2] = width + margin;
  ellipse.box[3] = height + margin;
  m_aDefinitions.push_back(std::move(ellipse));
  // The name is read from the stored definition, since the local one has been moved from.
  return m_ellipses.emplace(key, m_aDefinitions.back().name).first->second;
}

const std::string& PdfCanvas::GlyphName(uint32_t glyph) {
  // The glyph number alone is the key, so one number has to stand for one outline, whatever font
  // is selected.
  auto it = m_glyphs.find(glyph);
  if (it != m_glyphs.end()) return it->second;
  m_pGlyphs->Outline(glyph, m_aOutline);
  // The empty name is kept as well, so a blank is asked for its outline only once.
  if (m_aOutline.empty()) return m_glyphs.emplace(glyph, std::string()).first->second;
  const size_t mark = m_nUsed;
  double box[4] = {m_aOutline[0].x, -m_aOutline[0].y, m_aOutline[0].x, -m_aOutline[0].y};
  const auto grow = [&box](double x, double y) {
    // Control points count too: a curve stays within the hull of its four points, so the box holds
    // it, if at times with room to spare.
    box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
  };
  // The outline comes with y down; the page has it up.
  for (size_t i = 0; i < m_aOutline.size(); ++i) {
    const GlyphOutlines::Element& e = m_aOutline[i];
    if (e.kind != GlyphOutlines::Element::curve) {
      grow(e.x, -e.y);
      PutPoint(e.x, -e.y, e.kind == GlyphOutlines::Element::move ? 'm' : 'l');
      continue;
    }
    // A curve takes three elements, two controls and its end; one cut short at the end of the
    // outline is dropped.
    if (i + 2 >= m_aOutline.size()) break;
    for (size_t k = i; k < i + 3; ++k) {
      grow(m_aOutline[k].x, -m_aOutline[k].y);
      PutReal(m_aOutline[k].x);
      Put(" ");
      PutReal(-m_aOutline[k].y);
      Put(" ");
    }
    Put("c\n");
    i += 2;
  }
  // Filling closes open contours by itself, so no h is written.
  Put("f\n");
  // Blanks count in the number too: a blank followed by a letter makes the letter G1. Names may
  // skip numbers but do not repeat.
  Definition shape{"G" + std::to_string(m_glyphs.size()), false, {box[0], box[1], box[2], box[3]},
                   std::string(m_strOut.data() + mark, m_nUsed - mark)};
  m_nUsed = mark;
  m_aDefinitions.push_back(std::move(shape));
  return m_glyphs.emplace(glyph, m_aDefinitions.back().name).first->second;
}

}  // namespace vorn
