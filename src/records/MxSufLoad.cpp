#include "records/MxSufLoad.h"

namespace {

// The continuation mark of the first line stands in column 75 (counted from
// 1) in both layouts: written there and read from columns 71 to 75.
constexpr CardColumn kMarkColumn{70, 5};

}  // namespace

const RowLayout<CMxSufLoad>& CMxSufLoad::Layout() {
  using R = CMxSufLoad;
  auto real = [](double R::*field) { return RealCell(field, "%10.4f").ShownWhile(&R::m_nElem); };
  static const RowLayout<R> layout{
      .cells = {NumberCell(&R::m_nLoad), SeriesCell(&R::m_nElem), real(&R::m_dLoad1), real(&R::m_dLoad2),
                real(&R::m_dLoad3), real(&R::m_dLoad4), NumberCell(&R::m_nEnd), NumberCell(&R::m_nInc)},
      .card = {{{&R::m_nLoad, &R::m_nElem, &R::m_nEnd, &R::m_nInc, &R::m_dLoad1}, {kMarkColumn, kMarkColumn}},
               {{&R::m_dLoad2, &R::m_dLoad3, &R::m_dLoad4}}},
      .stored = {&R::m_nLoad, &R::m_nElem, &R::m_dLoad1, &R::m_dLoad2, &R::m_dLoad3, &R::m_dLoad4, &R::m_nEnd,
                 &R::m_nInc},
      .series = {&R::m_nElem, &R::m_nEnd, &R::m_nInc},
  };
  return layout;
}

// A first line without its mark stands for four equal loads.
int CMxSufLoad::ReadCard(vorn::CTextArchive& ar, std::string& line) {
  if (int done = ReadCardStart(ar, line); done >= 0) return done;
  ReadLineFields(*this, Layout().card[0], line);
  m_dLoad2 = m_dLoad3 = m_dLoad4 = m_dLoad1;
  if (CardInt(line, kMarkColumn) <= 0) return 1;
  if (!ReadNextCardLine(ar, line)) return 0;
  ReadLineFields(*this, Layout().card[1], line);
  return 1;
}
