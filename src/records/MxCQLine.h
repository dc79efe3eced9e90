#pragma once
// A three-node curved element through nodes i, j and k, or a generated run of
// them whose number and nodes advance together by Inc.
#include <string>

#include "records/RowLayout.h"

class CMxNode;

class CMxCQLine : public CMxGridRow<CMxCQLine> {
 public:
  static const RowLayout<CMxCQLine>& Layout();

  // The node fields, i, j and k.
  static int CMxCQLine::* const kNodeFields[3];

  int WriteExchange(std::string& out) override { return RecordNoExchangeWrite(out); }
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override { return RecordNoExchangeRead(ar, line); }
  int GetCount() override { return RecordCountOne(); }

  int UsesNode(int node) const;
  int HasNumber(int number) const;

  // The fiber-section link, set by the binding pass.
  void SetSection(CMxRecord* section) { m_pSection = section; }
  // The name (comment) of the linked section, empty without a link.
  std::string GetSectionComment() const { return m_pSection ? m_pSection->GetComment() : std::string(); }
  // The linked section's number and member axis vector; 0 and zeros without a link.
  int GetSectionNumber() const;
  void GetSectionVector(double& vx, double& vy, double& vz) const;

  // In card order.
  int m_nNo = 0;
  int m_nEnd = 0;
  int m_nInc = 0;
  int m_nSection = 0;
  int m_nNodeI = 0;
  int m_nNodeJ = 0;
  int m_nNodeK = 0;

  // Set by the binding pass; never owned, valid only until the next edit of
  // the tables they point into. Node k has no link.
  CMxNode* m_pNodeI = nullptr;
  CMxNode* m_pNodeJ = nullptr;
  CMxRecord* m_pSection = nullptr;
};
