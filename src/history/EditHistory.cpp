#include "history/EditHistory.h"

#include <algorithm>

std::unique_ptr<CUndoStep> CEditHistory::MakeStep(const IRowSlots& slots, int first, int count, int kind,
                                                  bool keepDeleted) {
  auto step = std::make_unique<CUndoStep>(first, count, kind);
  step->m_nSlotCount = slots.SlotCount();
  const bool keepsRows = kind == CUndoStep::modified || (kind == CUndoStep::deleted && keepDeleted);
  if (!keepsRows) return step;
  step->m_aRows.reserve(count);
  for (int i = 0; i < count; ++i) {
    CMxRecord* row = slots.GetSlot(first + i);
    if (kind == CUndoStep::modified)
      step->m_aRows.emplace_back(row ? slots.CopyRow(*row) : nullptr);
    else
      step->m_aRows.emplace_back(row);  // the deleted row itself passes into the step
  }
  return step;
}

// The lists have room for the step and for what it sets aside before a
// deleted row passes into it, and nothing is dropped before the step is made.
// The undo list grows by half its size at a time, so that a step moves none.
void CEditHistory::SaveUndo(const IRowSlots& slots, int first, int count, int kind) {
  DropSetAside();
  const std::size_t needed = static_cast<std::size_t>(m_nUndoPos) + 1;
  if (m_aUndo.capacity() < needed) m_aUndo.reserve(std::max(needed, m_aUndo.capacity() * 3 / 2));
  m_aSetAsideUndo.reserve(m_aUndo.size() - m_nUndoPos);
  auto step = MakeStep(slots, first, count, kind, true);
  SetAsideRedo();
  m_aUndo.push_back(std::move(step));
  m_nUndoPos = static_cast<int>(m_aUndo.size());
}

// Moves the redo list and the undone steps aside, into room already made.
void CEditHistory::SetAsideRedo() {
  for (std::size_t i = m_nUndoPos; i < m_aUndo.size(); ++i) m_aSetAsideUndo.push_back(std::move(m_aUndo[i]));
  m_aUndo.erase(m_aUndo.begin() + m_nUndoPos, m_aUndo.end());
  std::swap(m_aRedo, m_aSetAsideRedo);
  m_nSetAsideRedoPos = m_nRedoPos;
  m_nRedoPos = 0;
  m_bSetAside = true;
}

// The undo list never gives back room, so the undone steps fit where they were.
void CEditHistory::GiveBackSetAside() {
  if (!m_bSetAside) return;
  for (std::unique_ptr<CUndoStep>& step : m_aSetAsideUndo) m_aUndo.push_back(std::move(step));
  m_aSetAsideUndo.clear();
  std::swap(m_aRedo, m_aSetAsideRedo);
  m_nRedoPos = m_nSetAsideRedoPos;
  m_bSetAside = false;
}

void CEditHistory::DropSetAside() {
  m_aSetAsideUndo.clear();
  m_aSetAsideRedo.clear();
  m_bSetAside = false;
}

void CEditHistory::SaveRedo(const IRowSlots& slots, int first, int count, int kind) {
  DropSetAside();
  auto step = MakeStep(slots, first, count, kind, false);
  TrimRedo(m_nRedoPos);
  m_aRedo.push_back(std::move(step));
  m_nRedoPos = static_cast<int>(m_aRedo.size());
}

// Only putting rows back can fail: the table may have filled up since.
bool CEditHistory::CanApply(const IRowSlots& slots, const CUndoStep& step, bool undo) {
  const bool opensRows = undo ? step.m_nKind == CUndoStep::deleted : step.m_nKind == CUndoStep::inserted;
  return !opensRows || slots.CanOpenSlots(step.m_nFirst, step.m_nCount);
}

// Puts the rows into the run of count slots from first, in place of the rows
// there, which are destroyed; a missing or null entry leaves its slot empty.
// Nothing here allocates.
void CEditHistory::PutRows(IRowSlots& slots, int first, int count, std::vector<std::unique_ptr<CMxRecord>>& rows) {
  for (int i = 0; i < count; ++i) {
    delete slots.GetSlot(first + i);
    slots.SetSlot(first + i, i < static_cast<int>(rows.size()) ? rows[i].release() : nullptr);
  }
}

// Every copy is made before a row changes, so that a lack of memory changes none.
void CEditHistory::RestoreCopies(IRowSlots& slots, const CUndoStep& step) {
  std::vector<std::unique_ptr<CMxRecord>> copies;
  copies.reserve(step.m_aRows.size());
  for (const std::unique_ptr<CMxRecord>& kept : step.m_aRows)
    copies.emplace_back(kept ? slots.CopyRow(*kept) : nullptr);
  PutRows(slots, step.m_nFirst, step.m_nCount, copies);
  RemoveSlotsAdded(slots, step);
}

// Empty slots that a change opened after the last row (a value typed below
// it) go when the rows are put back as they were; a row stored there since
// in another way stays, with the slots before it.
void CEditHistory::RemoveSlotsAdded(IRowSlots& slots, const CUndoStep& step) {
  const int end = slots.SlotCount();
  int keep = end;
  while (keep > step.m_nSlotCount && !slots.GetSlot(keep - 1)) --keep;
  if (keep < end) slots.RemoveSlots(keep, end - keep);
}

// The rows of a deletion go back into their slots, opened first when the
// table had removed them; the rows belong to the table again. Those of a
// stopped deletion are held again as they were held before it.
void CEditHistory::PutBackDeleted(IRowSlots& slots, CUndoStep& step, bool openSlots, bool stopped) {
  if (openSlots) slots.OpenSlots(step.m_nFirst, step.m_nCount);
  for (int i = 0; i < step.m_nCount; ++i) {
    std::unique_ptr<CMxRecord>* kept = i < static_cast<int>(step.m_aRows.size()) ? &step.m_aRows[i] : nullptr;
    CMxRecord* row = kept ? kept->release() : nullptr;
    stopped ? slots.PutBackSlot(step.m_nFirst + i, row) : slots.SetSlot(step.m_nFirst + i, row);
  }
}

int CEditHistory::Undo(IRowSlots& slots, int& first) {
  if (!CanUndo()) return 0;
  DropSetAside();
  CUndoStep& step = *m_aUndo[m_nUndoPos - 1];
  if (!CanApply(slots, step, true)) return -1;
  SaveRedo(slots, step.m_nFirst, step.m_nCount, step.m_nKind);
  try {
    switch (step.m_nKind) {
      case CUndoStep::modified: RestoreCopies(slots, step); break;
      case CUndoStep::inserted: slots.RemoveSlots(step.m_nFirst, step.m_nCount); break;
      case CUndoStep::deleted: PutBackDeleted(slots, step, true, false); break;
    }
  } catch (...) {
    // The undo did not happen: neither does its redo step.
    TrimRedo(m_nRedoPos - 1);
    throw;
  }
  first = step.m_nFirst;
  --m_nUndoPos;
  return 1;
}

int CEditHistory::Redo(IRowSlots& slots, int& first) {
  if (!CanRedo()) return 0;
  DropSetAside();
  CUndoStep& step = *m_aRedo[m_nRedoPos - 1];
  if (!CanApply(slots, step, false)) return -1;
  switch (step.m_nKind) {
    case CUndoStep::modified: RestoreCopies(slots, step); break;
    case CUndoStep::inserted: slots.OpenSlots(step.m_nFirst, step.m_nCount); break;
    case CUndoStep::deleted: {
      // The undo step that comes back into force keeps the rows again.
      if (static_cast<int>(m_aUndo.size()) <= m_nUndoPos) return 0;
      CUndoStep& owner = *m_aUndo[m_nUndoPos];
      owner.m_aRows.clear();
      owner.m_aRows.reserve(step.m_nCount);
      for (int i = 0; i < step.m_nCount; ++i) {
        owner.m_aRows.emplace_back(slots.GetSlot(step.m_nFirst + i));
        slots.SetSlot(step.m_nFirst + i, nullptr);
      }
      try {
        slots.RemoveSlots(step.m_nFirst, step.m_nCount);
      } catch (...) {
        PutBackDeleted(slots, owner, false, false);
        throw;
      }
      break;
    }
  }
  first = step.m_nFirst;
  --m_nRedoPos;
  ++m_nUndoPos;
  return 1;
}

// The rows of a stopped modification keep their objects and get back their
// contents; a row that was empty before goes again.
void CEditHistory::RestoreInPlace(IRowSlots& slots, CUndoStep& step) noexcept {
  for (int i = 0; i < step.m_nCount; ++i) {
    const int index = step.m_nFirst + i;
    std::unique_ptr<CMxRecord>* kept = i < static_cast<int>(step.m_aRows.size()) ? &step.m_aRows[i] : nullptr;
    CMxRecord* row = slots.GetSlot(index);
    if (row && kept && *kept) {
      try {
        slots.RestoreRow(*row, **kept);
        continue;
      } catch (...) {
      }
    }
    delete row;
    slots.SetSlot(index, kept ? kept->release() : nullptr);
  }
}

void CEditHistory::Withdraw(IRowSlots& slots, bool rowsMoved) {
  if (!CanUndo()) return;
  CUndoStep& step = *m_aUndo[m_nUndoPos - 1];
  switch (step.m_nKind) {
    case CUndoStep::modified: RestoreInPlace(slots, step); break;
    case CUndoStep::inserted:
      if (rowsMoved) slots.RemoveSlots(step.m_nFirst, step.m_nCount);
      break;
    case CUndoStep::deleted: PutBackDeleted(slots, step, rowsMoved, true); break;
  }
  Trim(m_aUndo, m_nUndoPos, m_nUndoPos - 1);
  GiveBackSetAside();
}

void CEditHistory::Trim(StepList& list, int& position, int from) {
  if (from < 0) from = 0;
  if (static_cast<size_t>(from) < list.size()) list.resize(from);
  position = static_cast<int>(list.size());
}
