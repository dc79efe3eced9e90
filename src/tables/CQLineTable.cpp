#include "tables/CQLineTable.h"

#include "records/CardFormat.h"

CCQLineTable::CCQLineTable()
    : m_nodeIndexes(NodeUseIndexes(CMxCQLine::kNodeFields)), m_numberIndex(UpwardFieldIndex(&CMxCQLine::m_nNo)) {
  m_strKeyword = "/cqline";
  const int width = IdColumnWidth();
  SetColumns({"No.", "Prop", "i", "j", "k", "End", "Inc"}, std::vector<int>(7, width));
}
