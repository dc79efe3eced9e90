#pragma once
// A change of a table's rows that records itself as one step of the table's
// history before it changes them, made whole or not at all.
#include <utility>

#include "tables/DataTable.h"

// Runs the change. When an exception stops it, the step it recorded is taken
// back with every row it changed, and slots it added after the last are
// removed, before the exception goes on.
template <class Change>
void RunRecordedChange(CDataTable& table, Change&& change) {
  const int undoPosition = table.GetUndoPosition();
  const int rowCount = table.GetRowCount();
  try {
    std::forward<Change>(change)();
  } catch (...) {
    if (table.GetUndoPosition() > undoPosition) table.WithdrawUndo(table.GetRowCount() != rowCount);
    if (table.GetRowCount() > rowCount && !table.CutEmptySlots(rowCount))
      table.DeleteRows(rowCount, table.GetRowCount() - rowCount, 1);
    throw;
  }
}
