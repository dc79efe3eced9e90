// The section outline at the middle of an element: the fiber section's blocks
// with their division lines, its axes and its bars, to model scale in the
// element's local y-z plane.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "drawing/FigPainter.h"
#include "drawing/PainterState.h"
#include "model/DataMng.h"

using vorn::Point;

namespace drawing {

namespace {

// No zoom level may make an arc or a circle cost more than this many segments.
constexpr int kMaxArcSegments = 720;
// Segments of each quarter of a bar's Bézier circle when it is filled as a polygon.
constexpr int kBezierSteps = 8;

double Radians(double degrees) { return degrees * kPi / 180.0; }

// The offset e / count of the way from one point to another, truncated.
Point Along(Point from, Point to, int e, int count) {
  return {static_cast<int>(int64_t{e} * (to.x - from.x) / count), static_cast<int>(int64_t{e} * (to.y - from.y) / count)};
}

Point Plus(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }

// The radius of a bar of the group, from its area.
double BarRadius(const CMxSecRebar& rebar) { return std::sqrt(std::abs(rebar.m_dArea) * 0.3183098861837907); }

// The cubic segments of a Bézier path (start point, three points per segment) as a polygon.
void FlattenBezier(const std::vector<Point>& points, std::vector<Point>& polygon) {
  polygon.assign(1, points.front());
  for (size_t s = 0; s + 3 < points.size(); s += 3) {
    const Point p0 = points[s], p1 = points[s + 1], p2 = points[s + 2], p3 = points[s + 3];
    // A segment of one point rounds to it at every step: it adds no point.
    if (p0 == p1 && p1 == p2 && p2 == p3) continue;
    for (int i = 1; i <= kBezierSteps; ++i) {
      const double t = static_cast<double>(i) / kBezierSteps, u = 1 - t;
      const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
      const Point p{static_cast<int>(std::lround(a * p0.x + b * p1.x + c * p2.x + d * p3.x)),
                    static_cast<int>(std::lround(a * p0.y + b * p1.y + c * p2.y + d * p3.y))};
      // A point again adds an edge of no length, which paints no pixel of its own.
      if (!(p == polygon.back())) polygon.push_back(p);
    }
  }
  // A bar of less than a pixel is its one pixel.
  if (polygon.size() == 1) polygon.push_back(polygon.front());
}

// A reach in device units, with room for rounding and the pen; a reach
// beyond any picture stands for all of it.
int ReachInPixels(double reach) {
  constexpr double kFarthest = 1 << 28;
  return reach < kFarthest ? static_cast<int>(reach) + 3 : static_cast<int>(kFarthest);
}

}  // namespace

double FigPainter::SectionReach(const CMxSection& section) {
  double reach = 0;
  for (int i = 0; i < section.GetBlockCount(); ++i) {
    const CMxSecBlock& block = *section.GetBlock(i);
    // An arc's points, and the box of its outer arc that its axes reach to.
    if (block.IsArc()) {
      reach = std::max(reach, std::abs(block.m_dCy) + std::abs(block.m_dCz) +
                                  2 * std::max(std::abs(block.m_dYi), std::abs(block.m_dYj)));
      continue;
    }
    double y[4], z[4];
    block.GetCorners(y, z);
    for (int c = 0; c < 4; ++c) reach = std::max(reach, std::abs(y[c]) + std::abs(z[c]));
  }
  for (int i = 0; i < section.GetRebarCount(); ++i) {
    const CMxSecRebar& rebar = *section.GetRebar(i);
    // A bar's circle lies within its radius along each axis about its point.
    const double radius = BarRadius(rebar);
    for (int k = 0; k < std::max(rebar.m_nCount, 1); ++k) {
      double y, z;
      rebar.GetBarPoint(k, y, z);
      reach = std::max(reach, std::abs(y) + std::abs(z) + 2 * radius);
    }
  }
  return reach;
}

int FigPainter::GlyphReach(const double v[3], const CMxSection* section) const {
  const double scale = m_scene.view.scale;
  const FigSymbols& symbols = m_scene.symbols;
  double reach = 0;
  // An arrow's head lies within its half width of its tip.
  if (m_scene.Has(kAxisVectors)) reach = scale * std::hypot(v[0], v[1], v[2]) + symbols.headHalfWidth;
  // A local axis and its letter, which stands on its tip.
  if (m_scene.Has(kLocalAxes)) {
    const vorn::Rect& box = m_letterBox;
    const int letter = std::max({-box.left, box.right, -box.top, box.bottom, symbols.headHalfWidth});
    reach = std::max(reach, double(symbols.localAxisLength + letter));
  }
  if (m_scene.Has(kSections) && section) {
    const auto found = m_work.sectionReach.find(section);
    reach = std::max(reach, found == m_work.sectionReach.end() ? HUGE_VAL : scale * found->second);
  }
  return ReachInPixels(reach);
}

std::optional<vorn::Rect> FigPainter::GlyphBoxByReach(const StampKey& key) const {
  if (key.kind != kSectionStamp) return std::nullopt;
  const auto found = m_work.sectionReach.find(static_cast<const CMxSection*>(key.record));
  // A section that draws nothing keeps its empty box, found by drawing it.
  if (found == m_work.sectionReach.end() || !(found->second > 0)) return std::nullopt;
  const int r = ReachInPixels(m_scene.view.scale * found->second);
  return vorn::Rect{-r, -r, r + 1, r + 1};
}

Point FigPainter::SectionPoint(Point mid, double y, double z, const double Y[2], const double Z[2],
                               bool round) const {
  const double scale = m_scene.view.scale, half = round ? 0.5 : 0.0;
  return {mid.x + DeviceOffset(scale * (y * Y[0] + z * Z[0]) + half),
          mid.y - DeviceOffset(scale * (y * Y[1] + z * Z[1]) + half)};
}

void FigPainter::DrawSectionOutline(Point mid, const CMxSection& section, const double Y[2], const double Z[2]) {
  PainterState state(m_canvas);
  double ymin = 0, ymax = 0, zmin = 0, zmax = 0;
  for (int i = 0; i < section.GetBlockCount(); ++i) {
    const CMxSecBlock& block = *section.GetBlock(i);
    if (block.IsArc())
      DrawArcBlock(mid, block, Y, Z);
    else
      DrawStraightBlock(mid, block, Y, Z);
    double y[4], z[4];
    block.GetCorners(y, z);
    ymin = std::min({ymin, y[0], y[1], y[2], y[3]}), ymax = std::max({ymax, y[0], y[1], y[2], y[3]});
    zmin = std::min({zmin, z[0], z[1], z[2], z[3]}), zmax = std::max({zmax, z[0], z[1], z[2], z[3]});
  }
  m_canvas.SelectPen({vorn::PenStyle::dot, 1, m_scene.colors[kSectionAxesColor]});
  m_canvas.MoveTo(SectionPoint(mid, ymax, 0, Y, Z));
  m_canvas.LineTo(SectionPoint(mid, ymin, 0, Y, Z));
  m_canvas.MoveTo(SectionPoint(mid, 0, zmax, Y, Z));
  m_canvas.LineTo(SectionPoint(mid, 0, zmin, Y, Z));
  m_canvas.SelectPen(SolidPen(m_scene.colors[kRebarColor]));
  m_canvas.SelectBrush(SolidBrush(m_scene.colors[kRebarColor]));
  for (int i = 0; i < section.GetRebarCount(); ++i) DrawRebarGroup(mid, *section.GetRebar(i), Y, Z);
}

void FigPainter::DrawStraightBlock(Point mid, const CMxSecBlock& block, const double Y[2], const double Z[2]) {
  double y[4], z[4];
  block.GetCorners(y, z);
  Point c[4];
  for (int i = 0; i < 4; ++i) c[i] = SectionPoint(mid, y[i], z[i], Y, Z);
  m_canvas.SelectPen(SolidPen(0));
  m_canvas.SelectBrush(SolidBrush(m_scene.colors[kBlockFillColor]));
  m_canvas.Polygon({c[0], c[1], c[2], c[3]});
  m_canvas.SelectPen(SolidPen(m_scene.colors[kBlockDivisionColor]));
  for (int e = 1; e < block.m_nNW; ++e) {
    const Point offset = Along(c[0], c[1], e, block.m_nNW);
    m_canvas.MoveTo(Plus(c[0], offset));
    m_canvas.LineTo(Plus(c[3], offset));
  }
  for (int e = 1; e < block.m_nNT; ++e) {
    const Point offset = Along(c[0], c[3], e, block.m_nNT);
    m_canvas.MoveTo(Plus(c[0], offset));
    m_canvas.LineTo(Plus(c[1], offset));
  }
}

void FigPainter::DrawArcBlock(Point mid, const CMxSecBlock& block, const double Y[2], const double Z[2]) {
  const double r1 = block.m_dYi, r2 = block.m_dYj;
  const double t1 = Radians(block.m_dZi), t2 = Radians(block.m_dZj), sweep = t2 - t1;
  if (!std::isfinite(r1) || !std::isfinite(r2) || !std::isfinite(sweep)) return;
  auto at = [&](double radius, double angle) {
    return SectionPoint(mid, block.m_dCy + radius * std::cos(angle), block.m_dCz + radius * std::sin(angle), Y, Z,
                        true);
  };
  // As many segments as the outer half circle is long on the device, within bounds.
  double chord = 0;
  for (int i = 0; i < 6; ++i) {
    const Point a = at(r2, Radians(30.0 * i)), b = at(r2, Radians(30.0 * (i + 1)));
    chord = std::max(chord, std::hypot(double(b.x - a.x), double(b.y - a.y)));
  }
  const int n = static_cast<int>(std::clamp(1.2 * chord + 0.5, 2.0, double(kMaxArcSegments)));
  const double step = kPi / n;
  const int K = static_cast<int>(std::clamp(std::abs(sweep) / step + 0.5, 2.0, double(kMaxArcSegments)));
  const double g = sweep / K;
  std::vector<Point> outline;
  outline.reserve(2 * K + 2);
  for (int i = 0; i <= K; ++i) outline.push_back(at(r1, t1 + i * g));
  for (int i = K; i >= 0; --i) outline.push_back(at(r2, t1 + i * g));
  m_canvas.SelectPen(SolidPen(0));
  m_canvas.SelectBrush(SolidBrush(m_scene.colors[kBlockFillColor]));
  m_canvas.Polygon(outline);
  m_canvas.SelectPen(SolidPen(m_scene.colors[kBlockDivisionColor]));
  for (int d = 1; d < block.m_nNW; ++d) {
    const double angle = t1 + d * sweep / block.m_nNW;
    m_canvas.MoveTo(at(r1, angle));
    m_canvas.LineTo(at(r2, angle));
  }
  if (block.m_nNT < 2) return;
  // The circles between the radii, at least as fine as the outline. The
  // segment length is compared by magnitude, so that an arc swept backwards
  // ends the doubling too.
  int S = 2 * block.m_nNW;
  if (S < 1) S = 2;
  while (std::abs(sweep) / S > 1.5 * std::abs(g) && S < kMaxArcSegments) S *= 2;
  S = std::min(S, kMaxArcSegments);
  std::vector<Point> circle(S + 1);
  for (int m = 1; m < block.m_nNT; ++m) {
    const double radius = r1 + (r2 - r1) * m / block.m_nNT;
    for (int i = 0; i <= S; ++i) circle[i] = at(radius, t1 + i * sweep / S);
    m_canvas.Polyline(circle);
  }
}

void FigPainter::DrawRebarGroup(Point mid, const CMxSecRebar& rebar, const double Y[2], const double Z[2]) {
  if (rebar.m_nCount < 1 || rebar.m_dArea == 0.0) return;
  const int f = m_scene.view.Flip();
  // The local axes as they stand in projected model coordinates.
  const double u[2] = {Y[0], f * Y[1]}, v[2] = {Z[0], f * Z[1]};
  const double radius = BarRadius(rebar);
  std::vector<Point>& bezier = m_shape;
  for (int i = 0; i < rebar.m_nCount; ++i) {
    double y, z;
    rebar.GetBarPoint(i, y, z);
    // About the middle, so that the section's picture is the same at every element.
    const double cx = y * u[0] + z * v[0], cy = y * u[1] + z * v[1];
    if (!GetCirclePointsAbout(mid, cx, cy, radius, u, v, bezier)) continue;
    FlattenBezier(bezier, m_curve);
    m_canvas.Polygon(m_curve);
  }
}

}  // namespace drawing
