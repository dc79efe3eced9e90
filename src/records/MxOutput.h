#pragma once
// Output control "/output": a first integer carried between the card, the
// document and the solver input, and the step interval of the result output.
#include "records/MxBlock.h"

class CMxOutput : public CMxValueBlock<CMxOutput, BlockRead::keepsDefault> {
 public:
  CMxOutput() { m_strKeyword = "/output"; }

  static const RowLayout<CMxOutput>& Layout();

  int IsEmpty() override { return m_nFirst == 10000 && m_nInterval < 2; }
  void ResetDefaults() override;

  int m_nFirst = 10000;
  int m_nInterval = 1;
};
