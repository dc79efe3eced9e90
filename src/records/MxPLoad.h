#pragma once
// A distributed element load: for one load case, a trapezoidal load on one
// line element, or on a generated series of elements, in one direction.
#include "records/RowLayout.h"

class CMxPLoad : public CMxGridRow<CMxPLoad> {
 public:
  static const RowLayout<CMxPLoad>& Layout();

  int WriteExchange(std::string& out) override { return RecordWriteExchangeSkip(out); }
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override { return RecordReadAnyLine(ar, line); }

  int m_nLoad = 0;
  int m_nElem = 0;
  int m_nDir = 0;
  double m_dLoadI = 0;  // intensity at the i-end position
  double m_dLoadJ = 0;  // intensity at the j-end position
  double m_dPosI = 0;   // fraction of the element length from the i end
  double m_dPosJ = 1.0;
  int m_nEnd = 0;
  int m_nInc = 0;
};

// The stored fields, in the order of the archive.
template <>
struct StoredFields<CMxPLoad> {
  static constexpr std::tuple kList{&CMxPLoad::m_nLoad, &CMxPLoad::m_nElem, &CMxPLoad::m_nDir, &CMxPLoad::m_dLoadI,
                                    &CMxPLoad::m_dLoadJ, &CMxPLoad::m_dPosI, &CMxPLoad::m_dPosJ, &CMxPLoad::m_nEnd,
                                    &CMxPLoad::m_nInc};
};
