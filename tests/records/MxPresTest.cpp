/*
 * Checks a row of six force components through its card, its grid and its archive. The card holds
 * value and component number pairs, so Pres and ExpectForces work with component numbers from 1
 * and the tests compare the whole set after reading. Cases with more than three pairs need a
 * second line, and the reader tests cover what may stand in front of it or in its place. The
 * archive test shows that a comment on the row is lost when it is stored.
 */
#include <gtest/gtest.h>

#include "records/MxPres.h"
#include "support/CardTestSupport.h"
#include "support/TestBytes.h"

namespace {

// Components are filled in order from 1; a shorter list leaves the later ones as the new row has
// them.
CMxPres Pres(int load, int elem, std::initializer_list<double> forces) {
  CMxPres row;
  row.m_nLoad = load;
  row.m_nElem = elem;
  int c = 1;
  for (double f : forces) row.Force(c++) = f;
  return row;
}

void ExpectForces(const CMxPres& row, std::initializer_list<double> forces) {
  int c = 1;
  // The comparison runs before the message is put together, so c has already moved on and c - 1 is
  // the component checked.
  for (double f : forces) EXPECT_EQ(row.Force(c++), f) << "component " << c - 1;
}

}  // namespace

TEST(MxPres, CardsReadBack) {
  struct Case {
    int longFormat;
    CMxPres row;
    const char* card;
  };
  // Components that are zero are left out: {0, 5, 0, 0, 0, 7} gives count 2, then 5 with number 2
  // and 7 with number 6. When nothing but component 1 is set, or nothing at all, the count is 0
  // and one bare value follows. The first line takes three pairs and the rest go on a second line.
  const Case cases[] = {
      {0, Pres(1, 10, {100, 0, 0, 0, 0, 0}), "    1   10    0    0    0100.000000\n"},
      {0, Pres(1, 10, {0, 0, 0, 0, 0, 0}), "    1   10    0    0    0         0\n"},
      {0, Pres(1, 10, {0, 5, 0, 0, 0, 7}), "    1   10    0    0    2  5.000000    2  7.000000    6\n"},
      {1, Pres(1, 10, {0, 5, 0, 0, 0, 7}),
       "         1        10         0         0         2  5.000000         2  7.000000         6\n"},
      // Exactly three components: one line and no empty line after it.
      {0, Pres(1, 10, {1, 2, 0, 0, 0, 3}), "    1   10    0    0    3  1.000000    1  2.000000    2  3.000000    6\n"},
      {0, Pres(2, 20, {1, 2, 3, 4, 5, 6}),
       "    2   20    0    0    6  1.000000    1  2.000000    2  3.000000    3\n"
       "  4.000000    4  5.000000    5  6.000000    6\n"},
      {1, Pres(2, 20, {1, 2, 3, 4, 5, 6}),
       "         2        20         0         0         6  1.000000         1  2.000000         2  3.000000"
       "         3\n"
       "  4.000000         4  5.000000         5  6.000000         6\n"},
  };
  for (const Case& c : cases) {
    LayoutScope layout(c.longFormat);
    CMxPres row = c.row;
    EXPECT_EQ(Card(row), c.card);
    CMxPres read;
    std::string line;
    // The keyword after the card would make ReadCard return 0 if the reader looked for a
    // continuation line that the count does not call for.
    EXPECT_EQ(ReadOne(read, std::string(c.card) + "/next\n", &line), 1);
    EXPECT_EQ(read.m_nLoad, c.row.m_nLoad);
    EXPECT_EQ(read.m_nElem, c.row.m_nElem);
    for (int k = 1; k <= CMxPres::kComponents; ++k) EXPECT_EQ(read.Force(k), c.row.Force(k)) << c.card;
  }
}

TEST(MxPres, ReadsPairsByComponentNumber) {
  LayoutScope layout(0);
  CMxPres unknown;
  // There is no component 9, so its 5 is dropped, and the pair after it still reaches component 3.
  EXPECT_EQ(ReadOne(unknown, "    1   10    0    0    2  5.000000    9  7.000000    3\n"), 1);
  ExpectForces(unknown, {0, 0, 7, 0, 0, 0});

  // Continuation pairs come after "$" lines; an empty line ends the row.
  CMxPres skipped, cut;
  EXPECT_EQ(ReadOne(skipped, "    2   20    0    0    5  1.000000    1  2.000000    2  3.000000    3\n$x\n"
                             "  4.000000    4  5.000000    5\n"),
            1);
  ExpectForces(skipped, {1, 2, 3, 4, 5, 0});
  // The count promises five pairs, but an empty line in place of the second line keeps the row
  // with the three it has.
  EXPECT_EQ(ReadOne(cut, "    2   20    0    0    5  1.000000    1  2.000000    2  3.000000    3\n\n"), 1);
  ExpectForces(cut, {1, 2, 3, 0, 0, 0});

  std::string line;
  CMxPres atKeyword, atEnd;
  // Unlike an empty line, a keyword there rejects the row and is handed back for the next section.
  // The end of the input rejects it too.
  EXPECT_EQ(ReadOne(atKeyword, "    2   20    0    0    5  1.000000    1  2.000000    2  3.000000    3\n/x\n",
                    &line),
            0);
  EXPECT_EQ(line, "/x");
  EXPECT_EQ(ReadOne(atEnd, "    2   20    0    0    5  1.000000    1  2.000000    2  3.000000    3\n"), 0);
}

TEST(MxPres, GridAndGeneratedItems) {
  CMxPres row = Pres(1, 10, {0, 5, 0, 0, 0, 0});
  row.m_nEnd = 14;
  row.m_nInc = 2;
  EXPECT_EQ(row.GetCount(), 3);
  EXPECT_EQ(row.GetFieldText(1, 0), "10");
  EXPECT_EQ(row.GetFieldText(1, 1), "12");
  EXPECT_EQ(row.GetFieldText(1, 2), "14");
  // Columns 2 to 7 are components 1 to 6, followed by the end and the increment of the element
  // range.
  const char* cells[] = {"1", "10", "         0", "  5.000000", "         0", "         0", "         0",
                         "         0", "14", "2", ""};
  for (int column = 0; column < 11; ++column) EXPECT_EQ(row.GetFieldValue(column), cells[column]) << column;
  // Without an element number the force cells show blank, though the 5 is still stored and a cell
  // can still be set.
  row.m_nElem = 0;
  EXPECT_EQ(row.GetFieldValue(3), "");
  EXPECT_EQ(row.SetField(7, "2.5"), 1);
  EXPECT_EQ(row.m_dBendZ, 2.5);
  EXPECT_EQ(row.SetField(10, "1"), 0);
}

TEST(MxPres, ArchiveHoldsNoRecordBase) {
  CMxPres row = Pres(3, 10, {2.5, 0, 0, 0, 0, 1.0});
  row.m_nEnd = 14;
  row.m_nInc = 2;
  row.SetComment("not kept");
  // The bytes begin with element, end, increment and load, in that order. There is no record base
  // in front, which is why the comment set above does not come back.
  const std::string stored = Hex(
      "0A000000 0E000000 02000000 03000000"
      "0000000000000440 0000000000000000 0000000000000000 0000000000000000 0000000000000000 000000000000F03F");
  EXPECT_EQ(Stored(row), stored);
  bool allTaken = false;
  CMxPres loaded = Loaded<CMxPres>(stored, &allTaken);
  EXPECT_TRUE(allTaken);
  EXPECT_FALSE(loaded.IsComment());
  EXPECT_EQ(loaded.m_nLoad, 3);
  EXPECT_EQ(loaded.m_nEnd, 14);
  ExpectForces(loaded, {2.5, 0, 0, 0, 0, 1.0});
}
