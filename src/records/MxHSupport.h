#pragma once
// Bearing spring property ("/hsupport"): a movable bearing, a fixed bearing
// or a collision spring in one direction, given by eight values whose meaning
// depends on the type.
#include "records/MxProperty.h"

class CMxHSupport : public CMxPropertyRow<CMxHSupport> {
 public:
  CMxHSupport() { m_dVx = 1.0; }

  static const RowLayout<CMxHSupport>& Layout();

  int m_nDirection = 0;  // 1 axial, 2 shear y, 3 shear z
  int m_nType = 0;       // 1 movable bearing, 2 fixed bearing, 3 collision spring
  // Values the type does not use are still held, copied and stored, but
  // written blank on the card.
  double m_dValue1 = 0.0, m_dValue2 = 0.0, m_dValue3 = 0.0, m_dValue4 = 0.0;
  double m_dValue5 = 0.0, m_dValue6 = 0.0, m_dValue7 = 0.0, m_dValue8 = 0.0;
};
