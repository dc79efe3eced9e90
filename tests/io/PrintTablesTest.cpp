#include <gtest/gtest.h>

#include "io/PrintTestSupport.h"

using vorn::Point;
using vorn::TextAlign;

namespace {

// Lengths of the default (normal) metrics on the recording canvas: digit 15
// (the text "8" at font height 30), line 40, title row 70, row numbers 70.
constexpr int kListLeft = 350, kListTop = -330, kHeadingTop = -400, kRowNumbers = 70;

class NodeListTest : public ::testing::Test {
 protected:
  NodeListTest() {
    AddNode(model, 1, 0, 0, 0, 5, 1);  // nodes 1 to 5
    AddNode(model, 10, 1, 2, 3);
    auto* comment = new CMxNode;
    comment->SetField(-1, "橋脚");
    model.m_nodes.AddRow(comment);
    SelectOnly(model, {1});
  }
  void DrawFirstPage() {
    ASSERT_EQ(printer.CountPages(dc, kA4), 1);
    dc.Clear();
    printer.DrawPage(dc, kA4, 1);
  }
  // Right edge of print column i, from the block's left edge.
  int ColumnRight(int i) {
    int x = kRowNumbers;
    for (int c = 0; c <= i; ++c) x += model.m_nodes.GetPrintColumnWidth(c) * 15 + 10;
    return x;
  }

  CMxDataMng model;
  CListPrinter printer{model};
  PageCanvas dc;
};

TEST_F(NodeListTest, FirstPageWithGeneratedRowsExpanded) {
  DrawFirstPage();
  const PrintedText* title = dc.Find("節点");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->at, (Point{kListLeft, kListTop - 5}));
  EXPECT_EQ(title->align, AlignOf(TextAlign::left, TextAlign::top));
  EXPECT_TRUE(dc.HasCall("font ＭＳ ゴシック 60"));

  ASSERT_EQ(model.m_nodes.GetPrintColumnCount(), 4) << "End and Inc are not printed";
  EXPECT_EQ(dc.Find("行")->at, (Point{kListLeft + kRowNumbers / 2, kHeadingTop - 5}));
  const PrintedText* heading = dc.Find("節点番号");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->at, (Point{kListLeft + (kRowNumbers + ColumnRight(0)) / 2, kHeadingTop - 5}));
  EXPECT_EQ(heading->align, AlignOf(TextAlign::center, TextAlign::top));

  // Numbers right-aligned in their column, one line each, nodes 1 to 5 in ascending order.
  const int numberX = kListLeft + ColumnRight(0) - 5;
  EXPECT_EQ(dc.TextsAt(numberX), (std::vector<std::string>{"1", "2", "3", "4", "5", "10"}));
  for (const PrintedText& t : dc.texts)
    if (t.at.x == numberX) {
      EXPECT_EQ(t.align, AlignOf(TextAlign::right, TextAlign::top));
    }
  const PrintedText* five = nullptr;
  for (const PrintedText& t : dc.texts)
    if (t.at.x == numberX && t.text == "5") five = &t;
  EXPECT_EQ(five->at.y, kHeadingTop - 5 * 40 - 5);
  EXPECT_EQ(dc.TextsAt(kListLeft + ColumnRight(1) - 5)[4], model.m_nodes.GetRow(0)->GetFieldText(1, 4));

  // Row numbers count the expanded lines; the comment row shows its comment.
  EXPECT_EQ(dc.TextsAt(kListLeft + kRowNumbers - 5), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
  const PrintedText* comment = dc.Find("橋脚");
  ASSERT_NE(comment, nullptr);
  EXPECT_EQ(comment->at, (Point{kListLeft + kRowNumbers + 5, kHeadingTop - 7 * 40 - 5}));

  // The ruled box: the heading row and seven line rows.
  const int right = kListLeft + ColumnRight(3);
  EXPECT_TRUE(dc.HasCall(vorn::StrFormat("rectangle (%d,%d,%d,%d)", kListLeft, kHeadingTop, right, kHeadingTop - 320)));
}

TEST_F(NodeListTest, OneLinePerRowWithEndAndInc) {
  model.m_print.flags &= ~PRINT_OPT_EXPAND_GENERATED;
  DrawFirstPage();
  ASSERT_EQ(model.m_nodes.GetPrintColumnCount(), 9);
  EXPECT_EQ(dc.TextsAt(kListLeft + ColumnRight(0) - 5), (std::vector<std::string>{"1", "10"}));
  EXPECT_EQ(dc.TextsAt(kListLeft + ColumnRight(4) - 5), (std::vector<std::string>{"5"}));
  EXPECT_EQ(dc.TextsAt(kListLeft + ColumnRight(5) - 5), (std::vector<std::string>{"1"}));
}

TEST_F(NodeListTest, CommentsAreCutToTheTableWidth) {
  model.m_nodes.GetRow(2)->SetField(-1, std::string(200, 'x'));
  DrawFirstPage();
  const int W = ColumnRight(3) - kRowNumbers;
  EXPECT_NE(dc.Find(std::string(W / 15, 'x')), nullptr);
}

TEST_F(NodeListTest, EmptySlotsPrintEmptyNumberedLines) {
  model.m_nodes.InsertRows(1, 1);
  DrawFirstPage();
  EXPECT_EQ(dc.TextsAt(kListLeft + kRowNumbers - 5).size(), 8u);
  EXPECT_EQ(dc.TextsAt(kListLeft + ColumnRight(0) - 5), (std::vector<std::string>{"1", "2", "3", "4", "5", "10"}));
}

// Seven lines on a page wide enough for two blocks: blocks of four lines, the
// second holding lines 5 to 7 and a numbered empty slot 8.
TEST(PrintTablePage, TiersSpreadTheLastLinesOverTheBlocks) {
  CMxDataMng model;
  AddNodes(model, 7);
  SelectOnly(model, {1});
  model.m_nodes.ColumnLayout(0);
  const int B = model.m_nodes.GetPrintWidth() * 15 + 10 * model.m_nodes.GetPrintColumnCount() + 50 + 70;
  const int area = 2 * B + 100 + 10;  // list width 2B + 10
  model.m_print.margins.right = 2000 - 300 - area;
  CListPrinter printer(model);
  PageCanvas dc;
  ASSERT_EQ(printer.CountPages(dc, kA4), 1);
  dc.Clear();
  printer.DrawPage(dc, kA4, 1);
  EXPECT_EQ(dc.TextsAt(kListLeft + 70 - 5), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(dc.TextsAt(kListLeft + B + 70 - 5), (std::vector<std::string>{"5", "6", "7", "8"}));
  int headings = 0;
  for (const PrintedText& t : dc.texts) headings += t.text == "節点番号";
  EXPECT_EQ(headings, 2);

  model.m_print.flags &= ~PRINT_OPT_TIERS;
  dc.Clear();
  printer.CountPages(dc, kA4);
  printer.DrawPage(dc, kA4, 1);
  EXPECT_EQ(dc.TextsAt(kListLeft + 70 - 5).size(), 7u);
}

}  // namespace
