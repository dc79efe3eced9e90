#pragma once
// Working data of one merge import on the node side, from
// CNodesTable::ImportMatch to CNodesTable::ImportRebuild: which imported
// nodes lie within the tolerance of an existing node, onto which existing
// node each is merged, and the imported rows as the rebuild brings them
// back. Generated rows are matched as series of points, never node by node,
// so a row standing for two thousand million nodes costs no more than a
// handful of rows.
#include <cstdint>
#include <vector>

#include "records/NumberSeries.h"
#include "tables/ImportRenumber.h"

class CDataTable;

// Imported node numbers merged onto existing nodes: the node numbers.Item(t)
// was merged onto the existing node target + t * targetStep.
struct MergedNodes {
  NumberSeries numbers;
  int64_t target = 0;
  int64_t targetStep = 0;
};

class NodeImportMap {
 public:

  // Matches the imported rows of the node table (from `firstImported` on)
  // against the rows before them: an imported node within `tolerance` of an
  // existing node is merged onto it (onto the last such one in row order).
  // Returns how many imported nodes were merged (at most 2,147,483,647).
  // Throws TableFullError when the rebuilt rows would not fit in the table.
  int Match(const CDataTable& nodes, int firstImported, double tolerance);

  // The rows the rebuild appends, in order.
  const std::vector<ImportedRun>& Rebuilt() const { return m_rebuilt; }
  // How many imported nodes were merged.
  int64_t MergedItemCount() const { return m_nMergedItems; }

  // True when the imported node `number` was merged onto an existing node.
  bool IsMerged(int64_t number) const { return m_merged.Holds(number); }
  // The existing node an imported reference to `number` becomes, or the
  // number itself when that node was not merged.
  int MergedNumber(int64_t number) const;
  // The imported node numbers that were merged.
  const ImportedNumbers& Merged() const { return m_merged; }
  // For the items of `series` (numbers an imported row refers to, by item)
  // whose numbers were merged: calls visit(items, newFirst, newStep) with
  // the indexes of those items (ascending) and their new numbers, newFirst
  // for the first of them and newStep further for each next one.
  template <class Visit>
  void ForEachMergedItem(const NumberSeries& series, Visit&& visit) const;

  // Sets the merged numbers directly (the pieces must not share a number).
  void SetMerged(std::vector<MergedNodes> pieces);
  bool IsEmpty() const { return m_pieces.empty() && m_rebuilt.empty(); }
  void Clear();

 private:
  std::vector<MergedNodes> m_pieces;
  CSeriesIndex m_index;  // tag: the piece
  ImportedNumbers m_merged;
  std::vector<ImportedRun> m_rebuilt;
  int64_t m_nMergedItems = 0;
};

extern NodeImportMap g_NodeImportMap;

template <class Visit>
void NodeImportMap::ForEachMergedItem(const NumberSeries& series, Visit&& visit) const {
  if (series.IsEmpty()) return;
  m_index.ForEachMeeting(0, series.Low(), series.High(), [&](const CSeriesIndex::Entry& e) {
    const NumberSeries common = series.Common(e.numbers);
    if (common.IsEmpty()) return;
    const NumberSeries items = series.IndexesOf(common);
    const MergedNodes& piece = m_pieces[e.tag];
    auto newNumber = [&](int64_t k) { return piece.target + piece.numbers.IndexOf(series.Item(k)) * piece.targetStep; };
    const int64_t first = newNumber(items.First());
    visit(items, first, items.Count() > 1 ? newNumber(items.Item(1)) - first : 0);
  });
}
