/*
 * Writes and reads the initial-force card, whose force part varies in length, while grid, archive
 * and leading integers follow the layout table. WriteCard lists the nonzero components as pairs of
 * value and number, and ReadCard rebuilds the six fields from them through kForces.
 */
#include "records/MxPres.h"

#include <algorithm>

namespace {

// Pairs of value and component number on the first line; the further lines
// carry up to this many pairs each.
constexpr int kFirstLinePairs = 3;
constexpr int kFurtherLinePairs = 4;

// A pair of a continuation line: value, then the component number.
void ReadPair(CMxPres& row, CardCursor& cursor) {
  const double value = cursor.Real();
  const int component = cursor.Int();
  // Both numbers are consumed before this test, so a dropped pair does not shift the next one.
  // Force does not check its index, hence the range 1 to 6.
  if (component >= 1 && component <= CMxPres::kComponents) row.Force(component) = value;
}

}  // namespace

const std::array<double CMxPres::*, CMxPres::kComponents> CMxPres::kForces = {
    &CMxPres::m_dAxial, &CMxPres::m_dShearY, &CMxPres::m_dShearZ,
    &CMxPres::m_dTorsion, &CMxPres::m_dBendY, &CMxPres::m_dBendZ};

const RowLayout<CMxPres>& CMxPres::Layout() {
  using R = CMxPres;
  auto real = [](double R::*field) { return RealCell(field, FormatReal10).ShownWhile(&R::m_nElem); };
  static const RowLayout<R> layout{
      .cells = {NumberCell(&R::m_nLoad), SeriesCell(&R::m_nElem), real(&R::m_dAxial), real(&R::m_dShearY),
                real(&R::m_dShearZ), real(&R::m_dTorsion), real(&R::m_dBendY), real(&R::m_dBendZ),
                NumberCell(&R::m_nEnd), NumberCell(&R::m_nInc)},
      // The leading integers; the force entries follow in a form of their own.
      .card = {{{&R::m_nLoad, &R::m_nElem, &R::m_nEnd, &R::m_nInc}}},
      .stored = {&R::m_nElem, &R::m_nEnd, &R::m_nInc, &R::m_nLoad, &R::m_dAxial, &R::m_dShearY, &R::m_dShearZ,
                 &R::m_dTorsion, &R::m_dBendY, &R::m_dBendZ},
      .series = {&R::m_nElem, &R::m_nEnd, &R::m_nInc},
  };
  return layout;
}

int CMxPres::WriteCard(std::string& out) {
  if (IsComment()) {
    out = GetCommentCard();
    return 1;
  }
  std::vector<int> nonZero;
  for (int c = 1; c <= kComponents; ++c)
    if (Force(c) != 0.0) nonZero.push_back(c);
  out.clear();
  CardWriter card(out);
  WriteLineFields(*this, Layout().card[0], card);
  // Count 0 is the short form for axial force alone: an axial 5 gives 0, 5, while axial 5 with
  // m_dBendY 2 gives 2, 5, 1, 2, 5.
  if (nonZero.empty() || (nonZero.size() == 1 && nonZero[0] == 1)) {
    card.Int(0);
    card.Real(m_dAxial);
    card.LineEnd();
    card.Finish();
    return 1;
  }
  card.Int(static_cast<int>(nonZero.size()));
  for (size_t i = 0; i < nonZero.size(); ++i) {
    // The first line ends after its pairs; a further line only when pairs remain.
    if (i == kFirstLinePairs) card.LineEnd();
    card.Real(Force(nonZero[i]));
    card.Int(nonZero[i]);
  }
  card.LineEnd();
  card.Finish();
  return 1;
}

int CMxPres::ReadCard(vorn::CTextArchive& ar, std::string& line) {
  if (int done = ReadCardStart(ar, line); done >= 0) return done;
  CardCursor cursor(line);
  cursor.Read(*this, Layout().card[0]);
  const int count = cursor.Int();
  // The card names only nonzero components, so values left from earlier use of the row must go
  // first.
  for (double CMxPres::*force : kForces) this->*force = 0.0;
  if (count == 0) {
    m_dAxial = cursor.Real();
    return 1;
  }
  for (int i = 0; i < std::min(count, kFirstLinePairs); ++i) ReadPair(*this, cursor);
  // Six pairs take two lines, 3 and 3; a count of 8 would need a third, as 3 + 4 leaves one.
  for (int read = kFirstLinePairs; read < count;) {
    do {
      if (!ar.ReadLine(line)) return 0;
    } while (!line.empty() && line[0] == '$');
    // An empty line ends the record and keeps the pairs read so far; a keyword line returns 0 and
    // stays in line for the caller.
    if (line.empty()) return 1;
    if (IsKeywordLine(line)) return 0;
    CardCursor further(line);
    for (int j = 0; j < kFurtherLinePairs && read < count; ++j, ++read) ReadPair(*this, further);
  }
  return 1;
}

void CMxPres::Serialize(vorn::CArchive& ar) { SerializeFields(ar, *this, Layout().stored); }
