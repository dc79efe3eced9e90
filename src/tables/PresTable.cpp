/*
 * Sets up the initial force table, switches its keyword and renumbers imported rows by the
 * duplicates in the shared g_ElementImportMap, which must be filled first.
 */
#include "tables/PresTable.h"

#include "tables/ElementImportMap.h"
#include "tables/ImportRenumber.h"
#include "records/CardFormat.h"

namespace {
constexpr const char* kKeyword = "/pres";
constexpr int kForceWidth = 15;
}  // namespace

CPresTable::CPresTable() {
  m_strKeyword = kKeyword;
  m_strTag = "\"PRES\"";
  const int id = IdColumnWidth();
  const int f = kForceWidth;
  SetColumns({"荷重番号", "要素番号", "初期力(軸力)", "初期力(せん断y)", "初期力(せん断z)", "初期力(ねじり)",
              "初期力(曲げy)", "初期力(曲げz)"},
             {id, id, f, f, f, f, f, f});
}

// The eight table columns plus two of the element column's width make the full layout's ten.
int CPresTable::ColumnLayout(int full) {
  std::vector<int> widths = m_aWidths;
  const int element = GetColumnWidth(1);
  widths.insert(widths.end(), {element, element});
  return SetPrintColumns(full, 10, 8, widths);
}

// The keyword stays empty until a call with another mode, so whoever passes -1 has to restore it.
void CPresTable::SetKeywordEnabled(int mode) { m_strKeyword = mode == -1 ? "" : kKeyword; }

int CPresTable::ImportRenumber(int firstImported) {
  RenumberImportedRows(*this, firstImported, g_ElementImportMap.Duplicates(),
                       ImportedRowFields<CMxPres>{&CMxPres::m_nElem, &CMxPres::m_nEnd, &CMxPres::m_nInc});
  return 0;
}
