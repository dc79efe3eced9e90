// The initial-stress section view: fitting, picking blocks and bars into the
// value list's selection, box selection, pan and zoom, and typed values.
#include <QTimer>
#include <cmath>

#include "drawing/InitStressDialogs.h"
#include "drawing/PrestressTestSupport.h"

namespace {

class PrestressViewTest : public PrestressEditorTest {
 protected:
  CPrstView& View() { return frame_->View(); }
  // The view painted, so that its pickable shapes are those of the picture.
  void Paint() { View().grab(); }
  QPoint At(double y, double z) {
    const vorn::Point p = View().ToDevice(y, z);
    return {p.x, p.y};
  }
  void Click(QPoint p, Qt::KeyboardModifiers keys = {}) {
    QTest::mouseClick(&View(), Qt::LeftButton, keys, p);
    Paint();
  }
  std::vector<bool> Selected() {
    std::vector<bool> rows;
    for (int i = 0; i < Values()->topLevelItemCount(); ++i) rows.push_back(Values()->topLevelItem(i)->isSelected());
    return rows;
  }
  // Element 1 of load case 3 with the kind choice.
  void ShowElement(int choice) {
    SelectLoadCase(3);
    ClickElement(1);
    ClickKind(choice);
    Paint();
  }
};

}  // namespace

TEST_F(PrestressViewTest, FitsTheSectionAtFourFifthsOfTheWindow) {
  OpenFrame();
  ShowElement(CInitStressBar::kBlock);
  // Parts from y 0 to 10 and z -1 to 11: the height limits.
  const int height = View().height();
  EXPECT_DOUBLE_EQ(View().Scale(), 0.8 * std::min(View().width() / 10.0, height / 12.0));
  EXPECT_DOUBLE_EQ(View().OffsetX(), -5);
  EXPECT_DOUBLE_EQ(View().OffsetY(), -5);
  EXPECT_EQ(View().ToDevice(5, 5).x, View().width() / 2);
}

TEST_F(PrestressViewTest, ClicksPickTheBlockUnderThePointer) {
  OpenFrame();
  ShowElement(CInitStressBar::kBlock);
  Click(At(5, 0));
  EXPECT_EQ(Selected(), (std::vector<bool>{true, false}));
  Click(At(5, 10), Qt::ControlModifier);
  EXPECT_EQ(Selected(), (std::vector<bool>{true, true}));
  Click(At(5, 0), Qt::ControlModifier);
  EXPECT_EQ(Selected(), (std::vector<bool>{false, true}));
  Click(At(5, 10) + QPoint(3, 0));  // a click moved by 3 pixels is still a click
  EXPECT_EQ(Selected(), (std::vector<bool>{false, true}));
  Click(At(2, 3), Qt::ShiftModifier);  // empty space with Shift changes nothing
  EXPECT_EQ(Selected(), (std::vector<bool>{false, true}));
  Click(At(5, 5));  // a bar is not pickable while blocks are edited: empty space clears
  EXPECT_EQ(Selected(), (std::vector<bool>{false, false}));
}

TEST_F(PrestressViewTest, ClicksPickRebarGroupsByTheirBars) {
  OpenFrame();
  SelectLoadCase(3);
  ClickElement(1);  // the stored rebar row sets the kind
  Paint();
  Click(At(5, 7));
  EXPECT_EQ(Selected(), (std::vector<bool>{false, true}));
  Click(At(9, 5));
  EXPECT_EQ(Selected(), (std::vector<bool>{true, false}));
  Click(At(5, 0));  // the blocks are grey and not pickable
  EXPECT_EQ(Selected(), (std::vector<bool>{false, false}));
}

TEST_F(PrestressViewTest, BoxSelectionTogglesEachPartInTheBoxOnce) {
  OpenFrame();
  SelectLoadCase(3);
  ClickElement(1);
  Paint();
  // The box holds the three bars of group 1 and the bar of group 2.
  QTest::mousePress(&View(), Qt::LeftButton, Qt::ControlModifier, At(-1, 9));
  QTest::mouseMove(&View(), At(11, 3));
  QTest::mouseRelease(&View(), Qt::LeftButton, Qt::ControlModifier, At(11, 3));
  EXPECT_EQ(Selected(), (std::vector<bool>{true, true}));
}

TEST_F(PrestressViewTest, PanAndZoomBoxMoveThePicture) {
  OpenFrame();
  ShowElement(CInitStressBar::kBlock);
  const double scale = View().Scale();
  const QPoint centre(View().width() / 2, View().height() / 2);
  QTest::mousePress(&View(), Qt::LeftButton, {}, centre);
  QTest::mouseMove(&View(), centre + QPoint(40, 20));
  QTest::mouseRelease(&View(), Qt::LeftButton, {}, centre + QPoint(40, 20));
  Paint();
  EXPECT_FALSE(View().FitFlag());
  EXPECT_DOUBLE_EQ(View().OffsetX(), -5 + 40 / scale);
  EXPECT_DOUBLE_EQ(View().OffsetY(), -5 - 20 / scale);
  // A zoom box of a quarter of the window magnifies four times.
  const int w = View().width(), h = View().height();
  const QPoint corner(1, 1), opposite(1 + w / 4, 1 + h / 4);
  QTest::mousePress(&View(), Qt::LeftButton, Qt::ShiftModifier, corner);
  QTest::mouseMove(&View(), opposite);
  QTest::mouseRelease(&View(), Qt::LeftButton, Qt::ShiftModifier, opposite);
  EXPECT_DOUBLE_EQ(View().Scale(), scale * std::min(double(w) / (w / 4), double(h) / (h / 4)));
  QTest::keyClick(&View(), Qt::Key_Return);
  Paint();
  EXPECT_TRUE(View().FitFlag());
  EXPECT_DOUBLE_EQ(View().Scale(), scale);
}

TEST_F(PrestressViewTest, TypingADigitOpensTheValueDialogForTheSelectedParts) {
  OpenFrame();
  ShowElement(CInitStressBar::kBlock);
  Click(At(5, 10));
  QString shown;
  int caret = -1;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CStressValueDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    shown = dialog->m_pEdit->text();
    caret = dialog->m_pEdit->cursorPosition();
    dialog->accept();
  });
  QTest::keyClicks(&View(), "5");
  EXPECT_EQ(shown, QStringLiteral("5"));
  EXPECT_EQ(caret, 1);
  EXPECT_EQ(ValueTexts(), QStringList({"       0.000", "       5.000"}));
}

TEST_F(PrestressViewTest, ArcBlocksArePickedInsideTheirSector) {
  auto* section = new CMxSection;
  section->m_nNo = 6;
  CMxSecBlock arc;
  arc.m_nCoord = -1, arc.m_dYi = 4, arc.m_dYj = 5, arc.m_dZi = 0, arc.m_dZj = 90;
  section->AddBlock(arc);
  Model().m_sections.AddRow(section);
  auto* element = new CMxElement;
  element->m_nNo = 30, element->m_nProperty = 6;
  Model().m_elements.AddRow(element);
  OpenFrame();
  SelectLoadCase(3);
  ClickElement(30);
  ClickKind(CInitStressBar::kBlock);
  Paint();
  const double r = 4.5, c = std::sqrt(0.5);
  Click(At(r * c, r * c));
  EXPECT_EQ(Selected(), std::vector<bool>{true});
  Click(At(-r * c, r * c));  // outside the quarter
  EXPECT_EQ(Selected(), std::vector<bool>{false});
  // A box around the arc centre takes the block, whatever it covers of the outline.
  QTest::mousePress(&View(), Qt::LeftButton, Qt::ControlModifier, At(-1, 1));
  QTest::mouseRelease(&View(), Qt::LeftButton, Qt::ControlModifier, At(1, -1));
  EXPECT_EQ(Selected(), std::vector<bool>{true});
}
