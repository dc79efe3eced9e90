#pragma once
// A node, or a generated range of nodes with evenly spaced numbers and coordinates.
#include "records/RowLayout.h"

class CMxNode : public CMxGridRow<CMxNode> {
 public:
  CMxNode() { m_nColumns = 9; }

  static const RowLayout<CMxNode>& Layout();

  int WriteExchange(std::string& out) override;
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override;

  void SerializeData(vorn::CArchive& ar);
  void InitData();

  int Covers(int number) const;
  // Index k of the number among the row's nodes, walking them as the table's
  // lookup does (no test of the range's validity); -1 when not among them.
  int64_t IndexOf(int number) const;
  void GetCoordinates(int number, double& x, double& y, double& z) const;
  void Project(double a1, double a2, double a3, double a4, double a5, double a6, int view);
  void GetDrawPoint(int number, double& x, double& y) const;
  void GetDrawExtent(double& minX, double& minY, double& maxX, double& maxY) const;
  void AddDrawExtent(double& minX, double& minY, double& maxX, double& maxY) const;

  int m_nNo = 0;
  double m_dX = 0, m_dY = 0, m_dZ = 0;
  int m_nEnd = 0;
  int m_nInc = 0;
  double m_dDX = 0, m_dDY = 0, m_dDZ = 0;
  double m_dDrawX = 0, m_dDrawY = 0;
  double m_dStepX = 0, m_dStepY = 0;
};

// The stored fields, in the order of the archive.
template <>
struct StoredFields<CMxNode> {
  static constexpr std::tuple kList{&CMxNode::m_nNo, &CMxNode::m_dX, &CMxNode::m_dY, &CMxNode::m_dZ, &CMxNode::m_nEnd,
                                    &CMxNode::m_nInc, &CMxNode::m_dDX, &CMxNode::m_dDY, &CMxNode::m_dDZ};
};
