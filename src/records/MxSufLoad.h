#pragma once
// A shell surface load: for one load case, four load values on one four-node
// shell element or on a generated series of them. Its card takes two lines.
#include "records/RowLayout.h"

class CMxSufLoad : public CMxGridRow<CMxSufLoad> {
 public:
  static const RowLayout<CMxSufLoad>& Layout();

  int WriteExchange(std::string& out) override { return RecordWriteExchangeSkip(out); }
  int ReadCard(vorn::CTextArchive& ar, std::string& line) override;
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override { return RecordReadAnyLine(ar, line); }

  int m_nLoad = 0;
  int m_nElem = 0;
  int m_nEnd = 0;
  int m_nInc = 0;
  double m_dLoad1 = 0;
  double m_dLoad2 = 0;
  double m_dLoad3 = 0;
  double m_dLoad4 = 0;
};
