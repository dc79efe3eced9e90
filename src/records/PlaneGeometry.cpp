/*
 * Decides on which side of a line or in which shape a point lies, and cuts lines and segments. The
 * functions share no state and report through a result code and reference outputs. Clipping starts
 * at ClipSegment, which discards segments wholly beyond one edge, classifies both ends with
 * Inside, and leaves the cutting to ClipSegmentEnd or ClipSegmentCross, whose shortcuts rely on
 * that sorting.
 */
#include "records/PlaneGeometry.h"

#include <cmath>
#include <cstdint>

namespace {

int Sign(int64_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

bool Between(double v, double a, double b) { return (v >= a && v <= b) || (v >= b && v <= a); }

// Half-open: a point on the left or top edge is inside, one on the right or bottom edge is not.
bool Inside(const vorn::Rect& r, vorn::Point p) { return r.left <= p.x && p.x < r.right && r.top <= p.y && p.y < r.bottom; }

}  // namespace

// Uses the sign of the cross product. With y downward, p (0,0), q (10,0) and point (5,3) give 30,
// so 1 means below a line running right.
int Orientation(vorn::Point p, vorn::Point q, vorn::Point point) {
  if (p == q) return 0;
  int64_t cross = (static_cast<int64_t>(q.x) - p.x) * (static_cast<int64_t>(point.y) - p.y) -
                  (static_cast<int64_t>(q.y) - p.y) * (static_cast<int64_t>(point.x) - p.x);
  return Sign(cross);
}

// Needs a convex quad with corners in order, in either direction. Points on an edge count as
// inside, since a zero orientation is skipped.
int PtInQuad(const Quad& quad, vorn::Point point) {
  int side = 0;
  for (int i = 0; i < 4; ++i) {
    int o = Orientation(quad.corner[i], quad.corner[(i + 1) % 4], point);
    if (o == 0) continue;
    if (side != 0 && o != side) return 0;
    side = o;
  }
  return 1;
}

int PtInSector(const Sector& s, vorn::Point point) {
  double dx = point.x - s.cx;
  double dy = point.y - s.cy;
  double r2 = dx * dx + dy * dy;
  double r = std::sqrt(r2);
  if (r < s.innerRadius || r > s.outerRadius) return 0;
  // The centre has no direction, so it is decided by the inner radius before atan2 is used.
  if (r2 < 1e-20) return s.innerRadius < 1e-10 ? 1 : 0;
  double angle = std::atan2(-dy, dx) * 57.29577951308232;
  if (s.startAngle <= angle && angle <= s.endAngle) return 1;
  // atan2 gives -180 to 180, so a sector from 90 to 270 finds -135 as 225.
  if (angle < 0 && s.startAngle <= angle + 360 && angle + 360 <= s.endAngle) return 1;
  return 0;
}

int LineCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double& x,
              double& y) {
  bool aVertical = x1 == x2;
  bool bVertical = x3 == x4;
  if (aVertical && bVertical) return 0;
  if (aVertical) {
    x = x1;
    y = y3 + (y4 - y3) / (x4 - x3) * (x1 - x3);
    return Between(y, y1, y2) ? 1 : 2;
  }
  if (bVertical) {
    x = x3;
    y = y1 + (y2 - y1) / (x2 - x1) * (x3 - x1);
    return Between(y, y3, y4) ? 1 : 2;
  }
  double mA = (y2 - y1) / (x2 - x1);
  double mB = (y4 - y3) / (x4 - x3);
  if (mA == mB) return 0;
  double bA = y1 - mA * x1;
  double bB = y3 - mB * x3;
  x = (bB - bA) / (mA - mB);
  y = mA * x + bA;
  return Between(x, x1, x2) ? 1 : 2;
}

// Returns 0 for nothing visible, 1 for unchanged, 2 when the second end was cut, 3 when the first
// was, 4 when both were.
int ClipSegment(const vorn::Rect& r, vorn::Point p1, vorn::Point p2, vorn::Point& out1, vorn::Point& out2) {
  out1 = p1;
  out2 = p2;
  if ((p1.x <= r.left && p2.x <= r.left) || (p1.x >= r.right && p2.x >= r.right) ||
      (p1.y <= r.top && p2.y <= r.top) || (p1.y >= r.bottom && p2.y >= r.bottom))
    return 0;
  bool in1 = Inside(r, p1);
  bool in2 = Inside(r, p2);
  if (in1 && in2) return 1;
  if (in1) {
    ClipSegmentEnd(r, p1, p2, out2);
    return 2;
  }
  if (in2) {
    ClipSegmentEnd(r, p2, p1, out1);
    return 3;
  }
  return ClipSegmentCross(r, p1, p2, out1, out2) ? 4 : 0;
}

int ClipSegmentEnd(const vorn::Rect& r, vorn::Point p, vorn::Point q, vorn::Point& out) {
  out = q;
  if (p.x == q.x) {
    out.y = q.y < r.top ? r.top : r.bottom;
    return 1;
  }
  if (p.y == q.y) {
    out.x = q.x < r.left ? r.left : r.right;
    return 1;
  }
  // s is the negated slope. With right edge 100, p (50,50) and q (150,70), s is -0.2 and y moves
  // from 70 to 60.
  double s = -static_cast<double>(q.y - p.y) / static_cast<double>(q.x - p.x);
  if (out.x > r.right) {
    out.y += static_cast<int>(static_cast<double>(out.x - r.right) * s);
    out.x = r.right;
  } else if (out.x < r.left) {
    out.y += static_cast<int>(static_cast<double>(out.x - r.left) * s);
    out.x = r.left;
  }
  // Tests the point already moved to a side edge, so a segment leaving past a corner is cut twice.
  if (out.y < r.top) {
    out.x += static_cast<int>(static_cast<double>(out.y - r.top) / s);
    out.y = r.top;
  } else if (out.y > r.bottom) {
    out.x += static_cast<int>(static_cast<double>(out.y - r.bottom) / s);
    out.y = r.bottom;
  }
  return 1;
}

int ClipSegmentCross(const vorn::Rect& r, vorn::Point p1, vorn::Point p2, vorn::Point& out1, vorn::Point& out2) {
  out1 = p1;
  out2 = p2;
  if (p1.x == p2.x) {
    (p1.y < p2.y ? out1 : out2).y = r.top;
    (p1.y < p2.y ? out2 : out1).y = r.bottom;
    return 1;
  }
  if (p1.y == p2.y) {
    (p1.x < p2.x ? out1 : out2).x = r.left;
    (p1.x < p2.x ? out2 : out1).x = r.right;
    return 1;
  }
  vorn::Point found[2];
  int count = 0;
  auto crossHorizontal = [&](int edge) {
    if (count >= 2) return;
    if (static_cast<int64_t>(p2.y - edge) * (p1.y - edge) >= 0) return;
    // Multiplies before dividing to keep the integer precision; the strict crossing test above
    // rules out a zero divisor.
    int64_t x = p1.x + static_cast<int64_t>(edge - p1.y) * (p2.x - p1.x) / (p2.y - p1.y);
    if (r.left < x && x < r.right) found[count++] = vorn::Point{static_cast<int>(x), edge};
  };
  auto crossVertical = [&](int edge) {
    if (count >= 2) return;
    if (static_cast<int64_t>(p2.x - edge) * (p1.x - edge) >= 0) return;
    int64_t y = p1.y + static_cast<int64_t>(edge - p1.x) * (p2.y - p1.y) / (p2.x - p1.x);
    if (r.top < y && y < r.bottom) found[count++] = vorn::Point{edge, static_cast<int>(y)};
  };
  // Results follow this edge order, not the direction from p1 to p2.
  crossHorizontal(r.top);
  crossHorizontal(r.bottom);
  crossVertical(r.left);
  crossVertical(r.right);
  if (count < 2) return 0;
  out1 = found[0];
  out2 = found[1];
  return 1;
}
