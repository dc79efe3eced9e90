/*
 * Sets the table's keyword and its two columns, equally wide.
 */
#include "tables/SOutputTable.h"

#include "records/CardFormat.h"

CSOutputTable::CSOutputTable() {
  m_strKeyword = "/soutput";
  const int id = IdColumnWidth();
  SetColumns({"Case", "Intv"}, {id, id});
}
