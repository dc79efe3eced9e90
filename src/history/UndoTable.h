/*
 * Keeps an undo and a redo list, each with a position that counts the steps which can still be
 * applied from its start. SaveUndo records rows before an edit; Undo first records the present
 * state as a redo step and then puts the old state back, and Redo applies that step. Undoing
 * lowers the undo position but leaves the step in its list, because Redo moves the position
 * forward over it again. A new edit drops the whole redo list and the undo steps beyond the
 * position.
 */
#pragma once
// The edit history of a table, one instance per row class.
//
// A modification step keeps deep copies of the rows as they were; a deletion
// step keeps the removed row objects themselves; an insertion keeps nothing.
// Rows kept by a step belong to the step and are destroyed with it.
#include "history/UndoStep.h"
#include "model/DataTable.h"

// How the history copies a row. A row class whose history copies less than
// the whole row provides its own overload.
template <class Row>
void HistoryCopy(Row& to, const Row& from) {
  to.Copy(from);
}

template <class Row>
class CUndoTable : public CDataTable {
 public:
  // After three edits the undo position is 3. Two calls bring it to 1 and leave two redo steps;
  // one Redo then makes it 2, with one redo step left to apply.
  int Undo(CellPos& cell, int = 0) override {
    const int p = m_nUndoPos;
    if (p < 1 || static_cast<int>(m_aUndo.size()) <= p - 1 || !m_aUndo[p - 1]) return 0;
    const CUndoStep& step = *m_aUndo[p - 1];
    // The redo step is taken before ApplyUndo, while the rows still hold the edited values. The
    // reference to the undo step stays valid, since SaveRedo changes only the redo list.
    SaveRedo(step.m_nFirst, step.m_nCount, step.m_nKind);
    return ApplyUndo(cell);
  }

  int Redo(CellPos& cell, int = 0) override {
    if (!ApplyRedo(cell)) return 0;
    // ApplyRedo looks up the undo step at m_nUndoPos, so the position may move only after it has
    // succeeded.
    ++m_nUndoPos;
    return 1;
  }

  int SaveUndo(int first, int count, int kind) override {
    TrimRedo(0);
    // The rows are read from the table at this moment, so a caller saves before it changes or
    // removes them.
    CUndoStep* step = MakeStep(first, count, kind, true);
    TrimUndo(m_nUndoPos);
    m_aUndo.push_back(step);
    m_nUndoPos = static_cast<int>(m_aUndo.size());
    return 1;
  }

  int SaveRedo(int first, int count, int kind) override {
    CUndoStep* step = MakeStep(first, count, kind, false);
    TrimRedo(m_nRedoPos);
    m_aRedo.push_back(step);
    m_nRedoPos = static_cast<int>(m_aRedo.size());
    return 1;
  }

  int ApplyUndo(CellPos& cell, int = 0) override {
    const int p = m_nUndoPos;
    if (p < 1 || static_cast<int>(m_aUndo.size()) <= p - 1 || !m_aUndo[p - 1]) return 0;
    CUndoStep& step = *m_aUndo[p - 1];
    cell = CellPos{0, step.m_nFirst};
    switch (step.m_nKind) {
      case CUndoStep::modified: RestoreCopies(step); break;
      case CUndoStep::inserted: DeleteRows(step.m_nFirst, step.m_nCount, 1); break;
      case CUndoStep::deleted:
        InsertRows(step.m_nFirst, step.m_nCount);
        for (int i = 0; i < step.m_nCount; ++i) {
          CMxRecord*& kept = step.m_aRows[i];
          SetRow(step.m_nFirst + i, kept);
          kept = nullptr;
        }
        break;
    }
    --m_nUndoPos;
    return 1;
  }

  int ApplyRedo(CellPos& cell, int = 0) override {
    const int p = m_nRedoPos;
    if (p < 1 || static_cast<int>(m_aRedo.size()) <= p - 1 || !m_aRedo[p - 1]) return 0;
    CUndoStep& step = *m_aRedo[p - 1];
    switch (step.m_nKind) {
      case CUndoStep::modified: RestoreCopies(step); break;
      case CUndoStep::inserted: InsertRows(step.m_nFirst, step.m_nCount); break;
      case CUndoStep::deleted: {
        // This return comes before any change to the table, the redo position or cell.
        if (static_cast<int>(m_aUndo.size()) <= m_nUndoPos || !m_aUndo[m_nUndoPos]) return 0;
        CUndoStep& owner = *m_aUndo[m_nUndoPos];
        owner.m_aRows.assign(step.m_nCount, nullptr);
        for (int i = 0; i < step.m_nCount; ++i) {
          owner.m_aRows[i] = GetRow(step.m_nFirst + i);
          // The slots are emptied first so that DeleteRows finds no row object there that the undo
          // step now refers to.
          SetRow(step.m_nFirst + i, nullptr);
        }
        DeleteRows(step.m_nFirst, step.m_nCount, 1);
        break;
      }
    }
    cell = CellPos{0, step.m_nFirst};
    --m_nRedoPos;
    return 1;
  }

  int TrimUndo(int from) override { return Trim(m_aUndo, m_nUndoPos, from); }
  int TrimRedo(int from) override { return Trim(m_aRedo, m_nRedoPos, from); }

  void ClearHistory() override {
    TrimUndo(0);
    TrimRedo(0);
  }

 protected:
  static Row* CopyOf(const CMxRecord* row) {
    Row* copy = new Row();
    // The copy starts as a newly constructed row, so whatever an overload of HistoryCopy leaves
    // out keeps its constructed value.
    HistoryCopy(*copy, static_cast<const Row&>(*row));
    return copy;
  }

 private:
  CUndoStep* MakeStep(int first, int count, int kind, bool keepDeleted) {
    auto* step = new CUndoStep(first, count, kind);
    if (kind == CUndoStep::modified) {
      step->m_aRows.reserve(count);
      for (int i = 0; i < count; ++i) {
        CMxRecord* row = GetRow(first + i);
        step->m_aRows.push_back(row ? CopyOf(row) : nullptr);
      }
    } else if (kind == CUndoStep::deleted && keepDeleted) {
      step->m_aRows.reserve(count);
      for (int i = 0; i < count; ++i) step->m_aRows.push_back(GetRow(first + i));
    }
    return step;
  }

  void RestoreCopies(const CUndoStep& step) {
    for (int i = 0; i < step.m_nCount; ++i) {
      const int r = step.m_nFirst + i;
      delete static_cast<Row*>(GetRow(r));
      // The table gets a fresh copy and the step keeps its own, so the same step can be applied
      // again after a redo. An index beyond the kept rows counts as an empty row.
      const CMxRecord* kept = i < static_cast<int>(step.m_aRows.size()) ? step.m_aRows[i] : nullptr;
      SetRow(r, kept ? CopyOf(kept) : nullptr);
    }
  }

  static int Trim(std::vector<CUndoStep*>& list, int& position, int from) {
    if (from < 0) from = 0;
    for (size_t i = from; i < list.size(); ++i) {
      for (CMxRecord* row : list[i]->m_aRows) delete static_cast<Row*>(row);
      delete list[i];
    }
    // With five steps and from at 2, two steps remain and the position becomes 2. A from beyond
    // the end removes nothing, yet still moves the position to the end of the list.
    if (static_cast<size_t>(from) < list.size()) list.resize(from);
    position = static_cast<int>(list.size());
    return 1;
  }
};
