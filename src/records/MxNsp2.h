#pragma once
// Rubber bearing property ("/nsp2").
#include "records/MxProperty.h"

class CMxNsp2 : public CMxPropertyRow<CMxNsp2> {
 public:
  CMxNsp2() { m_dVx = 1.0; }

  static const RowLayout<CMxNsp2>& Layout();

  // The bearing label of the print sheet, e.g. "LRB:G10".
  std::string GetKindText() const;

  int m_nDirection = 0;  // 1 axial, 2 shear y, 3 shear z
  int m_nKind = 0;       // 1 LRB, 2 HDR, 3 RB (4 SHDR in the editor's list)
  int m_nGrade = 0;      // 8, 10 or 12
  int m_nUnit = 0;       // 1 "N,mm", 2 "kN,m", 3 "N,m", 4 "tf,m"
  double m_dArea = 0.0;
  double m_dHeight = 0.0;
};
