/*
 * Gives both blocks a one-line card; their defaults flag is archived but does not appear on the
 * card.
 */
#include "records/MxGravity.h"

const RowLayout<CMxGravity>& CMxGravity::Layout() {
  using R = CMxGravity;
  static const RowLayout<R> layout{
      .card = {{{&R::m_dGravity}}},
      .stored = {&R::m_dGravity, &R::m_bDefault},
  };
  return layout;
}

const RowLayout<CMxBase>& CMxBase::Layout() {
  using R = CMxBase;
  static const RowLayout<R> layout{
      .card = {{{&R::m_dVx, &R::m_dVy, &R::m_dVz, &R::m_nNode}}},
      .stored = {&R::m_nNode, &R::m_dVx, &R::m_dVy, &R::m_dVz, &R::m_bDefault},
  };
  return layout;
}

// Leaves 0, not the 9.8 of a new object; the flag marks the block as unused.
void CMxGravity::ResetDefaults() {
  m_bDefault = 1;
  m_dGravity = 0;
}

void CMxBase::ResetDefaults() {
  m_bDefault = 1;
  m_nNode = 0;
  m_dVx = m_dVy = m_dVz = 0;
}
