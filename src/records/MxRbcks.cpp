/*
 * Describes the two-line card and the archive of a cable and collision row, with the axis vector
 * on the first line, so no test decides whether a second line follows.
 */
#include "records/MxRbcks.h"

namespace {
using R = CMxRbcks;
// Decides for the vector as a whole: with (0, 0, 1) the two zeros are written too, and only an
// all-zero vector leaves its columns blank.
CardShow AxisOrBlank(const R& row) { return row.HasAxis() ? CardShow::write : CardShow::blank; }
}  // namespace

const RowLayout<CMxRbcks>& CMxRbcks::Layout() {
  using I = CardItem<R>;
  using C = CardItems<R>;
  static const RowLayout<R> layout{
      .card = {{{&R::m_nNo, &R::m_nDirection, C::Pad(15, 30), I(&R::m_dVx).Shown(AxisOrBlank),
                 I(&R::m_dVy).Shown(AxisOrBlank), I(&R::m_dVz).Shown(AxisOrBlank)},
                {{55, 5}, {80, 5}}},
               {{&R::m_nCableCount, &R::m_dSlack, &R::m_nMaker, &R::m_nDesignation, &R::m_dCableYield,
                 &R::m_dCollision, &R::m_dReturn, &R::m_dGirderGap},
                {{-1, 0}, {-1, 0}},
                true}},
      .named = true,
      .stored = {&R::m_nNo, &R::m_nDirection, &R::m_dSlack, &R::m_dCableYield, &R::m_dCollision, &R::m_dReturn,
                 &R::m_dGirderGap, &R::m_dVx, &R::m_dVy, &R::m_dVz, &R::m_nCableCount, &R::m_nMaker,
                 &R::m_nDesignation},
  };
  return layout;
}
