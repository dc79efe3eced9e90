/*
 * Sets up the restraint table's seven grid columns, adds End and Inc for printing, and answers
 * node lookups from the class's two row indexes. After a merge import it hands the imported rows
 * to the shared renumbering with the global node map.
 */
#include "tables/SupportTable.h"

#include "tables/ImportRenumber.h"
#include "tables/NodeImportMap.h"

namespace {
// Print widths of End and Inc, which have no grid column.
constexpr int kSeriesWidth = 10;
}  // namespace

CSupportTable::CSupportTable() {
  m_strKeyword = "/support";
  m_strTag = "\"FIX\"";
  SetColumns({"節点番号", "X方向拘束", "Y方向拘束", "Z方向拘束", "RX回転拘束", "RY回転拘束", "RZ回転拘束"},
             {10, 10, 10, 10, 12, 12, 12});
}

int CSupportTable::ColumnLayout(int full) {
  std::vector<int> widths = m_aWidths;
  // 7 grid widths plus these 2 make the 9 print columns.
  widths.insert(widths.end(), {kSeriesWidth, kSeriesWidth});
  return SetPrintColumns(full, 9, 7, widths);
}

CMxSupport* CSupportTable::FindByNode(int node) const {
  // Row 0 is a hit, so only a negative result means none.
  const int row = m_byNode.FirstRow(node);
  return row >= 0 ? At(row) : nullptr;
}

int CSupportTable::CountByNode(int node) const { return m_covering.CountRows(node); }

int CSupportTable::ImportRenumber(int firstImported) {
  ImportedRowFields<CMxSupport> fields{&CMxSupport::m_nNode, &CMxSupport::m_nEnd, &CMxSupport::m_nInc};
  fields.carry = [](CMxSupport& to, const CMxSupport& from) { HistoryCopy(to, from); };
  RenumberImportedRows(*this, firstImported, g_NodeImportMap.Merged(), fields);
  return 0;
}
