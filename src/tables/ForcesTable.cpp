/*
 * Keeps loads that each act on a series of nodes, for nodal loads and forced displacements alike.
 * An index over the data rows, keyed by load number and direction together, answers how many rows
 * load a node. In a merge import ImportRenumber cuts the nodes listed in g_NodeImportMap out of
 * the imported rows, so the node match must come before it.
 */
#include "tables/ForcesTable.h"

#include "tables/ImportRenumber.h"
#include "tables/NodeImportMap.h"

namespace {

constexpr int kExtVersion = 201;

// Load number and direction as one key.
int64_t LoadDirectionKey(int load, int direction) {
  // The load fills the upper 32 bits and the direction the lower: load 2 and direction 3 give
  // 8589934595. Without the unsigned cast a negative direction would change the load part.
  return static_cast<int64_t>(load) * (int64_t{1} << 32) + static_cast<uint32_t>(direction);
}

}  // namespace

CForcesTable::CForcesTable()
    : m_covering(*this, IndexedRows::data, RowNumbers<CMxForce>([](const CMxForce& row, HeldNumbers& held) {
                   held.Add(NumberSeries::Upward(row.m_nNode, row.m_nEnd, row.m_nInc),
                            LoadDirectionKey(row.m_nLoad, row.m_nDir));
                 })) {
  m_strKeyword = "/forces";
  m_strTag = "\"NLOAD\"";
  SetColumns({"荷重番号", "節点番号", "方向", "荷重値"}, {10, 10, 8, 10});
}

void CForcesTable::SetDisplacementMode() {
  m_strKeyword = "/endisp";
  SetColumns({"荷重番号", "節点番号", "方向", "変位値"}, {10, 10, 5, 10});
}

// End and Inc have no grid column and take the width of the node column.
int CForcesTable::ColumnLayout(int full) {
  std::vector<int> widths = m_aWidths;
  const int node = GetColumnWidth(1);
  widths.insert(widths.end(), {node, node});
  return SetPrintColumns(full, 6, 4, widths);
}

void CForcesTable::SerializeExt(vorn::CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteInt32(kExtVersion);
    ar.WriteInt32(GetRowCount());
    for (int i = 0; i < GetRowCount(); ++i) {
      CMxForce* row = At(i);
      ar.WriteInt32(row ? 1 : 0);
      if (row) row->SerializeExt(ar);
    }
    return;
  }
  ar.ReadInt32();
  const int count = ar.ReadInt32();
  ar.CheckCount(count, 4, "nodal-load extension");
  // The flags keep slots and rows in step; a flagged slot's data must be read even without a row,
  // or the next flag would be read from the wrong place.
  for (int i = 0; i < count; ++i) {
    if (ar.ReadInt32() == 0) continue;
    if (CMxForce* row = At(i))
      row->SerializeExt(ar);
    else
      CMxForce().SerializeExt(ar);  // a flagged slot without a row
  }
  Touch();
}

// The count comes before the rows, so the rows to write are gathered first.
void CForcesTable::Serialize4H(vorn::CArchive& ar) {
  if (!ar.IsStoring()) return;
  std::vector<CMxForce*> rows;
  for (int i = 0; i < GetRowCount(); ++i) {
    CMxForce* row = At(i);
    if (row && !row->IsComment() && !row->IsEmpty()) rows.push_back(row);
  }
  ar.WriteInt32(static_cast<int>(rows.size()));
  for (CMxForce* row : rows) row->SerializeExt(ar);
}

int CForcesTable::CountMatching(int node, int load, int direction) const {
  return m_covering.CountRows(node, LoadDirectionKey(load, direction));
}

// A row over nodes 1 to 5 whose node 3 was merged comes back as two rows, 1 to 2 and 4 to 5.
int CForcesTable::ImportRenumber(int firstImported) {
  ImportedRowFields<CMxForce> fields{&CMxForce::m_nNode, &CMxForce::m_nEnd, &CMxForce::m_nInc};
  // An item carries its load number, direction and value; the extra flag starts afresh.
  fields.carry = [](CMxForce& to, const CMxForce& from) {
    // Node, End and Inc are not carried, since SetRun sets them afterwards.
    to.m_nLoad = from.m_nLoad;
    to.m_nDir = from.m_nDir;
    to.m_dValue = from.m_dValue;
  };
  RenumberImportedRows(*this, firstImported, g_NodeImportMap.Merged(), fields);
  return 0;
}
