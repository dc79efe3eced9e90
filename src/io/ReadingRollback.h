#pragma once
// What a reading may change, kept so that a reading that fails (a section
// larger than its table can hold) leaves the model as it was. Readings only
// append rows, so tables are cut back to their row counts; blocks are copied.
#include <functional>
#include <utility>
#include <vector>

#include "tables/DataTable.h"

class CReadingRollback {
 public:
  explicit CReadingRollback(const std::vector<CDataTable*>& tables);
  CReadingRollback(const CReadingRollback&) = delete;
  CReadingRollback& operator=(const CReadingRollback&) = delete;
  // Gives the model back unless the reading was completed.
  ~CReadingRollback();

  // Keeps a copy of a block, put back when the reading fails.
  template <class Block>
  void Keep(Block& block) {
    m_restores.push_back([&block, copy = block] { block = copy; });
  }
  // Runs the action when the reading fails.
  void OnFailure(std::function<void()> restore) { m_restores.push_back(std::move(restore)); }
  void Done() { m_bDone = true; }

 private:
  std::vector<std::pair<CDataTable*, int>> m_rowCounts;
  std::vector<std::function<void()>> m_restores;
  bool m_bDone = false;
};
