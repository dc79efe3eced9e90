#include "tables/SOutputTable.h"

#include "records/CardFormat.h"

CSOutputTable::CSOutputTable() {
  m_strKeyword = "/soutput";
  const int id = g_nIdColumnWidth[g_bLongFormat ? 1 : 0];
  SetColumns({"Case", "Intv"}, {id, id});
}
