// Numbers typed into the cells of every row class with a grid: one parse,
// which refuses what no card or file could carry and what a field cannot
// hold, rather than bending it into another value.
#include <gtest/gtest.h>

#include "records/MxCp.h"
#include "records/MxCreep.h"
#include "records/MxDForce.h"
#include "records/MxElement.h"
#include "records/MxForce.h"
#include "records/MxLe.h"
#include "records/MxMass.h"
#include "records/MxNode.h"
#include "records/MxPLoad.h"
#include "records/MxPShell.h"
#include "records/MxPres.h"
#include "records/MxPrestress.h"
#include "records/MxQuake.h"
#include "records/MxSufLoad.h"
#include "records/MxSupport.h"
#include "records/MxWave.h"
#include "records/RowLayout.h"
#include "support/CellEntryCheck.h"

// Reading follows atof: leading blanks are skipped, "-1e300x" stops at the x, and "abc" or an
// empty text is taken as 0.0. Underflow counts as a number too, so "1e-400" gives 0.0, while an
// overflow such as "1e999" and the words for infinity and NaN are refused. "in" is too short to be
// one of those words and reads as 0.0.
TEST(CellEntry, ParseTakesFiniteRealsByAtofRules) {
  struct Case {
    const char* text;
    bool taken;
    double value;
  };
  const Case cases[] = {
      {"2.5", true, 2.5},     {"  -1e300x", true, -1e300}, {"abc", true, 0.0},       {"", true, 0.0},
      {"1e-400", true, 0.0},  {"1e999", false, 0},         {"-1E999", false, 0},     {"inf", false, 0},
      {" +INFINITY", false, 0}, {"NaN", false, 0},         {"-nan(1)", false, 0},    {"in", true, 0.0},
  };
  for (const Case& c : cases) {
    // 7.0 is the expected value of no row in the table, so finding it afterwards shows that a
    // refused text left the caller's variable alone.
    double value = 7.0;
    EXPECT_EQ(ParseCellReal(c.text, value), c.taken) << c.text;
    EXPECT_EQ(value, c.taken ? c.value : 7.0) << c.text;
  }
}

TEST(CellEntry, NonFiniteRealsLeaveEveryRowUnchanged) {
  // Rows whose grids take no real (supports, elements, shell and curved
  // elements, constraints, output intervals) have nothing to refuse here.
  const CellEntryCase cases[] = {
      CellCase<CMxNode>("node", 9, {1, 2, 3, 6, 7, 8}),
      CellCase<CMxForce>("nodal load", 7, {3}),
      CellCase<CMxPLoad>("element load", 9, {3, 4, 5, 6}),
      CellCase<CMxMass>("mass", 10, {7}),
      CellCase<CMxPres>("initial force", 10, {2, 3, 4, 5, 6, 7}),
      CellCase<CMxSufLoad>("surface load", 8, {2, 3, 4, 5}),
      CellCase<CMxPrestress>("initial stress", 5, {2}),
      CellCase<CMxCreep>("creep", 7, {3, 4}),
      CellCase<CMxStrain>("initial strain", 7, {3, 4}),
      CellCase<CMxCp>("/cp", 5, {2, 3, 4}),
      CellCase<CMxLe>("/le", 3, {1, 2}),
      CellCase<CMxDForce>("time-function force", 6, {3}),
      CellCase<CMxQuake>("ground acceleration", 4, {3}),
      CellCase<CMxPShell>("shell section", 10, {2, 5, 6, 7, 8, 9}),
      CellCase<CMxWave>("waveform", 3, {0, 1, 2}, {},
                        [] {
                          // The waveform brings its own row with three samples. They are put
                          // straight into m_aValues, so UpdateRange has to come after the
                          // assignment to see them.
                          auto wave = std::make_unique<CMxWave>();
                          wave->m_aValues = {1.0, -2.0, 3.0};
                          wave->UpdateRange();
                          return std::unique_ptr<CMxRecord>(std::move(wave));
                        }),
  };
  for (const CellEntryCase& c : cases) ExpectNonFiniteRealsRefused(c);
}

// One text goes through both readings. "5" is a good integer but no flag, while " +1.0" and "1e0"
// equal 1 and pass as both. "0.5" is cut to 0 as an integer, yet refused as a flag, because the
// flag is judged by the value before cutting.
TEST(CellEntry, IntegersBeyondAnIntAndFlagsOtherThanZeroOrOneAreRefused) {
  struct Case {
    const char* text;
    CellRefusal integer;
    int value;  // taken as an integer
    CellRefusal flag;
  };
  using R = CellRefusal;
  // The lowest int is spelled -2147483647 - 1 because the literal 2147483648 does not fit an int
  // before the minus is applied. Without an exponent the fraction is cut, so "7.9" gives 7; with
  // one the whole number counts, so "15e-1" is 1.5 and refused as notWhole, while "1.5e1" is 15
  // and taken.
  const Case cases[] = {
      {"2147483647", R::none, 2147483647, R::notAFlag},
      {"-2147483648", R::none, -2147483647 - 1, R::notAFlag},
      {"2147483648", R::outOfRange, 0, R::notAFlag},
      {"123456789012", R::outOfRange, 0, R::notAFlag},
      {"-2147483649", R::outOfRange, 0, R::notAFlag},
      {"99999999999999999999999", R::outOfRange, 0, R::notAFlag},
      {" 000000000000042", R::none, 42, R::notAFlag},
      {"7.9", R::none, 7, R::notAFlag},
      {"abc", R::none, 0, R::none},
      {"", R::none, 0, R::none},
      {"0", R::none, 0, R::none},
      {"1", R::none, 1, R::none},
      {" +1.0", R::none, 1, R::none},
      {"5", R::none, 5, R::notAFlag},
      {"10", R::none, 10, R::notAFlag},
      {"-1", R::none, -1, R::notAFlag},
      {"0.5", R::none, 0, R::notAFlag},
      {"nan", R::none, 0, R::notANumber},
      // A number with an exponent is read whole: taken when it is a whole
      // number an int holds, never cut at its "e".
      {"1E+05", R::none, 100000, R::notAFlag},
      {"1.5e1", R::none, 15, R::notAFlag},
      {"-2.147483648e9", R::none, -2147483647 - 1, R::notAFlag},
      {"1e0", R::none, 1, R::none},
      {"1e-400", R::none, 0, R::none},
      {"1e10", R::outOfRange, 0, R::notAFlag},
      {"2.5e9", R::outOfRange, 0, R::notAFlag},
      {"3e9", R::outOfRange, 0, R::notAFlag},
      {"-3e9", R::outOfRange, 0, R::notAFlag},
      {"1e400", R::outOfRange, 0, R::outOfRange},
      {"15e-1", R::notWhole, 0, R::notAFlag},
      {"2.5E0", R::notWhole, 0, R::notAFlag},
      // An "e" without digits after it is no exponent: atoi's rules.
      {"3e", R::none, 3, R::notAFlag},
      {"4e+x", R::none, 4, R::notAFlag},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IntCellRefusal(c.text), c.integer);
    // No row expects -5, so it shows whether a refused text wrote to the variable. ParseCellInt
    // must also succeed exactly where IntCellRefusal reports none.
    int value = -5;
    EXPECT_EQ(ParseCellInt(c.text, value), c.integer == R::none);
    EXPECT_EQ(value, c.integer == R::none ? c.value : -5);
    EXPECT_EQ(FlagCellRefusal(c.text), c.flag);
  }
}

namespace {

// A node that is a comment row, since column -1 sets the comment. It carries number 3 as well, so
// a refused new number has an earlier value that must survive.
CMxNode CommentedNode() {
  CMxNode node;
  node.SetField(0, "3");
  node.SetField(-1, "note");
  return node;
}

}  // namespace

// RefusalOf gives the reason beforehand and SetField acts on the same text, so the two must agree:
// a reason other than none goes with a return of 0 and an unchanged row.
TEST(CellEntry, RowsSayWhyTheyRefuseATextAndStayAsTheyWere) {
  struct Case {
    const char* what;
    std::function<std::unique_ptr<CMxRecord>()> make;
    int column;
    const char* text;
    CellRefusal why;
    // Null for the refused cases, and for the blank cell of the comment row, where the result of
    // SetField is left unchecked.
    const char* shown;  // the cell after a taken text
  };
  using R = CellRefusal;
  auto make = [](auto row) {
    // The lambda keeps its own copy of the row and makes a new heap copy at every call, so an edit
    // in one case cannot reach another that shares the same node or support.
    return [row] { return std::unique_ptr<CMxRecord>(new decltype(row)(row)); };
  };
  CMxNode node;
  node.SetField(0, "3");
  CMxSupport support;
  support.SetField(0, "3");
  const auto wave = [] {
    auto row = std::make_unique<CMxWave>();
    row->m_aValues = {1.0, 2.0};
    return std::unique_ptr<CMxRecord>(std::move(row));
  };
  // A comment does not close a /le row to numbers: column 1 still takes "5" and shows "  5.0000",
  // where a commented node refuses a coordinate with commentRow.
  CMxLe le;
  le.SetField(-1, "note");
  const Case cases[] = {
      {"node number", make(node), 0, "123456789012", R::outOfRange, nullptr},
      {"node number at the limit", make(node), 0, "2147483647", R::none, "2147483647"},
      {"coordinate", make(node), 1, "1e400", R::outOfRange, nullptr},
      {"coordinate word", make(node), 2, "-inf", R::notANumber, nullptr},
      {"element End", make(CMxElement()), 4, "3000000000", R::outOfRange, nullptr},
      {"restraint 5", make(support), 1, "5", R::notAFlag, nullptr},
      {"restraint 10", make(support), 2, "10", R::notAFlag, nullptr},
      {"restraint 1 after a blank", make(support), 3, " 1", R::none, "1"},
      {"restraint 0", make(support), 4, "0", R::none, "0"},
      {"comment row's coordinate", make(CommentedNode()), 1, "5", R::commentRow, nullptr},
      {"comment row's blank cell", make(CommentedNode()), 2, "", R::none, nullptr},
      {"comment row's number", make(CommentedNode()), 0, "12", R::none, "12"},
      {"comment row's number beyond an int", make(CommentedNode()), 0, "123456789012", R::outOfRange, nullptr},
      {"/le comment row", make(le), 1, "5", R::none, "  5.0000"},
      {"/le number", make(le), 0, "123456789012", R::outOfRange, nullptr},
      {"waveform value", wave, 1, "1e400", R::outOfRange, nullptr},
      {"waveform value taken", wave, 1, "-3", R::none, "   -3.0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CMxRecord> row = c.make();
    EXPECT_EQ(row->RefusalOf(c.column, c.text), c.why);
    // Joins the comment and nine cells into one string to compare the row as a whole. The
    // separators matter: without them a text that slipped from one cell into the next would give
    // the same string.
    const auto state = [&row] {
      std::string cells = row->GetComment() + "#";
      for (int column = 0; column < 9; ++column) cells += row->GetFieldValue(column) + "|";
      return cells;
    };
    const std::string before = state();
    const int taken = row->SetField(c.column, c.text);
    // A refusal is checked against the whole row, not just the edited cell, so a change to a
    // neighbouring cell or to the comment fails as well.
    if (c.why != R::none) {
      EXPECT_EQ(taken, 0);
      EXPECT_EQ(state(), before);
    } else if (c.shown) {
      EXPECT_EQ(taken, 1);
      EXPECT_EQ(row->GetFieldValue(c.column), c.shown);
    }
  }
}
