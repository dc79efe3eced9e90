#pragma once
// A material ("/materials"): a numbered, named stress-strain law chosen by
// its type code, with a short header of common values and twenty model
// parameters whose meaning depends on the type. The comment is the name.
#include <string>

#include "records/MxRecord.h"

class CMxMaterial : public CMxRecord {
 public:
  static constexpr int kParamCount = 20;
  static constexpr int kLinearType = 999;  // written as -1 on the card

  // Material groups that filter material lists.
  enum Category { other = 0, concrete = 1, steel = 2, shear = 3 };

  int WriteCard(std::string& out) override;
  int WriteExchange(std::string& out) override;
  int ReadCard(vorn::CTextArchive& ar, std::string& line) override;
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override;
  std::string GetFieldText(int column, int item) override;
  std::string GetFieldValue(int column) override;
  int SetField(int column, std::string text) override;
  int IsEmpty() override;
  int GetCount() override;

  void Serialize(vorn::CArchive& ar);

  // The name, else the number, else "".
  std::string GetLabel() const;
  // Copies every field and the name; a null source resets the row.
  void Assign(const CMxMaterial* source);
  void Copy(const CMxMaterial& source);
  int IsEqual(const CMxMaterial* other) const;
  int GetCategory() const { return CategoryOf(m_nType); }
  static int CategoryOf(int type);
  // True for the type codes the card knows.
  static bool IsKnownType(int type);
  // Number of parameters the type uses (p0 first); 0 for unknown codes.
  static int ParamCountOf(int type);

  int m_nNo = 0;
  int m_nType = 0;
  double m_dShearCoef = 0;   // transverse shear coefficient
  double m_dUnitWeight = 0;  // weight per unit volume
  double m_dHeader3 = 0;     // carried through unchanged
  double m_dE = 0;           // Young's modulus; derived from p0 / p1 when below 1e-99
  double m_dP[kParamCount] = {};

 private:
  // E below 1e-99 becomes p0 / p1, but only when that quotient is a finite number.
  void DeriveModulus();
  // ReadCard's result for one card, or kRejected for a card of an unknown type.
  static constexpr int kRejected = -1;
  int ReadOneCard(vorn::CTextArchive& ar, std::string& line);
  int ReadParamLines(vorn::CTextArchive& ar, std::string& line);
  static bool ReadNextParamLine(vorn::CTextArchive& ar, std::string& line);
};
