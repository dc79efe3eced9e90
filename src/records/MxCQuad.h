#pragma once
// A four-node shell element, or a generated run of them whose number and
// corner nodes advance together by Inc.
#include "records/MxRecord.h"

class CMxCQuad : public CMxRecord {
 public:
  int WriteCard(std::string& out) override;
  int WriteExchange(std::string& out) override { return RecordNoExchangeWrite(out); }
  int ReadCard(CTextArchive& ar, std::string& line) override;
  int ReadExchange(CTextArchive& ar, std::string& line) override { return RecordNoExchangeRead(ar, line); }
  std::string GetFieldText(int column, int item) override;
  std::string GetFieldValue(int column) override;
  int SetField(int column, std::string text) override;
  int IsEmpty() override;
  int GetCount() override { return RecordCountOne(); }

  void Serialize(CArchive& ar);
  void Copy(const CMxCQuad& other);

  // The corner fields, i1 to i4.
  static int CMxCQuad::* const kNodeFields[4];

  int UsesNode(int node) const;

  // In card order.
  int m_nNo = 0;
  int m_nEnd = 0;
  int m_nInc = 0;
  int m_nSection = 0;
  int m_nNode1 = 0;
  int m_nNode2 = 0;
  int m_nNode3 = 0;
  int m_nNode4 = 0;
};
