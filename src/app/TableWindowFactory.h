#pragma once
// The grid window of a table-window kind, made by the table grids.
class CZVornDoc;
class QWidget;

// Creates the grid view of the window kind (1 to 8, 11, 12, 18, 20 to 27,
// 2001 to 2012) on the document's table, as a child of `parent`.
QWidget* CreateTableWindow(int nKind, CZVornDoc& doc, QWidget* parent);
