#pragma once
// The nonlinear spring table ("/nspring") and the removal of a given row
// object from any table.
#include "tables/PropertyTables.h"
#include "records/MxNSpring.h"

class CNSpringTable : public CPropertyTable<CMxNSpring> {
 public:
  CNSpringTable() : CPropertyTable("/nspring") {}
  int GetPrintLayout(int what, int cell) const;
  std::string GetPrintText(int row, int cell) const;
};

namespace property_instance {
inline constexpr TableIdentity kNSpring{7, "非線形バネ", "/nspring"};
}

// Deletes the first slot that holds exactly this row object (the row object
// with it; later rows move up). 1, or 0 when no slot holds it or it is null.
int TableRemoveRecord(CDataTable& table, const CMxRecord* row);
