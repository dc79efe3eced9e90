/*
 * Lays out the load row for grid, card, archive and emptiness test; the card puts the series end
 * and increment before the direction, the grid and archive put them last.
 */
#include "records/MxPLoad.h"

const RowLayout<CMxPLoad>& CMxPLoad::Layout() {
  using R = CMxPLoad;
  auto real = [](double R::*field) { return RealCell(field, "%10.4f").ShownWhile(&R::m_nElem); };
  // The emptiness list omits both positions, as m_dPosJ is 1.0 even in a new row.
  static const RowLayout<R> layout{
      .cells = {NumberCell(&R::m_nLoad), SeriesCell(&R::m_nElem), NumberCell(&R::m_nDir), real(&R::m_dLoadI),
                real(&R::m_dLoadJ), real(&R::m_dPosI), real(&R::m_dPosJ), NumberCell(&R::m_nEnd),
                NumberCell(&R::m_nInc)},
      .card = {{{&R::m_nLoad, &R::m_nElem, &R::m_nEnd, &R::m_nInc, &R::m_nDir, &R::m_dLoadI, &R::m_dLoadJ,
                 &R::m_dPosI, &R::m_dPosJ}}},
      .stored = FieldsOf<R>(StoredFields<R>::kList),
      .empty = {&R::m_nLoad, &R::m_nElem, &R::m_nDir, &R::m_nEnd, &R::m_nInc, &R::m_dLoadI, &R::m_dLoadJ},
      .series = {&R::m_nElem, &R::m_nEnd, &R::m_nInc},
  };
  return layout;
}
