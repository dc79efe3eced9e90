/*
 * Sets the "/cquad" keyword and six grid columns of fixed width.
 */
#include "tables/CQuadTable.h"

CCQuadTable::CCQuadTable() {
  m_strKeyword = "/cquad";
  SetColumns({"シェル要素番号", "シェル断面番号", "構成節点番号 i1", "構成節点番号 i2", "構成節点番号 i3",
              "構成節点番号 i4"},
             {14, 14, 16, 16, 16, 16});
}
