#include "tables/CQLineTable.h"

#include "records/CardFormat.h"

CCQLineTable::CCQLineTable() {
  m_strKeyword = "/cqline";
  const int width = g_nIdColumnWidth[g_bLongFormat ? 1 : 0];
  SetColumns({"No.", "Prop", "i", "j", "k", "End", "Inc"}, std::vector<int>(7, width));
}
