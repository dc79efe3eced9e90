#pragma once
// Whether the cells of a table take the texts about to be written into them,
// asked before anything is written, and the message that names a cell that
// does not: a value a row cannot hold is refused, never bent into another.
#include <memory>
#include <string>

#include "records/MxRecord.h"
#include "tables/DataTable.h"

// How the text came to the cell: typed into it, or pasted.
enum class CellEntry { typed, pasted };

// Asks the cells of one row, in the order in which they are to be written
// (column -1 the comment): each text is asked of a copy of the row as the
// texts before it leave it, and a text taken is written into that copy. So
// a "$" entry that makes the row a comment row refuses the values after it,
// and a number that ends a comment lets them in, as the writes will.
class CCellEntryCheck {
 public:
  CCellEntryCheck(CDataTable& table, int row);

  // Why the cell would refuse the text after the cells asked before it.
  CellRefusal Ask(int column, const std::string& text);
  // Whether the texts taken so far change the row.
  bool Changes() const;

 private:
  CDataTable& m_table;
  int m_nRow;
  std::unique_ptr<CMxRecord> m_pScratch;  // null: the table's rows are not copied
};

// The message that refuses the text for the cell (row and column from 0),
// naming it by its row number and its column title.
std::string CellRefusalMessage(const CDataTable& table, int row, int column, const std::string& text,
                               CellRefusal why, CellEntry entry);
