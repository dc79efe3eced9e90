#pragma once
// An output interval for one load case (rows of the "/soutput" table).
#include "records/MxRecord.h"

class CMxSOutput : public CMxRecord {
 public:
  int WriteCard(std::string& out) override;
  int ReadCard(CTextArchive& ar, std::string& line) override;
  int WriteExchange(std::string& out) override { return RecordNoExchangeWrite(out); }
  int ReadExchange(CTextArchive& ar, std::string& line) override { return RecordNoExchangeRead(ar, line); }
  std::string GetFieldText(int column, int) override { return GetFieldValue(column); }
  std::string GetFieldValue(int column) override;
  int SetField(int column, std::string text) override;
  int IsEmpty() override { return m_nCase == 0 && m_nInterval == 0 && !IsComment(); }

  void Serialize(CArchive& ar);
  void Copy(const CMxSOutput& other);

  int m_nCase = 0;
  int m_nInterval = 0;
};
