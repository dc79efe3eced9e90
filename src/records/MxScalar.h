#pragma once
// Scalar element property ("/scalar"): a spring or a viscous element with a
// constant for each of the six degrees of freedom and two couplings.
#include "records/MxProperty.h"

class CMxScalar : public CMxPropertyRow<CMxScalar> {
 public:
  static const RowLayout<CMxScalar>& Layout();

  void Serialize(vorn::CArchive& ar);
  int GetPrintLines() const { return 5; }

  int m_nType = 0;  // 0 spring element, 1 viscous element
  double m_dKx = 0.0, m_dKy = 0.0, m_dKz = 0.0;
  double m_dKMx = 0.0, m_dKMy = 0.0, m_dKMz = 0.0;
  double m_dKYZ = 0.0, m_dKZY = 0.0;
};
