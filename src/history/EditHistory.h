#pragma once
// The edit history of one table: undo and redo lists of steps, each a run of
// rows and how it changed, applied to the table through its row slots.
//
// A modification step keeps copies of the rows as they were; a deletion step
// keeps the removed rows themselves; an insertion keeps nothing. Rows kept by
// a step belong to the step and are destroyed with it.
#include <memory>
#include <vector>

#include "history/UndoStep.h"

class CMxRecord;

// The rows of a table as the history sees them: numbered slots holding a row
// or nothing.
class IRowSlots {
 public:
  virtual CMxRecord* GetSlot(int index) const = 0;
  virtual int SlotCount() const = 0;
  // Stores the row without destroying the one it replaces.
  virtual void SetSlot(int index, CMxRecord* row) = 0;
  // SetSlot for a row that a stopped change took out of the table: what
  // held the row when it went holds it again.
  virtual void PutBackSlot(int index, CMxRecord* row) = 0;
  // True when count empty slots can be opened at first.
  virtual bool CanOpenSlots(int first, int count) const = 0;
  virtual void OpenSlots(int first, int count) = 0;
  // Removes count slots at first, destroying the rows in them.
  virtual void RemoveSlots(int first, int count) = 0;
  // The copy of a row the history keeps (the row class may keep less than the whole row).
  virtual CMxRecord* CopyRow(const CMxRecord& row) const = 0;
  // Gives the row back what a copy made by CopyRow kept of it.
  virtual void RestoreRow(CMxRecord& row, const CMxRecord& kept) const = 0;

 protected:
  ~IRowSlots() = default;
};

class CEditHistory {
 public:
  CEditHistory() = default;
  CEditHistory(const CEditHistory&) = delete;
  CEditHistory& operator=(const CEditHistory&) = delete;
  ~CEditHistory() { Clear(); }

  bool CanUndo() const { return m_nUndoPos > 0; }
  bool CanRedo() const { return m_nRedoPos > 0; }
  // The step the next undo or redo applies, or null.
  const CUndoStep* NextUndo() const { return CanUndo() ? m_aUndo[m_nUndoPos - 1].get() : nullptr; }
  const CUndoStep* NextRedo() const { return CanRedo() ? m_aRedo[m_nRedoPos - 1].get() : nullptr; }

  // Records the rows first .. first+count-1 before a change of the given kind;
  // a new change drops the redo list (set aside until the step is withdrawn
  // or the history does anything else). A step that cannot be made (memory
  // runs short) changes nothing: the rows stay in the table and the redo list
  // stays. A step costs the same however long the lists are.
  void SaveUndo(const IRowSlots& slots, int first, int count, int kind);
  void SaveRedo(const IRowSlots& slots, int first, int count, int kind);

  // Undoes the last change and keeps its redo step. 0 when there is nothing to
  // undo, -1 when the rows cannot be put back (the table is full); the table
  // and the history are then unchanged. `first` receives the step's first row.
  int Undo(IRowSlots& slots, int& first);
  // Applies the step the redo list holds; 0 when there is none, -1 when it cannot.
  // An undo or a redo that runs short of memory changes nothing either.
  int Redo(IRowSlots& slots, int& first);

  // Takes back the newest undo step with the change it recorded, for a change
  // that an exception stopped partway: the rows of a modification's run stay
  // the same objects (anchors and windows may hold them) and get back what
  // the step kept of them; a row the change made in an empty slot goes. An
  // insertion's rows are removed and a deletion's rows come back into their
  // slots, which are opened again when `rowsMoved` says the table had moved
  // its rows. The step is dropped and the redo list it dropped comes back.
  // Only giving a row back its contents may allocate; a row for which that
  // fails too is replaced by the step's copy.
  void Withdraw(IRowSlots& slots, bool rowsMoved);

  // The steps below the undo position are kept; the others are destroyed.
  void TrimUndo(int from) {
    DropSetAside();
    Trim(m_aUndo, m_nUndoPos, from);
  }
  void TrimRedo(int from) {
    DropSetAside();
    Trim(m_aRedo, m_nRedoPos, from);
  }
  void Clear() {
    TrimUndo(0);
    TrimRedo(0);
  }
  int UndoPosition() const { return m_nUndoPos; }
  int RedoPosition() const { return m_nRedoPos; }

 private:
  using StepList = std::vector<std::unique_ptr<CUndoStep>>;

  static std::unique_ptr<CUndoStep> MakeStep(const IRowSlots& slots, int first, int count, int kind, bool keepDeleted);
  static bool CanApply(const IRowSlots& slots, const CUndoStep& step, bool undo);
  static void RestoreCopies(IRowSlots& slots, const CUndoStep& step);
  static void RestoreInPlace(IRowSlots& slots, CUndoStep& step) noexcept;
  static void RemoveSlotsAdded(IRowSlots& slots, const CUndoStep& step);
  static void PutRows(IRowSlots& slots, int first, int count, std::vector<std::unique_ptr<CMxRecord>>& rows);
  static void PutBackDeleted(IRowSlots& slots, CUndoStep& step, bool openSlots, bool stopped);
  static void Trim(StepList& list, int& position, int from);
  void SetAsideRedo();
  void GiveBackSetAside();
  void DropSetAside();

  StepList m_aUndo;
  int m_nUndoPos = 0;
  StepList m_aRedo;
  int m_nRedoPos = 0;
  // The redo list that the newest step dropped, with the undone steps it
  // brings back into force (a redone deletion's step keeps the rows again).
  StepList m_aSetAsideUndo;
  StepList m_aSetAsideRedo;
  int m_nSetAsideRedoPos = 0;
  bool m_bSetAside = false;
};
