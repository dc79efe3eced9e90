/*
 * Draws an x-y curve on a canvas with its frame, grid, markers, captions and titles. The caller
 * sets the point count, then the points, and calls ComputeScale once the plot rectangle is known;
 * this gives each axis a centre, a scale in device units per axis unit and a tick step, from which
 * the drawing methods place everything. On a log axis the axis values are base-10 logarithms, so
 * centre, scale and step count decades. Points without finite axis values stay out of both the
 * range and the curve.
 */
#include "material/XYPlotter.h"

#include <algorithm>
#include <cmath>

#include "platform/NumberText.h"
#include "records/CardFormat.h"
#include "records/PlaneGeometry.h"

using vorn::Brush;
using vorn::BrushStyle;
using vorn::Canvas;
using vorn::Font;
using vorn::Pen;
using vorn::PenStyle;
using vorn::TextAlign;

namespace {

constexpr char kCaptionFace[] = "ＭＳ ゴシック";
constexpr char kTitleFace[] = "ＭＳ　ゴシック";  // full-width space, as the title font has always been asked for
// Device coordinates stay far inside int so that a tiny scale or a point far
// off the plot cannot overflow.
constexpr double kDeviceLimit = 1e8;

int Align(TextAlign horizontal, TextAlign vertical) {
  return static_cast<int>(horizontal) | static_cast<int>(vertical);
}

// NaN would pass through the clamp, and its conversion to int is undefined, so it is caught first.
// Infinities end at the limit, and fractions are cut toward zero: -3.7 becomes -3.
int ToDevice(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::trunc(std::clamp(value, -kDeviceLimit, kDeviceLimit)));
}

// The tick walks leave off at a value this close to zero, so the zero tick reads "0".
double SnapToZero(double u, double step) { return std::fabs(u) < std::fabs(step) * 1e-9 ? 0.0 : u; }

}  // namespace

// Drops the old points and markers, so it must come before SetPoint. Points not set afterwards
// stay at (0, 0): on linear axes they count as data, on log axes they are unusable.
void CXYPlotter::SetPointCount(int count, int logAxes) {
  m_aMarkers.clear();
  if (count > 0) {
    m_aX.assign(count, 0.0);
    m_aY.assign(count, 0.0);
    m_nCount = count;
  } else {
    m_aX.clear();
    m_aY.clear();
    m_nCount = 0;
  }
  m_bLogX = m_bLogY = logAxes;
}

// An index outside the current count stores nothing but is still returned.
int CXYPlotter::SetPoint(int index, double x, double y) {
  if (index >= 0 && index < m_nCount) {
    m_aX[index] = x;
    m_aY[index] = y;
  }
  return index;
}

void CXYPlotter::SetFlag(int bits, int on) {
  if (on)
    m_nFlags |= bits;
  else
    m_nFlags &= ~bits;
}

// On a log axis zero gives minus infinity and a negative value gives NaN; IsUsable filters out
// both.
double CXYPlotter::AxisValueX(double x) const { return m_bLogX ? std::log10(x) : x; }
double CXYPlotter::AxisValueY(double y) const { return m_bLogY ? std::log10(y) : y; }

// The centre value falls on the middle of the plot. With a plot from 100 to 300, centre 5 and
// scale 18, the value 10 lands at 290.
int CXYPlotter::ToDeviceX(double u) const {
  const int cx = (m_rcPlot.left + m_rcPlot.right) / 2;
  return ToDevice((u - m_dCenterX) * m_dScaleX + cx);
}

// Device y grows downwards, hence the subtraction.
int CXYPlotter::ToDeviceY(double v) const {
  const int cy = (m_rcPlot.top + m_rcPlot.bottom) / 2;
  return ToDevice(cy - (v - m_dCenterY) * m_dScaleY);
}

bool CXYPlotter::IsUsable(int index) const {
  return std::isfinite(AxisValueX(m_aX[index])) && std::isfinite(AxisValueY(m_aY[index]));
}

bool CXYPlotter::HasUsablePoints() const {
  for (int i = 0; i < m_nCount; ++i)
    if (IsUsable(i)) return true;
  return false;
}

bool CXYPlotter::GetRange(bool xAxis, double& min, double& max) const {
  min = max = 0;
  bool any = false;
  for (int i = 0; i < m_nCount; ++i) {
    if (!IsUsable(i)) continue;
    const double u = xAxis ? AxisValueX(m_aX[i]) : AxisValueY(m_aY[i]);
    if (!any) {
      min = max = u;
      any = true;
    } else if (u < min) {
      min = u;
    } else if (u > max) {
      max = u;
    }
  }
  if (!any) return false;
  // A log x axis spans 0.1 to 10 whatever the data are; the points only decide whether there is a
  // range at all.
  if (xAxis && m_bLogX) {
    min = -1;
    max = 1;
  } else if (!xAxis && m_bLogY) {
    // Log y is widened to whole decades: values from 3 to 450 give 0 to 3.
    min = std::floor(min);
    max = std::ceil(max);
  }
  return true;
}

bool CXYPlotter::GetXRange(double& min, double& max) const { return GetRange(true, min, max); }
bool CXYPlotter::GetYRange(double& min, double& max) const { return GetRange(false, min, max); }

void CXYPlotter::ScaleAxis(bool xAxis) {
  double min, max;
  // The result can be ignored because ComputeScale has already made sure of a usable point.
  GetRange(xAxis, min, max);
  double range = max - min;
  double centre = (min + max) * 0.5;
  // Zero goes to the middle and the larger magnitude sets both halves: -30 to 50 gives a range of
  // 100.
  if (!xAxis && TestFlag(kSymmetricY)) {
    centre = 0;
    range = 2 * std::max(std::fabs(min), std::fabs(max));
  }
  const int extent = xAxis ? m_rcPlot.right - m_rcPlot.left : m_rcPlot.bottom - m_rcPlot.top;
  // The factor 0.9 leaves a twentieth of the plot free at each end: 200 units for a range of 10
  // give a scale of 18. A range of zero would divide by zero, so it takes scale 1.
  const double scale = range == 0 ? 1.0 : extent / range * 0.9;
  const double step = (xAxis ? m_bLogX : m_bLogY) ? DecadeStep(range) : NiceStep(range);
  (xAxis ? m_dCenterX : m_dCenterY) = centre;
  (xAxis ? m_dScaleX : m_dScaleY) = scale;
  (xAxis ? m_dStepX : m_dStepY) = step;
}

void CXYPlotter::ComputeScale() {
  // Without usable points the former centre, scale and step remain.
  if (!HasUsablePoints()) return;
  ScaleAxis(true);
  ScaleAxis(false);
}

namespace {

// The range in "%10.3e": the mantissa cut to one decimal, and the exponent.
bool SplitRange(double range, double& mantissa, int& exponent) {
  // Written as a negation so that NaN is refused along with zero and negative ranges.
  if (!(range > 0) || !std::isfinite(range)) return false;
  const std::string text = vorn::StrFormat("%10.3e", range);
  const size_t e = text.find('e');
  const size_t first = text.find_first_not_of(' ');
  if (e == std::string::npos || first == std::string::npos) return false;
  // Three characters are taken, which cuts and does not round: 249.9 prints as 2.499e+02 and
  // yields 2.4 and 2.
  mantissa = vorn::TextToReal(text.substr(first, 3));
  exponent = vorn::TextToInt(text.substr(e + 1));
  return mantissa != 0;
}

}  // namespace

// Picks a step that fits roughly two to five times into the range: 240 gives 50 and 60 gives 20. A
// range that cannot be split gives 0, which WalkTicks takes as no ticks.
double CXYPlotter::NiceStep(double range) {
  double m;
  int e;
  if (!SplitRange(range, m, e)) return 0;
  const double decade = std::pow(10.0, e);
  if (m < 1.5) return 0.4 * decade;
  if (m < 2.5) return 0.5 * decade;
  if (m <= 5.0) return decade;
  if (m < 8.0) return 2 * decade;
  return 4 * decade;
}

// One decade per tick for a range of 1 up to just under 10 decades, then ten decades per tick.
double CXYPlotter::DecadeStep(double range) {
  double m;
  int e;
  if (!SplitRange(range, m, e)) return 0;
  return std::pow(10.0, e);
}

std::string CXYPlotter::TickLabel(double value) { return TrimZeros(FormatReal10(value)); }

// The order is the stacking order. The frame fills the plot area, so it must come first, and the
// curve lies over grid and markers. Titles have no flag.
void CXYPlotter::Draw(Canvas& dc) {
  if (TestFlag(kPlotArea)) DrawFrame(dc);
  if (TestFlag(kGrid)) DrawGrid(dc);
  if (TestFlag(kMarkers)) DrawMarkers(dc);
  if (TestFlag(kCurve)) DrawCurve(dc);
  if (TestFlag(kCaptions)) DrawCaptions(dc);
  DrawTitles(dc);
}

void CXYPlotter::DrawFrame(Canvas& dc) {
  const Pen framePen{PenStyle::solid, m_nFrameWidth, m_crFrame};
  // Without usable points the plot is just a framed rectangle in the face colour.
  if (!HasUsablePoints()) {
    const Pen oldPen = dc.SelectPen(framePen);
    const Brush oldBrush = dc.SelectBrush({BrushStyle::solid, kFaceColor});
    dc.Rectangle(m_rcPlot);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
    return;
  }
  // The area is filled without an outline, and the outline follows with an empty brush, so that it
  // covers the ends of the zero line without painting over the line itself. The pen and brush
  // returned here are the ones to restore at the end.
  const Pen oldPen = dc.SelectPen({PenStyle::none, 0, 0});
  const Brush oldBrush = dc.SelectBrush({BrushStyle::solid, m_crPlot});
  dc.Rectangle(m_rcPlot);
  if (TestFlag(kZeroLine)) {
    // This is axis value zero, which on a log axis stands for the value 1.
    const int y0 = ToDeviceY(0);
    if (y0 > m_rcPlot.top && y0 < m_rcPlot.bottom) {
      dc.SelectPen({PenStyle::solid, 1, m_crGrid});
      dc.MoveTo({m_rcPlot.left, y0});
      dc.LineTo({m_rcPlot.right, y0});
    }
  }
  dc.SelectPen(framePen);
  dc.SelectBrush({BrushStyle::none, 0});
  dc.Rectangle(m_rcPlot);
  dc.SelectBrush(oldBrush);
  dc.SelectPen(oldPen);
}

namespace {

// Ticks of one axis in one direction from the tick nearest the centre: every
// tick inside the plot, ending as soon as a tick does not move on.
template <class OnTick>
void WalkTicks(const CXYPlotter& plot, bool xAxis, int direction, OnTick onTick) {
  const double step = xAxis ? plot.m_dStepX : plot.m_dStepY;
  // A step of 0 comes from an empty range and would divide by zero below.
  if (step == 0 || !std::isfinite(step)) return;
  const double centre = xAxis ? plot.m_dCenterX : plot.m_dCenterY;
  // With centre 5 and step 4, k is 1: the upward walk gives 4, 8 and so on, the downward walk 0,
  // -4 and so on.
  const double k = std::trunc(centre / step);
  const vorn::Rect& r = plot.m_rcPlot;
  bool first = true;
  int last = 0;
  // The downward walk starts at -1 so that the two walks do not both draw the first tick.
  for (double j = direction > 0 ? 0 : -1;; j += direction) {
    // Each tick is computed from its index, so rounding errors do not add up along the axis.
    const double u = SnapToZero((k + j) * step, step);
    const int p = xAxis ? plot.ToDeviceX(u) : plot.ToDeviceY(u);
    const bool inside = xAxis ? (direction > 0 ? p < r.right : p > r.left) : (direction > 0 ? p > r.top : p < r.bottom);
    if (!inside) break;
    if (!first) {
      // Device x grows in the walking direction while device y shrinks. Ticks closer than one
      // device unit would fall on the same place, and the walk ends there.
      const bool moved = (xAxis == (direction > 0)) ? p > last : p < last;
      if (!moved) break;
    }
    onTick(u, p);
    first = false;
    last = p;
  }
}

void AxisLine(Canvas& dc, const vorn::Rect& r, bool xAxis, int p) {
  if (xAxis) {
    dc.MoveTo({p, r.top});
    dc.LineTo({p, r.bottom});
  } else {
    dc.MoveTo({r.left, p});
    dc.LineTo({r.right, p});
  }
}

bool IsWholeDecade(double u) { return std::fabs(u) - std::floor(std::fabs(u)) < 1e-6; }

}  // namespace

void CXYPlotter::DrawGrid(Canvas& dc) {
  // The x axis alone decides the grid for both axes; SetPointCount gives both the same setting.
  if (m_bLogX)
    DrawDecadeGrid(dc);
  else
    DrawLinearGrid(dc);
}

void CXYPlotter::DrawLinearGrid(Canvas& dc) {
  const Pen oldPen = dc.SelectPen({PenStyle::solid, 1, m_crGrid});
  for (bool xAxis : {true, false}) {
    const int oldAlign = dc.SetTextAlign(xAxis ? Align(TextAlign::center, TextAlign::top)
                                               : Align(TextAlign::right, TextAlign::baseline));
    for (int direction : {1, -1}) {
      WalkTicks(*this, xAxis, direction, [&](double u, int p) {
        AxisLine(dc, m_rcPlot, xAxis, p);
        const std::string label = TickLabel(u);
        // The grid line is already drawn, so an empty label drops only the text.
        if (label.empty()) return;
        if (xAxis)
          dc.TextOut({p, m_rcPlot.bottom + m_nTextGap}, label);
        else
          dc.TextOut({m_rcPlot.left - m_nTextGap, p}, label);
      });
    }
    dc.SetTextAlign(oldAlign);
  }
  dc.SelectPen(oldPen);
}

void CXYPlotter::DrawDecadeGrid(Canvas& dc) {
  const Pen oldPen = dc.SelectPen({PenStyle::solid, 1, m_crGrid});
  const vorn::Rect& r = m_rcPlot;
  for (bool xAxis : {true, false}) {
    const int oldAlign = dc.SetTextAlign(xAxis ? Align(TextAlign::center, TextAlign::top)
                                               : Align(TextAlign::right, TextAlign::baseline));
    for (int direction : {1, -1}) {
      WalkTicks(*this, xAxis, direction, [&](double u, int p) {
        if (!IsWholeDecade(u)) return;
        // The previous tick left the minor pen selected, so the main pen has to be chosen again.
        dc.SelectPen({PenStyle::solid, 1, m_crGrid});
        AxisLine(dc, r, xAxis, p);
        dc.SelectPen({PenStyle::solid, 1, m_crMinorGrid});
        // Lines for 2 to 9 times the decade: for u = 1 they stand at 20 to 90, the first at 1.301
        // on the axis. They lie above u in both walking directions.
        for (int i = 2; i <= 9; ++i) {
          const double v = u + std::log10(static_cast<double>(i));
          const int q = xAxis ? ToDeviceX(v) : ToDeviceY(v);
          const bool inside =
              xAxis ? (direction > 0 ? q < r.right : q > r.left) : (direction > 0 ? q > r.top : q < r.bottom);
          if (inside) AxisLine(dc, r, xAxis, q);
        }
        // Rounding removes the tiny error IsWholeDecade lets through, so that u = 2 is labelled
        // from 10 to the power 2 exactly.
        const std::string label = TickLabel(std::pow(10.0, std::round(u)));
        if (xAxis)
          dc.TextOut({p, r.bottom + m_nTextGap}, label);
        else
          dc.TextOut({r.left - m_nTextGap, p}, label);
      });
    }
    dc.SetTextAlign(oldAlign);
  }
  dc.SelectPen(oldPen);
}

void CXYPlotter::DrawMarkers(Canvas& dc) {
  const Pen oldPen = dc.SelectPen({PenStyle::solid, 1, m_crMarker});
  const int oldAlign = dc.SetTextAlign(0);
  const vorn::Rect& r = m_rcPlot;
  for (const CXYMarker& marker : m_aMarkers) {
    // Marker positions are taken as axis values, unlike the points: on a log axis they must
    // already be logarithms.
    const int px = ToDeviceX(marker.m_dX);
    const int py = ToDeviceY(marker.m_dY);
    // A marker outside the plot loses its texts as well as its lines.
    if (px < r.left || px > r.right || py < r.top || py > r.bottom) continue;
    if (!marker.m_strX.empty()) {
      dc.MoveTo({px, py});
      // The line stops at the inner side of a thick frame.
      dc.LineTo({px, r.bottom - m_nFrameWidth + 1});
      dc.SetTextAlign(Align(TextAlign::center, TextAlign::top));
      // A lower marker has its text four gaps under the plot in place of one, so that neighbouring
      // markers can use two rows.
      dc.TextOut({px, r.bottom + (marker.m_bLower ? 4 * m_nTextGap : m_nTextGap)}, marker.m_strX);
    }
    if (!marker.m_strY.empty()) {
      dc.MoveTo({px, py});
      dc.LineTo({r.left + m_nFrameWidth - 1, py});
      dc.SetTextAlign(Align(TextAlign::right, TextAlign::baseline));
      dc.TextOut({r.left, py - m_nTextGap}, marker.m_strY);
    }
  }
  dc.SetTextAlign(oldAlign);
  dc.SelectPen(oldPen);
}

void CXYPlotter::DrawCurve(Canvas& dc) {
  if (m_nCount < 1) return;
  const Pen oldPen = dc.SelectPen({PenStyle::solid, m_nCurveWidth, m_crCurve});
  // Points without axis coordinates are left out; the curve joins the others.
  bool havePrevious = false;
  vorn::Point previous;
  for (int i = 0; i < m_nCount; ++i) {
    if (!IsUsable(i)) continue;
    const vorn::Point p{ToDeviceX(AxisValueX(m_aX[i])), ToDeviceY(AxisValueY(m_aY[i]))};
    if (havePrevious) {
      vorn::Point a, b;
      // Each segment is clipped on its own and may start anywhere on the border, so every one
      // begins with its own MoveTo.
      if (ClipSegment(m_rcPlot, previous, p, a, b) != 0) {
        dc.MoveTo(a);
        dc.LineTo(b);
      }
    }
    // The unclipped point is kept, even when it lies outside, so that the next segment enters the
    // plot at its true slope.
    previous = p;
    havePrevious = true;
  }
  dc.SelectPen(oldPen);
}

void CXYPlotter::DrawCaptions(Canvas& dc) {
  const int oldAlign = dc.SetTextAlign(Align(TextAlign::center, TextAlign::bottom));
  const vorn::Rect& r = m_rcPlot;
  if (!m_strXCaption.empty()) dc.TextOut({(r.left + r.right) / 2, m_rcOuter.bottom - m_nTextGap}, m_strXCaption);

  const Font caption{kCaptionFace, 12, 400, false, 900};
  const Font oldFont = dc.SelectFont(caption);
  const int x = m_rcOuter.left + m_nTextGap;
  const int ym = (r.top + r.bottom) / 2;
  dc.SetTextAlign(Align(TextAlign::center, TextAlign::top));
  if (!m_strYCaption.empty()) dc.TextOut({x, ym}, m_strYCaption);
  if (!m_strYSuper.empty()) {
    // The width is measured while the caption font is still selected, before the small one
    // replaces it. The text runs upwards, so its end is at ym - w1 / 2: with ym 200, w1 60 and w2
    // 10 the superscript starts at 170 and the rest at 160.
    const int w1 = dc.TextWidth(m_strYCaption);
    Font small = caption;
    small.height = 8;
    dc.SelectFont(small);
    const int w2 = dc.TextWidth(m_strYSuper);
    const int h2 = small.height;
    dc.SetTextAlign(Align(TextAlign::left, TextAlign::baseline));
    dc.TextOut({x + h2 / 2, ym - w1 / 2}, m_strYSuper);
    dc.SelectFont(caption);
    // The rest is drawn only when there is a superscript for it to follow.
    if (!m_strYRest.empty()) {
      dc.SetTextAlign(Align(TextAlign::left, TextAlign::top));
      dc.TextOut({x, ym - w1 / 2 - w2}, m_strYRest);
    }
  }
  dc.SelectFont(oldFont);
  dc.SetTextAlign(oldAlign);
}

// Corner text and title share the strip above the plot, one from the left edge and one centred,
// while the right text stands beside the lower right corner. Bottom alignment makes the texts grow
// upwards from their points.
void CXYPlotter::DrawTitles(Canvas& dc) {
  const Font oldFont = dc.SelectFont({kTitleFace, 16, 400, false, 0});
  const int oldAlign = dc.SetTextAlign(Align(TextAlign::left, TextAlign::bottom));
  const vorn::Rect& r = m_rcPlot;
  if (!m_strCorner.empty()) dc.TextOut({r.left, r.top - m_nTextGap}, m_strCorner);
  if (!m_strRight.empty()) dc.TextOut({r.right + m_nTextGap, r.bottom}, m_strRight);
  dc.SetTextAlign(Align(TextAlign::center, TextAlign::bottom));
  if (!m_strTitle.empty()) dc.TextOut({(r.left + r.right) / 2, r.top - m_nTextGap}, m_strTitle);
  dc.SetTextAlign(oldAlign);
  dc.SelectFont(oldFont);
}
