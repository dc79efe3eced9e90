#pragma once
// A "/dforce" row: a force varying in time by a waveform, at a node or a
// generated range of nodes (End, Inc), in the directions of its bits.
#include "records/RowLayout.h"

class CMxDForce : public CMxGridRow<CMxDForce> {
 public:
  static const RowLayout<CMxDForce>& Layout();

  int WriteExchange(std::string& out) override { return RecordWriteExchangeSkip(out); }
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override { return RecordReadExchangeSkip(ar, line); }

  // Folds the next card of the same force into this row: with equal node,
  // multiplier, End, function and Inc its direction bits are OR-ed in and 1
  // is returned; otherwise 0 and nothing changes.
  int MergeDir(const CMxDForce& next);

  int m_nNode = 0;
  int m_nDirBits = 0;
  int m_nFunction = 0;
  double m_dMult = 0;
  int m_nEnd = 0;
  int m_nInc = 0;
};
