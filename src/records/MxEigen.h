#pragma once
// The eigenvalue analysis "/eigen": number of modes and an optional second
// card integer, written while not negative.
#include "records/MxBlock.h"

class CMxEigen : public CMxValueBlock<CMxEigen, BlockRead::keepsDefault> {
 public:
  CMxEigen() { m_strKeyword = "/eigen"; }

  static const RowLayout<CMxEigen>& Layout();

  int IsEmpty() override { return m_nModes == 0; }
  void ResetDefaults() override;

  void SetOption(int value) { m_nOption = value; }

  int m_nModes = 5;
  int m_nOption = -1;  // neither archived nor read from the card
};
