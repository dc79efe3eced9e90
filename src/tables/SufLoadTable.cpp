#include "tables/SufLoadTable.h"

namespace {
constexpr int kColumnWidth = 10;
}  // namespace

CSufLoadTable::CSufLoadTable() {
  m_strKeyword = "/sufload";
  m_strTag = "\"SLOAD\"";
  const int w = kColumnWidth;
  SetColumns({"荷重番号", "要素番号", "荷重1", "荷重2", "荷重3", "荷重4"}, {w, w, w, w, w, w});
}

int CSufLoadTable::ColumnLayout(int full) {
  // Print column i shows the row's column i: End and Inc, then three the row
  // does not have, which print empty.
  std::vector<int> widths = m_aWidths;
  widths.insert(widths.end(), 5, kColumnWidth);
  return SetPrintColumns(full, 11, 8, widths);
}
