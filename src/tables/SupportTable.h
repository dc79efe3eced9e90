#pragma once
// The nodal restraints ("/support", exchange "FIX").
#include "tables/RowIndex.h"
#include "tables/RowTable.h"
#include "records/MxSupport.h"

class CSupportTable : public CRowTable<CMxSupport> {
 public:
  CSupportTable();

  // Nine print columns (the grid's seven, End, Inc) one line per row, the
  // grid's seven one line per node.
  int ColumnLayout(int full) override;

  // The first row, comment rows included, whose series holds the node.
  CMxSupport* FindByNode(int node) const;
  // Data rows (comment rows and empty slots passed over) that cover the node.
  int CountByNode(int node) const;

  // Drops the imported restraints of nodes that the merge import merged onto
  // existing nodes (reads g_NodeImportMap).
  int ImportRenumber(int firstImported);

 private:
  // Every row by the nodes it generates; the data rows by the nodes they cover.
  CRowIndex m_byNode{*this, IndexedRows::all, RowNumbers<CMxSupport>([](const CMxSupport& row, HeldNumbers& held) {
                       held.Add(NumberSeries::Generated(row.m_nNode, row.m_nEnd, row.m_nInc));
                     })};
  CRowIndex m_covering{*this, IndexedRows::data,
                       RowNumbers<CMxSupport>([](const CMxSupport& row, HeldNumbers& held) {
                         held.Add(NumberSeries::Upward(row.m_nNode, row.m_nEnd, row.m_nInc));
                       })};
};
