#pragma once
// One entry of a table's undo or redo list: a run of rows and how it changed.
#include <vector>

class CMxRecord;

class CUndoStep {
 public:
  enum Kind { none = 0, modified = 1, inserted = 2, deleted = 3 };

  CUndoStep(int first, int count, int kind) : m_nFirst(first), m_nCount(count), m_nKind(kind) {}
  // Frees the list only: the rows in it are destroyed by the history, which
  // knows their class.
  ~CUndoStep() = default;

  std::vector<CMxRecord*> m_aRows;  // null for an empty row
  int m_nFirst;
  int m_nCount;
  int m_nKind;
};
