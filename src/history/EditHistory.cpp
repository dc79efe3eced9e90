#include "history/EditHistory.h"

std::unique_ptr<CUndoStep> CEditHistory::MakeStep(const IRowSlots& slots, int first, int count, int kind,
                                                  bool keepDeleted) {
  auto step = std::make_unique<CUndoStep>(first, count, kind);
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

void CEditHistory::SaveUndo(const IRowSlots& slots, int first, int count, int kind) {
  TrimRedo(0);
  auto step = MakeStep(slots, first, count, kind, true);
  TrimUndo(m_nUndoPos);
  m_aUndo.push_back(std::move(step));
  m_nUndoPos = static_cast<int>(m_aUndo.size());
}

void CEditHistory::SaveRedo(const IRowSlots& slots, int first, int count, int kind) {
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

void CEditHistory::RestoreCopies(IRowSlots& slots, const CUndoStep& step) {
  for (int i = 0; i < step.m_nCount; ++i) {
    const int r = step.m_nFirst + i;
    delete slots.GetSlot(r);
    const CMxRecord* kept = i < static_cast<int>(step.m_aRows.size()) ? step.m_aRows[i].get() : nullptr;
    slots.SetSlot(r, kept ? slots.CopyRow(*kept) : nullptr);
  }
}

int CEditHistory::Undo(IRowSlots& slots, int& first) {
  if (!CanUndo()) return 0;
  CUndoStep& step = *m_aUndo[m_nUndoPos - 1];
  if (!CanApply(slots, step, true)) return -1;
  SaveRedo(slots, step.m_nFirst, step.m_nCount, step.m_nKind);
  first = step.m_nFirst;
  switch (step.m_nKind) {
    case CUndoStep::modified: RestoreCopies(slots, step); break;
    case CUndoStep::inserted: slots.RemoveSlots(step.m_nFirst, step.m_nCount); break;
    case CUndoStep::deleted:
      slots.OpenSlots(step.m_nFirst, step.m_nCount);
      for (int i = 0; i < step.m_nCount; ++i) {
        std::unique_ptr<CMxRecord>* kept = i < static_cast<int>(step.m_aRows.size()) ? &step.m_aRows[i] : nullptr;
        slots.SetSlot(step.m_nFirst + i, kept ? kept->release() : nullptr);
      }
      break;
  }
  --m_nUndoPos;
  return 1;
}

int CEditHistory::Redo(IRowSlots& slots, int& first) {
  if (!CanRedo()) return 0;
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
      for (int i = 0; i < step.m_nCount; ++i) {
        owner.m_aRows.emplace_back(slots.GetSlot(step.m_nFirst + i));
        slots.SetSlot(step.m_nFirst + i, nullptr);
      }
      slots.RemoveSlots(step.m_nFirst, step.m_nCount);
      break;
    }
  }
  first = step.m_nFirst;
  --m_nRedoPos;
  ++m_nUndoPos;
  return 1;
}

void CEditHistory::Trim(StepList& list, int& position, int from) {
  if (from < 0) from = 0;
  if (static_cast<size_t>(from) < list.size()) list.resize(from);
  position = static_cast<int>(list.size());
}
