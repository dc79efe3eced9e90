#include "records/MxDynamic.h"

#include "records/MxInitialCondition.h"

std::array<BlockValue, 8> CMxDynamic::CardValues() {
  return {&m_nSteps, &m_nMaxIter, &m_dTolp, &m_dTolp2, &m_dStart, &m_dEnd, &m_dAlpha, &m_nType};
}

void CMxDynamic::ResetDefaults() {
  m_bDefault = 1;
  m_nSteps = 0;
  m_nMaxIter = 8;
  m_nType = 0;
  m_dTolp = m_dTolp2 = m_dStart = m_dEnd = m_dAlpha = 0;
}

void CMxDynamic::Serialize(CArchive& ar) {
  SerializeHead(ar);
  SerializeBlockValues(ar, {&m_nSteps, &m_nMaxIter, &m_nType, &m_dTolp, &m_dTolp2, &m_dStart, &m_dEnd, &m_dAlpha});
}

int CMxDynamic::TimeToStep(double t) const {
  if (m_nSteps == 0 || !(m_dEnd > m_dStart)) return -1;
  if (!(t >= m_dStart && t <= m_dEnd)) return -1;
  return static_cast<int>((t - m_dStart) * m_nSteps / (m_dEnd - m_dStart));
}

void UpdateCheckpointStep(CMxCkpoint& checkpoint, const CMxDynamic& dynamic) {
  if (checkpoint.m_bDefault) return;
  const int step = dynamic.TimeToStep(checkpoint.m_dTime);
  checkpoint.m_nStep = step < 0 ? 0 : step;
}
