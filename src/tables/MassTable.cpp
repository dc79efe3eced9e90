/*
 * Reads, sums up and extends the nodal mass rows. Reading folds cards that belong together into
 * one row, and AddMass finds its row through a node index instead of a scan. The index is valid
 * only while its generation equals the table's, so code that stores rows must either carry the
 * index along, as StoreAfterLast does, or let it be rebuilt.
 */
#include "tables/MassTable.h"

#include <algorithm>
#include <memory>

#include "tables/ImportRenumber.h"
#include "tables/NodeImportMap.h"
#include "records/CardFormat.h"

namespace {
constexpr int kBitColumnWidth = 12;
}  // namespace

CMassTable::CMassTable() {
  m_strKeyword = "/mass";
  m_strTag = "\"MASS\"";
  const int node = IdColumnWidth();
  const int bit = kBitColumnWidth;
  SetColumns({"節点番号", "X 方向載荷", "Y 方向載荷", "Z 方向載荷", "RX 回転載荷", "RY 回転載荷", "RZ 回転載荷", "質量"},
             {node, bit, bit, bit, bit, bit, bit, 10});
}

int CMassTable::ColumnLayout(int full) {
  std::vector<int> widths = m_aWidths;
  const int node = GetColumnWidth(0);
  // The print has two columns more than the grid, both as wide as the node number: 8 + 2 = 10 in
  // full mode.
  widths.insert(widths.end(), {node, node});
  return SetPrintColumns(full, 10, 8, widths);
}

int CMassTable::ReadText(vorn::CTextArchive& ar, std::string& line) {
  if (ar.IsStoring()) return 0;
  CMxMass* last = nullptr;
  for (;;) {
    auto row = std::make_unique<CMxMass>();
    if (!row->ReadCard(ar, line)) break;
    // A blank line adds no row, and no later card joins a row before it.
    if (row->IsEmpty()) {
      last = nullptr;
      continue;
    }
    // A card taken over by the last row adds no row of its own; its object is freed at the end of
    // this pass.
    if (last && last->MergeDir(row.get())) continue;
    // The row is released only after AddRow has accepted it, so the throw on a full table still
    // frees it.
    if (!AddRow(row.get())) throw TableFullError(m_strName);
    last = row.release();
  }
  return IsKeywordLine(line) ? 1 : 0;
}

double CMassTable::GetMaxMass(int first, int end) const {
  double largest = 0.0;
  for (int i = std::max(first, 0); i < std::min(end, GetRowCount()); ++i)
    if (const CMxMass* row = At(i); row && row->m_dMass > largest) largest = row->m_dMass;
  return largest;
}

bool CMassTable::StoreAfterLast(std::unique_ptr<CMxMass> stored) {
  // Must be worked out before SetRow, which changes the table's generation and would make a
  // current index look stale.
  const bool indexCurrent = m_addIndex.built && m_addIndex.generation == Generation();
  const int slot = GetLastRow() + 1;
  if (slot >= kMaxRows || !SetRow(slot, stored.get())) return false;
  CMxMass* row = stored.release();
  if (indexCurrent) {
    // A slot below firstRow lies outside the search, and try_emplace leaves a node's entry at its
    // earlier row.
    if (slot >= m_addIndex.firstRow && !row->IsComment() && !row->IsEmpty())
      m_addIndex.rowOfNode.try_emplace(row->m_nNode, slot);
    // The index now includes this change, so it takes the new generation and the next AddMass need
    // not scan the table again.
    m_addIndex.generation = Generation();
  }
  return true;
}

bool CMassTable::AddMass(int firstRow, int node, int directions, double mass) {
  const int first = std::max(firstRow, 0);
  if (!m_addIndex.built || m_addIndex.firstRow != first || m_addIndex.generation != Generation()) {
    m_addIndex.rowOfNode.clear();
    for (int i = first; i < GetRowCount(); ++i) {
      CMxMass* row = At(i);
      if (row && !row->IsComment() && !row->IsEmpty()) m_addIndex.rowOfNode.try_emplace(row->m_nNode, i);
    }
    m_addIndex.firstRow = first;
    m_addIndex.generation = Generation();
    m_addIndex.built = true;
  }
  auto found = m_addIndex.rowOfNode.find(node);
  if (found != m_addIndex.rowOfNode.end()) {
    CMxMass* row = At(found->second);
    // Only the mass changes: a row holding 2.0 becomes 5.0 when 3.0 is added, and keeps its own
    // directions whatever `directions` says.
    row->m_dMass += mass;
    // A row that the sum left empty is no longer searched.
    if (row->IsEmpty()) m_addIndex.built = false;
    return true;
  }
  auto row = std::make_unique<CMxMass>();
  row->m_nNode = node;
  row->m_nDirs = directions;
  row->m_dMass = mass;
  return StoreAfterLast(std::move(row));
}

bool CMassTable::AddComment(const std::string& text) {
  auto row = std::make_unique<CMxMass>();
  row->SetComment(text);
  return StoreAfterLast(std::move(row));
}

int CMassTable::ImportRenumber(int firstImported) {
  // Node numbers merged by the import are looked up in g_NodeImportMap, so the node matching must
  // have run before this.
  RenumberImportedRows(*this, firstImported, g_NodeImportMap.Merged(),
                       ImportedRowFields<CMxMass>{&CMxMass::m_nNode, &CMxMass::m_nEnd, &CMxMass::m_nInc});
  return 0;
}

int COldNodeForceTable::ColumnLayout(int) {
  m_aPrintWidths.clear();
  return 1;
}
