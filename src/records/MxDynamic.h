#pragma once
// Parameters of the dynamic analysis "/dynamic".
#include "records/MxBlock.h"

class CMxCkpoint;

class CMxDynamic : public CMxValueBlock<CMxDynamic, BlockRead::keepsDefault> {
 public:
  CMxDynamic() { m_strKeyword = "/dynamic"; }

  static const RowLayout<CMxDynamic>& Layout();

  int IsEmpty() override { return m_nSteps == 0; }
  void ResetDefaults() override;

  // The step of a time within the analysis range, -1 when there is none.
  int TimeToStep(double t) const;

  int m_nSteps = 0;
  int m_nMaxIter = 8;
  int m_nType = 0;  // 0 material nonlinearity, 1 with Kn, 2 with Kn+Kσ
  double m_dTolp = 0;
  double m_dTolp2 = 0;
  double m_dStart = 0;
  double m_dEnd = 0;
  double m_dAlpha = 0;
};

// The dynamic checkpoint, while in use, writes at the step of its time (0
// when the time lies outside the analysis range).
void UpdateCheckpointStep(CMxCkpoint& checkpoint, const CMxDynamic& dynamic);
