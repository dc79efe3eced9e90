#pragma once
// Printed property sheets: a row printed as a block of labelled cells. A
// sheet is a list of cells, each with its line in the block, its horizontal
// extent, its alignment and either a fixed label or a value of the row.
#include <span>

enum SheetAlign { kSheetLeft = 0, kSheetRight = 2, kSheetCentre = 6 };

struct SheetCell {
  int line;    // in the row's block, from 1
  int extent;  // n > 0: n digit widths plus the margins; -p: p percent of the block; 0: to its right end
  int align;   // SheetAlign
  const char* label;  // null: the cell shows a value of the row
};

// The layout queries of the print path: what 1 the number of cells, 2 a
// cell's line, 3 its extent, 4 its alignment; anything else 0.
int SheetLayout(std::span<const SheetCell> cells, int what, int cell);
