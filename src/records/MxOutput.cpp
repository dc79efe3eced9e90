/*
 * Maps the two output integers to card and archive, and restores the values that IsEmpty tests
 * for.
 */
#include "records/MxOutput.h"

const RowLayout<CMxOutput>& CMxOutput::Layout() {
  using R = CMxOutput;
  static const RowLayout<R> layout{
      .card = {{{&R::m_nFirst, &R::m_nInterval}}},
      .stored = {&R::m_nFirst, &R::m_nInterval},
  };
  return layout;
}

void CMxOutput::ResetDefaults() {
  m_bDefault = 1;
  m_nFirst = 10000;
  m_nInterval = 1;
}
