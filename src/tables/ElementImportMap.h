#pragma once
// Working data of one merge import on the element side, from
// CElementsTable::ImportMatch to CElementsTable::ImportRebuild: the imported
// elements' references to merged nodes take the existing node numbers, the
// imported elements joining the same two nodes as an existing element are
// duplicates (their numbers are what the tables referring to elements drop),
// and the imported rows are kept as the rebuild brings them back. Generated
// rows are matched as series, never element by element.
#include <cstdint>
#include <vector>

#include "records/NumberSeries.h"
#include "tables/ImportRenumber.h"

class CDataTable;
class NodeImportMap;

class ElementImportMap {
 public:
  // An imported row as the rebuild brings it back: the row at `sourceRow`
  // (a comment row, or an element row whose items first .. first + count - 1
  // make one rebuilt row). A renumbered item comes back alone with its new
  // end nodes.
  struct RebuiltRow : ImportedRun {
    bool renumbered = false;
    int nodeI = 0, nodeJ = 0;
  };

  // Matches the imported rows of the element table (from `firstImported`
  // on) against the rows before them, through the node import map. Returns
  // how many imported elements duplicate existing ones (at most
  // 2,147,483,647). Throws TableFullError when the rebuilt rows would not
  // fit in the table.
  int Match(const CDataTable& elements, int firstImported, const NodeImportMap& nodes);

  const std::vector<RebuiltRow>& Rebuilt() const { return m_rebuilt; }
  // The numbers of the imported elements found to duplicate existing ones.
  const ImportedNumbers& Duplicates() const { return m_duplicates; }
  bool IsDuplicate(int64_t number) const { return m_duplicates.Holds(number); }
  // Sets the duplicate numbers directly.
  void SetDuplicates(const std::vector<NumberSeries>& numbers) { m_duplicates = ImportedNumbers(numbers); }

  // True between a match and the rebuild that frees the map.
  bool IsMatched() const { return m_bMatched; }
  void Clear();

 private:
  ImportedNumbers m_duplicates;
  std::vector<RebuiltRow> m_rebuilt;
  bool m_bMatched = false;
};

extern ElementImportMap g_ElementImportMap;
