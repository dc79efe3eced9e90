// The initial-stress section view: fitting, picking blocks and bars into the
// value list's selection, box selection, pan and zoom, and typed values.
#include <QTimer>
#include <string>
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
    WindowInput::Click(&View(), p, Qt::LeftButton, keys);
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
  WindowInput::Press(&View(), At(-1, 9), Qt::LeftButton, Qt::ControlModifier);
  WindowInput::Move(&View(), At(11, 3));
  WindowInput::Release(&View(), At(11, 3), Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(Selected(), (std::vector<bool>{true, true}));
}

TEST_F(PrestressViewTest, PanAndZoomBoxMoveThePicture) {
  OpenFrame();
  ShowElement(CInitStressBar::kBlock);
  const double scale = View().Scale();
  const QPoint centre(View().width() / 2, View().height() / 2);
  WindowInput::Press(&View(), centre, Qt::LeftButton, {});
  WindowInput::Move(&View(), centre + QPoint(40, 20));
  WindowInput::Release(&View(), centre + QPoint(40, 20), Qt::LeftButton, {});
  Paint();
  EXPECT_FALSE(View().FitFlag());
  EXPECT_DOUBLE_EQ(View().OffsetX(), -5 + 40 / scale);
  EXPECT_DOUBLE_EQ(View().OffsetY(), -5 - 20 / scale);
  // A zoom box of a quarter of the window magnifies four times.
  const int w = View().width(), h = View().height();
  const QPoint corner(1, 1), opposite(1 + w / 4, 1 + h / 4);
  WindowInput::Press(&View(), corner, Qt::LeftButton, Qt::ShiftModifier);
  WindowInput::Move(&View(), opposite);
  WindowInput::Release(&View(), opposite, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_DOUBLE_EQ(View().Scale(), scale * std::min(double(w) / (w / 4), double(h) / (h / 4)));
  WindowInput::Key(Qt::Key_Return);
  Paint();
  EXPECT_TRUE(View().FitFlag());
  EXPECT_DOUBLE_EQ(View().Scale(), scale);
}

// Every key of the number typed over the view lands in the value dialog:
// the first opens it with its character and the caret after it, the others
// follow in the dialog's window, Enter gives the value to the selected part.
TEST_F(PrestressViewTest, ANumberTypedOverTheViewKeepsEveryKey) {
  OpenFrame();
  ShowElement(CInitStressBar::kBlock);
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {{"123.5", "     123.500"}, {"-40", "     -40.000"}, {"0.5", "       0.500"},
               {"+7", "       7.000"},  {".25", "       0.250"}, {"9", "       9.000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Activate();
    Click(At(5, 10));
    QString opened;
    WhenDialogOpens([&] {
      auto* dialog = qobject_cast<CStressValueDlg*>(OpenDialog());
      ASSERT_NE(dialog, nullptr);
      opened = dialog->m_pEdit->text();
      WindowInput::Type(QString::fromLatin1(c.typed + 1));
      WindowInput::Key(Qt::Key_Return);
    });
    WindowInput::Type(QString::fromLatin1(c.typed, 1));
    EXPECT_EQ(opened, QString::fromLatin1(c.typed, 1));
    EXPECT_EQ(ValueTexts(), QStringList({"       0.000", c.stored}));
  }
  EXPECT_TRUE(prompts_.shown.empty());
}

// Keys typed faster than the value dialog takes the keyboard are addressed
// to the editor's window, as the window system sends them: each reaches the
// dialog all the same, and Enter among them gives its value.
TEST_F(PrestressViewTest, KeysTypedBeforeTheValueDialogHasTheKeyboardReachIt) {
  OpenFrame();
  ShowElement(CInitStressBar::kBlock);
  Click(At(5, 10));
  QWindow* typedInto = WindowInput::KeyWindow();
  QTimer::singleShot(0, [typedInto] {
    for (char key : std::string("40.25")) QTest::keyClick(typedInto, key);
    QTest::keyClick(typedInto, Qt::Key_Return);
    CancelDialogLeftOpen();
  });
  WindowInput::Type("-");
  EXPECT_EQ(ValueTexts(), QStringList({"       0.000", "     -40.250"}));
  EXPECT_EQ(OpenDialog(), nullptr);
  EXPECT_TRUE(prompts_.shown.empty());
}

// Typed over the view with no value row selected: the one row there is
// takes the value; among several, a message says what to select, and no
// dialog opens.
TEST_F(PrestressViewTest, ATypedValueWithNoRowSelectedTakesTheOneRowOrSaysWhatToSelect) {
  OpenFrame();
  ShowElement(CInitStressBar::kWhole);
  Click(QPoint(1, 1));  // the keyboard to the view, with nothing picked
  ASSERT_EQ(frame_->CountSelected(), 0);
  WhenDialogOpens([] {
    WindowInput::Type("40");
    WindowInput::Key(Qt::Key_Return);
  });
  WindowInput::Type("-");
  EXPECT_EQ(ValueTexts(), QStringList({"     -40.000"}));

  Activate();
  ClickKind(CInitStressBar::kBlock);
  Click(QPoint(1, 1));
  CancelDialogLeftOpen();
  WindowInput::Type("5");
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"ﾌﾞﾛｯｸを選択してください"});
  EXPECT_EQ(ValueTexts(), QStringList({"       0.000", "       0.000"}));
}

// A double click on a selected part opens the dialog with 0 selected: the typed value replaces it.
TEST_F(PrestressViewTest, ADoubleClickOpensTheValueDialogWithZeroSelected) {
  OpenFrame();
  ShowElement(CInitStressBar::kBlock);
  Click(At(5, 0));
  WhenDialogOpens([] {
    ASSERT_NE(qobject_cast<CStressValueDlg*>(OpenDialog()), nullptr);
    WindowInput::Type("12");
    WindowInput::Key(Qt::Key_Return);
  });
  WindowInput::DoubleClick(&View(), At(5, 0));
  EXPECT_EQ(ValueTexts(), QStringList({"      12.000", "       0.000"}));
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
  const QPoint past = At(-0.3, r);  // in the ring, just past the quarter's end at 90 degrees
  ASSERT_TRUE(View().rect().contains(past));
  Click(past);
  EXPECT_EQ(Selected(), std::vector<bool>{false});
  // A box around the arc centre takes the block, whatever it covers of the outline.
  const QPoint from = At(-0.5, 0.5), to = At(0.5, -0.5);
  ASSERT_TRUE(View().rect().contains(from) && View().rect().contains(to));
  WindowInput::Press(&View(), from, Qt::LeftButton, Qt::ControlModifier);
  WindowInput::Release(&View(), to, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(Selected(), std::vector<bool>{true});
}
