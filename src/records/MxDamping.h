#pragma once
// Rayleigh damping "/damping", the only block with an exchange form ("RDAMP").
#include "records/MxBlock.h"

class CMxDamping : public CMxValueBlock<CMxDamping, BlockRead::setsInUse> {
 public:
  CMxDamping();

  static const RowLayout<CMxDamping>& Layout();

  int WriteExchange(std::string& out) override;
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override;
  int IsEmpty() override { return m_dH1 == 0 && m_dF1 == 0 && m_dH2 == 0 && m_dF2 == 0; }
  void ResetDefaults() override;

  double m_dH1 = 0;  // first damping constant
  double m_dF1 = 0;  // first natural frequency
  double m_dH2 = 0;
  double m_dF2 = 0;
};
