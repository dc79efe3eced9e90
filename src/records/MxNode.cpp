/*
 * Handles a row that stands for one node or a generated series, in which number, coordinates and
 * drawing position advance by constant steps. Exchange output expands the series into single
 * nodes, and exchange input makes a one-node row from a line. Lookups turn a node number into its
 * index k and step from the first node. Project has to run after a change of coordinates, steps or
 * view, because the drawing methods read only the positions it stored.
 */
#include "records/MxNode.h"

#include <algorithm>

#include "platform/NumberText.h"
#include "records/CardFormat.h"
#include "records/ExchangeFields.h"
#include "records/MxRowSeries.h"

using vorn::StrFormat;

namespace {

// Reals in the grid and in the print, wider in the long layout.
std::string GridReal(double value) { return StrFormat(g_bLongFormat ? "%15.6f" : "%10.6f", value); }
std::string PrintReal(double value) { return StrFormat(g_bLongFormat ? "%15.4f" : "%10.4f", value); }

}  // namespace

// A coordinate shows while it or the number is nonzero, a step while it or
// Inc is; item k of a generated row is No + k*Inc at X + k*dX, ...
const RowLayout<CMxNode>& CMxNode::Layout() {
  using R = CMxNode;
  auto coordinate = [](double R::*field, double R::*step) {
    return RealCell(field, GridReal).Printed(PrintReal).ShownAlsoWhile(&R::m_nNo).Stepping(step);
  };
  auto step = [](double R::*field) { return RealCell(field, GridReal).Printed(PrintReal).ShownAlsoWhile(&R::m_nInc); };
  auto wide = [](double R::*field) { return CardItem<R>(field).Widths(10, 15); };
  static const RowLayout<R> layout{
      .cells = {SeriesCell(&R::m_nNo), coordinate(&R::m_dX, &R::m_dDX), coordinate(&R::m_dY, &R::m_dDY),
                coordinate(&R::m_dZ, &R::m_dDZ), NumberCell(&R::m_nEnd), NumberCell(&R::m_nInc), step(&R::m_dDX),
                step(&R::m_dDY), step(&R::m_dDZ)},
      .card = {{{&R::m_nNo, &R::m_nEnd, &R::m_nInc, wide(&R::m_dX), wide(&R::m_dY), wide(&R::m_dZ), &R::m_dDX,
                 &R::m_dDY, &R::m_dDZ}}},
      .stored = FieldsOf<R>(StoredFields<R>::kList),
      .copied = {&R::m_nNo, &R::m_dX, &R::m_dY, &R::m_dZ, &R::m_nEnd, &R::m_nInc, &R::m_dDX, &R::m_dDY, &R::m_dDZ,
                 &R::m_dDrawX, &R::m_dDrawY, &R::m_dStepX, &R::m_dStepY},
      .series = {&R::m_nNo, &R::m_nEnd, &R::m_nInc},
  };
  return layout;
}

int CMxNode::WriteExchange(std::string& out) {
  CardWriter writer(out);
  // The numbers of a row's nodes run from its first to its last, so each fits an int.
  auto line = [&writer](int64_t n, double x, double y, double z) {
    writer.Int(static_cast<int>(n), 10);
    for (double coordinate : {x, y, z}) {
      writer.Char(',');
      writer.Exp3(coordinate, 15, 6);
    }
    writer.LineEnd();
  };
  // A row commented out in the solver text must not come back as a live node.
  if (IsComment()) return 0;
  // A negative count refuses the row with 0; a count of zero writes no lines but still returns 1.
  const int64_t count = NumberSeries::ExchangeLines(m_nNo, m_nEnd, m_nInc);
  if (count < 0) return 0;
  // Coordinates are running sums here, while GetCoordinates multiplies by k, so the two may differ
  // in the last bits.
  double x = m_dX, y = m_dY, z = m_dZ;
  for (int64_t k = 0; k < count; ++k) {
    line(NumberSeries::Stepped(m_nNo, m_nInc, k), x, y, z);
    x += m_dDX;
    y += m_dDY;
    z += m_dDZ;
  }
  writer.Finish();
  return 1;
}

int CMxNode::ReadExchange(vorn::CTextArchive& ar, std::string& line) {
  const int read = ReadExchangeDataLine(ar, line);
  // Zero or more is a final result to pass on; a negative value means `line` holds data to parse.
  if (read >= 0) return read;
  std::string_view rest = line;
  m_nNo = vorn::TextToInt(NextExchangeValue(rest));
  m_dX = FileReal(NextExchangeValue(rest));
  m_dY = FileReal(NextExchangeValue(rest));
  m_dZ = FileReal(NextExchangeValue(rest));
  // One exchange line is one node, so any series left in a reused row is cleared.
  m_nEnd = m_nInc = 0;
  m_dDX = m_dDY = m_dDZ = 0;
  return 1;
}

// Holds only the number and first coordinates, the same four fields InitData clears; End, Inc and
// the steps keep their values on loading.
void CMxNode::SerializeData(vorn::CArchive& ar) {
  SerializeInt(ar, m_nNo);
  ar.Serialize(m_dX);
  ar.Serialize(m_dY);
  ar.Serialize(m_dZ);
}

void CMxNode::InitData() {
  m_nNo = 0;
  m_dX = m_dY = m_dZ = 0;
}

int CMxNode::Covers(int number) const { return NumberSeries::Upward(m_nNo, m_nEnd, m_nInc).Holds(number) ? 1 : 0; }

int64_t CMxNode::IndexOf(int number) const { return NumberSeries::Generated(m_nNo, m_nEnd, m_nInc).IndexOf(number); }

void CMxNode::GetCoordinates(int number, double& x, double& y, double& z) const {
  const int64_t k = IndexOf(number);
  // A number outside the series leaves x, y and z untouched, so the caller must set them
  // beforehand or check IndexOf. With No 10, Inc 5, X 1 and dX 0.5, node 20 has k = 2 and x = 2.
  if (k < 0) return;
  x = m_dX + k * m_dDX;
  y = m_dY + k * m_dDY;
  z = m_dZ + k * m_dDZ;
}

void CMxNode::GetDrawPoint(int number, double& x, double& y) const {
  const int64_t k = IndexOf(number);
  if (k < 0) return;
  // Project does not refresh the drawing steps while Inc is 0, so they may be stale and are left
  // out.
  x = m_nInc ? m_dDrawX + k * m_dStepX : m_dDrawX;
  y = m_nInc ? m_dDrawY + k * m_dStepY : m_dDrawY;
}

void CMxNode::GetDrawExtent(double& minX, double& minY, double& maxX, double& maxY) const {
  if (m_nInc == 0) {
    minX = maxX = m_dDrawX;
    minY = maxY = m_dDrawY;
    return;
  }
  // The nodes lie on a straight line, so its two ends give the extent. Steps may be negative: from
  // 10 by -2 over four nodes, the far end is 10 + 3 * -2 = 4, which becomes the minimum.
  const double m = static_cast<double>(NumberSeries::Generated(m_nNo, m_nEnd, m_nInc).Count() - 1);
  const double farX = m_dDrawX + m * m_dStepX;
  const double farY = m_dDrawY + m * m_dStepY;
  minX = std::min(m_dDrawX, farX);
  maxX = std::max(m_dDrawX, farX);
  minY = std::min(m_dDrawY, farY);
  maxY = std::max(m_dDrawY, farY);
}

// Only widens the bounds passed in, so they must be initialised before the first row is added.
void CMxNode::AddDrawExtent(double& minX, double& minY, double& maxX, double& maxY) const {
  double x0, y0, x1, y1;
  GetDrawExtent(x0, y0, x1, y1);
  if (x0 < minX) minX = x0;
  if (y0 < minY) minY = y0;
  if (x1 > maxX) maxX = x1;
  if (y1 > maxY) maxY = y1;
}

// Views 1 to 3 reorder the axes before a shared formula; other values use the full one. In view 3,
// a1 = a3 = 1 and a4 = a6 = 0 give simply (x, y).
void CMxNode::Project(double a1, double a2, double a3, double a4, double a5, double a6, int view) {
  auto project = [&](double x, double y, double z, double& outX, double& outY) {
    double p, q, r;
    switch (view) {
      case 1: p = y, q = z, r = x; break;
      case 2: p = z, q = x, r = y; break;
      case 3: p = x, q = y, r = z; break;
      default:
        outX = (a4 * a5 * a6 + a2 * a3) * x + a1 * a6 * y + (a2 * a4 * a6 - a3 * a5) * z;
        outY = a1 * a5 * x - a4 * y + a1 * a2 * z;
        return;
    }
    outX = p * a3 - q * a6;
    outY = (p * a6 + q * a3) * a1 - r * a4;
  };
  project(m_dX, m_dY, m_dZ, m_dDrawX, m_dDrawY);
  // The projection has no constant term, so projecting the step vector gives the step between
  // drawn nodes. An offset added inside the lambda would break this.
  if (m_nInc != 0) project(m_dDX, m_dDY, m_dDZ, m_dStepX, m_dStepY);
}
