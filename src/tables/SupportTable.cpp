#include "tables/SupportTable.h"

#include "tables/ImportRuns.h"
#include "tables/NodesTable.h"

namespace {
// Print widths of End and Inc, which have no grid column.
constexpr int kSeriesWidth = 10;
}  // namespace

CSupportTable::CSupportTable()
    : m_findIndex(IndexedRows::all, RowRanges<CMxSupport>([](const CMxSupport& row) -> std::optional<NumberRange> {
                    return GeneratedRange(row.m_nNode, row.m_nNode, row.m_nEnd, row.m_nInc);
                  })),
      m_coverIndex(IndexedRows::leading, RowRanges<CMxSupport>([](const CMxSupport& row) {
                     return UpwardRange(row.m_nNode, row.m_nNode, row.m_nEnd, row.m_nInc);
                   })) {
  m_strKeyword = "/support";
  m_strTag = "\"FIX\"";
  SetColumns({"節点番号", "X方向拘束", "Y方向拘束", "Z方向拘束", "RX回転拘束", "RY回転拘束", "RZ回転拘束"},
             {10, 10, 10, 10, 12, 12, 12});
}

int CSupportTable::ColumnLayout(int full) {
  std::vector<int> widths = m_aWidths;
  widths.insert(widths.end(), {kSeriesWidth, kSeriesWidth});
  return SetPrintColumns(full, 9, 7, widths);
}

CMxSupport* CSupportTable::FindByNode(int node) const {
  const int row = m_findIndex.For(*this).FirstRow(node);
  return row >= 0 ? At(row) : nullptr;
}

int CSupportTable::CountByNode(int node) const { return m_coverIndex.For(*this).CountRows(node); }

int CSupportTable::ImportRenumber(int firstImported) {
  RenumberImportedSeries(*this, firstImported, &CMxSupport::m_nNode, IsMergedNode);
  return 0;
}
