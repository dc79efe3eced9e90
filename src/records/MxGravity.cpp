#include "records/MxGravity.h"

void CMxGravity::ResetDefaults() {
  m_bDefault = 1;
  m_dGravity = 0;
}

void CMxGravity::Serialize(CArchive& ar) {
  SerializeHead(ar);
  SerializeBlockValues(ar, {&m_dGravity, &m_bDefault});
}

void CMxBase::ResetDefaults() {
  m_bDefault = 1;
  m_nNode = 0;
  m_dVx = m_dVy = m_dVz = 0;
}

void CMxBase::Serialize(CArchive& ar) {
  SerializeHead(ar);
  SerializeBlockValues(ar, {&m_nNode, &m_dVx, &m_dVy, &m_dVz, &m_bDefault});
}
