#pragma once
// A shell section ("/pshell"): material, effective shear coefficient,
// through-thickness integration, reference surface and the plate thickness
// at the four corner nodes. Two card lines.
#include <string>

#include "records/RowLayout.h"

class CMxPShell : public CMxGridRow<CMxPShell> {
 public:
  static const RowLayout<CMxPShell>& Layout();

  int WriteExchange(std::string& out) override { return RecordNoExchangeWrite(out); }
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override { return RecordNoExchangeRead(ar, line); }

  int m_nNo = 0;
  int m_nMaterial = 0;
  double m_dShearCoef = 0;
  int m_nIntPoints = 0;  // integration points through the thickness
  int m_nIntMethod = 0;  // section integration method
  double m_dT1 = 0, m_dT2 = 0, m_dT3 = 0, m_dT4 = 0;  // thickness at nodes 1 to 4
  double m_dRefPosition = 0;
};
