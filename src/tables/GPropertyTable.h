#pragma once
// The elastic-beam tables: the model's "/gproperty" rows, and an instance in
// the old "/property" form that only a solver-text reading fills.
#include "tables/PropertyTables.h"
#include "records/MxGProperty.h"

class CGPropertyTable : public CPropertyTable<CMxGProperty> {
 public:
  CGPropertyTable() : CPropertyTable("/gproperty") {}

  // -1 blanks the keyword; 0 selects "/property", form 0 and sets
  // g_nGPropertyForm to 0; any other mode selects "/gproperty" with that form
  // and, when positive, sets g_nGPropertyForm to it.
  void SetKeywordMode(int mode);
  // The card form of the table's rows; the solver-text writers and readers
  // copy it into g_nGPropertyForm when it is not negative.
  int GetForm() const { return m_nForm; }

  int GetPrintLayout(int what, int cell) const;
  std::string GetPrintText(int row, int cell) const;

 private:
  int m_nForm = 1;
};

namespace property_instance {
inline constexpr TableIdentity kElasticBeams{0, "弾性ビーム要素", "/gproperty"};
inline constexpr TableIdentity kOldElasticBeams{0, "旧弾性ビーム要素", "/property"};
}  // namespace property_instance
