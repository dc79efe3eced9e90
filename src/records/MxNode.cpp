#include "records/MxNode.h"

#include <algorithm>
#include <cstdlib>

#include "platform/NumberText.h"
#include "records/CardFormat.h"
#include "records/ExchangeFields.h"
#include "records/MxRowFields.h"
#include "records/NumberSeries.h"

using vorn::StrFormat;

namespace {

const CardLayouts kLayouts = {
    {"%5d%5d%5d", {{0, 5}, {5, 5}, {10, 5}, {15, 10}, {25, 10}, {35, 10}, {45, 10}, {55, 10}, {65, 10}}},
    {"%10d%10d%10d", {{0, 10}, {10, 10}, {20, 10}, {30, 15}, {45, 15}, {60, 15}, {75, 10}, {85, 10}, {95, 10}}},
};

const char* GridFormat() { return g_bLongFormat ? "%15.6f" : "%10.6f"; }
const char* PrintFormat() { return g_bLongFormat ? "%15.4f" : "%10.4f"; }

}  // namespace

int CMxNode::WriteCard(std::string& out) {
  if (IsComment()) {
    out += GetCommentCard();
    return 1;
  }
  const CardLayout& layout = kLayouts.Current();
  std::string (*real)(double) = g_bLongFormat ? FormatReal15 : FormatReal10;
  out += StrFormat(layout.intFormat, m_nNo, m_nEnd, m_nInc);
  out += real(m_dX);
  out += real(m_dY);
  out += real(m_dZ);
  out += FormatReal10(m_dDX);
  out += FormatReal10(m_dDY);
  out += FormatReal10(m_dDZ);
  out += "\n";
  return 1;
}

int CMxNode::WriteExchange(std::string& out) {
  auto line = [&out](int64_t n, double x, double y, double z) {
    out += StrFormat("%10lld,", static_cast<long long>(n)) + vorn::FormatExp3(x, 15, 6) + "," +
           vorn::FormatExp3(y, 15, 6) + "," + vorn::FormatExp3(z, 15, 6) + "\n";
  };
  // A row commented out in the solver text must not come back as a live node.
  if (IsComment()) return 0;
  const int64_t count = NumberSeries::ExchangeLines(m_nNo, m_nEnd, m_nInc);
  if (count < 0) return 0;
  double x = m_dX, y = m_dY, z = m_dZ;
  for (int64_t k = 0; k < count; ++k) {
    line(NumberSeries::Stepped(m_nNo, m_nInc, k), x, y, z);
    x += m_dDX;
    y += m_dDY;
    z += m_dDZ;
  }
  return 1;
}

int CMxNode::ReadCard(CTextArchive& ar, std::string& line) {
  if (int done = ReadCardStart(ar, line); done >= 0) return done;
  const CardLayout& layout = kLayouts.Current();
  m_nNo = CardInt(line, layout[0]);
  m_nEnd = CardInt(line, layout[1]);
  m_nInc = CardInt(line, layout[2]);
  m_dX = CardReal(line, layout[3]);
  m_dY = CardReal(line, layout[4]);
  m_dZ = CardReal(line, layout[5]);
  m_dDX = CardReal(line, layout[6]);
  m_dDY = CardReal(line, layout[7]);
  m_dDZ = CardReal(line, layout[8]);
  return 1;
}

int CMxNode::ReadExchange(CTextArchive& ar, std::string& line) {
  const int read = ReadExchangeDataLine(ar, line);
  if (read >= 0) return read;
  std::string_view rest = line;
  m_nNo = vorn::TextToInt(NextExchangeValue(rest));
  m_dX = vorn::TextToReal(NextExchangeValue(rest));
  m_dY = vorn::TextToReal(NextExchangeValue(rest));
  m_dZ = vorn::TextToReal(NextExchangeValue(rest));
  m_nEnd = m_nInc = 0;
  m_dDX = m_dDY = m_dDZ = 0;
  return 1;
}

// Cell and print texts share one rule: a real shows when it or the number
// (the increment, for the steps) is nonzero; item k of a generated row is
// No + k*Inc at X + k*dX, ...
std::string CMxNode::FieldText(int column, int item, const char* realFormat) const {
  const double k = item;
  switch (column) {
    case 0: return m_nNo ? StrFormat("%lld", static_cast<long long>(NumberSeries::Stepped(m_nNo, m_nInc, item))) : "";
    case 1: return (m_dX != 0 || m_nNo) ? StrFormat(realFormat, m_dX + k * m_dDX) : "";
    case 2: return (m_dY != 0 || m_nNo) ? StrFormat(realFormat, m_dY + k * m_dDY) : "";
    case 3: return (m_dZ != 0 || m_nNo) ? StrFormat(realFormat, m_dZ + k * m_dDZ) : "";
    case 4: return m_nEnd ? StrFormat("%d", m_nEnd) : "";
    case 5: return m_nInc ? StrFormat("%d", m_nInc) : "";
    case 6: return (m_dDX != 0 || m_nInc) ? StrFormat(realFormat, m_dDX) : "";
    case 7: return (m_dDY != 0 || m_nInc) ? StrFormat(realFormat, m_dDY) : "";
    case 8: return (m_dDZ != 0 || m_nInc) ? StrFormat(realFormat, m_dDZ) : "";
    default: return "";
  }
}

std::string CMxNode::GetFieldText(int column, int item) { return FieldText(column, item, PrintFormat()); }

std::string CMxNode::GetFieldValue(int column) { return FieldText(column, 0, GridFormat()); }

int CMxNode::SetField(int column, std::string text) {
  int rule = ApplyCommentRule(column, text);
  if (rule >= 0) return rule;
  switch (column) {
    case 0: m_nNo = vorn::TextToInt(text); break;
    case 1: m_dX = vorn::TextToReal(text); break;
    case 2: m_dY = vorn::TextToReal(text); break;
    case 3: m_dZ = vorn::TextToReal(text); break;
    case 4: m_nEnd = vorn::TextToInt(text); break;
    case 5: m_nInc = vorn::TextToInt(text); break;
    case 6: m_dDX = vorn::TextToReal(text); break;
    case 7: m_dDY = vorn::TextToReal(text); break;
    case 8: m_dDZ = vorn::TextToReal(text); break;
    default: return 0;
  }
  return 1;
}

int CMxNode::IsEmpty() {
  return m_nNo == 0 && m_dX == 0 && m_dY == 0 && m_dZ == 0 && m_nEnd == 0 && m_nInc == 0 && m_dDX == 0 &&
         m_dDY == 0 && m_dDZ == 0 && !IsComment();
}

int CMxNode::GetCount() { return NumberSeries::Generated(m_nNo, m_nEnd, m_nInc).CountInt(); }

void CMxNode::SerializeData(CArchive& ar) {
  SerializeInt(ar, m_nNo);
  ar.Serialize(m_dX);
  ar.Serialize(m_dY);
  ar.Serialize(m_dZ);
}

void CMxNode::Serialize(CArchive& ar) {
  CMxRecord::Serialize(ar);
  SerializeData(ar);
  ar.Serialize(m_nEnd);
  ar.Serialize(m_nInc);
  ar.Serialize(m_dDX);
  ar.Serialize(m_dDY);
  ar.Serialize(m_dDZ);
}

void CMxNode::InitData() {
  m_nNo = 0;
  m_dX = m_dY = m_dZ = 0;
}

void CMxNode::Copy(const CMxNode& o) {
  m_nNo = o.m_nNo;
  m_dX = o.m_dX;
  m_dY = o.m_dY;
  m_dZ = o.m_dZ;
  m_nEnd = o.m_nEnd;
  m_nInc = o.m_nInc;
  m_dDX = o.m_dDX;
  m_dDY = o.m_dDY;
  m_dDZ = o.m_dDZ;
  m_strComment = o.m_strComment;
  m_dDrawX = o.m_dDrawX;
  m_dDrawY = o.m_dDrawY;
  m_dStepX = o.m_dStepX;
  m_dStepY = o.m_dStepY;
}

int CMxNode::Covers(int number) const { return NumberSeries::Upward(m_nNo, m_nEnd, m_nInc).Holds(number) ? 1 : 0; }

int64_t CMxNode::IndexOf(int number) const { return NumberSeries::Generated(m_nNo, m_nEnd, m_nInc).IndexOf(number); }

void CMxNode::GetCoordinates(int number, double& x, double& y, double& z) const {
  const int64_t k = IndexOf(number);
  if (k < 0) return;
  x = m_dX + k * m_dDX;
  y = m_dY + k * m_dDY;
  z = m_dZ + k * m_dDZ;
}

void CMxNode::GetDrawPoint(int number, double& x, double& y) const {
  const int64_t k = IndexOf(number);
  if (k < 0) return;
  x = m_nInc ? m_dDrawX + k * m_dStepX : m_dDrawX;
  y = m_nInc ? m_dDrawY + k * m_dStepY : m_dDrawY;
}

void CMxNode::GetDrawExtent(double& minX, double& minY, double& maxX, double& maxY) const {
  if (m_nInc == 0) {
    minX = maxX = m_dDrawX;
    minY = maxY = m_dDrawY;
    return;
  }
  const double m = static_cast<double>(NumberSeries::Generated(m_nNo, m_nEnd, m_nInc).Count() - 1);
  const double farX = m_dDrawX + m * m_dStepX;
  const double farY = m_dDrawY + m * m_dStepY;
  minX = std::min(m_dDrawX, farX);
  maxX = std::max(m_dDrawX, farX);
  minY = std::min(m_dDrawY, farY);
  maxY = std::max(m_dDrawY, farY);
}

void CMxNode::AddDrawExtent(double& minX, double& minY, double& maxX, double& maxY) const {
  double x0, y0, x1, y1;
  GetDrawExtent(x0, y0, x1, y1);
  if (x0 < minX) minX = x0;
  if (y0 < minY) minY = y0;
  if (x1 > maxX) maxX = x1;
  if (y1 > maxY) maxY = y1;
}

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
  if (m_nInc != 0) project(m_dDX, m_dDY, m_dDZ, m_dStepX, m_dStepY);
}
