#pragma once
// Gap element property ("/gap"): gap amount and gap spring constant on one line.
#include "records/MxProperty.h"

class CMxGap : public CMxPropertyRow<CMxGap> {
 public:
  static const RowLayout<CMxGap>& Layout();

  double m_dGap = 0.0;
  double m_dSpring = 0.0;
};
