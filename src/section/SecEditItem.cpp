/*
 * Computes the geometry, section quantities and balloon layout of a straight or arc item.
 * FromBlock and FromRebar fill the cells through SetNumbers, and ToBlock and ToRebar write them
 * back; the geometry methods in between read the cells afresh on each call. The same cells hold
 * end coordinates for a straight item but radii and angles for an arc, so code that reads them has
 * to ask IsArc first. An end balloon method must run before PlaceMaterialBalloon, which uses the
 * anchors it leaves. HitFigure, HitBalloon and CellAt answer from the records of the last placing.
 */
#include "section/SecEditItem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "records/MxSectionParts.h"
#include "section/SectionAngles.h"

using vorn::Point;
using vorn::Rect;

namespace {

constexpr double kPi = std::numbers::pi;

Point Middle(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// The right and bottom edges are outside, so two boxes that share an edge never both claim a
// point. An empty or reversed rectangle holds no point.
bool Contains(const Rect& r, Point p) {
  return r.left < r.right && r.top < r.bottom && p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

Rect RectAt(int left, int top, int w, int h) { return {left, top, left + w, top + h}; }

// Grows the box by the point.
void Extend(double y, double z, double& ymin, double& zmin, double& ymax, double& zmax) {
  ymin = std::min(ymin, y);
  ymax = std::max(ymax, y);
  zmin = std::min(zmin, z);
  zmax = std::max(zmax, z);
}

// The angles to bound an arc by: both ends and the quarter turns between them.
std::vector<double> ArcBoundAngles(double a, double b) {
  // An arc can reach furthest left, right, up or down only at its ends or at a multiple of 90
  // degrees. From 30 to 200 the result is 30, 200, 90 and 180. The strict comparison keeps an end
  // that is itself a quarter turn from being listed twice.
  std::vector<double> angles{a, b};
  const double lo = std::min(a, b), hi = std::max(a, b);
  for (int k = -4; k <= 4; ++k)
    if (lo < 90.0 * k && 90.0 * k < hi) angles.push_back(90.0 * k);
  return angles;
}

}  // namespace

double CSecEditItem::BarRadius() const {
  // The negated test also turns away a NaN area, which would pass a plain "<= 0" test. An area of
  // 314.16 gives a radius of about 10.
  if (IsBlock() || !(m_Thick.m_dValue > 0)) return 0.0;
  return std::sqrt(m_Thick.m_dValue / kPi);
}

double CSecEditItem::HalfWidth() const { return IsBlock() ? m_Thick.m_dValue / 2 : BarRadius(); }

void CSecEditItem::ArcPoint(double r, double theta, double& y, double& z) const {
  y = m_CentreY.m_dValue + r * CosDeg(theta);
  z = m_CentreZ.m_dValue + r * SinDeg(theta);
}

// Offsets both ends by the half width at right angles to the line. Which side corner 0 falls on
// differs between the branches, so rely only on the pairing: 0 with 3 and 1 with 2 at the ends, 0
// with 2 across the diagonal.
void CSecEditItem::GetCorners(double y[4], double z[4]) const {
  const double y1 = m_Y1.m_dValue, y2 = m_Y2.m_dValue, z1 = m_Z1.m_dValue, z2 = m_Z2.m_dValue;
  const double c = HalfWidth();
  // This branch also takes a line whose ends coincide, which keeps a zero length out of the
  // division in the last branch.
  if (y1 == y2) {
    const double ys[4] = {y1 - c, y1 - c, y1 + c, y1 + c}, zs[4] = {z1, z2, z2, z1};
    std::copy(ys, ys + 4, y), std::copy(zs, zs + 4, z);
  } else if (z1 == z2) {
    const double ys[4] = {y1, y2, y2, y1}, zs[4] = {z1 - c, z1 - c, z1 + c, z1 + c};
    std::copy(ys, ys + 4, y), std::copy(zs, zs + 4, z);
  } else {
    const double length = GetLength();
    // (n, -m) is the normal of the line, scaled to the half width. From (0,0) to (3,4) with
    // thickness 2, c = 1 and length = 5 give n = 0.8 and m = 0.6, so the corners are (0.8,-0.6),
    // (3.8,3.4), (2.2,4.6) and (-0.8,0.6).
    const double n = c * (z2 - z1) / length, m = c * (y2 - y1) / length;
    const double ys[4] = {y1 + n, y2 + n, y2 - n, y1 - n}, zs[4] = {z1 - m, z2 - m, z2 + m, z1 + m};
    std::copy(ys, ys + 4, y), std::copy(zs, zs + 4, z);
  }
}

void CSecEditItem::GetBounds(double& ymin, double& zmin, double& ymax, double& zmax) const {
  // Starting from an inverted infinite box lets the first Extend set all four limits.
  ymin = zmin = HUGE_VAL;
  ymax = zmax = -HUGE_VAL;
  if (!IsArc()) {
    if (IsBlock()) {
      double y[4], z[4];
      GetCorners(y, z);
      for (int k = 0; k < 4; ++k) Extend(y[k], z[k], ymin, zmin, ymax, zmax);
      return;
    }
    Extend(m_Y1.m_dValue, m_Z1.m_dValue, ymin, zmin, ymax, zmax);
    Extend(m_Y2.m_dValue, m_Z2.m_dValue, ymin, zmin, ymax, zmax);
  } else if (IsBlock()) {
    // Both radii are tried at each angle, since the inner edge can be the outermost point too: on
    // a short arc near 90 degrees the lowest point lies on the inner radius.
    for (double theta : ArcBoundAngles(m_Z1.m_dValue, m_Z2.m_dValue))
      for (double r : {m_Y1.m_dValue, m_Y2.m_dValue}) {
        double y, z;
        ArcPoint(r, theta, y, z);
        Extend(y, z, ymin, zmin, ymax, zmax);
      }
    return;
  } else {
    // Bars on an arc lie on radius r1 alone. With fewer than two bars only the start angle counts,
    // so the rest of the arc must not widen the box.
    const std::vector<double> angles =
        BarCount() < 2 ? std::vector<double>{m_Z1.m_dValue} : ArcBoundAngles(m_Z1.m_dValue, m_Z2.m_dValue);
    for (double theta : angles) {
      double y, z;
      ArcPoint(m_Y1.m_dValue, theta, y, z);
      Extend(y, z, ymin, zmin, ymax, zmax);
    }
  }
  // Only bar groups get here. The limits so far pass through bar centres, and the radius widens
  // them to the bars' outlines.
  const double c = BarRadius();
  ymin -= c, zmin -= c, ymax += c, zmax += c;
}

double CSecEditItem::GetLength() const {
  const double dz = m_Z1.m_dValue - m_Z2.m_dValue, dy = m_Y1.m_dValue - m_Y2.m_dValue;
  return std::sqrt(dz * dz + dy * dy);
}

double CSecEditItem::GetAngle() const {
  if (IsArc()) return 0.0;
  const double dy = m_Y2.m_dValue - m_Y1.m_dValue, dz = m_Z2.m_dValue - m_Z1.m_dValue;
  // atan gives the same angle whichever end comes first. That is enough for GetQuantity, which
  // uses only twice the angle, and a half turn then drops out; pi/2 and 3pi/2 are interchangeable
  // there for the same reason.
  if (dy != 0) return std::atan(dz / dy);
  if (dz > 0) return kPi / 2;
  if (dz < 0) return 3 * kPi / 2;
  return 0.0;
}

double CSecEditItem::GetArea(bool withBars) const {
  if (!IsBlock()) return withBars ? m_Thick.m_dValue * BarCount() : 0.0;
  if (!IsArc()) return m_Thick.m_dValue * GetLength();
  const double r1 = m_Y1.m_dValue, r2 = m_Y2.m_dValue;
  // The share of the full ring between the two radii. From 0 to 90 degrees with radii 100 and 200
  // it is a quarter of 30000 pi, about 23562. The result is signed: swapping the two angles or the
  // two radii turns it negative.
  return (m_Z2.m_dValue - m_Z1.m_dValue) * (1.0 / 360.0) * (r2 * r2 - r1 * r1) * kPi;
}

void CSecEditItem::GetCentroid(double& y, double& z) const {
  if (!IsArc()) {
    double cy[4], cz[4];
    GetCorners(cy, cz);
    // The diagonals of a rectangle cross at its centroid, so opposite corners are enough.
    y = (cy[0] + cy[2]) / 2;
    z = (cz[0] + cz[2]) / 2;
    return;
  }
  const double r1 = m_Y1.m_dValue, r2 = m_Y2.m_dValue;
  const double half = (m_Z2.m_dValue - m_Z1.m_dValue) / 2 * kPi / 180.0;
  // 2 sin a / 3a and (r2^3 - r1^3) / (r2^2 - r1^2) at their limits where
  // the angle or the ring width is zero.
  const double angleFactor = half == 0 ? 2.0 / 3.0 : 2 * std::sin(half) / (3 * half);
  // Together the factors give the centroid's distance from the arc centre along the middle angle.
  // For a half disc of radius 3, half is pi/2, angleFactor is 0.4244 and radial is 27/9 = 3, which
  // puts the centroid 1.273 from the centre.
  const double radial = r1 == r2 ? 1.5 * r1 : (r2 * r2 * r2 - r1 * r1 * r1) / (r2 * r2 - r1 * r1);
  ArcPoint(angleFactor * radial, (m_Z1.m_dValue + m_Z2.m_dValue) / 2, y, z);
}

// Integrates z*z, y*y and y*z over the ring sector about the section origin, not the centroid,
// with y = yc + r cos and z = zc + r sin multiplied out. q3 and q4 are the radial integrals of r^2
// and r^3; s and c are the integrals of sin^2 and cos^2 over the angle, which must be in radians
// there. For a full turn dcos and dsin vanish and s = c = pi, leaving iy = zc*zc*a + pi*q4.
void CSecEditItem::ArcQuantities(double& iy, double& iz, double& iyz) const {
  const double r1 = m_Y1.m_dValue, r2 = m_Y2.m_dValue;
  const double t1 = m_Z1.m_dValue, t2 = m_Z2.m_dValue;
  const double yc = m_CentreY.m_dValue, zc = m_CentreZ.m_dValue;
  const double q3 = (r2 * r2 * r2 - r1 * r1 * r1) / 3;
  const double q4 = (r2 * r2 * r2 * r2 - r1 * r1 * r1 * r1) / 4;
  const double span = (t2 - t1) * kPi / 180.0;
  const double sin2 = SinDeg(2 * t2) - SinDeg(2 * t1);
  const double s = (span - sin2 / 2) / 2, c = (span + sin2 / 2) / 2;
  const double a = GetArea(false);
  const double dcos = CosDeg(t1) - CosDeg(t2), dsin = SinDeg(t2) - SinDeg(t1);
  iy = zc * zc * a + 2 * zc * q3 * dcos + q4 * s;
  iz = yc * yc * a + 2 * yc * q3 * dsin + q4 * c;
  iyz = yc * zc * a + yc * q3 * dcos + zc * q3 * dsin + q4 * (CosDeg(2 * t1) - CosDeg(2 * t2)) / 4;
}

// Moments refer to the section origin, so the values of several items can simply be added. Bar
// groups contribute nothing to any quantity.
double CSecEditItem::GetQuantity(int quantity) const {
  if (!IsBlock()) return 0.0;
  const double a = GetArea(false);
  double yc, zc;
  GetCentroid(yc, zc);
  if (quantity == kArea) return a;
  if (quantity == kFirstMomentY) return a * yc;
  if (quantity == kFirstMomentZ) return a * zc;
  if (IsArc()) {
    double iy, iz, iyz;
    ArcQuantities(iy, iz, iyz);
    switch (quantity) {
      case kIy: return iy;
      case kIz: return iz;
      case kIyz: return iyz;
      default: return 0.0;
    }
  }
  const double length = GetLength(), t = m_Thick.m_dValue, e = GetAngle();
  // Moments about the strip's own axes, across and along its length. They are turned by the angle
  // e and then moved to the origin by the centroid terms. With length 12 and t = 1, il = 144 and
  // it = 1; a strip lying along y has e = 0, so its own part of Iy is 72.5 - 71.5 = 1.
  const double it = length * t * t * t / 12, il = length * length * length * t / 12;
  switch (quantity) {
    case kIy: return (il + it) / 2 - std::cos(2 * e) * (il - it) / 2 + zc * zc * a;
    case kIz: return (il + it) / 2 + std::cos(2 * e) * (il - it) / 2 + yc * yc * a;
    case kIyz: return std::sin(2 * e) * (il - it) / 2 + yc * zc * a;
    // The factor 1/3 is left out here; CSecEditItemList::GetTorsionConstant divides the sum by 3.
    case kTorsion: return length * t * t * t;
    default: return 0.0;
  }
}

// ---------------------------------------------------------------------------
// Balloons.

std::string CSecEditItem::EndCaption(int end) const {
  if (IsArc()) return end == 0 ? "ｽﾀｰﾄ端側" : "ｴﾝﾄﾞ端側";
  return end == 0 ? "i端側" : "j端側";
}

// EndLine writes this prefix and PlaceEndCells measures it. Both must use the same text, or the
// cells shift away from the numbers drawn.
static const char* EndPrefix(bool arc) { return arc ? "(r,θ)=(" : "(y,z)=("; }

std::string CSecEditItem::EndLine(int end) const {
  const CRealCell& first = end == 0 ? m_Y1 : m_Y2;
  const CRealCell& second = end == 0 ? m_Z1 : m_Z2;
  return EndPrefix(IsArc()) + first.m_strText + "," + second.m_strText + ")";
}

void CSecEditItem::SizeEndBalloon(int end, int pad, const CTextMeasure& measure, int& w, int& h) const {
  const std::string line = EndLine(end);
  w = measure.Width(line) + 2 * pad;
  // Three pads: above the caption, between caption and line, and below the line. PlaceEndCells
  // counts the first two to find the top of the cells. With pad 4 and text height 16 the box is 44
  // high and the cells start 24 below its top.
  h = measure.Height(EndCaption(end)) + measure.Height(line) + 3 * pad;
}

void CSecEditItem::PlaceEndCells(int end, int pad, const CTextMeasure& measure) {
  CRealCell& first = end == 0 ? m_Y1 : m_Y2;
  CRealCell& second = end == 0 ? m_Z1 : m_Z2;
  const Rect& b = m_Balloon[end];
  const int top = b.top + 2 * pad + measure.Height(EndCaption(end));
  const int height = measure.Height(EndLine(end));
  const int left = b.left + pad + measure.Width(EndPrefix(IsArc()));
  first.m_rect = RectAt(left, top, measure.Width(first.m_strText), height);
  second.m_rect = RectAt(first.m_rect.right + measure.Width(","), top, measure.Width(second.m_strText), height);
}

void CSecEditItem::PlaceStraightBalloons(const Point corners[4], int gap, int pad, const CTextMeasure& measure) {
  for (int k = 0; k < 4; ++k) m_HitQuad.corner[k] = corners[k];
  // The middles of the two end edges, which are the ends of the centre line in window points.
  const Point a1 = Middle(corners[0], corners[3]), a2 = Middle(corners[1], corners[2]);
  m_Anchor[0] = a1, m_Anchor[1] = a2;
  int w1, h1, w2, h2;
  SizeEndBalloon(0, pad, measure, w1, h1);
  SizeEndBalloon(1, pad, measure, w2, h2);
  Point e1, e2, p1, p2;
  // Ends that fall on one pixel give no direction, and the length below would be zero. The leaders
  // then run level to the left and right.
  if (a1 == a2) {
    e1 = {a1.x - gap, a1.y}, e2 = {a1.x + gap, a1.y};
    p1 = {e1.x - w1, a1.y - h1 / 2}, p2 = {e2.x, a1.y - h1 / 2};
  } else {
    const int dx = a1.x - a2.x, dy = a1.y - a2.y;
    const int length = static_cast<int>(std::sqrt(double(dx) * dx + double(dy) * dy));
    // Each leader continues the line outward by the gap. With a1 = (100,50), a2 = (40,130) and gap
    // 20, the length is 100, so e1 = (112,34) and e2 = (28,146); the first box then goes up and
    // right of e1, the second down and left of e2.
    e1 = {a1.x + dx * gap / length, a1.y + dy * gap / length};
    e2 = {a2.x - dx * gap / length, a2.y - dy * gap / length};
    const bool level = dy == 0 || (dx != 0 && dy / dx > 10) || (dy != 0 && dx / dy > 10);
    // Window y grows downward, so a larger a1.y means the first end is the lower one: its box
    // hangs below e1 and the other stands on e2, both centred.
    if (dx == 0 && a1.y > a2.y)
      p1 = {e1.x - w1 / 2, e1.y}, p2 = {e2.x - w2 / 2, e2.y - h2};
    else if (dx == 0)
      p1 = {e1.x - w1 / 2, e1.y - h1}, p2 = {e2.x - w2 / 2, e2.y};
    else if (level && a1.x < a2.x)
      p1 = {e1.x - w1, e1.y - h1 / 2}, p2 = {e2.x, e2.y - h2 / 2};
    else if (level)
      p1 = {e1.x, e1.y - h1 / 2}, p2 = {e2.x - w2, e2.y - h2 / 2};
    else if (dy >= 0 && dx < 0)
      p1 = {e1.x - w1, e1.y - h1}, p2 = {e2.x, e2.y};
    else if (dy >= 0)
      p1 = {e1.x, e1.y}, p2 = {e2.x - w2, e2.y - h2};
    else if (dx > 0)
      p1 = {e1.x, e1.y - h1}, p2 = {e2.x - w2, e2.y};
    else
      p1 = {e1.x - w1, e1.y}, p2 = {e2.x, e2.y - h2};
  }
  m_LeaderEnd[0] = e1, m_LeaderEnd[1] = e2;
  m_Balloon[0] = RectAt(p1.x, p1.y, w1, h1);
  m_Balloon[1] = RectAt(p2.x, p2.y, w2, h2);
  PlaceEndCells(0, pad, measure);
  PlaceEndCells(1, pad, measure);
}

void CSecEditItem::PlaceArcBalloons(const Point corners[4], int gap, int pad, const int sector[6],
                                    const CTextMeasure& measure) {
  // HitFigure reads this copy, with its angles still in thousandths of a degree.
  std::copy(sector, sector + 6, m_HitSector);
  const Point a1 = Middle(corners[0], corners[3]), a2 = Middle(corners[1], corners[2]);
  m_Anchor[0] = a1, m_Anchor[1] = a2;
  int w1, h1, w2, h2;
  SizeEndBalloon(0, pad, measure, w1, h1);
  SizeEndBalloon(1, pad, measure, w2, h2);
  Point p1, p2;
  if (a1 == a2) {
    m_LeaderEnd[0] = {a1.x - gap, a1.y}, m_LeaderEnd[1] = {a1.x + gap, a1.y};
    p1 = {m_LeaderEnd[0].x - w1, a1.y - h1 / 2}, p2 = {m_LeaderEnd[1].x, a1.y - h1 / 2};
  } else {
    // No gap is used here: the leader shrinks to a point and each box touches its anchor. The
    // angle at that end decides how, so for quadrant 0 the start box has its top left corner on
    // the anchor and the end box its bottom left corner.
    m_LeaderEnd[0] = a1, m_LeaderEnd[1] = a2;
    switch (AngleQuadrant(m_Z1.m_dValue)) {
      case 0: p1 = {a1.x, a1.y}; break;
      case 1: p1 = {a1.x, a1.y - h1 / 2}; break;
      case 2: p1 = {a1.x, a1.y - h1}; break;
      default: p1 = {a1.x - w1, a1.y - h1 / 2}; break;
    }
    switch (AngleQuadrant(m_Z2.m_dValue)) {
      case 0: p2 = {a2.x, a2.y - h2}; break;
      case 1: p2 = {a2.x - w2, a2.y - h2 / 2}; break;
      case 2: p2 = {a2.x, a2.y}; break;
      default: p2 = {a2.x, a2.y - h2 / 2}; break;
    }
  }
  m_Balloon[0] = RectAt(p1.x, p1.y, w1, h1);
  m_Balloon[1] = RectAt(p2.x, p2.y, w2, h2);
  PlaceEndCells(0, pad, measure);
  PlaceEndCells(1, pad, measure);
}

std::string CSecEditItem::MaterialText(const std::string& label) const {
  // A material number of 0 leaves the material part out, and the label is then ignored.
  const std::string material = m_Material.m_nValue != 0 ? "材料=" + label + "," : "";
  if (IsArc()) return material + "中心(y,z)=(" + m_CentreY.m_strText + "," + m_CentreZ.m_strText + ")";
  return material + "厚さ=" + m_Thick.m_strText;
}

void CSecEditItem::PlaceMaterialBalloon(const std::string& label, const Point corners[4], Point arcCentre, int pad,
                                        const CTextMeasure& measure) {
  const std::string text = MaterialText(label);
  const int w = measure.Width(text) + 2 * pad, h = measure.Height(text) + 2 * pad;
  // A straight item needs the anchors of this drawing's PlaceStraightBalloons; an arc uses the
  // centre passed in.
  const Point anchor = IsArc() ? arcCentre : Middle(m_Anchor[0], m_Anchor[1]);
  Rect box = RectAt(anchor.x - w / 2, anchor.y - h / 2, w, h);
  // A box that covers all four corners would hide the block, so it moves up by its own height and
  // gets a leader back to the block. A box from 88 to 112 goes to 64 to 88, and the leader starts
  // at 88.
  m_bMatLeader = std::all_of(corners, corners + 4, [&](Point c) { return Contains(box, c); });
  if (m_bMatLeader) {
    box.top -= h, box.bottom -= h;
    m_MatLeader[0] = {(box.left + box.right) / 2, box.bottom};
    m_MatLeader[1] = Middle(corners[0], corners[2]);
  }
  m_MatBalloon = box;
  // Must match the start of MaterialText, since the widths measured from it place the cells over
  // the numbers.
  const std::string material = m_Material.m_nValue != 0 ? "材料=" + label + "," : "";
  const int top = box.top + pad, height = measure.Height(text);
  if (IsArc()) {
    const int left = box.left + pad + measure.Width(material + "中心(y,z)=(");
    m_CentreY.m_rect = RectAt(left, top, measure.Width(m_CentreY.m_strText), height);
    m_CentreZ.m_rect =
        RectAt(m_CentreY.m_rect.right + measure.Width(","), top, measure.Width(m_CentreZ.m_strText), height);
  } else {
    m_Thick.m_rect = RectAt(box.left + pad + measure.Width(material + "厚さ="), top,
                            measure.Width(m_Thick.m_strText), height);
  }
}

// ---------------------------------------------------------------------------
// Hit tests.

bool CSecEditItem::HitFigure(Point p) const {
  if (!IsArc()) return PtInQuad(m_HitQuad, p) != 0;
  const Sector sector{double(m_HitSector[0]), double(m_HitSector[1]),          double(m_HitSector[2]),
                      m_HitSector[3] / 1000.0, double(m_HitSector[4]), m_HitSector[5] / 1000.0};
  return PtInSector(sector, p) != 0;
}

// Where balloons overlap, the first end wins over the second, and both win over the material
// balloon.
int CSecEditItem::HitBalloon(Point p) const {
  if (Contains(m_Balloon[0], p)) return 1;
  if (Contains(m_Balloon[1], p)) return 2;
  if (Contains(m_MatBalloon, p)) return 3;
  return 0;
}

CPropCell* CSecEditItem::CellAt(Point p) {
  // Unused slots stay null and are skipped. The cells' rectangles date from the last placing, so
  // an edited text needs a new placing before its hit area fits.
  CPropCell* cells[] = {&m_Y1, &m_Z1, &m_Y2, &m_Z2, nullptr, nullptr};
  if (IsArc())
    cells[4] = &m_CentreY, cells[5] = &m_CentreZ;
  else
    cells[4] = &m_Thick;
  for (CPropCell* cell : cells)
    if (cell && Contains(cell->m_rect, p)) return cell;
  return nullptr;
}

const char* CSecEditItem::CellLabel(const CPropCell* cell) const {
  const bool arc = IsArc();
  const std::pair<const CPropCell*, const char*> labels[] = {
      {&m_Y1, arc ? "r" : "y"}, {&m_Y2, arc ? "r" : "y"}, {&m_Z1, arc ? "θ" : "z"}, {&m_Z2, arc ? "θ" : "z"},
      {&m_Thick, "厚さ"},       {&m_CentreY, "中心y"},    {&m_CentreZ, "中心z"}};
  // Cells are told apart by address, not by value, so a copy of a cell finds no label.
  for (const auto& [owned, label] : labels)
    if (owned == cell) return label;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Back into the section's parts.

void CSecEditItem::SetNumbers(int first, int second, int material, double y1, double y2, double z1, double z2,
                              double thick, int coord, double cy, double cz) {
  m_First.SetValue(first);
  m_Second.SetValue(second);
  m_Material.m_nValue = material;
  m_Y1.SetValue(y1);
  m_Z1.SetValue(z1);
  m_Y2.SetValue(y2);
  m_Z2.SetValue(z2);
  m_Thick.SetValue(thick);
  m_CentreY.SetValue(cy);
  m_CentreZ.SetValue(cz);
  m_nCoord = coord;
  m_bArc = coord < 0 ? 1 : 0;
}

void CSecEditItem::FromBlock(const CMxSecBlock& b) {
  m_nKind = kBlock;
  SetNumbers(b.m_nNT, b.m_nNW, b.m_nMaterial, b.m_dYi, b.m_dYj, b.m_dZi, b.m_dZj, b.m_dThick, b.m_nCoord, b.m_dCy,
             b.m_dCz);
  m_nCorner = b.m_nCorner;
}

// The shared cells take other meanings here: NW goes first, the bar count second, and the area of
// one bar sits where a block has its thickness. ToRebar must undo exactly this mapping.
void CSecEditItem::FromRebar(const CMxSecRebar& r) {
  m_nKind = kBars;
  SetNumbers(r.m_nNW, r.m_nCount, r.m_nMaterial, r.m_dY1, r.m_dY2, r.m_dZ1, r.m_dZ2, r.m_dArea, r.m_nCoord, r.m_dCy,
             r.m_dCz);
}

void CSecEditItem::ToBlock(CMxSecBlock& block) const {
  block.m_nNT = m_First.m_nValue;
  block.m_nNW = m_Second.m_nValue;
  block.m_nMaterial = m_Material.m_nValue;
  // The arc flag is not stored itself. It comes back from the sign of m_nCoord on the next load,
  // so the two must be changed together.
  block.m_nCoord = m_nCoord;
  block.m_nCorner = m_nCorner;
  block.m_dYi = m_Y1.m_dValue, block.m_dYj = m_Y2.m_dValue;
  block.m_dZi = m_Z1.m_dValue, block.m_dZj = m_Z2.m_dValue;
  block.m_dThick = m_Thick.m_dValue;
  block.m_dCy = m_CentreY.m_dValue, block.m_dCz = m_CentreZ.m_dValue;
}

void CSecEditItem::ToRebar(CMxSecRebar& rebar) const {
  rebar.m_nCount = m_Second.m_nValue;
  rebar.m_nMaterial = m_Material.m_nValue;
  rebar.m_nNW = m_First.m_nValue;
  rebar.m_dY1 = m_Y1.m_dValue, rebar.m_dY2 = m_Y2.m_dValue;
  rebar.m_dZ1 = m_Z1.m_dValue, rebar.m_dZ2 = m_Z2.m_dValue;
  rebar.m_dArea = m_Thick.m_dValue;
  rebar.m_nCoord = m_nCoord;
  rebar.m_dCy = m_CentreY.m_dValue, rebar.m_dCz = m_CentreZ.m_dValue;
}
