#include "tables/PLoadTable.h"

#include "tables/ImportRenumber.h"

CPLoadTable::CPLoadTable() {
  m_strKeyword = "/pload";
  m_strTag = "\"LOAD\"";
  SetColumns({"荷重番号", "要素番号", "方向", "i端側荷重", "j端側荷重", "i端側荷重作用位置", "j端側荷重作用位置"},
             {10, 10, 5, 10, 10, 17, 17});
}

int CPLoadTable::ColumnLayout(int full) {
  std::vector<int> widths = m_aWidths;
  const int element = GetColumnWidth(1);
  widths.insert(widths.end(), {element, element});
  return SetPrintColumns(full, 9, 7, widths);
}

int CPLoadTable::ImportRenumber(int firstImported) {
  ImportRenumberRules<CMxPLoad> rules;
  rules.dropped = DuplicateImportedElements();
  // An imported comment row comes back with every data field 0.
  rules.commentRow = [](CMxPLoad& row) { row.m_dPosJ = 0.0; };
  return ImportRenumberRows(*this, firstImported, rules);
}
