#include "records/MxSufLoad.h"

namespace {

// The continuation mark of the first line stands in column 75 (counted from
// 1) in both layouts: written there and read from columns 71 to 75.
constexpr CardColumn kMarkColumn{70, 5};
constexpr int kMarkPosition = 74;

}  // namespace

const RowSpec<CMxSufLoad>& CMxSufLoad::Spec() {
  using R = CMxSufLoad;
  auto real = [](double R::*field) { return GridColumn<R>{field, FixedReal104, &R::m_nElem}; };
  static const RowSpec<CMxSufLoad> spec{
      .columns = {{&R::m_nLoad}, {&R::m_nElem}, real(&R::m_dLoad1), real(&R::m_dLoad2), real(&R::m_dLoad3),
                  real(&R::m_dLoad4), {&R::m_nEnd}, {&R::m_nInc}},
      .number = &R::m_nElem, .end = &R::m_nEnd, .inc = &R::m_nInc, .numberColumn = 1,
      .emptyFields = {&R::m_nLoad, &R::m_nElem, &R::m_nEnd, &R::m_nInc, &R::m_dLoad1, &R::m_dLoad2, &R::m_dLoad3,
                      &R::m_dLoad4},
      .card = {&R::m_nLoad, &R::m_nElem, &R::m_nEnd, &R::m_nInc, &R::m_dLoad1},
      .archive = {&R::m_nLoad, &R::m_nElem, &R::m_dLoad1, &R::m_dLoad2, &R::m_dLoad3, &R::m_dLoad4, &R::m_nEnd,
                  &R::m_nInc},
  };
  return spec;
}

int CMxSufLoad::WriteCard(std::string& out) {
  if (IsComment()) {
    out = GetCommentCard();
    return 1;
  }
  out = WriteCardFields(*this, Spec().card);
  out.resize(kMarkPosition, ' ');
  out += "1\n";
  out += FormatReal10(m_dLoad2) + FormatReal10(m_dLoad3) + FormatReal10(m_dLoad4) + "\n";
  return 1;
}

int CMxSufLoad::ReadCard(CTextArchive& ar, std::string& line) {
  if (int done = ReadCardStart(ar, line); done >= 0) return done;
  CardCursor first(line);
  ReadCardFields(*this, first, Spec().card);
  m_dLoad2 = m_dLoad3 = m_dLoad4 = m_dLoad1;
  if (CardInt(line, kMarkColumn) <= 0) return 1;
  do {
    if (!ar.ReadLine(line)) return 0;
  } while (!line.empty() && line[0] == '$');
  if (!line.empty() && line[0] == '/') return 0;
  CardColumn column{0, 10};
  for (double* load : {&m_dLoad2, &m_dLoad3, &m_dLoad4}) {
    *load = CardReal(line, column);
    column.start += column.width;
  }
  return 1;
}

void CMxSufLoad::Serialize(CArchive& ar) {
  CMxRecord::Serialize(ar);
  SerializeFields(ar, *this, Spec().archive);
}

void CMxSufLoad::Copy(const CMxSufLoad& o) {
  m_nLoad = o.m_nLoad;
  m_nElem = o.m_nElem;
  m_nEnd = o.m_nEnd;
  m_nInc = o.m_nInc;
  m_dLoad1 = o.m_dLoad1;
  m_dLoad2 = o.m_dLoad2;
  m_dLoad3 = o.m_dLoad3;
  m_dLoad4 = o.m_dLoad4;
  m_strComment = o.m_strComment;
}
