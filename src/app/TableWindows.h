#pragma once
// The table windows: one spreadsheet grid per table of the model that the
// user edits by hand, each with its window kind, table, title, help lines,
// text column and row limit.
#include <array>
#include <span>

class CMxDataMng;
class QWidget;

struct TableWindowKind {
  int nKind;                // key of the main frame's window registry
  int nTableId;             // key of CMxDataMng::GetTableById
  const char* szViewClass;  // the window's object name
  const char* szTitle;
  // Help lines beside the grid; the first character of each is its colour
  // digit ('0' black, '1' dark green, '2' dark grey, '3' red).
  std::span<const char* const> helpLines;
  int nTextColumn;  // grid column (from 1) that takes typed text verbatim; 0 none
  int nRowLimit;    // highest row the grid lets the user reach; 0 no limit
};

extern const std::array<TableWindowKind, 31> kTableWindowKinds;

// The kind's entry, or null for a number that is no table window kind.
const TableWindowKind* FindTableWindowKind(int nKind);

// A grid window (a CFlexView) on the kind's table of the model, titled and
// ready to show; null for a number that is no table window kind. The
// document's variant (app/TableWindowFactory.h) also marks the document
// modified on every write, and redraws the grid when the document updates
// its views and after any grid window of the document wrote to the model.
QWidget* CreateTableWindow(int nKind, CMxDataMng& data, QWidget* parent = nullptr);
