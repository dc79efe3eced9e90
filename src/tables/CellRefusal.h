#pragma once
// Whether the cells of a table take the texts about to be written into them,
// asked before anything is written, and the message that names a cell that
// does not: a value a row cannot hold is refused, never bent into another.
#include <string>

#include "records/MxRecord.h"
#include "tables/DataTable.h"

// How the text came to the cell: typed into it, or pasted.
enum class CellEntry { typed, pasted };

// Asks the cells of one row, in the order in which they are to be written
// (column -1 the comment). A value in column 0 clears a comment, by the
// comment rule, so the row's later cells are not refused as a comment row's.
class CCellEntryCheck {
 public:
  CCellEntryCheck(CDataTable& table, int row) : m_table(table), m_nRow(row) {}

  // Why the cell would refuse the text after the cells asked before it.
  CellRefusal Ask(int column, const std::string& text);

 private:
  CDataTable& m_table;
  int m_nRow;
  bool m_bCommentCleared = false;
};

// The message that refuses the text for the cell (row and column from 0),
// naming it by its row number and its column title.
std::string CellRefusalMessage(const CDataTable& table, int row, int column, const std::string& text,
                               CellRefusal why, CellEntry entry);
