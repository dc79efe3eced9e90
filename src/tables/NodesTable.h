#pragma once
// The node table ("/nodes", exchange "NODE") with its lookups and the node
// side of a merge import.
#include "tables/NodeImportMap.h"
#include "tables/RowIndex.h"
#include "tables/RowTable.h"
#include "records/MxNode.h"

class CNodesTable : public CRowTable<CMxNode> {
 public:
  CNodesTable();

  int ColumnLayout(int full) override;

  CMxNode* FindNode(int number) const;
  CMxNode* FindNodeInRange(int number, int firstRow, int lastRow) const;
  int CountNumber(int number) const;

  // R is a 3 x 3 matrix given row by row.
  void ImportTransform(const double rotation[9], const double a[3], const double b[3], int firstRow);
  // Merge import: builds g_NodeImportMap and returns how many imported nodes
  // were merged onto existing ones.
  int ImportMatch(int firstImported, double tolerance);
  // Replaces the imported rows by rows rebuilt from the map, without the
  // merged nodes, frees the map and returns how many nodes it left out.
  int ImportRebuild(int firstImported);

 private:
  // Every row by the nodes it generates, and by the nodes it covers.
  CRowIndex m_byNumber{*this, IndexedRows::all, RowNumbers<CMxNode>([](const CMxNode& row, HeldNumbers& held) {
                         held.Add(NumberSeries::Generated(row.m_nNo, row.m_nEnd, row.m_nInc));
                       })};
  CRowIndex m_covering{*this, IndexedRows::all, RowNumbers<CMxNode>([](const CMxNode& row, HeldNumbers& held) {
                         held.Add(NumberSeries::Upward(row.m_nNo, row.m_nEnd, row.m_nInc));
                       })};
};
