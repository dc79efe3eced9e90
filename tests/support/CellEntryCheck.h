#pragma once
// The check every row class passes for the reals typed into its cells: a text
// no card or file could carry is refused and leaves the row as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "records/MxRecord.h"

struct CellEntryCase {
  const char* row;
  std::function<std::unique_ptr<CMxRecord>()> make;
  std::function<void(CMxRecord&, vorn::CArchive&)> store;  // the row's own archive
  int columns;                    // grid columns of the row
  std::vector<int> realColumns;   // the columns that take a real
  std::vector<int> textColumns;   // columns that take a text rather than a number
};

// A case for a row class built by its default constructor, or by `make`.
template <class Row>
CellEntryCase CellCase(const char* name, int columns, std::vector<int> reals, std::vector<int> texts = {},
                       std::function<std::unique_ptr<CMxRecord>()> make = nullptr) {
  if (!make) make = [] { return std::unique_ptr<CMxRecord>(new Row()); };
  return {name, std::move(make), [](CMxRecord& row, vorn::CArchive& ar) { static_cast<Row&>(row).Serialize(ar); },
          columns, std::move(reals), std::move(texts)};
}

// Everything a row shows or writes: its cells, its comment, its card and its archive.
inline std::string RowState(const CellEntryCase& c, CMxRecord& row) {
  std::string state;
  for (int column = 0; column < c.columns; ++column) state += row.GetFieldValue(column) + "|";
  state += "#" + row.GetComment() + "#";
  std::string card;
  if (row.WriteCard(card)) state += card;
  vorn::CArchive ar;
  c.store(row, ar);
  return state + ar.Bytes();
}

// Fills every column, then types each text no card can carry into each real
// column, on a data row and on a comment row: each is refused, the row unchanged.
inline void ExpectNonFiniteRealsRefused(const CellEntryCase& c) {
  SCOPED_TRACE(c.row);
  auto has = [](const std::vector<int>& list, int column) {
    return std::find(list.begin(), list.end(), column) != list.end();
  };
  for (bool commented : {false, true}) {
    std::unique_ptr<CMxRecord> row = c.make();
    for (int column = 0; column < c.columns; ++column)
      row->SetField(column, has(c.realColumns, column) ? "2.5" : has(c.textColumns, column) ? "A" : "7");
    if (commented) row->SetField(-1, "note");
    for (int column : c.realColumns) {
      for (const char* text : {"1e999", "-1e999", "nan", " -INF", "Infinity"}) {
        SCOPED_TRACE(testing::Message() << "column " << column << " \"" << text << "\""
                                        << (commented ? " on a comment row" : ""));
        const std::string before = RowState(c, *row);
        EXPECT_EQ(row->SetField(column, text), 0);
        EXPECT_EQ(RowState(c, *row), before);
      }
    }
    // A large finite value is taken.
    if (!commented) {
      for (int column : c.realColumns) EXPECT_EQ(row->SetField(column, "-1e300"), 1) << "column " << column;
    }
  }
}
