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
  if (component >= 1 && component <= CMxPres::kComponents) row.Force(component) = value;
}

}  // namespace

const std::array<double CMxPres::*, CMxPres::kComponents> CMxPres::kForces = {
    &CMxPres::m_dAxial, &CMxPres::m_dShearY, &CMxPres::m_dShearZ,
    &CMxPres::m_dTorsion, &CMxPres::m_dBendY, &CMxPres::m_dBendZ};

const RowSpec<CMxPres>& CMxPres::Spec() {
  using R = CMxPres;
  auto real = [](double R::*field) { return GridColumn<R>{field, FormatReal10, &R::m_nElem}; };
  static const RowSpec<CMxPres> spec{
      .columns = {{&R::m_nLoad}, {&R::m_nElem}, real(&R::m_dAxial), real(&R::m_dShearY), real(&R::m_dShearZ),
                  real(&R::m_dTorsion), real(&R::m_dBendY), real(&R::m_dBendZ), {&R::m_nEnd}, {&R::m_nInc}},
      .number = &R::m_nElem, .end = &R::m_nEnd, .inc = &R::m_nInc, .numberColumn = 1,
      .emptyFields = {&R::m_nLoad, &R::m_nElem, &R::m_nEnd, &R::m_nInc, &R::m_dAxial, &R::m_dShearY,
                      &R::m_dShearZ, &R::m_dTorsion, &R::m_dBendY, &R::m_dBendZ},
      .card = {&R::m_nLoad, &R::m_nElem, &R::m_nEnd, &R::m_nInc},
      .archive = {&R::m_nElem, &R::m_nEnd, &R::m_nInc, &R::m_nLoad, &R::m_dAxial, &R::m_dShearY, &R::m_dShearZ,
                  &R::m_dTorsion, &R::m_dBendY, &R::m_dBendZ},
  };
  return spec;
}

int CMxPres::WriteCard(std::string& out) {
  if (IsComment()) {
    out = GetCommentCard();
    return 1;
  }
  std::vector<int> nonZero;
  for (int c = 1; c <= kComponents; ++c)
    if (Force(c) != 0.0) nonZero.push_back(c);
  out = WriteCardFields(*this, Spec().card);
  if (nonZero.empty() || (nonZero.size() == 1 && nonZero[0] == 1)) {
    out += CardIntField(0) + FormatReal10(m_dAxial) + "\n";
    return 1;
  }
  out += CardIntField(static_cast<int>(nonZero.size()));
  for (size_t i = 0; i < nonZero.size(); ++i) {
    // The first line ends after its pairs; a further line only when pairs remain.
    if (i == kFirstLinePairs) out += "\n";
    out += FormatReal10(Force(nonZero[i])) + CardIntField(nonZero[i]);
  }
  out += "\n";
  return 1;
}

int CMxPres::ReadCard(CTextArchive& ar, std::string& line) {
  if (int done = ReadCardStart(ar, line); done >= 0) return done;
  CardCursor cursor(line);
  ReadCardFields(*this, cursor, Spec().card);
  const int count = cursor.Int();
  for (double CMxPres::*force : kForces) this->*force = 0.0;
  if (count == 0) {
    m_dAxial = cursor.Real();
    return 1;
  }
  for (int i = 0; i < std::min(count, kFirstLinePairs); ++i) ReadPair(*this, cursor);
  for (int read = kFirstLinePairs; read < count;) {
    do {
      if (!ar.ReadLine(line)) return 0;
    } while (!line.empty() && line[0] == '$');
    if (line.empty()) return 1;
    if (line[0] == '/') return 0;
    CardCursor further(line);
    for (int j = 0; j < kFurtherLinePairs && read < count; ++j, ++read) ReadPair(*this, further);
  }
  return 1;
}

void CMxPres::Serialize(CArchive& ar) { SerializeFields(ar, *this, Spec().archive); }

void CMxPres::Copy(const CMxPres& o) {
  m_nElem = o.m_nElem;
  m_nLoad = o.m_nLoad;
  m_nEnd = o.m_nEnd;
  m_nInc = o.m_nInc;
  for (double CMxPres::*force : kForces) this->*force = o.*force;
  m_strComment = o.m_strComment;
}
