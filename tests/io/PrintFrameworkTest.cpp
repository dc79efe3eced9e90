/*
 * Checks the print settings and the job level of list printing: which items are chosen, how header
 * macros expand, and how pages are counted, drawn one at a time or refused. The fixture shares one
 * model, one printer on that model and one recording canvas. A test fills the model, asks
 * CountPages for the number of pages, then has DrawPage draw a page by its number and reads back
 * the recorded texts and calls. CountPages records on the canvas it is given too, so a test clears
 * that canvas or takes a new one before it looks at a drawn page.
 */
#include <gtest/gtest.h>

#include "io/PrintFramework.h"
#include "io/PrintTestSupport.h"

using vorn::Rect;
using vorn::TextAlign;

namespace {

// tm_mon counts from 0, so 2 is March, and tm_year counts from 1900. Printed, this time reads
// 9:07, which shows that the hour is not padded but the minute is.
std::tm FixedTime() {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 9;
  t.tm_min = 7;
  return t;
}

TEST(PrintSettings, ItemsDensityAndStyle) {
  CMxDataMng m;
  EXPECT_TRUE(TestPrintFlag(m.m_print, PRINT_OPT_RULES | PRINT_OPT_TIERS));
  EXPECT_FALSE(TestPrintFlag(m.m_print, PRINT_OPT_PAGE_PER_ITEM | PRINT_OPT_ALL_LISTS));

  // Selecting item 5 brings in its companions 6 to 10 and 31 to 34. A slot of the items array
  // holds the number of a selected item, or 0 when it is free.
  SelectOnly(m, {5});
  std::vector<int> selected;
  for (int v : m.m_print.items)
    if (v) selected.push_back(v);
  EXPECT_EQ(selected, (std::vector<int>{5, 6, 7, 8, 9, 10, 31, 32, 33, 34}));
  // Neither 50 nor 0 is taken as an item, so the ten selected slots stay as they were.
  SelectPrintItem(m.m_print, 50);
  SelectPrintItem(m.m_print, 0);
  EXPECT_EQ(std::count_if(m.m_print.items.begin(), m.m_print.items.end(), [](int v) { return v != 0; }), 10);

  SetPrintDensity(m.m_print, false);
  // A reference, not a copy: the checks below see what the later calls change in the model.
  const CPrintSettings& s = m.m_print;
  EXPECT_EQ((std::vector<int>{s.bodyFontHeight, s.titleFontHeight, s.lineSpacing, s.columnPadding, s.furtherWidth,
                              s.firstRulingPen, s.secondRulingPen}),
            (std::vector<int>{20, 30, 0, 0, 20, 1, 1}));
  EXPECT_EQ(s.insets, (Rect{20, 20, 20, 20}));
  SetPrintDensity(m.m_print, true);
  EXPECT_EQ(s.insets, (Rect{50, 30, 50, 30}));
  EXPECT_EQ(s.bodyFontHeight, 30);

  SetPrintStyle(m.m_print, PRINT_OPT_FRAME, {"a", "b", "c", "d", "e", "f"}, {250, 100, 100, 100});
  // The style replaces the flags as a whole, so the rules and tiers options that were on at the
  // start are now gone.
  EXPECT_EQ(s.flags, PRINT_OPT_FRAME);
  EXPECT_EQ(s.headerFooter[5], "f");
  EXPECT_EQ(s.margins.left, 250);
}

// The cases pin the order %P, %N, %D: a title can bring in a macro that is replaced later, but not
// one that is already done.
TEST(PrintSettings, HeaderMacrosInTheirOrder) {
  const std::tm now = FixedTime();
  struct Case {
    const char* text;
    const char* path;
    const char* title;
    const char* expected;
  } cases[] = {
      {"%D %T", "", "", "2024年3月5日 9:07"},
      {"- %P -", "", "", "- 3 -"},
      {"%N", "", "%D", "2024年3月5日"},  // a title with %D has the date put in
      {"%N", "", "%N", "%N"},            // the title's %N is not searched again
      {"%N", "", "%P", "%P"},            // %P was replaced before the title came in
      {"%F", "/m/%F.fem", "", "/m/%F.fem"},
      {"", "x", "y", ""},
      {"%P%P", "", "", "33"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandHeaderMacros(c.text, 3, c.path, c.title, now), c.expected) << c.text;
}

TEST(PrintSettings, PageRectFollowsTheAxis) {
  CMxDataMng m;
  // Where y runs negative down the page, the top margin of 300 gives -300; where it grows
  // downwards, the same margin gives +300. The margins are in the order left, top, right, bottom.
  EXPECT_EQ(PrintPageRect(m.m_print, kA4), (Rect{300, -300, 1800, -2500}));
  EXPECT_EQ(PrintPageRect(m.m_print, {0, 0, 2000, 2800}), (Rect{300, 300, 1800, 2500}));
}

class PrintJobTest : public ::testing::Test {
 protected:
  PrintJobTest() {
    model.m_title.m_strTitle = "橋梁モデル";
    model.m_print.documentPath = "/work/bridge.fem";
    // The header prints the date, so the clock is fixed to make its text predictable.
    printer.m_clock = FixedTime;
  }
  // The row numbers printed on each page, for a list printed with row numbers.
  std::vector<std::vector<int>> RowNumbersByPage(CListPrinter& p, int pages, int rowNumberX) {
    std::vector<std::vector<int>> out;
    for (int page = 1; page <= pages; ++page) {
      PageCanvas dc;
      p.DrawPage(dc, kA4, page);
      std::vector<int> numbers;
      // Row numbers are known by their x alone. The heading of that column is centred, so it has
      // another x and never reaches stoi, which would throw on it.
      for (const PrintedText& t : dc.texts)
        if (t.at.x == rowNumberX) numbers.push_back(std::stoi(t.text));
      out.push_back(numbers);
    }
    return out;
  }

  CMxDataMng model;
  // Built from the model, so it must be declared after it. Tests fill the model later and the
  // printer sees the new rows.
  CListPrinter printer{model};
  PageCanvas dc;
};

TEST_F(PrintJobTest, EmptyModelPrintsOnePageOfHeaderFooterAndFrame) {
  // A count of 0 means nothing to print, unlike -1 for a job that was stopped; page 1 can still be
  // drawn.
  EXPECT_EQ(printer.CountPages(dc, kA4), 0);
  dc.Clear();
  printer.DrawPage(dc, kA4, 1);
  const Rect area{300, -300, 1800, -2500};
  EXPECT_TRUE(dc.HasCall("pen 0 5 000000"));
  EXPECT_TRUE(dc.HasCall("rectangle (300,-300,1800,-2500)"));
  ASSERT_EQ(dc.texts.size(), 3u);
  EXPECT_EQ(dc.texts[0].text, "橋梁モデル");
  // The header stands 5 above the area and is aligned by its bottom, the footer 5 below and
  // aligned by its top, so neither runs into the frame.
  EXPECT_EQ(dc.texts[0].at, (vorn::Point{(area.left + area.right) / 2, area.top + 5}));
  EXPECT_EQ(dc.texts[0].align, AlignOf(TextAlign::center, TextAlign::bottom));
  EXPECT_EQ(dc.texts[1].text, "2024年3月5日 9:07");
  EXPECT_EQ(dc.texts[1].at, (vorn::Point{area.right, area.top + 5}));
  EXPECT_EQ(dc.texts[1].align, AlignOf(TextAlign::right, TextAlign::bottom));
  EXPECT_EQ(dc.texts[2].text, "- 1 -");
  EXPECT_EQ(dc.texts[2].at, (vorn::Point{1050, area.bottom - 5}));
  EXPECT_EQ(dc.texts[2].align, AlignOf(TextAlign::center, TextAlign::top));
}

TEST_F(PrintJobTest, ActiveWindowWithoutAListPrintsNothing) {
  AddNodes(model, 3);
  model.m_le.SetCell(0, 0, "1");
  SelectOnly(model, {26});  // the effective failure-length regions have no list
  EXPECT_EQ(printer.CountPages(dc, kA4), 0);
  dc.Clear();
  printer.DrawPage(dc, kA4, 1);
  EXPECT_EQ(dc.texts.size(), 3u) << "header and footer only";
}

TEST_F(PrintJobTest, PageBreaksOfALongTableAreTheSameInCountingAndDrawing) {
  AddNodes(model, 230);
  const int pages = printer.CountPages(dc, kA4);
  // The heading row begins at -400 and takes 40, then 50 lines of 40 end at -2440. One more would
  // pass -2470, the area's bottom less the inset of 30. So 230 lines make four full pages and one
  // of 30.
  ASSERT_EQ(pages, 5);  // 50 lines a page
  // Left edge 350, a number column of 70, less the padding of 5 before right-aligned text.
  const int rowNumberX = 350 + 70 - 5;
  const auto inOrder = RowNumbersByPage(printer, pages, rowNumberX);
  std::vector<int> all;
  for (const auto& page : inOrder) all.insert(all.end(), page.begin(), page.end());
  ASSERT_EQ(all.size(), 230u);
  for (int i = 0; i < 230; ++i) EXPECT_EQ(all[i], i + 1);
  EXPECT_EQ(inOrder[4].size(), 30u) << "the last page: 30 lines";

  // A page drawn on its own, without the pages before it, is the same.
  CListPrinter fresh(model);
  fresh.m_clock = FixedTime;
  PageCanvas counting;
  fresh.CountPages(counting, kA4);
  PageCanvas direct, again;
  fresh.DrawPage(direct, kA4, 4);
  printer.DrawPage(again, kA4, 4);
  EXPECT_EQ(direct.calls, again.calls);
}

TEST_F(PrintJobTest, AListThatFillsAPageExactlyLeavesTheNextPageToTheNextItem) {
  AddNodes(model, 50);  // exactly one page of 50 lines
  model.m_supports.SetCell(0, 0, "1");
  EXPECT_EQ(printer.CountPages(dc, kA4), 2);
  PageCanvas second;
  printer.DrawPage(second, kA4, 2);
  EXPECT_EQ(second.Find("節点"), nullptr) << "no title of a list with nothing left";
  ASSERT_NE(second.Find("拘束条件"), nullptr);
  EXPECT_EQ(second.Find("拘束条件")->at.y, -300 - 30 - 5) << "the next item begins at the top";
}

TEST_F(PrintJobTest, PagePerItemEndsWithTheLastItemsPage) {
  AddNodes(model, 3);
  model.m_supports.SetCell(0, 0, "1");
  // Gravity has something to print once it is no longer at its default, which makes it the third
  // item.
  model.m_gravity.m_bDefault = 0;
  model.m_print.flags |= PRINT_OPT_PAGE_PER_ITEM;
  EXPECT_EQ(printer.CountPages(dc, kA4), 3);
  PageCanvas third;
  printer.DrawPage(third, kA4, 3);
  EXPECT_NE(third.Find("重力加速度"), nullptr);
  model.m_print.flags &= ~PRINT_OPT_PAGE_PER_ITEM;
  EXPECT_EQ(printer.CountPages(dc, kA4), 1);
}

TEST_F(PrintJobTest, AListThatBeginsNearTheBottomMovesToTheNextPage) {
  AddNodes(model, 48);  // 48 lines end low on the page
  model.m_elements.SetCell(0, 0, "1");
  EXPECT_EQ(printer.CountPages(dc, kA4), 2);
  PageCanvas second;
  printer.DrawPage(second, kA4, 2);
  ASSERT_NE(second.Find("要素"), nullptr);
  EXPECT_NE(second.Find("1"), nullptr) << "the first line is not skipped";
}

// A page on which not even one line fits stops the job instead of asking for
// page after page.
TEST_F(PrintJobTest, AnItemThatCannotPlaceOneLineStopsTheJob) {
  struct Case {
    int item;
    const char* title;
    std::function<void(CMxDataMng&)> fill;
  } cases[] = {
      {1, "節点", [](CMxDataMng& m) { AddNodes(m, 3); }},
      {4, "材料", [](CMxDataMng& m) { m.m_materials.SetCell(0, 0, "1"); }},
      {5, "断面", [](CMxDataMng& m) { m.m_sections.AddRow(new CMxSection); }},
      {6, "スカラー", [](CMxDataMng& m) { m.m_scalar.SetCell(0, 0, "1"); }},
      {19, "レーリー減衰", [](CMxDataMng& m) { m.m_damping.m_dH1 = 0.02; }},
  };
  for (const Case& c : cases) {
    CMxDataMng m;
    c.fill(m);
    SelectOnly(m, {c.item});
    // The insets of 30 at top and bottom leave 40 of the 100, less than the title row of 70 alone.
    m.m_print.margins = {300, 300, 200, 2400};  // a drawing area 100 high
    CListPrinter p(m);
    PageCanvas canvas;
    EXPECT_EQ(p.CountPages(canvas, kA4), -1) << c.title;
    EXPECT_EQ(p.LayoutError().item, c.item);
    EXPECT_NE(p.LayoutError().message.find(std::string("「") + c.title + "」"), std::string::npos)
        << p.LayoutError().message;
  }
}

// A generated row stands for a million lines: the 20,001 pages are counted
// from the line counts, not laid out one by one, and any page is drawn from
// where it begins.
TEST_F(PrintJobTest, TheFullPagesOfAGeneratedRowAreCountedAtOnce) {
  AddNode(model, 1, 0, 0, 0, 1000000, 1);
  AddNode(model, 2000001, 1, 0, 0);
  AddNode(model, 2000002, 2, 0, 0);
  model.m_supports.SetCell(0, 0, "1");
  EXPECT_EQ(printer.CountPages(dc, kA4), 20001);  // 50 lines a page
  // The number of recorded calls stands for the work done: laying out a million lines would record
  // far more.
  EXPECT_LT(dc.calls.size(), 1000u) << "the pages were laid out one by one";

  const int rowNumberX = 350 + 70 - 5;
  const auto numbersOf = [&](int page) {
    PageCanvas canvas;
    printer.DrawPage(canvas, kA4, page);
    std::vector<int> numbers;
    for (const PrintedText& t : canvas.texts)
      if (t.at.x == rowNumberX) numbers.push_back(std::stoi(t.text));
    return numbers;
  };
  const std::vector<int> middle = numbersOf(12345);
  ASSERT_EQ(middle.size(), 50u);
  // The 12344 pages before this one hold 617200 lines, so it runs from 617201 to 617250.
  EXPECT_EQ(middle.front(), 12344 * 50 + 1);
  EXPECT_EQ(middle.back(), 12345 * 50);
  // 1000002 node lines fill 20000 pages and leave two. The support list has its numbers at the
  // same x and starts again at 1.
  EXPECT_EQ(numbersOf(20001), (std::vector<int>{1000001, 1000002, 1})) << "then the support list's line 1";
  PageCanvas last;
  printer.DrawPage(last, kA4, 20001);
  EXPECT_NE(last.Find("2000002"), nullptr);
  EXPECT_NE(last.Find("拘束条件"), nullptr) << "the next item follows on the last page";
}

// Nodes 1,000 to 2,000,000,000 one by one would print 40 million pages: the
// printout is refused as soon as the count passes the most pages.
TEST_F(PrintJobTest, APrintoutOfMoreThanTheMostPagesIsRefused) {
  AddNode(model, 1000, 0, 0, 0, 2000000000, 1);
  EXPECT_EQ(printer.CountPages(dc, kA4), -1);
  EXPECT_EQ(printer.LayoutError().message, "印刷するページ数が上限の 100000 ページを超えるため、印刷できません。");
  EXPECT_LT(dc.calls.size(), 1000u);
  // One line a row: one page.
  model.m_print.flags &= ~PRINT_OPT_EXPAND_GENERATED;
  EXPECT_EQ(printer.CountPages(dc, kA4), 1);
}

TEST_F(PrintJobTest, ItemsWithoutAListPrintNothingEvenWhenSelected) {
  AddNodes(model, 2);
  model.m_analysis.m_loadCases.SetCell(0, 0, "1");
  // Of these items 25 alone gives a page. The nodes have rows too but are not selected.
  SelectOnly(model, {25, 26, 27, 28, 30, 49});
  EXPECT_EQ(printer.CountPages(dc, kA4), 1);
  PageCanvas page;
  printer.DrawPage(page, kA4, 1);
  EXPECT_NE(page.Find("荷重載荷リスト"), nullptr);
  EXPECT_EQ(printer.ItemTitle(25), "荷重載荷リスト");
}

}  // namespace
