// Element glyphs (member axis vector, local axes, the way to the section outline): where a walk of the
// rows places them, their stamps, and drawing them; and the drawing primitives shared with the load
// layers: the arrow and the Bézier circle.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

#include "drawing/FigPainter.h"
#include "drawing/PainterState.h"
#include "model/DataMng.h"
#include "platform/BoundsCanvas.h"
#include "platform/Workers.h"

using vorn::Point;

namespace drawing {

// The style is a set of bits: 1 fills the heads, 2 puts a head at from, 4 one at to, and 8 leaves
// out the shaft, so 5 is a shaft with a filled head at its far end. Equal points draw nothing,
// since the direction below divides by the length.
void FigPainter::DrawArrow(Point from, Point to, int style) {
  if (from == to) return;
  const double dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
  const double ux = dx / length, uy = dy / length;
  const double a = m_scene.symbols.headLength * ux, b = m_scene.symbols.headLength * uy, c = m_scene.symbols.headHalfWidth * ux, d = m_scene.symbols.headHalfWidth * uy;
  if (!(style & 8)) {
    m_canvas.MoveTo(from);
    m_canvas.LineTo(to);
  }
  auto head = [&](Point p1, Point apex, Point p3) {
    if (style & 1) {
      m_canvas.Polygon(Shape({p1, apex, p3}));
    } else {
      m_canvas.Polyline(Shape({p1, apex, p3}));
    }
  };
  // The back corners of a head lie headLength back along the shaft and headHalfWidth to either
  // side, cut to whole pixels toward zero. With a length of 10 and a half width of 4, an arrow
  // from (0, 0) to (100, 0) gets (90, -4) and (90, 4) behind its tip.
  const int ad = static_cast<int>(a - d), bc = static_cast<int>(b + c), a_d = static_cast<int>(a + d),
            b_c = static_cast<int>(b - c);
  if (style & 2) head({from.x + ad, from.y + bc}, from, {from.x + a_d, from.y + b_c});
  if (style & 4) head({to.x - ad, to.y - bc}, to, {to.x - a_d, to.y - b_c});
}

namespace {
// The 13 Bézier points of a unit circle.
constexpr double kUnitCircle[13][2] = {{0, 1},     {0.55, 1},   {1, 0.55},  {1, 0},      {1, -0.55},
                                       {0.55, -1}, {0, -1},     {-0.55, -1}, {-1, -0.55}, {-1, 0},
                                       {-1, 0.55}, {-0.55, 1},  {0, 1}};

// Whether a and b floor to the same finite device coordinate, set in `at`:
// mostly seen from the larger lying below the smaller's floor plus one.
bool OnePixel(double a, double b, double& at) {
  at = std::floor(std::min(a, b));
  const double high = std::max(a, b);
  // For very large values at + 1 can round back to at itself, and the first test then fails even
  // for equal numbers; flooring the larger one settles it. Values of 3.2 and 3.9 pass the first
  // test with at = 3.
  return std::isfinite(at) && (high < at + 1 || std::floor(high) == at);
}
}  // namespace

// Lays the unit circle out along a * u and a * v and takes each point to the screen. The 13 points
// are four cubic pieces sharing their ends, the last repeating the first to close the curve. On
// false the list is only partly set and must not be drawn.
bool FigPainter::GetCirclePoints(double cx, double cy, double a, const double u[2], const double v[2],
                                 std::vector<Point>& points) const {
  points.resize(13);
  for (int i = 0; i < 13; ++i) {
    const double p = kUnitCircle[i][0] * a, q = kUnitCircle[i][1] * a;
    if (!m_scene.view.ToScreen(cx + p * u[0] + q * v[0], cy + p * u[1] + q * v[1], points[i])) return false;
  }
  return true;
}

// Unlike GetCirclePoints, this floors each scaled offset before origin is added, so the shape
// comes out the same wherever origin lies. False means that an offset was not finite.
bool FigPainter::GetCirclePointsAbout(Point origin, double cx, double cy, double a, const double u[2],
                                      const double v[2], std::vector<Point>& points) const {
  points.resize(13);
  const double scale = m_scene.view.scale, f = m_scene.view.Flip();
  // A circle within one pixel, as a bar's mostly is, has every point there:
  // the sums and products below round in order, so its points lie between
  // those of its box's corners, found as they are.
  constexpr double kSlack = 1 + 1e-9;
  // No coordinate of the unit circle's points exceeds 1, so a times the sum of the absolute
  // components bounds the offset in x and in y. The slack keeps rounding from putting a point just
  // outside this box.
  const double ru = a * std::abs(u[0]) * kSlack, rv = a * std::abs(v[0]) * kSlack;
  const double su = a * std::abs(u[1]) * kSlack, sv = a * std::abs(v[1]) * kSlack;
  double left, top;
  // At scale 2, a centre at 1.2 with a reach of 0.1 spans 2.2 to 2.6, which floors to 2
  // throughout. Both directions must pass; otherwise the loop below works out each point.
  if (OnePixel(scale * (cx - ru - rv), scale * (cx + ru + rv), left) &&
      OnePixel(-f * scale * (cy - su - sv), -f * scale * (cy + su + sv), top)) {
    std::fill(points.begin(), points.end(), Point{origin.x + DeviceOffset(left), origin.y + DeviceOffset(top)});
    return true;
  }
  for (int i = 0; i < 13; ++i) {
    const double p = kUnitCircle[i][0] * a, q = kUnitCircle[i][1] * a;
    const double x = std::floor(scale * (cx + p * u[0] + q * v[0]));
    const double y = std::floor(-f * scale * (cy + p * u[1] + q * v[1]));
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    points[static_cast<size_t>(i)] = {origin.x + DeviceOffset(x), origin.y + DeviceOffset(y)};
  }
  return true;
}

// Directions 4, 5 and 6 take the plane of the two projected axes other than the first, second or
// third. The minus sign for 4 reverses the sense in which the circle's points run. Any other
// direction returns false and leaves points untouched.
bool FigPainter::GetMomentCircle(int direction, double cx, double cy, double radius,
                                 std::vector<Point>& points) const {
  const auto& axis = m_scene.axis;
  double u[2], v[2];
  switch (direction) {
    case 4: u[0] = -axis[1][0], u[1] = -axis[1][1], v[0] = axis[2][0], v[1] = axis[2][1]; break;
    case 5: u[0] = axis[0][0], u[1] = axis[0][1], v[0] = axis[2][0], v[1] = axis[2][1]; break;
    case 6: u[0] = axis[0][0], u[1] = axis[0][1], v[0] = axis[1][0], v[1] = axis[1][1]; break;
    default: return false;
  }
  return GetCirclePoints(cx, cy, radius, u, v, points);
}

namespace {
// Moves item `at` of the list to its front, the others one back.
template <class List>
void ToFront(List& list, size_t at) {
  // With at = 2 the list a, b, c, d becomes c, a, b, d: items behind at keep their places, so the
  // last one is the longest unused.
  std::rotate(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(at),
              list.begin() + static_cast<std::ptrdiff_t>(at) + 1);
}
}  // namespace

// Keeps the results of the last kRecent pairs of vector and direction, the newest first, since
// neighbouring elements often repeat them. Only the difference of the ends counts, so parallel
// members of equal length share an entry. The projection is not part of the key: entries hold only
// while m_trig, axisUp and yUp stay the same.
bool FigPainter::GetLocalAxes(const double v[3], const double pi[3], const double pj[3], double axes[3][2]) {
  const double d[3] = {pj[0] - pi[0], pj[1] - pi[1], pj[2] - pi[2]};
  size_t at = 0;
  // The comparison is by bytes, so 0.0 and -0.0 count as different; that costs a fresh calculation
  // but never gives a wrong hit.
  while (at < kRecent && !(m_recentAxes[at].known && std::memcmp(m_recentAxes[at].v, v, sizeof m_recentAxes[at].v) == 0 &&
                           std::memcmp(m_recentAxes[at].d, d, sizeof m_recentAxes[at].d) == 0))
    ++at;
  if (at == kRecent) {
    // A miss overwrites the entry longest unused. A failure is stored as well, so an element
    // without axes is not worked out again each time.
    at = kRecent - 1;
    FoundAxes& found = m_recentAxes[at];
    found.known = true;
    std::memcpy(found.v, v, sizeof found.v);
    std::memcpy(found.d, d, sizeof found.d);
    found.found = LocalAxesAlong(v, d, found.axes);
  }
  ToFront(m_recentAxes, at);
  std::memcpy(axes, m_recentAxes[0].axes, sizeof m_recentAxes[0].axes);
  return m_recentAxes[0].found;
}

// Builds a right-handed set: ex along the member, ey = v x ex, ez = ex x ey, so that ez lies on
// v's side. For v = (0, 0, 1) and d = (5, 0, 0) they are the model's own x, y and z. A zero
// length, a zero v or a v exactly along the member leaves no plane to build on and returns false.
bool FigPainter::LocalAxesAlong(const double v[3], const double d[3], double axes[3][2]) const {
  const double L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  if (L == 0.0 || !std::isfinite(L) || (v[0] == 0.0 && v[1] == 0.0 && v[2] == 0.0)) return false;
  const double ex[3] = {d[0] / L, d[1] / L, d[2] / L};
  const double t[3] = {v[1] * ex[2] - v[2] * ex[1], v[2] * ex[0] - v[0] * ex[2], v[0] * ex[1] - v[1] * ex[0]};
  const double T = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
  if (T == 0.0 || !std::isfinite(T)) return false;
  const double ey[3] = {t[0] / T, t[1] / T, t[2] / T};
  const double ez[3] = {ex[1] * ey[2] - ex[2] * ey[1], ex[2] * ey[0] - ex[0] * ey[2], ex[0] * ey[1] - ex[1] * ey[0]};
  const double* e[3] = {ex, ey, ez};
  for (int a = 0; a < 3; ++a) {
    // The axes have unit length in the model, so their projections are shorter the more they point
    // toward the viewer.
    ProjectVector(m_trig, m_scene.axisUp, e[a][0], e[a][1], e[a][2], axes[a][0], axes[a][1]);
    if (m_scene.view.yUp) axes[a][1] = -axes[a][1];
  }
  return true;
}

void FigPainter::DrawAxisVector(Point mid, const double v[3]) {
  PainterState state(m_canvas);
  m_canvas.SelectPen(SolidPen(m_scene.colors[kAxisVectorColor]));
  m_canvas.SelectBrush(SolidBrush(m_scene.colors[kAxisVectorColor]));
  DrawArrow(mid, AxisVectorEnd(mid, v), 5);
}

// The vector is scaled with the view, so its arrow grows with the zoom, unlike the local axes,
// whose length comes from the symbols.
Point FigPainter::AxisVectorEnd(Point mid, const double v[3]) const {
  double px, py;
  m_scene.Project(v[0], v[1], v[2], px, py);
  return {mid.x + DeviceOffset(m_scene.view.scale * px), mid.y - m_scene.view.Flip() * DeviceOffset(m_scene.view.scale * py)};
}

// Tests a box around the points, widened by the reach of an arrow head, so true may also come for
// an arrow that does not show. The list must hold at least one point, or the box stays inside out.
bool FigPainter::MayShow(std::initializer_list<Point> points) const {
  vorn::Rect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const Point p : points)
    box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
  return !m_canvas.Hides({box.left - m_headReach, box.top - m_headReach, box.right + m_headReach + 1,
                          box.bottom + m_headReach + 1});
}

void FigPainter::DrawLocalAxisArrow(Point mid, const double axis[2]) {
  PainterState state(m_canvas);
  const vorn::Color color = m_scene.colors[kLocalAxesColor];
  m_canvas.SelectPen(SolidPen(color));
  m_canvas.SelectBrush(SolidBrush(color));
  DrawArrow(mid, LocalAxisEnd(mid, axis), 5);
}

// Flip is not applied here because LocalAxesAlong has already turned y for a view with yUp.
Point FigPainter::LocalAxisEnd(Point mid, const double axis[2]) const {
  return {mid.x + DeviceOffset(m_scene.symbols.localAxisLength * axis[0]),
          mid.y - DeviceOffset(m_scene.symbols.localAxisLength * axis[1])};
}

// What key.values holds depends on the kind: three model components for the axis vector, two
// projected ones for a local axis, and for a section the projected y axis followed by the z axis.
// A section key must carry its CMxSection in record.
void FigPainter::DrawGlyph(const StampKey& key, Point at) {
  switch (key.kind) {
    case kAxisVectorStamp: return DrawAxisVector(at, key.values);
    case kLocalAxisStamp: return DrawLocalAxisArrow(at, key.values);
    case kSectionStamp:
      return DrawSectionOutline(at, *static_cast<const CMxSection*>(key.record), key.values, key.values + 2);
  }
}

std::function<void(vorn::Canvas&, Point)> FigPainter::OnCanvas(const StampKey& key) const {
  // The key is copied but this is held as a pointer, so the function must not outlive the painter.
  // Each call has its own point lists, which lets several glyphs be drawn at once on different
  // canvases.
  return [this, key](vorn::Canvas& canvas, Point origin) {
    std::vector<Point> shape, curve;
    FigPainter painter(*this, canvas, shape, curve);
    painter.DrawGlyph(key, origin);
  };
}

// The glyph is drawn at (0, 0), so the box is relative to the place where it is later put.
vorn::Rect FigPainter::GlyphBox(const std::function<void(vorn::Canvas&, Point)>& onCanvas) {
  vorn::BoundsCanvas bounds;
  onCanvas(bounds, {0, 0});
  return bounds.Padded();
}

// Inserts into the shared map, so it may run only while no other part is drawing. The entry counts
// as painted even when the canvas gave no stamp; DrawPlacedGlyphs then draws the glyph directly.
FigScratch::Stamp& FigPainter::StampEntry(const StampKey& key) {
  auto [found, fresh] = m_work.stamps.try_emplace(key);
  if (fresh) {
    const auto onCanvas = OnCanvas(key);
    found->second.stamp = m_canvas.MakeStamp(onCanvas);
    found->second.box = GlyphBox(onCanvas);
    found->second.painted = true;
  }
  return found->second;
}

// Works in turns: the map is filled by one thread, then boxes and visibility are found in
// parallel, each task writing only its own entries or share, and last the stamps are made in one
// batch. It has to run before the shares are drawn in parallel, as they look up entries without
// inserting.
void FigPainter::MakeGlyphStamps(vorn::Canvas& canvas, size_t shares) {
  // Each glyph's entry, and the box of those new to this draw.
  std::vector<FigScratch::Stamp*> fresh;
  std::vector<const StampKey*> freshKeys;
  for (size_t k = 0; k < shares; ++k) {
    FigScratch::GlyphShare& share = m_work.glyphShares[k];
    share.entries.resize(share.keys.size());
    for (size_t key = 0; key < share.keys.size(); ++key) {
      auto [found, isNew] = m_work.stamps.try_emplace(share.keys[key]);
      // The address is kept while more entries are inserted, so the map must not move its elements
      // on insertion.
      share.entries[key] = &found->second;
      // A key that two shares have in common is new only once, so its box is measured by one task
      // alone.
      if (!isNew) continue;
      fresh.push_back(&found->second);
      freshKeys.push_back(&share.keys[key]);
    }
  }
  // A section's box is its reach's square: its outline, the dearest glyph
  // to draw, is drawn only where it shows.
  vorn::ParallelFor(static_cast<int>(fresh.size()), [&](int k) {
    const StampKey& key = *freshKeys[static_cast<size_t>(k)];
    const std::optional<vorn::Rect> byReach = GlyphBoxByReach(key);
    fresh[static_cast<size_t>(k)]->box = byReach ? *byReach : GlyphBox(OnCanvas(key));
  });
  // Only the glyphs that show at one of their places at least are painted.
  vorn::ParallelFor(static_cast<int>(shares), [&](int k) {
    FigScratch::GlyphShare& share = m_work.glyphShares[static_cast<size_t>(k)];
    share.shown.assign(share.keys.size(), 0);
    for (const auto& [what, at] : share.placed) {
      if (what < 0 || share.shown[static_cast<size_t>(what)]) continue;
      const vorn::Rect& box = share.entries[static_cast<size_t>(what)]->box;
      // An empty box, left not below right, never counts as shown.
      share.shown[static_cast<size_t>(what)] =
          box.left < box.right &&
          !canvas.Hides(vorn::Moved(box, at));
    }
  });
  std::vector<FigScratch::Stamp*> made;
  std::vector<std::function<void(vorn::Canvas&, Point)>> draws;
  for (size_t k = 0; k < shares; ++k) {
    FigScratch::GlyphShare& share = m_work.glyphShares[k];
    for (size_t key = 0; key < share.keys.size(); ++key) {
      FigScratch::Stamp& entry = *share.entries[key];
      if (!share.shown[key] || entry.painted) continue;
      // Set while gathering, so that a second share showing the same glyph does not order its
      // stamp again.
      entry.painted = true;
      made.push_back(&entry);
      draws.push_back(OnCanvas(share.keys[key]));
    }
  }
  std::vector<std::shared_ptr<const vorn::CanvasStamp>> stamps = canvas.MakeStamps(draws);
  // The stamps are taken to come in the order of draws, which is also the order of made.
  for (size_t k = 0; k < made.size(); ++k) made[k]->stamp = std::move(stamps[k]);
}

const std::string FigPainter::kAxisLetters[3] = {"x", "y", "z"};

// One box serves all three letters, relative to the tip they stand on. If one letter cannot be
// measured the result stays empty and the square is used: a text height of 12 gives -24 to 25 both
// ways.
vorn::Rect FigPainter::LetterBox() {
  const int h = 2 * std::abs(TextHeight());
  const vorn::Rect square{-h, -h, h + 1, h + 1};
  // This must be the alignment DrawPlacedGlyphs writes with, or the box would not fit the letters.
  const int oldAlign = m_canvas.SetTextAlign(kBottomCenter);
  std::optional<vorn::Rect> box = vorn::Rect{};
  for (const std::string& letter : kAxisLetters) {
    const std::optional<vorn::Rect> found = m_canvas.TextPixelBox(letter);
    box = found && box ? std::optional(vorn::Enclosing(*box, *found)) : std::nullopt;
  }
  m_canvas.SetTextAlign(oldAlign);
  return box.value_or(square);
}

void FigPainter::DrawPlacedGlyphs(FigScratch::GlyphShare& share) {
  PainterState state(m_canvas);
  m_canvas.SetTextColor(m_scene.colors[kLocalAxesColor]);
  m_canvas.SetTextAlign(kBottomCenter);
  share.entries.resize(share.keys.size());
  const vorn::Rect& view = m_scene.view.rect;
  for (const auto& [what, at] : share.placed) {
    if (what < 0) {
      // Letters are coded below zero, as -1 - axis: -1 is x, -2 is y and -3 is z.
      m_canvas.TextOut(at, kAxisLetters[-1 - what]);
      continue;
    }
    const StampKey& key = share.keys[static_cast<size_t>(what)];
    FigScratch::Stamp*& entry = share.entries[static_cast<size_t>(what)];
    if (!entry) entry = &StampEntry(key);  // in turn only: a part finds every entry made
    if (!entry->painted) continue;         // hidden at each of its places
    if (entry->stamp && m_canvas.PlaceStamp(entry->stamp, at)) continue;
    // A glyph wholly outside the view paints nothing there.
    const vorn::Rect& box = entry->box;
    if (box.left >= box.right ||
        !Touches(view, {at.x + box.left, at.y + box.top, at.x + box.right - 1, at.y + box.bottom - 1}))
      continue;
    DrawGlyph(key, at);
  }
}

// Stores each distinct key once and each place as an index into the keys. The slot's recent
// indexes spare the map lookup when elements repeat a glyph; they are good only for the share they
// were made with.
void FigPainter::PlaceGlyph(int slot, const StampKey& key, Point at) {
  FigScratch::GlyphShare& share = *m_glyphs;
  std::array<int, kRecent>& recent = m_recentGlyphs[static_cast<size_t>(slot)];
  size_t k = 0;
  while (k < kRecent && !(recent[k] >= 0 && share.keys[static_cast<size_t>(recent[k])] == key)) ++k;
  if (k == kRecent) {
    k = kRecent - 1;
    const auto [found, fresh] = share.index.try_emplace(key, static_cast<int>(share.keys.size()));
    if (fresh) share.keys.push_back(key);
    recent[k] = found->second;
  }
  ToFront(recent, k);
  share.placed.push_back({recent[0], at});
}

void FigPainter::PlaceGlyphs(Point mid, const double v[3], int nodeI, int nodeJ, const CMxSection* section) {
  // Without a vector the element has no local axes either, so nothing at all is placed.
  if (v[0] == 0.0 && v[1] == 0.0 && v[2] == 0.0) return;
  // Each glyph is the same for every element of the same vector, axes and
  // section: drawn once and put at each element's middle. Each is placed
  // only where what is drawn already leaves its own box to show.
  if (m_scene.Has(kAxisVectors) && MayShow({mid, AxisVectorEnd(mid, v)}))
    PlaceGlyph(kAxisVectorSlot, {kAxisVectorStamp, nullptr, {v[0], v[1], v[2]}}, mid);
  if (!m_scene.Has(kLocalAxes | kSections)) return;
  const NodeAt* ni = Node(nodeI);
  const NodeAt* nj = Node(nodeJ);
  // A missing node leaves out only the axes and the section; the axis vector above needs just the
  // middle.
  if (!ni || !nj) return;
  double pi[3], pj[3];
  ni->row->GetCoordinates(nodeI, pi[0], pi[1], pi[2]);
  nj->row->GetCoordinates(nodeJ, pj[0], pj[1], pj[2]);
  double axes[3][2];
  if (!GetLocalAxes(v, pi, pj, axes)) return;
  if (m_scene.Has(kLocalAxes))
    for (int a = 0; a < 3; ++a) {
      const Point end = LocalAxisEnd(mid, axes[a]);
      if (MayShow({mid, end})) PlaceGlyph(kLocalAxisSlot + a, {kLocalAxisStamp, nullptr, {axes[a][0], axes[a][1]}}, mid);
      // The letter stands on the tip.
      if (!m_canvas.Hides(vorn::Moved(m_letterBox, end))) m_glyphs->placed.push_back({-1 - a, end});
    }
  if (m_scene.Has(kSections) && section) {
    // The outline is drawn along the local y and z axes, across the member. The section goes in by
    // its address, so equal outlines in different records get separate stamps.
    const StampKey key{kSectionStamp, section, {axes[1][0], axes[1][1], axes[2][0], axes[2][1]}};
    const std::optional<vorn::Rect> box = GlyphBoxByReach(key);
    if (!box || !m_canvas.Hides(vorn::Moved(*box, mid)))
      PlaceGlyph(kSectionSlot, key, mid);
  }
}

}  // namespace drawing
