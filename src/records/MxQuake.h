#pragma once
// A "/quake" row: a node excited by the ground acceleration of a waveform.
#include "records/MxRecord.h"

class CMxQuake : public CMxRecord {
 public:
  CMxQuake() { m_nColumns = 4; }

  int WriteCard(std::string& out) override;
  int WriteExchange(std::string& out) override { return RecordWriteExchangeSkip(out); }
  int ReadCard(CTextArchive& ar, std::string& line) override;
  int ReadExchange(CTextArchive& ar, std::string& line) override { return RecordReadExchangeSkip(ar, line); }
  std::string GetFieldText(int column, int) override { return RecordFieldTextDefault(*this, column); }
  std::string GetFieldValue(int column) override;
  int SetField(int column, std::string text) override;
  int IsEmpty() override;

  void Serialize(CArchive& ar);
  void Copy(const CMxQuake& other);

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
