/*
 * Sets up the shell-section table, whose ten columns are cut to six or four when printed.
 */
#include "tables/PShellTable.h"

CPShellTable::CPShellTable() {
  m_strKeyword = "/pshell";
  m_strTag = "";
  SetColumns({"シェル断面番号", "材料番号", "有効せん断断面係数", "板厚方向積分点", "断面積分手法", "参照面の位置",
              "板厚 T1", "板厚 T2", "板厚 T3", "板厚 T4"},
             {14, 8, 18, 14, 14, 14, 8, 8, 8, 8});
}

int CPShellTable::ColumnLayout(int full) { return SetPrintColumns(full, 6, 4, m_aWidths); }
