// A generated row whose numbers span far more items than a table holds:
// the drawing draws what it can of it and names the row once, whatever the
// number of repaints.
#include <gtest/gtest.h>

#include <QTest>

#include "app/ShellTestSupport.h"
#include "drawing/FigView.h"
#include "platform/Prompts.h"

using namespace drawing;

namespace {

class HugeRow : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    vorn::SetCurrentPrompts(&prompts);
    g_nAxisUp = 3;
    CMxDataMng& dm = doc.DataMng();
    auto* first = new CMxNode();
    first->m_nNo = 1;
    dm.m_nodes.AddRow(first);
    // Nodes 1000 to 2,000,000,000 by 1, one metre apart, and elements and masses along them.
    auto* row = new CMxNode();
    row->m_nNo = 1000, row->m_nEnd = 2000000000, row->m_nInc = 1, row->m_dDX = 1.0, row->m_dX = 5.0;
    dm.m_nodes.AddRow(row);
    auto* element = new CMxElement();
    element->m_nNo = 1, element->m_nEnd = 1999999000, element->m_nInc = 1;
    element->m_nNodeI = 1000, element->m_nNodeJ = 1001;
    dm.m_elements.AddRow(element);
    auto* mass = new CMxMass();
    mass->m_nNode = 1000, mass->m_nEnd = 2000000000, mass->m_nInc = 1, mass->m_dMass = 1.0, mass->m_nDirs = 7;
    dm.m_mass.AddRow(mass);
  }
  void TearDown() override { vorn::SetCurrentPrompts(nullptr); }

  CZVornDoc doc;
  vorn::ScriptedPrompts prompts;
};

}  // namespace

TEST_F(HugeRow, TheDrawingDrawsWhatItCanAndNamesTheRowOnce) {
  CFigView view(doc);
  view.Scene().flags |= kMasses;
  view.resize(400, 300);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // Turned and zoomed: each key repaints the drawing.
  for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Up}) {
    QTest::keyClick(&view, key);
    view.repaint();
    QTest::qWait(1);
  }
  QTest::qWait(10);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0],
            "表「節点」の 2 行目は 1999999001 個の項目を表すため、構造図には先頭の 65536 個だけを描きます。");
  // The first items of the rows are drawn (in the fit of the whole row, on one spot).
  const QImage picture = view.Render();
  const QRgb massColour = qRgb(0, 128, 128);
  int massPixels = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) massPixels += picture.pixel(x, y) == massColour;
  EXPECT_GT(massPixels, 0);
  QTest::qWait(1);
  EXPECT_EQ(prompts.shown.size(), 1u);
}

// With the nodes' rows whole, the drawing names the elements' row, which it
// draws before the masses' (whatever order the canvas draws its layers in).
TEST_F(HugeRow, TheFirstRowCutInTheDrawingsOrderIsNamed) {
  doc.DataMng().m_nodes.At(1)->m_nEnd = 3000;
  CFigView view(doc);
  view.Scene().flags |= kMasses;
  view.resize(400, 300);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.repaint();
  QTest::qWait(10);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0],
            "表「要素」の 1 行目は 1999999000 個の項目を表すため、構造図には先頭の 65536 個だけを描きます。");
}
