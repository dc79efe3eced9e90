#pragma once
// The node table ("/nodes", exchange "NODE") with its lookups and the node
// side of a merge import.
#include <string>
#include <unordered_map>
#include <vector>

#include "tables/NumberIndex.h"
#include "tables/RowTable.h"
#include "records/MxNode.h"

// Working data of one merge import, from CNodesTable::ImportMatch to
// CNodesTable::ImportRebuild; the tables that refer to nodes read it between.
struct NodeImportMap {
  struct Item {
    int number;      // negative index into comments for an imported comment row
    int sourceRow;
    int mergeTarget; // -1, or the existing item this one is merged onto
    double x, y, z;
    double dx, dy, dz;
  };
  std::vector<Item> items;
  int oldCount = 0;  // items from the rows that were there before the import come first
  std::vector<std::string> comments;
  // Imported node number -> the existing number it was merged onto (first imported item wins).
  std::unordered_map<int, int> mergedTo;

  int Count() const { return static_cast<int>(items.size()); }
  // The existing node number an imported reference to `number` becomes, or
  // the number itself when that node was not merged.
  int MergedNumber(int number) const;
  // True when the imported node `number` was merged onto an existing node.
  bool IsMerged(int number) const;
  void Clear();
};

extern NodeImportMap g_NodeImportMap;

class CNodesTable : public CRowTable<CMxNode> {
 public:
  CNodesTable();

  int ColumnLayout(int full) override;

  CMxNode* FindNode(int number) const;
  CMxNode* FindNodeInRange(int number, int firstRow, int lastRow) const;
  int CountNumber(int number) const;

  // R is a 3 x 3 matrix given row by row.
  void ImportTransform(const double rotation[9], const double a[3], const double b[3], int firstRow);
  int ImportMatch(int firstImported, double tolerance);
  int ImportRebuild(int firstImported);

 private:
  const CNumberIndex& FindIndex() const;
  const CNumberIndex& CountIndex() const;

  mutable CNumberIndex m_findIndex;
  mutable CNumberIndex m_countIndex;
};
