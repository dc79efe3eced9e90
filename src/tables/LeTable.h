#pragma once
// The effective failure-length regions ("/le"): stored in the document and
// written to the auxiliary solver file; no solver-text section.
#include "tables/RowTable.h"
#include "records/MxLe.h"

class CLeTable : public CRowTable<CMxLe> {
 public:
  CLeTable();

  // The document block; loading appends the rows read after the rows held.
  void Serialize(vorn::CArchive& ar) override;
  // The table's part of the auxiliary solver file: the count of data rows,
  // then their archives.
  void Serialize4H(vorn::CArchive& ar);
};
