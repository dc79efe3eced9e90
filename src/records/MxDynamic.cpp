/*
 * Supplies the dynamic block's fields and defaults, and turns a time into a step number, which the
 * checkpoint update then uses.
 */
#include "records/MxDynamic.h"

#include "records/MxInitialCondition.h"

const RowLayout<CMxDynamic>& CMxDynamic::Layout() {
  using R = CMxDynamic;
  static const RowLayout<R> layout{
      .card = {{{&R::m_nSteps, &R::m_nMaxIter, &R::m_dTolp, &R::m_dTolp2, &R::m_dStart, &R::m_dEnd, &R::m_dAlpha,
                 &R::m_nType}}},
      .stored = {&R::m_nSteps, &R::m_nMaxIter, &R::m_nType, &R::m_dTolp, &R::m_dTolp2, &R::m_dStart, &R::m_dEnd,
                 &R::m_dAlpha},
  };
  return layout;
}

void CMxDynamic::ResetDefaults() {
  m_bDefault = 1;
  m_nSteps = 0;
  m_nMaxIter = 8;
  m_nType = 0;
  m_dTolp = m_dTolp2 = m_dStart = m_dEnd = m_dAlpha = 0;
}

int CMxDynamic::TimeToStep(double t) const {
  // Rules out a zero or negative range before the division; the negated comparisons also reject
  // NaN.
  if (m_nSteps == 0 || !(m_dEnd > m_dStart)) return -1;
  if (!(t >= m_dStart && t <= m_dEnd)) return -1;
  // The cast drops the fraction: with 100 steps from 0 to 10, 2.55 gives 25 and the end time gives
  // 100.
  return static_cast<int>((t - m_dStart) * m_nSteps / (m_dEnd - m_dStart));
}

void UpdateCheckpointStep(CMxCkpoint& checkpoint, const CMxDynamic& dynamic) {
  if (checkpoint.m_bDefault) return;
  const int step = dynamic.TimeToStep(checkpoint.m_dTime);
  checkpoint.m_nStep = step < 0 ? 0 : step;
}
