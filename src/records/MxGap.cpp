/*
 * Maps the gap row onto a single card line, with padding between the number and the gap amount.
 */
#include "records/MxGap.h"

const RowLayout<CMxGap>& CMxGap::Layout() {
  using R = CMxGap;
  using C = CardItems<R>;
  static const RowLayout<R> layout{
      .card = {{{&R::m_nNo, C::Pad(5, 0), &R::m_dGap, &R::m_dSpring, &R::m_dVx, &R::m_dVy, &R::m_dVz}}},
      .named = true,
      .stored = {&R::m_nNo, &R::m_dGap, &R::m_dSpring, &R::m_dVx, &R::m_dVy, &R::m_dVz},
  };
  return layout;
}
