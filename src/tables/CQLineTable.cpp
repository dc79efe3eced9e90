/*
 * Sets the "/cqline" keyword and seven grid columns that share one width.
 */
#include "tables/CQLineTable.h"

#include "records/CardFormat.h"

CCQLineTable::CCQLineTable() {
  m_strKeyword = "/cqline";
  const int width = IdColumnWidth();
  SetColumns({"No.", "Prop", "i", "j", "k", "End", "Inc"}, std::vector<int>(7, width));
}
