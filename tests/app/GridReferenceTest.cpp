// The grids' painting compared with reference pictures: titles, row numbers,
// data and comment rows, the block and the cursor, and the help lines in
// their colours beside the columns.
#include "GridTestSupport.h"
#include "records/MxElement.h"
#include "records/MxNode.h"
#include "support/ReferencePicture.h"

namespace {

// Paints grids from a fixed in-memory model and compares each viewport with a stored picture. The
// reference conditions are applied before a grid opens, and each case then sets its size, fonts,
// cursor and block before the grab, since each of these can change the pixels.
class GridReference : public GridFixture {
 protected:
  void SetUp() override {
    GridFixture::SetUp();
    ASSERT_TRUE(conditions.Apply());
  }
  void FillRows() {
    for (int r = 0; r < 12; ++r) {
      auto* node = new CMxNode();
      // Rows 5 and 10 (r = 4 and 9) become comments P1 and P2, so node numbers 5 and 10 are
      // skipped.
      if (r % 5 == 4) {
        node->SetComment("橋脚 P" + std::to_string(r / 5 + 1));
      } else {
        node->m_nNo = r + 1;
        node->m_dX = 12.5 * r;
        node->m_dZ = -3.75;
      }
      data.m_nodes.AddRow(node);
    }
    auto* generated = new CMxNode();
    generated->m_nNo = 101, generated->m_nEnd = 121, generated->m_nInc = 5, generated->m_dDZ = 2.5;
    data.m_nodes.AddRow(generated);
    for (int r = 0; r < 6; ++r) {
      auto* element = new CMxElement();
      element->m_nNo = r + 1, element->m_nNodeI = r + 1, element->m_nNodeJ = r + 2, element->m_nProperty = 1 + r % 2;
      data.m_elements.AddRow(element);
    }
  }
  ReferenceConditions conditions;
};

}  // namespace

TEST_F(GridReference, TheGridsPaintTheirCellsBlocksAndHelpLines) {
  FillRows();
  // The first case's block starts at row 3 and extends 4 rows down, so it crosses the comment in
  // row 5.
  const struct {
    const char* name;
    int kind, rows, width;
    int cursorRow, cursorColumn, rowExtent, columnExtent;
  } cases[] = {
      {"node-grid-with-block", 1, 14, 560, 3, 2, 4, 1},
      {"element-grid", 2, 8, 640, 1, 1, 0, 0},
      {"ground-motion-help-lines", 8, 12, 900, 2, 3, 0, 0},
  };
  for (const auto& c : cases) {
    Open(c.kind, c.rows, c.width);
    UseKnownFonts(c.rows);
    Goto(c.cursorRow, c.cursorColumn);
    view->SetExtent(c.rowExtent, c.columnExtent);
    // Lets pending layout and repaint events run before the picture is taken.
    QApplication::processEvents();
    EXPECT_TRUE(MatchesReference(view->viewport()->grab().toImage(), "grid", c.name)) << c.name;
  }
}
