#pragma once
// What a change that only adds rows may alter (a reading, a merge, a
// conversion into a table), kept so that a change that fails leaves the
// model as it was. Rows are added only after a table's last row, so each
// table is cut back to its rows and its slot count; blocks are copied.
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "tables/DataTable.h"

class CAppendRollback {
 public:
  explicit CAppendRollback(const std::vector<CDataTable*>& tables);
  CAppendRollback(const CAppendRollback&) = delete;
  CAppendRollback& operator=(const CAppendRollback&) = delete;

  // Keeps a copy of a block, put back when the change fails.
  template <class Block>
  void Keep(Block& block) {
    m_restores.push_back([&block, copy = block] { block = copy; });
  }
  // Runs the action when the change fails.
  void OnFailure(std::function<void()> restore) { m_restores.push_back(std::move(restore)); }

  // Runs the change, which returns whether it stands. One that returns
  // false, or throws, is taken back before Run returns false or the
  // exception goes on; when taking it back fails itself (memory running
  // short while a block is copied back), every other part is still given
  // back and that failure goes on in place of the change's.
  template <class Change>
  bool Run(Change&& change) {
    bool stands = false;
    try {
      stands = std::forward<Change>(change)();
    } catch (...) {
      GiveBack();
      throw;
    }
    if (!stands) GiveBack();
    return stands;
  }

 private:
  void GiveBack();

  struct TableEnd {
    CDataTable* table;
    int lastRow;   // the last slot that held a row
    int rowCount;  // the slots, empty ones after the last row included
  };
  std::vector<TableEnd> m_ends;
  std::vector<std::function<void()>> m_restores;
};
