#pragma once
// A table that keeps its edit history, one instance per row class: the
// table's slots as the history sees them, and the table operations of undo
// and redo over the history engine.
#include <memory>

#include "history/EditHistory.h"
#include "platform/Prompts.h"
#include "tables/DataTable.h"

// How the history copies a row. A row class whose history copies less than
// the whole row provides its own overload.
template <class Row>
void HistoryCopy(Row& to, const Row& from) {
  to.Copy(from);
}

inline constexpr const char* kUndoTableFullText = "表の行数が上限の 65536 行に達しているため、元に戻せません。";
inline constexpr const char* kRedoTableFullText = "表の行数が上限の 65536 行に達しているため、やり直せません。";

template <class Row>
class CUndoTable : public CDataTable, private IRowSlots {
 public:
  int Undo(CellPos& cell, int = 0) override { return Apply(true, cell); }
  int Redo(CellPos& cell, int = 0) override { return Apply(false, cell); }
  // The history applies a step and keeps its counterpart in one operation.
  int ApplyUndo(CellPos& cell, int = 0) override { return Undo(cell); }
  int ApplyRedo(CellPos& cell, int = 0) override { return Redo(cell); }

  int SaveUndo(int first, int count, int kind) override {
    m_history.SaveUndo(*this, first, count, kind);
    return 1;
  }
  int SaveRedo(int first, int count, int kind) override {
    m_history.SaveRedo(*this, first, count, kind);
    return 1;
  }
  int TrimUndo(int from) override {
    m_history.TrimUndo(from);
    return 1;
  }
  int TrimRedo(int from) override {
    m_history.TrimRedo(from);
    return 1;
  }
  void ClearHistory() override { m_history.Clear(); }
  bool CanUndo() const override { return m_history.CanUndo(); }
  bool CanRedo() const override { return m_history.CanRedo(); }
  int GetUndoPosition() const override { return m_history.UndoPosition(); }
  void WithdrawUndo(bool rowsMoved) override {
    m_history.Withdraw(*this, rowsMoved);
    Touch();
  }

  const CEditHistory& History() const { return m_history; }

 protected:
  static Row* CopyOf(const CMxRecord* row) {
    auto copy = std::make_unique<Row>();
    HistoryCopy(*copy, static_cast<const Row&>(*row));
    return copy.release();
  }

 private:
  int Apply(bool undo, CellPos& cell) {
    int first = 0;
    const int result = undo ? m_history.Undo(*this, first) : m_history.Redo(*this, first);
    if (result < 0) {
      vorn::CurrentPrompts().Message(undo ? kUndoTableFullText : kRedoTableFullText, vorn::Buttons::ok,
                                     vorn::Icon::warning);
      return 0;
    }
    if (result > 0) {
      cell = CellPos{0, first};
      Touch();
    }
    return result;
  }

  CMxRecord* GetSlot(int index) const override { return GetRow(index); }
  int SlotCount() const override { return GetRowCount(); }
  void SetSlot(int index, CMxRecord* row) override { SetRow(index, row); }
  void PutBackSlot(int index, CMxRecord* row) override { PutBackRow(index, row); }
  bool CanOpenSlots(int first, int count) const override {
    return first < GetRowCount() ? CanHold(count) : first + count <= kMaxRows;
  }
  void OpenSlots(int first, int count) override { InsertRows(first, count); }
  void RemoveSlots(int first, int count) override { DeleteRows(first, count, 1); }
  CMxRecord* CopyRow(const CMxRecord& row) const override { return CopyOf(&row); }
  void RestoreRow(CMxRecord& row, const CMxRecord& kept) const override {
    HistoryCopy(static_cast<Row&>(row), static_cast<const Row&>(kept));
  }

  CEditHistory m_history;
};
