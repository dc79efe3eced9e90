#pragma once
// One entry of a table's undo or redo list: a run of rows and how it changed.
#include <memory>
#include <vector>

#include "records/MxRecord.h"

class CUndoStep {
 public:
  enum Kind { none = 0, modified = 1, inserted = 2, deleted = 3 };

  CUndoStep(int first, int count, int kind) : m_nFirst(first), m_nCount(count), m_nKind(kind) {}

  std::vector<std::unique_ptr<CMxRecord>> m_aRows;  // null for an empty row
  int m_nFirst;
  int m_nCount;
  int m_nKind;
  int m_nSlotCount = 0;  // the table's slots when the step was recorded
};
