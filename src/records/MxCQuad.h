#pragma once
// A four-node shell element, or a generated run of them whose number and
// corner nodes advance together by Inc.
#include "records/RowLayout.h"

class CMxCQuad : public CMxGridRow<CMxCQuad> {
 public:
  static const RowLayout<CMxCQuad>& Layout();
  // The corner fields, i1 to i4.
  static int CMxCQuad::* const kNodeFields[4];

  int WriteExchange(std::string& out) override { return RecordNoExchangeWrite(out); }
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override { return RecordNoExchangeRead(ar, line); }
  int GetCount() override { return RecordCountOne(); }

  int UsesNode(int node) const;

  int m_nNo = 0;
  int m_nEnd = 0;
  int m_nInc = 0;
  int m_nSection = 0;
  int m_nNode1 = 0;
  int m_nNode2 = 0;
  int m_nNode3 = 0;
  int m_nNode4 = 0;
};
