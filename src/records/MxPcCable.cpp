/*
 * Describes a cable row's named card and archive; the second card line, which holds the axis
 * vector, depends on HasAxis, true for a new row because its constructor sets m_dVx to 1.0.
 */
#include "records/MxPcCable.h"

const RowLayout<CMxPcCable>& CMxPcCable::Layout() {
  using R = CMxPcCable;
  static const RowLayout<R> layout{
      .card = {{{&R::m_nNo, &R::m_nDirection, &R::m_dSlack, &R::m_dStiffness1, &R::m_dStiffness2, &R::m_dYieldForce},
                {{70, 5}, {60, 5}}},
               {{&R::m_dVx, &R::m_dVy, &R::m_dVz}}},
      .continues = [](const R& row, size_t) { return row.HasAxis(); },
      .named = true,
      .stored = {&R::m_nNo, &R::m_nDirection, &R::m_dSlack, &R::m_dStiffness1, &R::m_dStiffness2, &R::m_dYieldForce,
                 &R::m_dVx, &R::m_dVy, &R::m_dVz},
  };
  return layout;
}
