// A text about to be written into cells of a table is asked of every cell
// first, in the order of the writes, and a refusal names its cell.
#include <gtest/gtest.h>

#include "tables/CellRefusal.h"
#include "tables/NodesTable.h"
#include "tables/SupportTable.h"

namespace {

// A node grid whose second row is a comment row and whose fourth slot is empty.
void FillNodes(CNodesTable& table) {
  table.SetCell(0, 0, "1");
  table.SetCell(1, -1, "support line");
  table.SetCell(2, 0, "3");
}

}  // namespace

TEST(CellRefusal, CellsAreAskedInTheOrderOfTheirWrites) {
  CNodesTable nodes;
  FillNodes(nodes);
  struct Ask {
    int column;
    const char* text;
    CellRefusal why;
  };
  struct Case {
    const char* what;
    int row;
    std::vector<Ask> asks;
  };
  using R = CellRefusal;
  const Case cases[] = {
      {"data row", 0, {{0, "5", R::none}, {1, "1e400", R::outOfRange}}},
      {"empty slot past the data", 5, {{0, "123456789012", R::outOfRange}, {1, "2.5", R::none}}},
      {"comment row", 1, {{1, "5", R::commentRow}, {2, "", R::none}}},
      {"comment row from its number on", 1, {{0, "5", R::none}, {1, "5", R::none}, {2, "1e400", R::outOfRange}}},
      {"comment row from a new comment on", 1, {{0, "$other", R::none}, {1, "5", R::commentRow}}},
      {"data row made a comment row", 0, {{0, "$note", R::none}, {1, "5", R::commentRow}}},
      {"data row given a comment", 2, {{-1, "note", R::none}, {1, "5", R::commentRow}, {2, " ", R::none}}},
      {"whole number with an exponent", 0, {{0, "1E+05", R::none}, {0, "15e-1", R::notWhole}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CCellEntryCheck check(nodes, c.row);
    for (const Ask& ask : c.asks) EXPECT_EQ(check.Ask(ask.column, ask.text), ask.why) << ask.text;
  }
  CSupportTable supports;
  CCellEntryCheck check(supports, 0);
  EXPECT_EQ(check.Ask(3, "5"), R::notAFlag);
  // Asking writes nothing.
  EXPECT_EQ(supports.GetRowCount(), 0);
  EXPECT_EQ(nodes.GetRow(1)->GetComment(), "support line");
}

// Whether the texts asked of a row would change it: the same values do not,
// nor an empty text in an empty slot; a new value, a comment or an emptied row do.
TEST(CellRefusal, TheCheckTellsWhetherTheTextsChangeTheRow) {
  CNodesTable nodes;
  FillNodes(nodes);
  nodes.SetCell(0, 1, "10.5");
  struct Case {
    const char* what;
    int row;
    std::vector<std::pair<int, const char*>> cells;
    bool changes;
  };
  const Case cases[] = {
      {"own values", 0, {{0, "1"}, {1, "10.5"}, {2, ""}}, false},
      {"own value written otherwise", 0, {{1, "1.05e1"}}, false},
      {"own comment", 1, {{-1, "support line"}}, false},
      {"empty text in an empty slot", 3, {{1, ""}}, false},
      {"empty text past the last row", 9, {{0, ""}, {1, ""}}, false},
      {"new value", 0, {{1, "10.25"}}, true},
      {"comment", 0, {{0, "$note"}}, true},
      {"row emptied", 2, {{0, ""}}, true},
      {"value in an empty slot", 3, {{1, "2"}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CCellEntryCheck check(nodes, c.row);
    for (const auto& [column, text] : c.cells) EXPECT_EQ(check.Ask(column, text), CellRefusal::none);
    EXPECT_EQ(check.Changes(), c.changes);
  }
}

TEST(CellRefusal, MessagesNameTheCellByRowAndColumnTitle) {
  CNodesTable nodes;
  CSupportTable supports;
  using R = CellRefusal;
  EXPECT_EQ(CellRefusalMessage(nodes, 1, 0, "123456789012", R::outOfRange, CellEntry::typed),
            "2行目「節点番号」の「123456789012」は扱える数値の範囲を超えるため、入力できません。");
  EXPECT_EQ(CellRefusalMessage(nodes, 0, 1, " 1e400 ", R::outOfRange, CellEntry::pasted),
            "1行目「X 座標」の「1e400」は扱える数値の範囲を超えるため、貼り付けできません。");
  EXPECT_EQ(CellRefusalMessage(supports, 6, 1, "5", R::notAFlag, CellEntry::typed),
            "7行目「X方向拘束」の「5」は0か1ではないため、入力できません。");
  EXPECT_EQ(CellRefusalMessage(nodes, 2, 3, "inf", R::notANumber, CellEntry::typed),
            "3行目「Z 座標」の「inf」は数値ではないため、入力できません。");
  EXPECT_EQ(CellRefusalMessage(nodes, 1, 2, "5", R::commentRow, CellEntry::typed),
            "2行目はコメント行のため、「Y 座標」に「5」は入力できません。");
  EXPECT_EQ(CellRefusalMessage(nodes, 0, 0, "15e-1", R::notWhole, CellEntry::pasted),
            "1行目「節点番号」の「15e-1」は整数ではないため、貼り付けできません。");
}
