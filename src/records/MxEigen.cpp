#include "records/MxEigen.h"

int CMxEigen::WriteCard(std::string& out) {
  if (m_nOption < 0) return WriteValueCard(out, {&m_nModes});
  return WriteValueCard(out, {&m_nModes, &m_nOption});
}

void CMxEigen::ResetDefaults() {
  m_bDefault = 1;
  m_nModes = 0;
  m_nOption = -1;
}

void CMxEigen::Serialize(CArchive& ar) {
  SerializeHead(ar);
  SerializeInt(ar, m_nModes);
}
