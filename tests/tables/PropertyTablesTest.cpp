// The element property tables: sections, instances, lookups, rotation,
// removal, history and print sheets.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ScopedValue.h"
#include "tables/GPropertyTable.h"
#include "tables/NSpringTable.h"
#include "tables/PropertyTables.h"
#include "tables/SectionTable.h"

namespace {

// Sets the card format for one test. The property form is scoped with its current value, so
// nothing changes at the start, but a form set later by SetKeywordMode does not leak into the next
// test.
class Flags {
 public:
  explicit Flags(int longFormat) : m_longFormat(g_bLongFormat, longFormat), m_form(g_nGPropertyForm, g_nGPropertyForm) {}

 private:
  vorn::ScopedValue<int> m_longFormat, m_form;
};

std::string Written(CDataTable& table) {
  vorn::CTextArchive ar;
  table.WriteText(ar);
  return ar.Text();
}

// Counts the occupied slots. GetRowCount includes empty ones, so it cannot tell how many records a
// table holds.
template <class Table>
int RowsOf(const Table& table) {
  int rows = 0;
  for (int i = 0; i < table.GetRowCount(); ++i) rows += table.GetRow(i) ? 1 : 0;
  return rows;
}

}  // namespace

TEST(PropertyTables, BearingSpringsReadIntoTheInputAndSplitByType) {
  Flags flags(0);
  CHSupportTable input, movable, fixed, collision;
  std::string line;
  auto ar = vorn::CTextArchive::ForReading(
      "    1    1    1  1.000000\n"
      "    2    1    3  2.000000\n"
      "$named\n"
      "    3    1    3  3.000000\n"
      "    4    1    7  4.000000\n"
      "/pccable\n");
  EXPECT_EQ(input.ReadText(ar, line), 1);
  EXPECT_EQ(line, "/pccable");
  // Type 1 goes to the movable table, 2 to the fixed one and 3 to the collision one. Type 7 fits
  // none of them, so three of the four rows are handed out and the input keeps its four.
  DistributeByType(input, movable, fixed, collision);
  EXPECT_EQ(RowsOf(input), 4);
  EXPECT_EQ(RowsOf(movable), 1);
  EXPECT_EQ(RowsOf(fixed), 0);
  ASSERT_EQ(RowsOf(collision), 2);
  // A comment line before a bearing card belongs to that card's row, and the copy carries it
  // along. The comment line therefore adds nothing to the count of 4.
  EXPECT_EQ(collision.At(1)->GetComment(), "named");
  EXPECT_EQ(collision.At(1)->m_dValue1, 3.0);
  EXPECT_NE(collision.At(1), input.At(2));  // a copy
}

TEST(PropertyTables, BearingSpringsWriteOneSection) {
  Flags flags(0);
  auto row = [](int no, int type) {
    auto* r = new CMxHSupport;
    r->m_nNo = no;
    r->m_nType = type;
    // Vx is set to 0 so that the expected lines hold a zero in its place.
    r->m_dVx = 0;
    return r;
  };
  CHSupportTable movable, fixed, collision;
  movable.AddRow(row(1, 1));
  collision.AddRow(row(3, 3));
  vorn::CTextArchive ar;
  // The three tables make one section: the result is the sum of their rows, and the keyword stands
  // once, before the first row written. For type 3 the fourth and fifth real fields are left
  // blank, where type 1 has zeros.
  EXPECT_EQ(WriteHSupportSection(ar, movable, fixed, collision), 2);
  EXPECT_EQ(ar.Text(),
            "/hsupport\n"
            "    1    0    1         0         0         0         0         0         0         0         0\n"
            "    3    0    3         0         0         0                             0         0         0\n");
  // Keywords switched off for the joint section must be back afterwards, or the table could not
  // write a section of its own later.
  EXPECT_EQ(collision.m_strKeyword, "/hsupport");

  // Without movable bearings the fixed bearings write the keyword.
  CHSupportTable none;
  fixed.AddRow(row(2, 2));
  vorn::CTextArchive second;
  WriteHSupportSection(second, none, fixed, collision);
  EXPECT_EQ(second.Text().substr(0, 15), "/hsupport\n    2");
  // The search starts at position 1, past the keyword at the front, so a hit would be a second
  // one.
  EXPECT_EQ(second.Text().find("/hsupport", 1), std::string::npos);
}

TEST(PropertyTables, PivotBearingsAreCablesWithTheirOwnKeyword) {
  CPcCableTable cables, pivots;
  // Mode 1 turns a cable table into a pivot bearing table. Both use the same row class and card,
  // so the keyword is what tells their sections apart in a file.
  pivots.SetKeywordMode(1);
  auto* row = new CMxPcCable;
  row->m_nNo = 4;
  row->m_dVx = 0;
  pivots.AddRow(row);
  Flags flags(0);
  EXPECT_EQ(Written(pivots), "/pivot\n    4    0         0         0         0         0\n");
  EXPECT_EQ(pivots.MatchKeyword("/pivot"), 1);
  EXPECT_EQ(cables.MatchKeyword("/pivot"), 0);
  // Blanks before the keyword do not matter.
  EXPECT_EQ(cables.MatchKeyword("  /pccable"), 1);
  // Mode -1 empties the keyword, and the writer then puts out the rows without a heading line.
  pivots.SetKeywordMode(-1);
  EXPECT_EQ(Written(pivots), "    4    0         0         0         0         0\n");
  // A mode without a meaning of its own falls back to the cable keyword.
  pivots.SetKeywordMode(7);
  EXPECT_EQ(pivots.m_strKeyword, "/pccable");

  CHSupportTable bearings;
  // For bearings -1 switches the keyword off and 0 brings it back.
  bearings.SetKeywordEnabled(-1);
  EXPECT_EQ(bearings.m_strKeyword, "");
  bearings.SetKeywordEnabled(0);
  EXPECT_EQ(bearings.m_strKeyword, "/hsupport");
}

TEST(PropertyTables, InstancesKeepTheirKeywords) {
  CPcCableTable pivots;
  // The pivot and old beam tables share a class with the cables and the elastic beams, so their
  // mode is set before the identities are compared.
  pivots.SetKeywordMode(1);
  CGPropertyTable oldBeams;
  oldBeams.SetKeywordMode(0);
  CScalarTable scalar;
  CNsp2Table rubber;
  CGapTable gap;
  CHSupportTable bearing;
  CGSupportTable pin;
  CRbcksTable rbcks;
  CGTrussTable truss;
  CNSpringTable spring;
  CPcCableTable cable;
  CGPropertyTable beams;
  namespace pi = property_instance;
  const std::pair<CDataTable*, TableIdentity> instances[] = {
      {&scalar, pi::kScalar},   {&rubber, pi::kNsp2},  {&gap, pi::kGap},           {&bearing, pi::kFixedBearing},
      {&pin, pi::kPinRoller},   {&cable, pi::kCable},  {&pivots, pi::kPivotBearing}, {&rbcks, pi::kRbcks},
      {&truss, pi::kTruss},     {&spring, pi::kNSpring}, {&beams, pi::kElasticBeams}, {&oldBeams, pi::kOldElasticBeams},
  };
  for (auto& [table, identity] : instances) {
    // An identity supplies keyword, id and name. The tag stays empty and the column layout has
    // width 0 for these tables.
    SetIdentity(*table, identity);
    EXPECT_EQ(table->m_strKeyword, identity.keyword) << identity.name;
    EXPECT_EQ(table->m_nTableId, identity.id);
    EXPECT_EQ(table->m_strName, identity.name);
    EXPECT_EQ(table->m_strTag, "");
    EXPECT_EQ(table->ColumnLayout(1), 0);
  }
}

TEST(PropertyTables, ElasticBeamHistoryKeepsTheSpareValues) {
  CGPropertyTable table;
  auto* beam = new CMxGProperty;
  beam->m_nNo = 4;
  beam->m_dA = 0.5;
  beam->m_dSpare1 = 1, beam->m_dSpare2 = 2, beam->m_dSpare3 = 3;
  table.AddRow(beam);
  table.SaveUndo(0, 1, 1);
  // The edit goes straight to the row after SaveUndo, so 0.75 is not in the saved step. It has to
  // be picked up when Undo runs, or Redo could not bring it back.
  table.At(0)->m_dA = 0.75;
  CellPos cell;
  ASSERT_EQ(table.Undo(cell), 1);
  const CMxGProperty& back = *table.At(0);
  EXPECT_EQ(back.m_dA, 0.5);
  EXPECT_EQ(back.m_dSpare1, 1);
  EXPECT_EQ(back.m_dSpare2, 2);
  EXPECT_EQ(back.m_dSpare3, 3);
  ASSERT_EQ(table.Redo(cell), 1);
  // The row is fetched again because Redo may have put another one in its place; the reference
  // taken after Undo is not used beyond this point.
  EXPECT_EQ(table.At(0)->m_dA, 0.75);
  EXPECT_EQ(table.At(0)->m_dSpare1, 1);

  // The editor's work row, taken through the history's copy, keeps them too;
  // the row's own Copy still sets them to 0.
  CMxGProperty work, copied;
  // Code that edits a working row and puts it back has to use this copy, or the spare values would
  // be lost on the way.
  HistoryCopy(work, *table.At(0));
  EXPECT_EQ(work.m_dSpare3, 3);
  copied.Copy(*table.At(0));
  EXPECT_EQ(copied.m_dSpare3, 0);
}

TEST(PropertyTables, FindByNumber) {
  CScalarTable table;
  auto add = [&table](int no) {
    auto* r = new CMxScalar;
    r->m_nNo = no;
    table.AddRow(r);
    return r;
  };
  // An empty slot at the front must not stop or break the search.
  table.AddRow(nullptr);
  CMxScalar* five = add(5);
  CMxScalar* zero = add(0);
  CMxScalar* laterFive = add(5);
  // Two rows have number 5 and the earlier one is returned. Number 0 is looked up like the others
  // and is not taken for a missing number.
  EXPECT_EQ(TableFindByNumber(table, 5), five);
  EXPECT_EQ(TableFindByNumber(table, 0), zero);
  EXPECT_EQ(TableFindByNumber(table, 9), nullptr);

  // Removes the row at index 1, the first 5. The next look-up must not return the deleted row but
  // the later one with the same number.
  table.DeleteRows(1, 1, 1);
  EXPECT_EQ(TableFindByNumber(table, 5), laterFive);
  // A number changed through a pointer is found once the table is touched.
  zero->m_nNo = 9;
  // The table cannot notice a write through a row pointer, so the caller has to report it. AddRow
  // needs no such call, as the look-up of 12 shows.
  table.Touch();
  EXPECT_EQ(TableFindByNumber(table, 9), zero);
  CMxScalar* added = add(12);
  EXPECT_EQ(TableFindByNumber(table, 12), added);
}

TEST(PropertyTables, RotateAxes) {
  CGapTable table;
  table.AddRow(nullptr);
  const double axes[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 2}};
  for (const auto& v : axes) {
    auto* row = new CMxGap;
    row->m_dVx = v[0];
    row->m_dVy = v[1];
    row->m_dVz = v[2];
    table.AddRow(row);
  }
  // Stored row by row, a quarter turn about z that takes (x, y, z) to (-y, x, z). The points a and
  // b must not shift the result, since the axes are directions.
  const double rz90[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
  const double a[3] = {1, 2, 3}, b[3] = {-4, 5, 0.5};
  // The last argument is the index of the first row to turn. Here it equals the row count, so
  // nothing is turned.
  TableRotateAxes(table, rz90, a, b, table.GetRowCount());
  EXPECT_EQ(table.At(1)->m_dVx, 1.0);

  // Rows 2 and 3 are turned: (0, 1, 0) becomes (-1, 0, 0), while (0, 0, 2) lies on the axis and
  // keeps both direction and length.
  TableRotateAxes(table, rz90, a, b, 2);
  EXPECT_EQ(table.At(1)->m_dVx, 1.0);  // before the first row: unchanged
  const double turned[][3] = {{-1, 0, 0}, {0, 0, 2}};
  for (int i = 0; i < 2; ++i) {
    const CMxGap& row = *table.At(2 + i);
    EXPECT_NEAR(row.m_dVx, turned[i][0], 1e-12);
    EXPECT_NEAR(row.m_dVy, turned[i][1], 1e-12);
    EXPECT_NEAR(row.m_dVz, turned[i][2], 1e-12);
  }
  // From index 0 the empty slot is stepped over and row 1 is turned for the first time, from (1,
  // 0, 0) to (0, 1, 0). Rows 2 and 3 are turned once more here and are not checked again.
  TableRotateAxes(table, rz90, a, b, 0);
  EXPECT_NEAR(table.At(1)->m_dVx, 0.0, 1e-12);
  EXPECT_NEAR(table.At(1)->m_dVy, 1.0, 1e-12);
}

TEST(PropertyTables, RotateAxesOfFiberSections) {
  CSectionTable table;
  auto* kept = new CMxSection;
  kept->m_dVx = 1;
  auto* turned = new CMxSection;
  turned->m_dVx = 1;
  turned->m_dVz = 3;
  table.AddRow(kept);
  table.AddRow(nullptr);
  table.AddRow(turned);
  const double rz90[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
  const double a[3] = {1, 2, 3}, b[3] = {-4, 5, 0.5};
  // Starting at 1 spares the first section. Past the empty slot, (1, 0, 3) becomes (0, 1, 3).
  TableRotateAxes(table, rz90, a, b, 1);
  EXPECT_EQ(table.At(0)->m_dVx, 1.0);
  EXPECT_EQ(table.At(0)->m_dVy, 0.0);
  EXPECT_NEAR(table.At(2)->m_dVx, 0.0, 1e-12);
  EXPECT_NEAR(table.At(2)->m_dVy, 1.0, 1e-12);
  EXPECT_NEAR(table.At(2)->m_dVz, 3.0, 1e-12);
}

TEST(PropertyTables, SectionReaderDiscardsTheUnfinishedRow) {
  Flags flags(0);
  CScalarTable table;
  std::string line;
  auto ar = vorn::CTextArchive::ForReading(
      "    1    0  1.000000\n"
      "\n"
      "$half\n"
      "/gap\n");
  // The comment opens a row that waits for its card. The next keyword arrives first, so that row
  // is dropped and does not stay behind as an empty record.
  EXPECT_EQ(table.ReadText(ar, line), 1);
  EXPECT_EQ(line, "/gap");
  ASSERT_EQ(table.GetRowCount(), 1);  // the empty line adds no row

  ar = vorn::CTextArchive::ForReading("    2    0\n");
  // Without a following keyword the result is 0, but the row read up to the end of the text is
  // kept. Reading adds to the rows already there, hence 2.
  EXPECT_EQ(table.ReadText(ar, line), 0);
  EXPECT_EQ(table.GetRowCount(), 2);
}

TEST(PropertyTables, NonlinearSpringSectionEndsAtTheNextKeyword) {
  Flags flags(0);
  CNSpringTable table;
  std::string line;
  // The second row announces two skeleton lines; the keyword cuts it short.
  auto ar = vorn::CTextArchive::ForReading(
      "    1    1         0         0         0    2\n"
      "         0  1.000000  1.000000100.000000  1.000000  1.000000\n"
      "    2    1         0         0         0    4\n"
      "  5.000000\n"
      "/nsp2\n");
  EXPECT_EQ(table.ReadText(ar, line), 1);
  EXPECT_EQ(line, "/nsp2");
  ASSERT_EQ(table.GetRowCount(), 2);
  // 100.000000 fills its ten columns and touches the number before it, so the line has to be cut
  // by column and not at blanks.
  EXPECT_EQ(table.At(0)->GetSkelNode(0)->d2, 100.0);
  // The count is that of the skeleton lines read, not the one announced on the card. Code that
  // walks the nodes has to go by it.
  EXPECT_EQ(table.At(1)->GetSkelNodeCount(), 1);
}

TEST(PropertyTables, RemoveRecord) {
  CNSpringTable table;
  std::vector<CMxNSpring*> rows;
  for (int i = 0; i < 5; ++i) {
    rows.push_back(new CMxNSpring);
    rows.back()->m_nNo = i;
    table.AddRow(rows.back());
  }
  // Rows are found by address, not by content, so a record outside the table is refused, as is a
  // null pointer. It lives on the stack, and deleting it would be an error.
  CMxNSpring stranger;
  EXPECT_EQ(TableRemoveRecord(table, &stranger), 0);
  EXPECT_EQ(TableRemoveRecord(table, nullptr), 0);
  EXPECT_EQ(table.GetRowCount(), 5);
  // The row is gone after this and its pointer in the vector must not be used; the row behind it
  // moves up to index 3.
  EXPECT_EQ(TableRemoveRecord(table, rows[3]), 1);
  EXPECT_EQ(table.GetRowCount(), 4);
  EXPECT_EQ(table.At(3), rows[4]);

  CGSupportTable pins;
  auto* pin = new CMxGSupport;
  pins.AddRow(pin);
  // Removing the last row still gives 1, so here the result tells whether the record was found.
  EXPECT_EQ(TableRemoveRecord(pins, pin), 1);
  EXPECT_EQ(pins.GetRowCount(), 0);
}

TEST(PropertyTables, ElasticBeamForms) {
  Flags flags(0);
  CGPropertyTable table;
  auto* row = new CMxGProperty;
  row->m_nNo = 61;
  table.AddRow(row);

  // The modes are run on one table in turn, and some leave part of the earlier state alone, so the
  // order of these blocks matters.
  table.SetKeywordMode(0);
  EXPECT_EQ(table.m_strKeyword, "/property");
  EXPECT_EQ(table.GetForm(), 0);
  EXPECT_EQ(g_nGPropertyForm, 0);
  EXPECT_EQ(Written(table), "/property\n   61    0         0         0         0         0            \n");

  // Mode -1 just empties the keyword; the form stays as mode 0 left it.
  table.SetKeywordMode(-1);
  EXPECT_EQ(table.m_strKeyword, "");
  EXPECT_EQ(table.GetForm(), 0);
  EXPECT_EQ(g_nGPropertyForm, 0);

  // Mode -2 brings back the newer keyword and changes the table's own form, but not the global
  // one. Mode 1 below does change the global form.
  table.SetKeywordMode(-2);
  EXPECT_EQ(table.m_strKeyword, "/gproperty");
  EXPECT_EQ(table.GetForm(), -2);
  EXPECT_EQ(g_nGPropertyForm, 0);

  table.SetKeywordMode(1);
  EXPECT_EQ(g_nGPropertyForm, 1);
  EXPECT_EQ(Written(table).substr(0, 11), "/gproperty\n");
}

TEST(PropertySheets, Layouts) {
  CScalarTable scalar;
  // The first two numbers are the arguments, the third the expected result. Query 1 gives the
  // number of cells whatever the second argument is. An unknown query, 5, gives 0, and so does
  // cell 22, one past the last.
  const int scalarQueries[][3] = {{1, 7, 22}, {2, 13, 3}, {3, 20, -50}, {4, 3, 0}, {5, 0, 0}, {2, 22, 0}};
  for (const auto& q : scalarQueries) EXPECT_EQ(scalar.GetPrintLayout(q[0], q[1]), q[2]) << q[0] << "," << q[1];
  CNSpringTable spring;
  const int springQueries[][3] = {{1, 0, 16}, {2, 7, 2}, {2, 8, 3}, {3, 8, -50},
                                  {3, 15, 0}, {4, 15, 2}, {4, 7, 0}, {4, 9, 6}};
  for (const auto& q : springQueries) EXPECT_EQ(spring.GetPrintLayout(q[0], q[1]), q[2]) << q[0] << "," << q[1];
  CGPropertyTable beams;
  const int beamQueries[][3] = {{1, 0, 17}, {2, 6, 2},  {2, 7, 3},  {2, 15, 4}, {3, 14, 0},
                                {3, 15, -50}, {4, 3, 0}, {4, 14, 2}, {4, 16, 6}};
  for (const auto& q : beamQueries) EXPECT_EQ(beams.GetPrintLayout(q[0], q[1]), q[2]) << q[0] << "," << q[1];
  EXPECT_EQ(CNsp2Table().GetPrintLayout(1, 0), 18);
  EXPECT_EQ(CNsp2Table().GetPrintLayout(3, 3), 10);
  EXPECT_EQ(CGapTable().GetPrintLayout(1, 0), 12);
  EXPECT_EQ(CGapTable().GetPrintLayout(3, 7), -26);
  EXPECT_EQ(CMxScalar().GetPrintLines(), 5);
  EXPECT_EQ(RecordPrintLines4(), 4);
  EXPECT_EQ(RecordPrintLines3(), 3);
}

namespace {

// Collects a row's cell texts up to the count from query 1, so the lists below check that count
// too. The indexes just outside, -1 and the count itself, must give an empty text.
template <class Table>
std::vector<std::string> Cells(const Table& table, int row) {
  std::vector<std::string> texts;
  for (int cell = 0; cell < table.GetPrintLayout(1, 0); ++cell) texts.push_back(table.GetPrintText(row, cell));
  EXPECT_EQ(table.GetPrintText(row, -1), "");
  EXPECT_EQ(table.GetPrintText(row, table.GetPrintLayout(1, 0)), "");
  return texts;
}

// Direction (0, 1, 0) as printed, ten columns and three decimals per component. The records below
// set their Vy to 1 to match it.
const char kAxis[] = "(     0.000,     1.000,     0.000)";

}  // namespace

TEST(PropertySheets, CellTexts) {
  CScalarTable scalar;
  auto* s = new CMxScalar;
  s->SetComment("S");
  s->m_nNo = 3;
  s->m_nType = 1;
  s->m_dKx = 1.5;
  s->m_dKMz = -2e6;
  s->m_dVy = 1;
  scalar.AddRow(nullptr);
  scalar.AddRow(s);
  const std::vector<std::string> scalarCells = {
      "断面番号", "3", "コメント", "S", "種類", "スカラー", "要素の種類", "粘性要素",
      "Kx", "1.5000e+00", "Ky", "0.0000e+00", "Kz", "0.0000e+00", "KMx", "0.0000e+00",
      "KMy", "0.0000e+00", "KMz", "-2.0000e+06", "部材座標定義ﾍﾞｸﾄﾙ(Vx,Vy,Vz)", kAxis};
  EXPECT_EQ(Cells(scalar, 1), scalarCells);
  // A row without a record still yields its 22 cells, blank ones, so a sheet can be printed
  // without testing for it.
  EXPECT_EQ(Cells(scalar, 0), std::vector<std::string>(22));  // an empty slot
  // Types 0 and 1 have a name; 2 has none and leaves the cell blank.
  s->m_nType = 2;
  EXPECT_EQ(scalar.GetPrintText(1, 7), "");
  s->m_nType = 0;
  EXPECT_EQ(scalar.GetPrintText(1, 7), "バネ要素");

  CNsp2Table rubber;
  auto* r = new CMxNsp2;
  r->m_nNo = 7;
  r->m_nDirection = 3;
  r->m_nKind = 2;
  r->m_nGrade = 12;
  r->m_nUnit = 2;
  r->m_dArea = 0.5;
  r->m_dHeight = 12.25;
  r->m_dVx = 0;
  r->m_dVy = 1;
  rubber.AddRow(r);
  // Kind 2 and grade 12 are joined into one text, HDR:G12. Area and height are printed with four
  // fixed decimals in ten columns, unlike the exponent form used for the scalar values.
  const std::vector<std::string> rubberCells = {
      "断面番号", "7", "コメント", "", "種類", "ゴム支承", "単位系", "kN,m", "方向", "せん断方向z",
      "部材座標定義ﾍﾞｸﾄﾙ(Vx,Vy,Vz)", kAxis, "ゴム支承の種類", "HDR:G12", "有効面積", "    0.5000", "有効高さ",
      "   12.2500"};
  EXPECT_EQ(Cells(rubber, 0), rubberCells);
  r->m_nUnit = 0;
  r->m_nDirection = 0;
  // An unknown unit shows question marks, while an unknown direction leaves its cell blank.
  EXPECT_EQ(rubber.GetPrintText(0, 7), "???");
  EXPECT_EQ(rubber.GetPrintText(0, 9), "");

  CGapTable gaps;
  auto* g = new CMxGap;
  g->m_nNo = 41;
  g->m_dGap = 0.01;
  g->m_dSpring = 1e5;
  g->m_dVy = 1;
  gaps.AddRow(g);
  const std::vector<std::string> gapCells = {
      "断面番号", "41", "コメント", "", "種類", "ギャップ", "ｷﾞｬｯﾌﾟ量", "1.0000e-02", "バネ定数", "1.0000e+05",
      "部材座標定義ﾍﾞｸﾄﾙ(Vx,Vy,Vz)", kAxis};
  EXPECT_EQ(Cells(gaps, 0), gapCells);

  CNSpringTable springs;
  auto* n = new CMxNSpring;
  n->m_nNo = 5;
  n->m_nDirection = 1;
  n->m_dPd = 100;
  n->m_dSlope2 = 2000;
  n->m_dSlopeRatio = 10;
  n->m_dVy = 1;
  springs.AddRow(n);
  const std::vector<std::string> springCells = {
      "断面番号", "5", "コメント", "", "種類", "非線形ﾊﾞﾈ", "方向", "軸方向", "部材座標定義ﾍﾞｸﾄﾙ(Vx,Vy,Vz)", kAxis,
      "Pd(Pyではない)", "  100.0000", "２次勾配", " 2000.0000", "第1勾配/第2勾配", "   10.0000"};
  EXPECT_EQ(Cells(springs, 0), springCells);
  n->m_nDirection = 4;
  EXPECT_EQ(springs.GetPrintText(0, 7), "");

  CGPropertyTable beams;
  auto* b = new CMxGProperty;
  b->SetComment("梁");
  b->m_nNo = 61;
  b->m_dA = 0.5;
  b->m_dIy = 1.5;
  b->m_dIz = 2.5;
  b->m_dJ = 0.25;
  b->m_dVy = 1;
  beams.AddRow(b);
  // The empty text at index 6 is a cell of its own. Behind it the labels fall on odd indexes and
  // the values on even ones, the reverse of the cells before it.
  const std::vector<std::string> beamCells = {
      "断面番号", "61", "コメント", "梁", "種類", "弾性ﾋﾞｰﾑ", "", "A", "5.0000e-01", "Iy", "1.5000e+00", "Iz",
      "2.5000e+00", "J", "2.5000e-01", "部材座標定義ﾍﾞｸﾄﾙ(Vx,Vy,Vz)", kAxis};
  EXPECT_EQ(Cells(beams, 0), beamCells);
}
