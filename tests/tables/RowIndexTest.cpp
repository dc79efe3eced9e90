#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "tables/ElementsTable.h"
#include "tables/NodesTable.h"
#include "tables/RowIndex.h"
#include "tables/SectionTable.h"

namespace {

CMxNode* Node(int no, int end, int inc) {
  auto* node = new CMxNode();
  node->m_nNo = no;
  node->m_nEnd = end;
  node->m_nInc = inc;
  return node;
}

CMxSection* Section(int number) {
  auto* section = new CMxSection();
  section->m_nNo = number;
  return section;
}

}  // namespace

// Against a walk over every entry, on many small random sets under one key
// and under three, with numbers close together and spread wide: the first
// tag of the entries that hold a number under a key, and the entries that
// meet a span.
TEST(SeriesIndex, AnswersAsAWalkOverEveryEntry) {
  std::mt19937 random(7);
  auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (const auto& [keys, scale] : {std::pair{1, 1}, std::pair{3, 1}, std::pair{1, 100000000}, std::pair{3, 100000000}})
    for (int round = 0; round < 200; ++round) {
      std::vector<CSeriesIndex::Entry> entries;
      const int count = draw(0, 40);
      for (int tag = 0; tag < count; ++tag)
        entries.push_back({draw(0, keys - 1),
                           NumberSeries::Items(int64_t{draw(-30, 30)} * scale, draw(-4, 4) * scale, draw(0, 12)),
                           draw(0, 50)});
      entries.erase(std::remove_if(entries.begin(), entries.end(), [](const auto& e) { return e.numbers.IsEmpty(); }),
                    entries.end());
      CSeriesIndex index;
      index.Assign(entries);
      for (int key = 0; key < keys; ++key)
        for (int step = -80; step <= 80; ++step) {
          const int64_t number = int64_t{step} * scale + (scale > 1 ? draw(-1, 1) : 0);
          int first = -1;
          for (const auto& e : entries)
            if (e.key == key && e.numbers.Holds(number) && (first < 0 || e.tag < first)) first = e.tag;
          ASSERT_EQ(index.FirstTag(key, number), first) << round << " " << key << " " << number;
          const int64_t high = number + int64_t{draw(0, 10)} * scale;
          size_t meeting = 0, expected = 0;
          index.ForEachMeeting(key, number, high, [&](const CSeriesIndex::Entry&) { ++meeting; });
          for (const auto& e : entries)
            expected += e.key == key && e.numbers.Low() <= high && e.numbers.High() >= number;
          ASSERT_EQ(meeting, expected) << round << " " << key << " " << number;
        }
    }
}

// A generated row is one entry of the index however many nodes it stands
// for: a row of 2,147,483,647 nodes, and a thousand rows of 4,096.
TEST(RowIndex, GeneratedRowsAreSearchedNotExpanded) {
  CNodesTable table;
  table.AddRow(Node(1, 2147483647, 1));
  table.AddRow(Node(5, 0, 0));
  table.AddRow(Node(2000000001, 1, -3));  // downward, within the first row's span
  EXPECT_EQ(table.FindNode(2147483647), table.At(0));
  EXPECT_EQ(table.FindNode(5), table.At(0));
  EXPECT_EQ(table.CountNumber(5), 2);
  EXPECT_EQ(table.CountNumber(2147483647), 1);
  EXPECT_EQ(table.CountNumber(2000000001), 1);  // the downward row covers nothing
  EXPECT_EQ(table.FindNode(0), nullptr);

  CNodesTable rows;
  for (int r = 0; r < 1000; ++r) rows.AddRow(Node(r * 4096 + 1, r * 4096 + 4096, 1));
  EXPECT_EQ(rows.FindNode(1), rows.At(0));
  EXPECT_EQ(rows.FindNode(4096), rows.At(0));
  EXPECT_EQ(rows.FindNode(4097), rows.At(1));
  EXPECT_EQ(rows.FindNode(2048000), rows.At(499));
  EXPECT_EQ(rows.FindNode(4096000), rows.At(999));
  EXPECT_EQ(rows.FindNode(4096001), nullptr);
  EXPECT_EQ(rows.CountNumber(777777), 1);
}

TEST(RowIndex, FollowsEveryChangeOfTheTable) {
  CElementsTable table;
  auto* element = new CMxElement();
  element->m_nNo = 1, element->m_nEnd = 7, element->m_nInc = 2, element->m_nNodeI = 10, element->m_nNodeJ = 11;
  table.AddRow(element);
  EXPECT_EQ(table.HasNumber(7), 1);
  EXPECT_EQ(table.IsNodeUsed(17), 1);
  EXPECT_EQ(table.IsNodeUsed(18), 0);
  table.SetCell(0, 0, "3");  // the series now starts at 3: 3, 5, 7
  EXPECT_EQ(table.HasNumber(1), 0);
  EXPECT_EQ(table.HasNumber(3), 1);
  table.InsertRows(0, 1);  // an empty first slot is passed over
  EXPECT_EQ(table.HasNumber(3), 1);
  // A comment row keeps its numbers; the data rows' indexes drop it, also
  // when it became one in place (the row found is checked).
  table.At(1)->SetComment("3a");
  EXPECT_EQ(table.HasNumber(3), 0);
  EXPECT_EQ(table.CountNumber(5), 0);
  table.SetCell(1, -1, "");
  EXPECT_EQ(table.HasNumber(3), 1);
  table.SetCell(1, -1, "3a");
  EXPECT_EQ(table.IsNodeUsed(17), 0);
  int i = 0, j = 0;
  EXPECT_EQ(table.FindElement(5, i, j), table.At(1));
  EXPECT_EQ(i, 12);
  EXPECT_EQ(j, 13);
}

// A section renumbered in place is found under its new number, not its old.
TEST(RowIndex, RowsRenumberedInPlace) {
  CSectionTable table;
  table.AddRow(Section(5));
  table.AddRow(Section(6));
  CMxSection* row = table.FindByNumber(5);
  ASSERT_EQ(row, table.At(0));

  CMxSection seven;
  seven.m_nNo = 7;
  table.CopyInto(*row, seven);
  EXPECT_EQ(table.FindByNumber(7), row);
  EXPECT_EQ(table.FindByNumber(5), nullptr);

  // Copied behind the table's back: the stale entry is seen when it is found.
  CMxSection eight;
  eight.m_nNo = 8;
  row->Copy(eight);
  EXPECT_EQ(table.FindByNumber(7), nullptr);
  EXPECT_EQ(table.FindByNumber(8), row);
  EXPECT_EQ(table.FindByNumber(6), table.At(1));
}

TEST(DataTable, ItemCountsIn64Bits) {
  CNodesTable table;
  table.AddRow(Node(1, 2000000000, 1));
  table.AddRow(Node(1, 2000000000, 1));
  table.AddRow(nullptr);
  EXPECT_EQ(table.GetItemCount(), 4000000001);
  EXPECT_EQ(table.GetCount(), 2147483647);
  table.ColumnLayout(0);
  EXPECT_EQ(table.GetPrintLineCount(), 4000000001);
  int item = -1;
  EXPECT_EQ(table.GetPrintLine(3000000000, item), table.At(1));
  EXPECT_EQ(item, 999999999);
  EXPECT_EQ(table.GetPrintLine(4000000000, item), nullptr);
}
