#pragma once
// The fiber-section table ("/sections"), printed as one block per section:
// a labelled header with a sketch of the section, then one line per part.
#include <optional>
#include <string>
#include <unordered_map>

#include "tables/RowIndex.h"
#include "tables/RowTable.h"
#include "platform/Canvas.h"
#include "records/MxSection.h"

class CSectionTable : public CRowTable<CMxSection> {
 public:
  // Questions of the printed section block's cell layout.
  enum PrintQuery {
    printCellCount = 0,  // cells of a print row
    printCellLine = 1,   // 1-based text line of a cell
    printCellRight = 2,  // right edge: > 0 digit widths, < 0 per cent of the block width, 0 the block's edge
    printCellAlign = 3,  // 0 left, 2 right, 6 centred
  };

  CSectionTable();

  // Not printed as a list of columns.
  int ColumnLayout(int full) override;

  // The first section with the property number, or null.
  CMxSection* FindByNumber(int number) const;
  // 1-based position of the section's row (empty rows counted); 0 when not in the table.
  int GetRowNumber(const CMxSection* section) const;

  static int GetPrintLayout(int query, int printRow, int cell);
  static std::string GetPrintText(int printRow, int cell, const CMxSection& section);
  static vorn::Rect GetSketchRect(int left, int top, int lineHeight, int blockWidth, int right, int direction);
  // Draws the section's blocks and bars fitted to the rectangle.
  static void DrawSectionSketch(vorn::Canvas& canvas, const CMxSection& section, int left, int top, int right,
                                int bottom);

 private:
  CRowIndex m_byNumber{*this, IndexedRows::all, RowNumbers<CMxSection>([](const CMxSection& row, HeldNumbers& held) {
                         held.Add(NumberSeries::Single(row.m_nNo));
                       })};
  mutable std::unordered_map<const CMxSection*, int> m_rowOf;
  mutable std::optional<unsigned long> m_rowOfGeneration;
};

using CSectionsTable = CSectionTable;
