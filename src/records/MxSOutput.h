#pragma once
// An output interval for one load case (rows of the "/soutput" table).
#include "records/RowLayout.h"

class CMxSOutput : public CMxGridRow<CMxSOutput> {
 public:
  static const RowLayout<CMxSOutput>& Layout();

  int ReadCard(vorn::CTextArchive& ar, std::string& line) override;
  int WriteExchange(std::string& out) override { return RecordNoExchangeWrite(out); }
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override { return RecordNoExchangeRead(ar, line); }

  int m_nCase = 0;
  int m_nInterval = 0;
};
