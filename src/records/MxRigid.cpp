/*
 * Describes the rigid-body row once: its card and its archive hold number, then master node.
 */
#include "records/MxRigid.h"

const RowLayout<CMxRigid>& CMxRigid::Layout() {
  using R = CMxRigid;
  static const RowLayout<R> layout{
      .card = {{{&R::m_nNo, &R::m_nMaster}}},
      .named = true,
      .stored = {&R::m_nNo, &R::m_nMaster},
  };
  return layout;
}
