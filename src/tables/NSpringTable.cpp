/*
 * Finds a row by its address, not its values, and deletes that slot.
 */
#include "tables/NSpringTable.h"

int TableRemoveRecord(CDataTable& table, const CMxRecord* row) {
  if (!row) return 0;
  for (int i = 0; i < table.GetRowCount(); ++i) {
    if (table.GetRow(i) == row) {
      table.DeleteRows(i, 1, 1);
      return 1;
    }
  }
  return 0;
}
