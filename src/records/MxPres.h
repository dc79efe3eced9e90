#pragma once
// Initial forces of a line element without a fiber section, for one load
// case: axial force, two shears, torsion and two bending moments, on one
// element or a generated series of elements. Its card has the layout of an
// initial-stress card with force components in place of section entries.
#include <array>

#include "records/RowLayout.h"

class CMxPres : public CMxGridRow<CMxPres> {
 public:
  static constexpr int kComponents = 6;
  // The components 1 to 6 in order.
  static const std::array<double CMxPres::*, kComponents> kForces;
  static const RowLayout<CMxPres>& Layout();

  int WriteCard(std::string& out) override;
  int WriteExchange(std::string& out) override { return RecordNoExchangeWrite(out); }
  int ReadCard(vorn::CTextArchive& ar, std::string& line) override;
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override { return RecordNoExchangeRead(ar, line); }

  // The data alone, without the record base: a comment is not kept.
  void Serialize(vorn::CArchive& ar);

  // Component 1 to 6.
  double& Force(int component) { return this->*kForces[component - 1]; }
  double Force(int component) const { return this->*kForces[component - 1]; }

  int m_nElem = 0;
  int m_nLoad = 0;
  int m_nEnd = 0;
  int m_nInc = 0;
  double m_dAxial = 0;
  double m_dShearY = 0;
  double m_dShearZ = 0;
  double m_dTorsion = 0;
  double m_dBendY = 0;
  double m_dBendZ = 0;
};
