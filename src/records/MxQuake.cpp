/*
 * Lays out the excitation row; m_nSecond goes to card and archive but is absent from the cells and
 * the copied fields.
 */
#include "records/MxQuake.h"

const RowLayout<CMxQuake>& CMxQuake::Layout() {
  using R = CMxQuake;
  // The multiplier counts as empty at 1.0, its value in a new row.
  static const RowLayout<R> layout{
      .cells = {NumberCell(&R::m_nNode).ShownAlways(), NumberCell(&R::m_nWave), NumberCell(&R::m_nDir),
                RealCell(&R::m_dMult, "%10.4f")},
      .card = {{{&R::m_nNode, &R::m_nSecond, &R::m_nWave, &R::m_nDir, &R::m_dMult}}},
      .stored = {&R::m_nNode, &R::m_nSecond, &R::m_nWave, &R::m_nDir, &R::m_dMult},
      .empty = {&R::m_nNode, &R::m_nWave, &R::m_nDir, {&R::m_dMult, 1.0}},
      .copied = {&R::m_nNode, &R::m_nWave, &R::m_nDir, &R::m_dMult},
  };
  return layout;
}
