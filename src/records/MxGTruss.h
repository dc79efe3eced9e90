#pragma once
// Truss element property ("/gtruss"): material numbers, area and element damping.
#include "records/MxProperty.h"

class CMxGTruss : public CMxPropertyRow<CMxGTruss> {
 public:
  static const RowLayout<CMxGTruss>& Layout();

  int ReadCard(vorn::CTextArchive& ar, std::string& line) override;
  // Throws vorn::ArchiveError on a format marker it does not know.
  void Serialize(vorn::CArchive& ar);

  int m_nMaterialE = 0;
  int m_nMaterialG1 = 0;  // 0 for none
  int m_nMaterialG2 = 0;  // 0 for none
  double m_dArea = 0.0;
  int m_nDampingType = 0;  // 0 stiffness-proportional, 1 mass-proportional, 2 equivalent
  double m_dDampingRatio = 0.0;
  double m_dFrequency = 0.0;  // reference frequency of the damping, Hz
  double m_dFurther1 = 0.0;   // carried on the card after the area
  double m_dFurther2 = 0.0;
};
