#pragma once
// Unseating-prevention cable and girder collision property ("/rbcks"). Its
// axis vector stands on the first card line and its values on the second.
#include "records/MxProperty.h"

class CMxRbcks : public CMxPropertyRow<CMxRbcks> {
 public:
  CMxRbcks() { m_dVx = 1.0; }

  static const RowLayout<CMxRbcks>& Layout();

  int m_nDirection = 0;  // 1 axial, 2 shear y, 3 shear z
  double m_dSlack = 0.0;           // slack of the cable's spring
  double m_dCableYield = 0.0;      // yield capacity of one cable
  double m_dCollision = 0.0;       // collision stiffness
  double m_dReturn = 0.0;          // return stiffness
  double m_dGirderGap = 0.0;
  int m_nCableCount = 0;
  int m_nMaker = 0;        // -1 when none is chosen
  int m_nDesignation = 0;  // -1 when none is chosen
};
