/*
 * Switches the table's keyword and card form, passing the form on to g_nGPropertyForm unless the
 * mode is negative.
 */
#include "tables/GPropertyTable.h"

void CGPropertyTable::SetKeywordMode(int mode) {
  if (mode == -1) {
    m_strKeyword.clear();
    return;
  }
  if (mode == 0) {
    m_strKeyword = "/property";
    m_nForm = 0;
    g_nGPropertyForm = 0;
    return;
  }
  m_strKeyword = "/gproperty";
  m_nForm = mode;
  if (mode > 0) g_nGPropertyForm = mode;
}
