#pragma once
// The nodal restraints ("/support", exchange "FIX").
#include "tables/RowTable.h"
#include "tables/TableIndex.h"
#include "records/MxSupport.h"

class CSupportTable : public CRowTable<CMxSupport> {
 public:
  CSupportTable();

  // Nine print columns (the grid's seven, End, Inc) one line per row, the
  // grid's seven one line per node.
  int ColumnLayout(int full) override;

  // The first row, comment rows included, whose series holds the node.
  CMxSupport* FindByNode(int node) const;
  // Rows up to the first empty slot that cover the node.
  int CountByNode(int node) const;

  // Drops the imported restraints of nodes that the merge import merged onto
  // existing nodes (reads g_NodeImportMap).
  int ImportRenumber(int firstImported);

 private:
  CTableIndex m_findIndex;
  CTableIndex m_coverIndex;
};
