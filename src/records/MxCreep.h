#pragma once
// Rows of the creep loads "/creep" and the initial strains "/strain": for one
// load case, a value and a coefficient on an element or a generated series
// of elements. The two classes differ only in the table they belong to.
#include "records/MxRecord.h"
#include "records/NumberSeries.h"

class CMxCreepStrain : public CMxRecord {
 public:
  int WriteCard(std::string& out) override;
  int ReadCard(CTextArchive& ar, std::string& line) override;
  int WriteExchange(std::string& out) override { return RecordWriteExchangeSkip(out); }
  int ReadExchange(CTextArchive& ar, std::string& line) override { return RecordReadAnyLine(ar, line); }
  std::string GetFieldText(int column, int item) override;
  std::string GetFieldValue(int column) override;
  int SetField(int column, std::string text) override;
  int IsEmpty() override;
  int GetCount() override { return NumberSeries::Generated(m_nElement, m_nEnd, m_nInc).CountInt(); }

  void Serialize(CArchive& ar);
  void Copy(const CMxCreepStrain& other);

  int m_nLset = 0;     // load case
  int m_nElement = 0;  // first element of the series
  int m_nMid = 0;
  double m_dValue = 0;  // creep or initial-strain value
  double m_dCoef = 0;
  int m_nEnd = 0;
  int m_nInc = 0;
};

class CMxCreep : public CMxCreepStrain {};
class CMxStrain : public CMxCreepStrain {};

// The copy both tables' histories use.
inline void RecordCopyCreepStrain(CMxCreepStrain& to, const CMxCreepStrain& from) { to.Copy(from); }
