#pragma once
// Output control "/output": a first integer carried between the card, the
// document and the solver input, and the step interval of the result output.
#include "records/MxBlock.h"

class CMxOutput : public CMxBlockRecord {
 public:
  CMxOutput() { m_strKeyword = "/output"; }

  static const RowLayout<CMxOutput>& Layout();

  int WriteCard(std::string& out) override { return WriteValueCard(out, Layout().card[0]); }
  int ReadCard(CTextArchive& ar, std::string& line) override {
    return ReadValueCard(ar, line, Layout().card[0], false);
  }
  int IsEmpty() override { return m_nFirst == 10000 && m_nInterval < 2; }
  void ResetDefaults() override;
  void Serialize(CArchive& ar);

  int m_nFirst = 10000;
  int m_nInterval = 1;
};
