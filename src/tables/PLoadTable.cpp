/*
 * Sets up the element load table and renumbers its imported rows. ImportRenumber reads the
 * duplicates in the shared g_ElementImportMap, so that map must be filled beforehand.
 */
#include "tables/PLoadTable.h"

#include "tables/ElementImportMap.h"
#include "tables/ImportRenumber.h"

CPLoadTable::CPLoadTable() {
  m_strKeyword = "/pload";
  m_strTag = "\"LOAD\"";
  SetColumns({"荷重番号", "要素番号", "方向", "i端側荷重", "j端側荷重", "i端側荷重作用位置", "j端側荷重作用位置"},
             {10, 10, 5, 10, 10, 17, 17});
}

// Two more widths, equal to the element column's, extend the seven table columns to the full
// layout's nine.
int CPLoadTable::ColumnLayout(int full) {
  std::vector<int> widths = m_aWidths;
  const int element = GetColumnWidth(1);
  widths.insert(widths.end(), {element, element});
  return SetPrintColumns(full, 9, 7, widths);
}

int CPLoadTable::ImportRenumber(int firstImported) {
  ImportedRowFields<CMxPLoad> fields{&CMxPLoad::m_nElem, &CMxPLoad::m_nEnd, &CMxPLoad::m_nInc};
  // An imported comment row comes back with every data field 0.
  fields.commentRow = [](CMxPLoad& row) { row.m_dPosJ = 0.0; };
  RenumberImportedRows(*this, firstImported, g_ElementImportMap.Duplicates(), fields);
  return 0;
}
