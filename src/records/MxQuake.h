#pragma once
// A "/quake" row: a node excited by the ground acceleration of a waveform.
#include "records/RowLayout.h"

class CMxQuake : public CMxGridRow<CMxQuake> {
 public:
  CMxQuake() { m_nColumns = 4; }

  static const RowLayout<CMxQuake>& Layout();

  int WriteExchange(std::string& out) override { return RecordWriteExchangeSkip(out); }
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override { return RecordReadExchangeSkip(ar, line); }
  std::string GetFieldText(int column, int) override { return RecordFieldTextDefault(*this, column); }

  int m_nNode = 0;
  int m_nSecond = 1;  // a further card field of the solver's; not shown or copied
  int m_nWave = 0;
  int m_nDir = 0;
  double m_dMult = 1.0;
};

// The history keeps the whole row: an undone edit must not lose the second
// card integer, which Copy leaves alone.
inline void HistoryCopy(CMxQuake& to, const CMxQuake& from) {
  to.Copy(from);
  to.m_nSecond = from.m_nSecond;
}
