/*
 * Lays the bearing spring out with its eight values on the first card line and its axis on a
 * second, which follows only when the row has an axis.
 */
#include "records/MxHSupport.h"

namespace {

using R = CMxHSupport;

// Blanks values 2, 6, 7 and 8 of a type 2 row. Their columns stay, so value 3 stands in the same
// place for each type.
CardShow UnusedByType2(const R& row) { return row.m_nType == 2 ? CardShow::blank : CardShow::write; }
// Blanks values 4 and 5 of a type 3 row.
CardShow UnusedByType3(const R& row) { return row.m_nType == 3 ? CardShow::blank : CardShow::write; }

}  // namespace

const RowLayout<CMxHSupport>& CMxHSupport::Layout() {
  using I = CardItem<R>;
  static const RowLayout<R> layout{
      .card = {{{&R::m_nNo, &R::m_nDirection, &R::m_nType, &R::m_dValue1, I(&R::m_dValue2).Shown(UnusedByType2),
                 &R::m_dValue3, I(&R::m_dValue4).Shown(UnusedByType3), I(&R::m_dValue5).Shown(UnusedByType3),
                 I(&R::m_dValue6).Shown(UnusedByType2), I(&R::m_dValue7).Shown(UnusedByType2),
                 I(&R::m_dValue8).Shown(UnusedByType2)},
                {{95, 5}, {110, 5}}},
               {{&R::m_dVx, &R::m_dVy, &R::m_dVz}}},
      .continues = [](const R& row, size_t) { return row.HasAxis(); },
      .named = true,
      .stored = {&R::m_nNo, &R::m_nDirection, &R::m_nType, &R::m_dValue1, &R::m_dValue2, &R::m_dValue3,
                 &R::m_dValue4, &R::m_dValue5, &R::m_dValue6, &R::m_dValue7, &R::m_dValue8, &R::m_dVx, &R::m_dVy,
                 &R::m_dVz},
  };
  return layout;
}
