#pragma once
// Conditions of the static analysis "/analysis", with the loading list that
// its card carries.
#include "tables/LoadCaseTable.h"
#include "records/MxBlock.h"

class CMxAnalysis : public CMxBlockRecord {
 public:
  CMxAnalysis() { m_strKeyword = "/analysis"; }

  // The header values; the count of the loading list follows them on the card.
  static const RowLayout<CMxAnalysis>& Layout();

  int WriteCard(std::string& out) override;
  int ReadCard(vorn::CTextArchive& ar, std::string& line) override;
  std::string GetFieldText(int, int) override { return RecordFieldTextEmpty(); }
  int IsEmpty() override { return m_loadCases.CountCards() == 0; }
  void ResetDefaults() override;
  void Serialize(vorn::CArchive& ar);

  int HasLoadStep(int loadCase, int steps) const { return m_loadCases.HasLoadStep(loadCase, steps); }

  int m_nMaxIter = 16;
  int m_nType = 0;  // 0 material nonlinearity, 1 with Kn, 2 with Kn+Kσ
  double m_dTold = 0;
  double m_dTolp = 0;
  CLoadCaseTable m_loadCases;
};
