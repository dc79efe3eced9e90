#include "records/MxOutput.h"

void CMxOutput::ResetDefaults() {
  m_bDefault = 1;
  m_nFirst = 10000;
  m_nInterval = 1;
}

void CMxOutput::Serialize(CArchive& ar) {
  SerializeHead(ar);
  SerializeBlockValues(ar, {&m_nFirst, &m_nInterval});
}
