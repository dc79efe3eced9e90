#include "records/MxWeight.h"

#include "records/CardFormat.h"

int CMxWeight::WriteCard(std::string& out) {
  out = m_strKeyword + "\n" + FormatBlockValues({&m_dPierWeight, &m_dUpperWeight, &m_dLoadFactor});
  return 1;
}

int CMxWeight::ReadCard(CTextArchive& ar, std::string& line) {
  // The data line is taken but not parsed.
  const BlockLine kind = ReadSkippingComments(ar, line);
  return kind == BlockLine::end || kind == BlockLine::nextSection ? 0 : 1;
}

int CMxWeight::IsEmpty() {
  return m_dPierWeight == 0 && m_dUpperWeight == 0 && m_nSafety == 0 && m_nGround == 0 && m_nRegion == 0 &&
         m_dPierHeight == 0 && m_nPushoverCase == 0 && m_dLoadFactor == 0;
}

void CMxWeight::ResetDefaults() {
  m_dLoadFactor = 1.0;
  m_nUnits = 1;
  m_nEvaluation = m_nInitialDisp = 0;
  m_dPeriod = m_dPierWeight = m_dUpperWeight = 0;
  m_nGround = m_nSafety = m_nRegion = 0;
  m_dPierHeight = 0;
  m_nDeadLoadAxial = 0;
}

void CMxWeight::Serialize(CArchive& ar) {
  int version = kVersion;
  ar.Serialize(version);
  if (ar.IsLoading() && version == 200) {
    double dropped = 0;
    SerializeBlockValues(ar, {&m_nEvaluation, &m_nInitialDisp, &m_dPierWeight, &m_dUpperWeight, &dropped,
                              &m_nSafety, &m_nGround, &m_nRegion, &m_dPeriod, &m_nUnits, &m_dPierHeight,
                              &m_nDeadLoadAxial});
    m_dLoadFactor = 1.0;
    m_nPushoverCase = 0;
    return;
  }
  SerializeBlockValues(ar, {&m_nEvaluation, &m_nInitialDisp, &m_dPierWeight, &m_dUpperWeight, &m_nSafety,
                            &m_nGround, &m_nRegion, &m_dPeriod, &m_nUnits, &m_dPierHeight, &m_nDeadLoadAxial,
                            &m_nPushoverCase, &m_dLoadFactor});
}
