#pragma once
// A nodal load or a forced displacement: for one load case, a value at one
// node, or at a generated series of nodes, in one direction.
#include "records/RowLayout.h"

class CMxForce : public CMxGridRow<CMxForce> {
 public:
  static const RowLayout<CMxForce>& Layout();

  int WriteExchange(std::string& out) override { return RecordWriteExchangeSkip(out); }
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override { return RecordReadAnyLine(ar, line); }

  // The extension data: node, load number, extra flag.
  void SerializeExt(vorn::CArchive& ar);

  // 1 when the row's load number and direction are these and its node series holds the node.
  int Covers(int node, int load, int direction) const;

  int m_nLoad = 0;
  int m_nNode = 0;
  int m_nDir = 0;
  double m_dValue = 0;
  int m_nExtra = 1;  // travels only in the extension block and the auxiliary file
  int m_nEnd = 0;
  int m_nInc = 0;
};

// The stored fields, in the order of the archive.
template <>
struct StoredFields<CMxForce> {
  static constexpr std::tuple kList{&CMxForce::m_nLoad, &CMxForce::m_nNode, &CMxForce::m_nDir, &CMxForce::m_dValue,
                                    &CMxForce::m_nEnd, &CMxForce::m_nInc};
};
