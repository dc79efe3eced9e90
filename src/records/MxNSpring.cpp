/*
 * Reads, writes, archives and edits nonlinear spring rows, whose skeleton is a vector of two-point
 * nodes. ReadCard takes the property lines by way of Layout, then appends skeleton lines according
 * to the point count on the first line. WriteCard puts out a constant skeleton instead, so the
 * row's own points are kept by Serialize and not by the card.
 */
#include "records/MxNSpring.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>

#include "platform/NumberText.h"

namespace {

using R = CMxNSpring;

// Index, from 0, of the computed point count in Layout's first card line; it must move with that
// list.
constexpr size_t kPointCountField = 5;
// Six ten-character fields giving the points (0, 1, 1) and (100, 1, 1); the count of 2 computed in
// Layout has to agree.
const char kFixedSkeleton[] = "         0  1.000000  1.000000100.000000  1.000000  1.000000\n";

using Point = std::array<double, 3>;

bool IsZero(const Point& p) { return p[0] == 0.0 && p[1] == 0.0 && p[2] == 0.0; }

}  // namespace

void CMxSkelNode::Serialize(vorn::CArchive& ar) {
  for (double* value : {&d1, &a1, &b1, &d2, &a2, &b2}) ar.Serialize(*value);
}

int CMxSkelNode::ReadCard(vorn::CTextArchive& ar, std::string& line) {
  if (!ar.ReadLine(line)) return 0;
  if (line.empty()) return 1;
  if (IsKeywordLine(line)) return 0;
  // Comment lines are skipped in a copy; `line` changes only to tell the caller why the read
  // stopped: emptied at the end of the input, or set to the keyword line.
  std::string text = line;
  while (!text.empty() && text[0] == '$') {
    if (!ar.ReadLine(text)) {
      line.clear();
      return 0;
    }
  }
  if (text.empty()) return 1;
  if (IsKeywordLine(text)) {
    line = text;
    return 0;
  }
  double* values[] = {&d1, &a1, &b1, &d2, &a2, &b2};
  for (int i = 0; i < 6; ++i) *values[i] = CardReal(text, {10 * i, 10});
  return 1;
}

const RowLayout<CMxNSpring>& CMxNSpring::Layout() {
  using C = CardItems<R>;
  static const RowLayout<R> layout{
      .card = {{{&R::m_nNo, &R::m_nDirection, &R::m_dPd, &R::m_dSlope2, &R::m_dSlopeRatio, C::Computed([](const R&) { return 2; })},
                {{70, 5}, {60, 5}}},
               {{&R::m_dVx, &R::m_dVy, &R::m_dVz}}},
      .continues = [](const R& row, size_t) { return row.HasAxis(); },
      .named = true,
      .stored = {&R::m_nNo, &R::m_nDirection, &R::m_dPd, &R::m_dSlope2, &R::m_dSlopeRatio, &R::m_dVx, &R::m_dVy,
                 &R::m_dVz},
  };
  return layout;
}

int CMxNSpring::WriteCard(std::string& out) {
  CMxPropertyRow::WriteCard(out);
  out += kFixedSkeleton;
  return 1;
}

int CMxNSpring::ReadCard(vorn::CTextArchive& ar, std::string& line) {
  const int firstLine = ar.LineNumber() + 1;
  std::string first;
  switch (ReadNamedCardStart(*this, ar, line, first)) {
    case NamedCardStart::stop: return 0;
    case NamedCardStart::emptyLine: return 1;
    case NamedCardStart::data: break;
  }
  const int points = CardInt(first, ItemColumn(Layout().card[0], kPointCountField));
  if (!ReadCardLinesAfter(*this, Layout(), 0, first, ar, line)) return 0;
  ReadSkeleton(ar, line, points, firstLine);
  return 1;
}

// One line per two points. A skeleton that ends early at a keyword line hands
// that line back to the archive, so that the section reader meets it next;
// the card is noted as cut short.
void CMxNSpring::ReadSkeleton(vorn::CTextArchive& ar, std::string& line, int points, int firstLine) {
  // Rounds up to whole lines: 3 points give (3 - 1) / 2 + 1 = 2. A count of 0 still gives one
  // line, a negative count none.
  const int64_t lines = (static_cast<int64_t>(points) - 1) / 2 + 1;
  CMxSkelNode node;
  for (int64_t k = 0; k < lines; ++k) {
    if (!node.ReadCard(ar, line)) {
      if (IsKeywordLine(line)) ar.PushBack(line);
      ar.NoteCutShortCard(firstLine,
                          vorn::StrFormat("非線形バネ %d は骨格 %lld 行のうち %lld 行しかなく、それだけで読み込みました",
                                          m_nNo, static_cast<long long>(lines), static_cast<long long>(k)));
      return;
    }
    AddSkelNode(node);
  }
}

int CMxNSpring::IsEmpty() {
  return IsEmptyRow(*this, Layout()) && m_aSkeleton.empty() ? 1 : 0;
}

void CMxNSpring::Serialize(vorn::CArchive& ar) {
  CMxRecord::Serialize(ar);
  SerializeFields(ar, *this, Layout().stored);
  int count = GetSkelNodeCount();
  ar.Serialize(count);
  if (ar.IsLoading()) {
    // The count sizes the allocation below, so it is checked first, at six doubles a node.
    ar.CheckCount(count, 6 * sizeof(double), "skeleton node");
    m_aSkeleton.assign(count, CMxSkelNode());
  }
  for (CMxSkelNode& node : m_aSkeleton) node.Serialize(ar);
}

CMxSkelNode* CMxNSpring::GetSkelNode(int index) {
  // A negative index passes the first test even with no nodes, hence the separate empty test.
  if (index >= GetSkelNodeCount() || m_aSkeleton.empty()) return nullptr;
  return &m_aSkeleton[std::max(index, 0)];
}

int CMxNSpring::AddSkelNode(const CMxSkelNode& node) {
  m_aSkeleton.push_back(node);
  return 1;
}

void CMxNSpring::DeleteSkelNode(int index) {
  if (index >= 0 && index < GetSkelNodeCount()) m_aSkeleton.erase(m_aSkeleton.begin() + index);
}

void CMxNSpring::DeleteSkelPoint(int k) {
  if (k < 0 || k >= 2 * GetSkelNodeCount()) return;
  // Tested before the points shift, because the padding below leaves the last second point zero in
  // any case.
  const bool lastHalfEmpty = IsZero({m_aSkeleton.back().d2, m_aSkeleton.back().a2, m_aSkeleton.back().b2});
  std::vector<Point> points;
  points.reserve(2 * m_aSkeleton.size());
  for (const CMxSkelNode& n : m_aSkeleton) {
    points.push_back({n.d1, n.a1, n.b1});
    points.push_back({n.d2, n.a2, n.b2});
  }
  points.erase(points.begin() + k);
  // Padding keeps two points to a node. Deleting k = 0 from (A, B), (C, zero) gives (B, C), (zero,
  // zero) and the last node is dropped; deleting k = 1 from (A, B), (C, D) gives (A, C), (D, zero)
  // and both stay.
  points.push_back({0.0, 0.0, 0.0});
  for (size_t i = 0; i < m_aSkeleton.size(); ++i) {
    const Point& p = points[2 * i];
    const Point& q = points[2 * i + 1];
    m_aSkeleton[i] = {p[0], p[1], p[2], q[0], q[1], q[2]};
  }
  if (lastHalfEmpty) m_aSkeleton.pop_back();
}
