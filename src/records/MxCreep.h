#pragma once
// Rows of the creep loads "/creep" and the initial strains "/strain": for one
// load case, a value and a coefficient on an element or a generated series
// of elements. The two classes differ only in the table they belong to.
#include "records/RowLayout.h"

class CMxCreepStrain : public CMxGridRow<CMxCreepStrain> {
 public:
  static const RowLayout<CMxCreepStrain>& Layout();

  int WriteExchange(std::string& out) override { return RecordWriteExchangeSkip(out); }
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override { return RecordReadAnyLine(ar, line); }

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
