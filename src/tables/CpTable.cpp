/*
 * Sets the "/cp" keyword, its exchange tag and four grid columns.
 */
#include "tables/CpTable.h"

#include "records/CardFormat.h"

CCpTable::CCpTable() {
  m_strKeyword = "/cp";
  m_strTag = "\"CP\"";
  const int id = IdColumnWidth();
  SetColumns({"No.", "Node", "h", "W"}, {id, id, 10, 10});
}
