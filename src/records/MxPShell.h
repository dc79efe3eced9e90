#pragma once
// A shell section ("/pshell"): material, effective shear coefficient,
// through-thickness integration, reference surface and the plate thickness
// at the four corner nodes. Two card lines.
#include <string>

#include "records/MxRecord.h"

class CMxPShell : public CMxRecord {
 public:
  int WriteCard(std::string& out) override;
  int WriteExchange(std::string& out) override;
  int ReadCard(CTextArchive& ar, std::string& line) override;
  int ReadExchange(CTextArchive& ar, std::string& line) override;
  std::string GetFieldText(int column, int item) override;
  std::string GetFieldValue(int column) override;
  int SetField(int column, std::string text) override;
  int IsEmpty() override;
  int GetCount() override;

  void Serialize(CArchive& ar);
  void Copy(const CMxPShell& other);

  int m_nNo = 0;
  int m_nMaterial = 0;
  double m_dShearCoef = 0;
  int m_nIntPoints = 0;  // integration points through the thickness
  int m_nIntMethod = 0;  // section integration method
  double m_dT1 = 0, m_dT2 = 0, m_dT3 = 0, m_dT4 = 0;  // thickness at nodes 1 to 4
  double m_dRefPosition = 0;
};
