#pragma once
// The nodal time-function force table ("/dforce"). It lives in memory and in
// the solver text only; the document does not store it.
#include "tables/RowTable.h"
#include "records/MxDForce.h"

class CDForceTable : public CRowTable<CMxDForce> {
 public:
  CDForceTable();

  int ColumnLayout(int full) override;
  // Reads the section, folding consecutive cards of one force (same node,
  // multiplier, End, function and Inc) into one row with their direction bits.
  int ReadText(vorn::CTextArchive& ar, std::string& line) override;
  // The rows have no exchange form: the section is passed over.
  int ReadTagged(vorn::CTextArchive& ar, std::string& line) override;

  double GetMaxAbsValue() const;
};
