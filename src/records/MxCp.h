#pragma once
// A row of the "/cp" table (No., Node, h, W).
#include "records/MxRecord.h"

class CMxCp : public CMxRecord {
 public:
  int WriteCard(std::string& out) override;
  int WriteExchange(std::string& out) override { return RecordNoExchangeWrite(out); }
  int ReadCard(CTextArchive& ar, std::string& line) override { return RecordNoExchangeRead(ar, line); }
  int ReadExchange(CTextArchive& ar, std::string& line) override { return RecordNoExchangeRead(ar, line); }
  std::string GetFieldText(int column, int) override { return GetFieldValue(column); }
  std::string GetFieldValue(int column) override;
  int SetField(int column, std::string text) override;
  int IsEmpty() override;

  void Copy(const CMxCp& other);

  int m_nNo = 0;
  int m_nNode = 0;
  double m_dH = 0;
  double m_dW = 0;
  double m_dFifth = 0;  // shown, not written
};
