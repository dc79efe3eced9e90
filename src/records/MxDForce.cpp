#include "records/MxDForce.h"

// The grid shows the node also when it is 0; the print leaves it empty then.
const RowLayout<CMxDForce>& CMxDForce::Layout() {
  using R = CMxDForce;
  static const RowLayout<R> layout{
      .cells = {SeriesCell(&R::m_nNode).ShownAlways(), NumberCell(&R::m_nFunction), NumberCell(&R::m_nDirBits),
                RealCell(&R::m_dMult, "%10.1e"), NumberCell(&R::m_nEnd), NumberCell(&R::m_nInc)},
      .card = {{{&R::m_nNode, &R::m_nEnd, &R::m_nInc, &R::m_nFunction, &R::m_nDirBits, &R::m_dMult}}},
      // Empty as a new row is, so that a cell emptied in an empty slot and a
      // blank card make no row.
      .empty = {&R::m_nNode, &R::m_nFunction, &R::m_nDirBits, &R::m_nEnd, &R::m_nInc, &R::m_dMult},
      .copied = {&R::m_nNode, &R::m_nDirBits, &R::m_nFunction, &R::m_dMult, &R::m_nEnd, &R::m_nInc},
      .series = {&R::m_nNode, &R::m_nEnd, &R::m_nInc},
  };
  return layout;
}

int CMxDForce::MergeDir(const CMxDForce& next) {
  if (IsComment() || next.IsComment()) return 0;
  if (m_nNode != next.m_nNode || m_dMult != next.m_dMult || m_nEnd != next.m_nEnd || m_nFunction != next.m_nFunction ||
      m_nInc != next.m_nInc)
    return 0;
  m_nDirBits |= next.m_nDirBits;
  return 1;
}
