#include "platform/RasterCanvas.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "platform/Bezier.h"
#include "platform/BoundsCanvas.h"
#include "platform/ScopedValue.h"
#include "platform/Workers.h"

namespace vorn {
namespace {

uint32_t PixelOf(Color c) { return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu); }

// The storage of the gathered shapes outlives each canvas, so that the next
// drawing finds it grown to the size of the last.
PixelShapes& SpareShapes() {
  thread_local PixelShapes spare;
  return spare;
}

// The other canvas of a part drawn on a worker, which the part must not
// need: it notes that it was called.
class Refusing : public BasicCanvas {
 public:
  bool called = false;

  Pen SelectPen(const Pen&) override { return Note(Pen{}); }
  Brush SelectBrush(const Brush&) override { return Note(Brush{}); }
  Font SelectFont(const Font&) override { return Note(Font{}); }
  RasterOp SetRasterOp(RasterOp) override { return Note(RasterOp::copyPen); }
  Color SetTextColor(Color) override { return Note(Color{}); }
  int SetTextAlign(int) override { return Note(0); }
  void MoveTo(Point) override { Note(0); }
  void LineTo(Point) override { Note(0); }
  void Polyline(const std::vector<Point>&) override { Note(0); }
  void Polygon(const std::vector<Point>&) override { Note(0); }
  void Rectangle(const Rect&) override { Note(0); }
  void Ellipse(const Rect&) override { Note(0); }
  void Arc(const Rect&, Point, Point) override { Note(0); }
  void PolyBezier(const std::vector<Point>&) override { Note(0); }
  void TextOut(Point, const std::string&) override { Note(0); }
  int TextWidth(const std::string&) override { return Note(0); }
  void SetClip(const Rect&) override { Note(0); }
  void ResetClip() override { Note(0); }

 private:
  template <class T>
  T Note(T value) {
    called = true;
    return value;
  }
};

}  // namespace

RasterCanvas::RasterCanvas(PixelImage image, Canvas& other, GlyphSource* glyphs, StampSource* stamps)
    : m_image(image), m_other(other), m_glyphs(glyphs), m_stampSource(stamps), m_clip{0, 0, image.width, image.height} {
  std::swap(m_shapes, SpareShapes());
  m_shapes.clear();
}

RasterCanvas::~RasterCanvas() {
  // A destructor must not throw: shapes that cannot be painted here (out of
  // memory in a band) stay unpainted. Callers that must know flush first.
  try {
    Flush();
  } catch (...) {
  }
  std::swap(m_shapes, SpareShapes());
}

void RasterCanvas::Flush() {
  if (m_bPart || m_cover) return;
  PaintShapes(m_shapes, m_image, m_clip);
  m_shapes.clear();
  ForgetPlacedStamps();
}

void RasterCanvas::ForgetPlacedStamps() {
  // The stamps let go may leave their addresses to others.
  m_placedStamps.clear();
  m_keptStamps.fill({});
}

RasterCanvas::State RasterCanvas::StateNow() const {
  return {m_clip, m_pen, m_brush, m_penPixel, m_brushPixel, m_font, m_op, m_textColor, m_nAlign};
}

void RasterCanvas::TakeState(const State& state) {
  m_clip = state.clip;
  m_pen = state.pen;
  m_brush = state.brush;
  m_penPixel = state.penPixel;
  m_brushPixel = state.brushPixel;
  m_font = state.font;
  m_bPlainFound = false;
  m_op = state.op;
  m_textColor = state.textColor;
  m_nAlign = state.align;
}

bool RasterCanvas::SameState(const State& state) const {
  return m_clip == state.clip && m_pen == state.pen && m_brush == state.brush && m_font == state.font &&
         m_op == state.op && m_textColor == state.textColor && m_nAlign == state.align;
}

bool RasterCanvas::Hidden(const Point* points, int count) const {
  if (!m_cover || count <= 0) return false;
  int top = points[0].y, bottom = top, left = points[0].x, right = left;
  for (int i = 1; i < count; ++i) {
    top = std::min(top, points[i].y);
    bottom = std::max(bottom, points[i].y);
    left = std::min(left, points[i].x);
    right = std::max(right, points[i].x);
  }
  return m_cover->Hides(top, bottom, left, right);
}

bool RasterCanvas::RefuseUnder() {
  if (!m_cover || m_bPart) return false;
  m_bRefused = true;
  return true;
}

void RasterCanvas::DrawLayers(int layers, const std::function<void(int)>& draw) {
  if (layers < 2 || m_bPart || m_cover) return BasicCanvas::DrawLayers(layers, draw);
  // What lies under the layers is painted first: they paint over it.
  Flush();
  thread_local PixelCover cover;
  cover.Reset(m_image, m_clip);
  const Rect& area = cover.clip;
  if (area.left >= area.right || area.top >= area.bottom) return BasicCanvas::DrawLayers(layers, draw);
  const Point at = m_at;
  const bool moved = m_bMoved;
  // Each layer's shapes, kept until its texts are blended.
  thread_local std::vector<PixelShapes> lists;
  if (lists.size() < static_cast<size_t>(layers)) lists.resize(static_cast<size_t>(layers));
  const State given = StateNow();
  std::optional<Point> end;
  m_bRefused = false;
  {
    const ScopedValue<const PixelCover*> under(m_cover, &cover);
    for (int layer = layers; layer-- > 0 && !m_bRefused;) {
      PixelShapes& list = lists[static_cast<size_t>(layer)];
      list.clear();
      std::swap(m_shapes, list);
      m_bMoved = false;
      draw(layer);
      std::swap(m_shapes, list);
      m_bRefused |= !SameState(given);
      if (m_bRefused) break;
      if (m_bMoved && !end) end = m_at;
      PaintShapesUnder(list, m_image, cover);
      ForgetPlacedStamps();
    }
  }
  if (!m_bRefused) {
    BlendTextsUnder(cover, m_image);
    m_at = end.value_or(at);
    m_bMoved = end || moved;
    return;
  }
  // A layer needs what cannot go under the others: all are drawn again in
  // turn. The pixels the layers after it painted (their texts wait unblended)
  // need not be put back: drawn again, those layers paint them last, as they were.
  m_bRefused = false;
  cover.notedCount = 0;
  m_shapes.clear();
  ForgetPlacedStamps();
  TakeState(given);
  m_at = at;
  m_bMoved = moved;
  BasicCanvas::DrawLayers(layers, draw);
}

bool RasterCanvas::DrawParts(int parts, const std::function<void(Canvas&, int)>& draw) {
  if (parts <= 0) return true;
  // The parts' lists keep their memory from one drawing to the next.
  thread_local std::vector<PixelShapes> spare;
  std::vector<PixelShapes> lists;
  std::swap(lists, spare);
  // Never fewer lists: a drawing's layers come in unlike numbers of parts,
  // and a list let go would give its memory back only to take it anew.
  if (lists.size() < static_cast<size_t>(parts)) lists.resize(static_cast<size_t>(parts));
  std::vector<char> refused(static_cast<size_t>(parts), 0);
  std::vector<std::optional<Point>> ends(static_cast<size_t>(parts));
  // So do the parts' texts.
  thread_local std::vector<PartTexts> spareTexts;
  std::vector<PartTexts> texts;
  std::swap(texts, spareTexts);
  if (texts.size() < static_cast<size_t>(parts)) texts.resize(static_cast<size_t>(parts));
  std::vector<std::vector<std::shared_ptr<const CanvasStamp>>> stamps(static_cast<size_t>(parts));
  ParallelFor(parts, [&](int part) {
    Refusing other;
    RasterCanvas canvas(m_image, other, m_glyphs);
    canvas.m_bPart = true;
    canvas.m_cover = m_cover;
    canvas.TakeState(StateNow());
    canvas.m_at = m_at;
    // A part lays out the texts whose glyphs the source knows; learning
    // new ones stays on this thread. The part notes those texts in a list
    // of its own, moved once: the parts' lists lie side by side.
    const auto at = static_cast<size_t>(part);
    PartTexts partTexts;
    std::swap(partTexts, texts[at]);
    partTexts.texts.clear();
    partTexts.bytes.clear();
    partTexts.fonts.clear();
    if (m_glyphs) canvas.m_partTexts = &partTexts;
    // The part gathers into its own list, which keeps its size from the last drawing.
    lists[at].clear();
    std::swap(canvas.m_shapes, lists[at]);
    draw(canvas, part);
    refused[at] = other.called || !canvas.SameState(StateNow());
    if (canvas.m_bMoved) ends[at] = canvas.m_at;
    std::swap(canvas.m_shapes, lists[at]);
    texts[at] = std::move(partTexts);
    stamps[at] = std::move(canvas.m_placedStamps);
  });
  bool drawn = std::none_of(refused.begin(), refused.end(), [](char r) { return r != 0; });
  // The texts the parts left are laid out here, in the parts' order, as the
  // glyph source learns them.
  for (size_t part = 0; drawn && part < static_cast<size_t>(parts); ++part)
    drawn = PlacePartTexts(texts[part], lists[part]);
  if (drawn) {
    m_shapes.Append(lists.data(), static_cast<size_t>(parts));
    for (auto& kept : stamps) m_placedStamps.insert(m_placedStamps.end(), kept.begin(), kept.end());
    for (size_t part = 0; part < static_cast<size_t>(parts); ++part) {
      if (ends[part]) {
        m_at = *ends[part];
        m_bMoved = true;
      }
    }
  }
  std::swap(lists, spare);
  std::swap(texts, spareTexts);
  return drawn;
}

bool RasterCanvas::OwnPen() const {
  return m_op == RasterOp::copyPen && m_pen.width <= 1 &&
         (m_pen.style == PenStyle::solid || m_pen.style == PenStyle::none);
}

bool RasterCanvas::OwnBrush() const { return m_op == RasterOp::copyPen; }

bool RasterCanvas::OwnText() const {
  return m_glyphs && m_op == RasterOp::copyPen && m_font.escapement == 0;
}

Canvas& RasterCanvas::Other() {
  if (RefuseUnder()) {
    thread_local Refusing refusing;
    return refusing;
  }
  Flush();
  if (m_otherPen != m_pen) m_other.SelectPen(*(m_otherPen = m_pen));
  if (m_otherBrush != m_brush) m_other.SelectBrush(*(m_otherBrush = m_brush));
  if (m_otherFont != m_font) m_other.SelectFont(*(m_otherFont = m_font));
  if (m_otherOp != m_op) m_other.SetRasterOp(*(m_otherOp = m_op));
  if (m_otherTextColor != m_textColor) m_other.SetTextColor(*(m_otherTextColor = m_textColor));
  if (m_otherAlign != m_nAlign) m_other.SetTextAlign(*(m_otherAlign = m_nAlign));
  return m_other;
}

PixelShape RasterCanvas::ShapeOf(PixelShape::Kind kind) const {
  PixelShape shape;
  shape.kind = kind;
  shape.outline = m_pen.style != PenStyle::none;
  shape.brush = kind == PixelShape::Kind::lines || kind == PixelShape::Kind::polyline ? BrushStyle::none : m_brush.style;
  shape.penPixel = m_penPixel;
  shape.brushPixel = m_brushPixel;
  return shape;
}

void RasterCanvas::Add(PixelShape::Kind kind, const Point* points, int count) {
  const PixelShape shape = ShapeOf(kind);
  if ((!shape.outline && shape.brush == BrushStyle::none) || Hidden(points, count)) return;
  m_shapes.Add(shape, points, count);
}

Pen RasterCanvas::SelectPen(const Pen& pen) {
  m_penPixel = PixelOf(pen.color);
  return std::exchange(m_pen, pen);
}

Brush RasterCanvas::SelectBrush(const Brush& brush) {
  m_brushPixel = PixelOf(brush.color);
  return std::exchange(m_brush, brush);
}
Font RasterCanvas::SelectFont(const Font& font) {
  m_bPlainFound = false;
  return std::exchange(m_font, font);
}
RasterOp RasterCanvas::SetRasterOp(RasterOp op) { return std::exchange(m_op, op); }
Color RasterCanvas::SetTextColor(Color color) { return std::exchange(m_textColor, color); }
int RasterCanvas::SetTextAlign(int align) { return std::exchange(m_nAlign, align); }

void RasterCanvas::AddPolyline(const Point* points, int count) {
  if (!OwnPen()) return Other().Polyline(std::vector<Point>(points, points + count));
  if (count >= 2) Add(PixelShape::Kind::polyline, points, count);
}

void RasterCanvas::AddPolygon(const Point* points, int count) {
  if (!OwnPen() || !OwnBrush()) return Other().Polygon(std::vector<Point>(points, points + count));
  Add(PixelShape::Kind::polygon, points, count);
}

void RasterCanvas::MoveTo(Point p) {
  m_at = p;
  m_bMoved = true;
}

void RasterCanvas::LineTo(Point p) {
  if (OwnPen()) {
    const Point ends[2] = {m_at, p};
    if (m_pen.style != PenStyle::none && !Hidden(ends, 2)) m_shapes.AddLine(ShapeOf(PixelShape::Kind::lines), m_at, p);
  } else {
    Canvas& other = Other();
    other.MoveTo(m_at);
    other.LineTo(p);
  }
  m_at = p;
  m_bMoved = true;
}

void RasterCanvas::Lines(const std::vector<Point>& ends) {
  if (!OwnPen()) return BasicCanvas::Lines(ends);
  Add(PixelShape::Kind::lines, ends.data(), static_cast<int>(ends.size() & ~size_t{1}));
  if (ends.size() >= 2) {
    m_at = ends[(ends.size() & ~size_t{1}) - 1];
    m_bMoved = true;
  }
}

void RasterCanvas::Polyline(const std::vector<Point>& points) {
  AddPolyline(points.data(), static_cast<int>(points.size()));
}

void RasterCanvas::Polygon(const std::vector<Point>& points) {
  AddPolygon(points.data(), static_cast<int>(points.size()));
}

void RasterCanvas::Polylines(const std::vector<Point>& points, const std::vector<int>& counts) {
  ForEachRun(points, counts, [this](const Point* run, int count) { AddPolyline(run, count); });
}

void RasterCanvas::Polygons(const std::vector<Point>& points, const std::vector<int>& counts) {
  ForEachRun(points, counts, [this](const Point* run, int count) { AddPolygon(run, count); });
}

void RasterCanvas::PolyBezier(const std::vector<Point>& points) {
  PolyBeziers(points, {static_cast<int>(points.size())});
}

void RasterCanvas::PolyBeziers(const std::vector<Point>& points, const std::vector<int>& counts) {
  if (!OwnPen()) return Other().PolyBeziers(points, counts);
  ForEachRun(points, counts, [this](const Point* run, int count) {
    // A curve lies within the box of its points, flattened or not, and so
    // does each of its cubic pieces: the pieces that what is drawn already
    // hides are left out, and each run of the others is flattened as the
    // whole curve would be there.
    if (count < 4 || Hidden(run, count)) return;
    const int pieces = (count - 1) / 3;
    for (int first = 0; first < pieces;) {
      if (Hidden(run + 3 * first, 4)) {
        ++first;
        continue;
      }
      int end = first + 1;
      while (end < pieces && !Hidden(run + 3 * end, 4)) ++end;
      FlattenBezier(run + 3 * first, 3 * (end - first) + 1, 0.5, m_curve);
      Add(PixelShape::Kind::polyline, m_curve.data(), static_cast<int>(m_curve.size()));
      first = end;
    }
  });
}

void RasterCanvas::Ellipse(const Rect& bounds) {
  if (!OwnPen() || !OwnBrush()) return Other().Ellipse(bounds);
  const Point corners[2] = {{bounds.left, bounds.top}, {bounds.right, bounds.bottom}};
  Add(PixelShape::Kind::ellipse, corners, 2);
}

void RasterCanvas::Rectangle(const Rect& r) { Other().Rectangle(r); }

void RasterCanvas::Arc(const Rect& bounds, Point start, Point end) { Other().Arc(bounds, start, end); }

const LaidText* RasterCanvas::LaidOut(const Font& font, int align, Point p, std::string_view utf8, Point& origin) {
  // Numbers of one length mostly differ in their last digit.
  const auto same = std::find_if(m_recent.begin(), m_recent.end(), [&](const RecentText& kept) {
    return kept.bKept && kept.align == align && kept.utf8.size() == utf8.size() &&
           (utf8.empty() || kept.utf8.back() == utf8.back()) && kept.utf8 == utf8 && kept.font == font;
  });
  if (same != m_recent.end()) {
    same->lastUse = ++m_nUses;
    origin = {same->origin.x + p.x - same->p.x, same->origin.y + p.y - same->p.y};
    return &same->laid;
  }
  // A text the source keeps laid out whole is taken as it is kept.
  TextBox box;
  if (const LaidText* kept = std::as_const(*m_glyphs).KeptLaidOut(font, utf8, box)) {
    origin = TextOrigin(p, align, box.width, box.ascent, box.descent);
    return kept;
  }
  RecentText& slot = *std::min_element(m_recent.begin(), m_recent.end(),
                                       [](const RecentText& a, const RecentText& b) { return a.lastUse < b.lastUse; });
  slot.bKept = false;
  slot.lastUse = ++m_nUses;
  const bool laidOut = m_bPart ? std::as_const(*m_glyphs).LayKnown(font, utf8, slot.laid.glyphs, box)
                               : m_glyphs->Lay(font, utf8, slot.laid.glyphs, box);
  if (!laidOut) return nullptr;
  slot.laid.FindBox();
  slot.bKept = true;
  slot.utf8 = utf8;
  slot.font = font;
  slot.align = align;
  slot.p = p;
  slot.origin = origin = TextOrigin(p, align, box.width, box.ascent, box.descent);
  return &slot.laid;
}

bool RasterCanvas::PlacePartTexts(const PartTexts& part, PixelShapes& list) {
  for (const PartTexts::Text& text : part.texts) {
    Point origin;
    const LaidText* laid = LaidOut(part.fonts[text.font], text.align, text.p, part.Utf8(text), origin);
    if (!laid) return false;
    list.PlaceText(text.place, *laid, origin);
  }
  return true;
}

bool RasterCanvas::HiddenBeforeLayout(Point p, std::string_view utf8) {
  // Under a bare cover the box laid out is passed over as soon.
  if (!m_cover || m_cover->bare) return false;
  if (!m_bPlainFound) {
    m_plain = m_glyphs->PlainLettersOf(m_font);
    m_bPlainFound = true;
  }
  const std::optional<Rect> reach = m_plain ? m_plain->Reach(utf8, p, m_nAlign) : std::nullopt;
  return reach && Hides(*reach);
}

void RasterCanvas::TextOut(Point p, const std::string& utf8) {
  if (OwnText()) {
    // Under heavy overdraw most labels lie under the layers above.
    if (HiddenBeforeLayout(p, utf8)) return;
    Point origin;
    if (const LaidText* laid = LaidOut(m_font, m_nAlign, p, utf8, origin)) {
      // A text of blanks alone has no box.
      if (laid->glyphs.empty()) return;
      if (Hidden(int64_t{laid->top} + origin.y, int64_t{laid->bottom} + origin.y, laid->left + origin.x,
                 laid->right + origin.x))
        return;
      return m_shapes.AddText(PixelOf(m_textColor), *laid, origin);
    }
    if (m_partTexts) return NoteText(p, utf8);
  }
  Other().TextOut(p, utf8);
}

std::optional<Rect> RasterCanvas::TextPixelBox(const std::string& utf8) {
  Point origin;
  const LaidText* laid = OwnText() ? LaidOut(m_font, m_nAlign, {0, 0}, utf8, origin) : nullptr;
  if (!laid) return std::nullopt;
  if (laid->top > laid->bottom) return Rect{};
  return Rect{static_cast<int>(laid->left + origin.x), laid->top + origin.y, static_cast<int>(laid->right + origin.x + 1),
              laid->bottom + origin.y + 1};
}

void RasterCanvas::NoteText(Point p, const std::string& utf8) {
  std::vector<Font>& fonts = m_partTexts->fonts;
  if (fonts.empty() || !(fonts.back() == m_font)) fonts.push_back(m_font);
  std::string& bytes = m_partTexts->bytes;
  m_partTexts->texts.push_back({m_shapes.AddTextPlace(PixelOf(m_textColor)), p, static_cast<uint32_t>(bytes.size()),
                                static_cast<uint32_t>(utf8.size()), static_cast<uint32_t>(fonts.size() - 1), m_nAlign});
  bytes += utf8;
}

std::shared_ptr<const CanvasStamp> RasterCanvas::MakeStamp(const std::function<void(Canvas&, Point)>& draw) {
  return MakeStamps({draw}).front();
}

std::vector<std::shared_ptr<const CanvasStamp>> RasterCanvas::MakeStamps(
    const std::vector<std::function<void(Canvas&, Point)>>& draws) {
  const int count = static_cast<int>(draws.size());
  std::vector<std::shared_ptr<const CanvasStamp>> stamps(draws.size());
  if (!m_stampSource || m_op != RasterOp::copyPen) return stamps;
  std::vector<Rect> boxes(draws.size());
  std::vector<char> refused(draws.size());
  ParallelFor(count, [&](int k) {
    BoundsCanvas bounds;
    draws[static_cast<size_t>(k)](bounds, {0, 0});
    boxes[static_cast<size_t>(k)] = bounds.Padded();
    refused[static_cast<size_t>(k)] = bounds.refused;
  });
  // The bound of all the stamps' pixels takes them in turn.
  std::vector<size_t> painted;
  for (size_t k = 0; k < draws.size(); ++k) {
    const Rect& box = boxes[k];
    const int64_t area = (int64_t{box.right} - box.left) * (int64_t{box.bottom} - box.top);
    if (refused[k] || area <= 0 || area > kLargestStamp || m_nStampPixels + area > kMostStampPixels) continue;
    m_nStampPixels += area;
    painted.push_back(k);
  }
  ParallelFor(static_cast<int>(painted.size()), [&](int k) {
    const size_t at = painted[static_cast<size_t>(k)];
    stamps[at] = m_stampSource->Paint(draws[at], boxes[at]);
  });
  return stamps;
}

bool RasterCanvas::PlaceStamp(const std::shared_ptr<const CanvasStamp>& stamp, Point p) {
  if (m_op != RasterOp::copyPen) return false;
  // Stamps lie a few hundred bytes apart: their addresses are spread by a
  // multiplier, as the low bits alone would share out few slots.
  const uint64_t spread = uint64_t{reinterpret_cast<uintptr_t>(stamp.get())} * 0x9E3779B97F4A7C15ull;
  KeptStamp& kept = m_keptStamps[spread >> (64 - kKeptStampBits)];
  if (kept.stamp != stamp.get()) {
    const PixelStamp* pixels = stamp->Pixels();
    if (!pixels) return false;
    m_placedStamps.push_back(stamp);
    kept = {stamp.get(), pixels};
  }
  const PixelStamp& pixels = *kept.pixels;
  const int64_t left = int64_t{p.x} + pixels.left, top = int64_t{p.y} + pixels.top;
  if (!Hidden(top, top + pixels.height - 1, left, left + pixels.width - 1)) m_shapes.AddStamp(pixels, p);
  return true;
}

int RasterCanvas::TextWidth(const std::string& utf8) {
  // Measuring paints nothing: the gathered shapes can wait.
  if (m_otherFont != m_font) m_other.SelectFont(*(m_otherFont = m_font));
  return m_other.TextWidth(utf8);
}

void RasterCanvas::SetClip(const Rect& r) {
  if (RefuseUnder()) return;
  Flush();
  m_clip = WithinImage(r, m_image);
  m_other.SetClip(r);
}

void RasterCanvas::ResetClip() {
  if (RefuseUnder()) return;
  Flush();
  m_clip = {0, 0, m_image.width, m_image.height};
  m_other.ResetClip();
}

}  // namespace vorn
