#pragma once
// Pin bearing property ("/gsupport"): a pin-roller, fixed pin or pivot / BPB
// bearing in one direction. Its axis vector stands on the first card line and
// its values on the second.
#include "records/MxProperty.h"

class CMxGSupport : public CMxPropertyRow<CMxGSupport> {
 public:
  CMxGSupport() { m_dVx = 1.0; }

  static const RowLayout<CMxGSupport>& Layout();

  int m_nDirection = 0;  // 1 axial, 2 shear y, 3 shear z
  int m_nType = 0;       // 1 pin-roller, 2 fixed pin, 3 pivot / BPB
  double m_dValue1 = 0.0;  // total reaction
  double m_dValue2 = 0.0;  // dead-load reaction
  double m_dValue3 = 0.0;  // bearing capacity
  double m_dValue4 = 0.0;  // movement limit (type 1) or movable amount (type 3)
};
