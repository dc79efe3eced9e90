/*
 * Checks a prestress row that holds either one plain value or a list of stress and part entries.
 * Prestress builds rows with the kind given apart from the entries, so tests can make the two
 * disagree and see how the count is settled on writing. ExpectEntries compares lists after a card,
 * a copy or an archive load. The other tests cover continuation lines, the element range with its
 * step, the lookup of entries by index and a damaged archive count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "records/MxPrestress.h"
#include "support/CardTestSupport.h"
#include "support/TestBytes.h"

namespace {

// The kind is set as given and does not follow the number of entries added.
CMxPrestress Prestress(int lset, int elem, int kind, std::vector<CMxPrstEntry> entries, double pstre = 0) {
  CMxPrestress row;
  row.m_nLset = lset;
  row.m_nElem = elem;
  row.m_nKind = kind;
  row.m_dPstre = pstre;
  for (const CMxPrstEntry& e : entries) row.AddStress(e.m_nPart, e.m_dStress);
  return row;
}

void ExpectEntries(const CMxPrestress& row, const std::vector<CMxPrstEntry>& entries) {
  // Stops here on a different length, so the loop does not index past the shorter list.
  ASSERT_EQ(row.GetStressCount(), static_cast<int>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(row.Entries()[i].m_nPart, entries[i].m_nPart) << i;
    EXPECT_EQ(row.Entries()[i].m_dStress, entries[i].m_dStress) << i;
  }
}

}  // namespace

TEST(MxPrestress, CardsOfEveryKindReadBack) {
  const std::vector<CMxPrstEntry> five = {{1, 1.0}, {2, 2.0}, {3, 3.0}, {4, 4.0}, {5, 5.0}};
  struct Case {
    int longFormat;
    CMxPrestress row;
    const char* card;
    int kindRead;
  };
  // The size of the kind comes from the entries and the sign from the row: kind -2 with three
  // entries is written as -3. The first line takes three entries and the rest go on a further
  // line. Kind 0 writes the plain value alone.
  const Case cases[] = {
      {0, Prestress(1, 10, 0, {}, 12.0), "    1   10    0    0    0 12.000000\n", 0},
      {0, Prestress(1, 10, 5, five),
       "    1   10    0    0    5  1.000000    1  2.000000    2  3.000000    3\n"
       "  4.000000    4  5.000000    5\n",
       5},
      {0, Prestress(1, 10, 4, {{1, 1.0}, {2, 2.0}, {3, 3.0}, {4, 4.0}}),
       "    1   10    0    0    4  1.000000    1  2.000000    2  3.000000    3\n"
       "  4.000000    4\n",
       4},
      {0, Prestress(1, 10, -3, {{1, 1.0}, {2, 2.0}, {3, 3.0}}),
       "    1   10    0    0   -3  1.000000    1  2.000000    2  3.000000    3\n", -3},
      {1, Prestress(1, 10, -2, {{1, 1.0}, {2, 2.0}, {3, 3.0}}),
       "         1        10         0         0        -3  1.000000         1  2.000000         2  3.000000"
       "         3\n",
       -3},
  };
  for (const Case& c : cases) {
    LayoutScope layout(c.longFormat);
    CMxPrestress row = c.row;
    EXPECT_EQ(Card(row), c.card);
    // Writing also puts the corrected kind into the row itself, so the loop works on a copy of the
    // case.
    EXPECT_EQ(row.m_nKind, c.kindRead);
    CMxPrestress read;
    // The short line after the card belongs to no entry; reading it as one would change the list
    // compared below.
    EXPECT_EQ(ReadOne(read, std::string(c.card) + "    2\n"), 1);
    EXPECT_EQ(read.m_nKind, c.kindRead);
    ExpectEntries(read, c.row.Entries());
    // Reading a list also sets the plain value to the stress of the first entry.
    EXPECT_EQ(read.m_dPstre, c.row.GetStressCount() ? c.row.Entries()[0].m_dStress : c.row.m_dPstre);
  }
}

TEST(MxPrestress, FurtherLines) {
  LayoutScope layout(0);
  // Announces eight entries and holds three, so the reader needs five more: four from the next
  // line and one from the line after.
  const std::string first = "    1   10    0    0    8  1.000000    1  2.000000    2  3.000000    3\n";
  CMxPrestress skipped;
  // "$" lines are read past before each further line, even with no text in them, and do not become
  // the row's comment.
  EXPECT_EQ(ReadOne(skipped, first + "$ note\n  4.000000    4  5.000000    5  6.000000    6  7.000000    7\n$\n"
                                     "  8.000000    8\n"),
            1);
  EXPECT_FALSE(skipped.IsComment());
  EXPECT_EQ(skipped.GetStressCount(), 8);
  EXPECT_EQ(skipped.Entries()[7].m_nPart, 8);

  std::string line;
  CMxPrestress cut, atEnd;
  // A keyword before the list is complete rejects the row and stays in line; the end of the input
  // rejects it as well.
  EXPECT_EQ(ReadOne(cut, first + "/pres\n", &line), 0);
  EXPECT_EQ(line, "/pres");
  EXPECT_EQ(ReadOne(atEnd, first), 0);
}

TEST(MxPrestress, GridRangeAndEmptiness) {
  CMxPrestress row = Prestress(1, 10, 0, {}, 0.0);
  row.m_nEnd = 20;
  row.m_nInc = 5;
  // The plain value of 0 shows as a blank cell, and it appears with four decimals once it is set.
  const char* cells[] = {"1", "10", "", "20", "5", ""};
  for (int column = 0; column < 6; ++column) EXPECT_EQ(row.GetFieldValue(column), cells[column]) << column;
  EXPECT_EQ(row.GetFieldText(1, 2), "20");
  EXPECT_EQ(row.GetCount(), 3);
  EXPECT_EQ(row.SetField(2, "1.5"), 1);
  EXPECT_EQ(row.GetFieldValue(2), "    1.5000");
  EXPECT_EQ(row.SetField(5, "1"), 0);

  struct Case {
    int elem, end, inc, asked, covers;
  };
  // An element is covered when it lies on a step between start and end, both included: 10 to 20 by
  // 5 takes 15 but not 12. A negative step counts down, so 10 to 0 by -5 takes 5 and 0 but not -5.
  // With step 0 the start itself is still covered.
  const Case cases[] = {{10, 20, 5, 10, 1}, {10, 20, 5, 15, 1}, {10, 20, 5, 20, 1}, {10, 20, 5, 12, 0},
                        {10, 20, 5, 25, 0}, {10, 0, -5, 5, 1},  {10, 0, -5, 0, 1},  {10, 0, -5, -5, 0},
                        {10, 0, 5, 15, 0},  {10, 0, 0, 10, 1}};
  for (const Case& c : cases) {
    CMxPrestress r = Prestress(1, c.elem, 0, {});
    r.m_nEnd = c.end;
    r.m_nInc = c.inc;
    EXPECT_EQ(r.CoversElement(c.asked), c.covers) << c.elem << " " << c.end << " " << c.inc << " " << c.asked;
  }

  // Entries do not count towards emptiness when load set and element are both 0.
  CMxPrestress withEntries = Prestress(0, 0, 2, {{1, 1.0}, {2, 2.0}});
  EXPECT_TRUE(withEntries.IsEmpty());
}

TEST(MxPrestress, EntriesAndDeepCopy) {
  CMxPrestress row = Prestress(1, 10, 2, {{1, 1.0}, {2, 2.0}});
  EXPECT_EQ(row.GetStress(0)->m_nPart, 1);
  // An index below zero gives the first entry, while one past the end, or any lookup in an empty
  // list, gives null.
  EXPECT_EQ(row.GetStress(-3)->m_nPart, 1);
  EXPECT_EQ(row.GetStress(1)->m_nPart, 2);
  EXPECT_EQ(row.GetStress(2), nullptr);
  EXPECT_EQ(CMxPrestress().GetStress(0), nullptr);

  CMxPrestress copy;
  // This entry has to disappear, since Copy replaces the list and does not add to it.
  copy.AddStress(9, 9.0);
  copy.Copy(row);
  ExpectEntries(copy, row.Entries());
  EXPECT_EQ(copy.m_nKind, 2);
  // Changes to the copy must not reach the source, and clearing the source must not empty the
  // copy.
  copy.GetStress(0)->m_dStress = 7.0;
  copy.AddStress(3, 3.0);
  ExpectEntries(row, {{1, 1.0}, {2, 2.0}});
  row.ClearStresses();
  EXPECT_EQ(copy.GetStressCount(), 3);
}

TEST(MxPrestress, ArchiveBytes) {
  CMxPrestress row = Prestress(1, 10, -2, {{3, 2.5}, {4, 1.0}}, 2.5);
  row.m_nEnd = 14;
  row.m_nInc = 2;
  // After the record base, load set and element comes the signed count, FEFFFFFF for -2, then each
  // stress ahead of its part number. End, increment and the plain value close the row.
  const std::string stored = Hex(
      "00000000 00000000 01000000 0A000000"
      "FEFFFFFF 0000000000000440 03000000 000000000000F03F 04000000"
      "0E000000 02000000 0000000000000440");
  EXPECT_EQ(Stored(row), stored);
  bool allTaken = false;
  CMxPrestress loaded = Loaded<CMxPrestress>(stored, &allTaken);
  EXPECT_TRUE(allTaken);
  EXPECT_EQ(loaded.m_nKind, -2);
  ExpectEntries(loaded, row.Entries());
  EXPECT_EQ(loaded.m_nInc, 2);

  // Kind 0 with entries stores a positive count.
  CMxPrestress zeroKind = Prestress(1, 10, 0, {{3, 2.5}});
  // The count starts at byte 16, after eight bytes of record base and two integers.
  EXPECT_EQ(Stored(zeroKind).substr(16, 4), Hex("01000000"));

  // A count the data cannot hold is refused.
  std::string damaged = stored.substr(0, 16) + Hex("FFFFFF7F") + stored.substr(20);
  EXPECT_THROW(Loaded<CMxPrestress>(damaged), vorn::ArchiveError);
}
