/*
 * Holds the one field layout that creep and initial-strain rows share, so a change here alters
 * both tables.
 */
#include "records/MxCreep.h"

// The card gives End and Inc between the element and MID, unlike the grid.
const RowLayout<CMxCreepStrain>& CMxCreepStrain::Layout() {
  using R = CMxCreepStrain;
  // The value and coefficient cells depend on the element field for being shown, as MID does.
  auto real = [](double R::*field) { return RealCell(field, "%10.4f").ShownWhile(&R::m_nElement); };
  // The two reals are left out of the empty list, unlike the five integers.
  static const RowLayout<R> layout{
      .cells = {NumberCell(&R::m_nLset), SeriesCell(&R::m_nElement), NumberCell(&R::m_nMid).ShownWhile(&R::m_nElement),
                real(&R::m_dValue), real(&R::m_dCoef), NumberCell(&R::m_nEnd), NumberCell(&R::m_nInc)},
      .card = {{{&R::m_nLset, &R::m_nElement, &R::m_nEnd, &R::m_nInc, &R::m_nMid, &R::m_dValue, &R::m_dCoef}}},
      .stored = {&R::m_nLset, &R::m_nElement, &R::m_nMid, &R::m_dValue, &R::m_dCoef, &R::m_nEnd, &R::m_nInc},
      .empty = {&R::m_nLset, &R::m_nElement, &R::m_nMid, &R::m_nEnd, &R::m_nInc},
      .series = {&R::m_nElement, &R::m_nEnd, &R::m_nInc},
  };
  return layout;
}
