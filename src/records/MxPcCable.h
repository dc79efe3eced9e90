#pragma once
// Cable and pivot bearing property ("/pccable", "/pivot"): an element in one
// direction with an initial slack, two stiffnesses and an initial yield force.
#include "records/MxProperty.h"

class CMxPcCable : public CMxPropertyRow<CMxPcCable> {
 public:
  CMxPcCable() { m_dVx = 1.0; }

  static const RowLayout<CMxPcCable>& Layout();

  int m_nDirection = 0;  // 1 axial, 2 shear y, 3 shear z
  double m_dSlack = 0.0;
  double m_dStiffness1 = 0.0;
  double m_dStiffness2 = 0.0;
  double m_dYieldForce = 0.0;
};
