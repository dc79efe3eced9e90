// Reals typed into the cells of the inspection and influence-line rows pass
// the parse of every other row.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "auxdata/MxDkRecord.h"
#include "auxdata/MxInfRecord.h"
#include "support/CellEntryCheck.h"

TEST(CellEntry, NonFiniteRealsLeaveInspectionAndInfluenceRowsUnchanged) {
  const CellEntryCase cases[] = {
      CellCase<CMxDkn>("pier", 5, {3, 4}, {1}),
      CellCase<CMxDka>("anchors", 5, {2, 4}),
      CellCase<CMxDkd>("unseating", 3, {2}),
      CellCase<CMxDkc>("connecting plates", 4, {3}),
      CellCase<CMxDkp>("columns and beams", 4, {3}),
      CellCase<CMxDkr>("rubber bearings", 4, {3}, {2}),
      CellCase<CMxDks>("side blocks", 4, {3}, {2}),
      CellCase<CMxDkk>("piles", 3, {2}),
      CellCase<CMxInfNode>("influence nodes", 9, {3, 4, 5, 6, 7, 8}),
      CellCase<CMxInfProperty>("influence property", 9, {2, 3, 4, 5, 6, 7, 8}),
      CellCase<CMxInfScalar>("influence scalar", 11, {2, 3, 4, 5, 6, 7, 8, 9, 10}),
      CellCase<CMxInfMaterial>("influence materials", 5, {1, 2, 3, 4}),
      CellCase<CMxInfSLoad>("influence surface load", 6, {5}),
      CellCase<CMxInfDImpact>("influence impact", 13, {0}),
      CellCase<CMxInfCrowd>("influence crowd", 6, {5}),
      // Offsets of a line row, a listed one and one beyond the list.
      CellCase<CMxInfLine>("influence line", 12, {3, 9, 11}),
  };
  for (const CellEntryCase& c : cases) ExpectNonFiniteRealsRefused(c);
}

// A number beyond an int in an integer cell, or a restraint flag other than 0
// or 1, is refused as in every other row: said why, never cut to another value.
TEST(CellEntry, InspectionAndInfluenceRowsRefuseWhatTheirCellsCannotHold) {
  struct Case {
    std::function<std::unique_ptr<CMxRecord>()> make;
    int column;
    const char* text;
    CellRefusal why;
  };
  const auto make = [](auto row) { return [row] { return std::unique_ptr<CMxRecord>(new decltype(row)()); }; };
  const Case cases[] = {
      {make(CMxDkn()), 0, "123456789012", CellRefusal::outOfRange},
      {make(CMxDkn()), 0, "-2147483648", CellRefusal::none},
      {make(CMxInfNode()), 0, "123456789012", CellRefusal::outOfRange},
      {make(CMxInfSupport()), 1, "5", CellRefusal::notAFlag},
      {make(CMxInfSupport()), 1, "1", CellRefusal::none},
      {make(CMxInfSupport()), 1, "", CellRefusal::none},
      {make(CMxInfSkelton()), 2, "99999999999", CellRefusal::outOfRange},
      {make(CMxInfLine()), 3, "1e400", CellRefusal::outOfRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column << " \"" << c.text << "\"");
    std::unique_ptr<CMxRecord> row = c.make();
    row->SetField(c.column, "7");
    EXPECT_EQ(row->RefusalOf(c.column, c.text), c.why);
    const std::string before = row->GetFieldValue(c.column);
    EXPECT_EQ(row->SetField(c.column, c.text), c.why == CellRefusal::none ? 1 : 0);
    if (c.why != CellRefusal::none) {
      EXPECT_EQ(row->GetFieldValue(c.column), before);
    }
  }
  // A flag of 1 sets the bit, 0 clears it.
  CMxInfSupport support;
  ASSERT_EQ(support.SetField(3, "1"), 1);
  EXPECT_EQ(support.GetFieldValue(3), "1");
  ASSERT_EQ(support.SetField(3, "0"), 1);
  EXPECT_EQ(support.GetFieldValue(3), "0");
}
