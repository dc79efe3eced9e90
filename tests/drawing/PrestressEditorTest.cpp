// The initial-stress editor's frame: its lists, registration of the three
// kinds, deletion, and values typed into the value list.
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "drawing/InitStressDialogs.h"

#include "drawing/PicturePixels.h"
#include "drawing/PrestressTestSupport.h"
#include "support/ReferencePicture.h"

TEST_F(PrestressEditorTest, OpensWithTheStoredLoadCasesAndEmptyLists) {
  auto* later = new CMxPrestress;  // a second row of case 3 and a comment row add no item
  later->m_nLset = 3, later->m_nElem = 10;
  Model().m_prestress.AddRow(later);
  auto* comment = new CMxPrestress;
  comment->m_nLset = 50;
  comment->SetComment("note");
  Model().m_prestress.AddRow(comment);
  CChildPrstFrame& frame = OpenFrame();
  EXPECT_EQ(g_pPrstFrame, &frame);
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("初期応力"));
  ASSERT_EQ(LoadCases()->count(), 2);
  EXPECT_EQ(LoadCases()->item(0)->text(), QStringLiteral("     3"));
  EXPECT_EQ(LoadCases()->item(1)->text(), QStringLiteral("     8"));
  EXPECT_EQ(frame.CaseBar().GetSelectedLoadCase(), 0);
  EXPECT_EQ(Elements()->topLevelItemCount(), 0);
  EXPECT_EQ(Values()->topLevelItemCount(), 0);
  EXPECT_TRUE(frame.StressBar().m_apKinds[0]->isChecked());
  EXPECT_TRUE(frame.StressBar().m_apKinds[1]->isHidden());
}

TEST_F(PrestressEditorTest, ElementListShowsTheGeneratedElementsOfFibreSections) {
  CChildPrstFrame& frame = OpenFrame();
  SelectLoadCase(8);
  // Element 20 is on no fibre section; the range row of case 8 covers 10, 12 and 14.
  EXPECT_EQ(ElementTexts(0), QStringList({"     1", "    10", "    12", "    14"}));
  EXPECT_EQ(ElementTexts(1), QStringList({"5", "5", "5", "5"}));
  EXPECT_EQ(ElementTexts(2), QStringList({"", "全断面", "全断面", "全断面"}));
  QTest::mouseClick(frame.CaseBar().m_pDefinedOnly, Qt::LeftButton);
  EXPECT_EQ(ElementTexts(0), QStringList({"    10", "    12", "    14"}));
  SelectLoadCase(3);
  EXPECT_EQ(ElementTexts(0), QStringList({"     1"}));
  EXPECT_EQ(ElementTexts(2), QStringList({"鉄筋"}));
}

TEST_F(PrestressEditorTest, ChoosingAnElementShowsItsStoredValues) {
  CChildPrstFrame& frame = OpenFrame();
  SelectLoadCase(3);
  ClickElement(1);
  EXPECT_EQ(frame.CurrentElement(), 1);
  EXPECT_EQ(frame.StressBar().m_nKind, CInitStressBar::kRebar);
  EXPECT_TRUE(frame.StressBar().m_apKinds[1]->isChecked());
  EXPECT_EQ(ValueTexts(), QStringList({"       4.000", "       6.000"}));
  // Another kind shows zeros; the stored row stays.
  ClickKind(CInitStressBar::kBlock);
  EXPECT_EQ(ValueTexts(), QStringList({"       0.000", "       0.000"}));
  ClickKind(CInitStressBar::kWhole);
  EXPECT_EQ(ValueTexts(), QStringList({"       0.000"}));
  EXPECT_EQ(Values()->topLevelItem(0)->text(1), QStringLiteral("0"));
  // An entry past the section's parts gets a row of its own.
  Model().m_prestress.At(0)->AddStress(4, -2.0);
  ClickElement(10);
  ClickElement(1);
  EXPECT_EQ(ValueTexts(), QStringList({"       4.000", "       6.000", "      -2.000"}));
  EXPECT_EQ(Values()->topLevelItem(2)->text(1), QStringLiteral("4[ERROR]"));
  // An element without a row leaves no radio checked and the list empty.
  ClickElement(10, Qt::ControlModifier);
  EXPECT_EQ(frame.StressBar().ReadKind(), CInitStressBar::kNone);
  EXPECT_EQ(Values()->topLevelItemCount(), 0);
}

TEST_F(PrestressEditorTest, RegisteringEachKindForTwoElementsWritesTheirRows) {
  OpenFrame();
  // Whole section for the elements 1 and 12 of the new load case 5: item 12
  // stands for the first element of its row, 10.
  SelectLoadCase(5);
  ClickElement(1);
  ClickElement(12, Qt::ControlModifier);
  ClickKind(CInitStressBar::kWhole);
  ClickValueRow(0);
  TypeValue("25");
  EXPECT_EQ(ValueTexts(), QStringList({"      25.000"}));
  QTest::mouseClick(frame_->StressBar().m_pRegister, Qt::LeftButton);
  EXPECT_EQ(g_bModified, 1);
  const std::string stored =
      "    3    1    0    0    2  4.000000    1  6.000000    2\n"
      "    8   10   14    2    0  9.000000\n";
  EXPECT_EQ(Cards(), stored +
                         "    5    1    0    0    0 25.000000\n"
                         "    5   10    0    0    0 25.000000\n");
  EXPECT_EQ(ElementTexts(2), QStringList({"全断面", "全断面", "", ""}));

  // Blocks 1 and 2 of the same elements: the rows are rewritten in place.
  ClickElement(1);
  ClickElement(10, Qt::ControlModifier);
  ClickKind(CInitStressBar::kBlock);
  ClickValueRow(0);
  TypeValue("2.5");
  ClickValueRow(1);
  TypeValue("-1");
  QTest::mouseClick(frame_->StressBar().m_pRegister, Qt::LeftButton);
  EXPECT_EQ(Cards(), stored +
                         "    5    1    0    0   -2  2.500000    1 -1.000000    2\n"
                         "    5   10    0    0   -2  2.500000    1 -1.000000    2\n");

  // Rebar groups in case 3, whose element 1 holds rebar stresses: the
  // stored row is rewritten, element 10 gets a new one.
  SelectLoadCase(3);
  ClickElement(10);
  ClickElement(1, Qt::ControlModifier);
  ClickValueRow(0);
  TypeValue("7");
  ClickValueRow(1);
  TypeValue("0");
  QTest::mouseClick(frame_->StressBar().m_pRegister, Qt::LeftButton);
  EXPECT_EQ(Cards(),
            "    3    1    0    0    1  7.000000    1\n"
            "    8   10   14    2    0  9.000000\n"
            "    5    1    0    0   -2  2.500000    1 -1.000000    2\n"
            "    5   10    0    0   -2  2.500000    1 -1.000000    2\n"
            "    3   10    0    0    1  7.000000    1\n");
  EXPECT_TRUE(prompts_.shown.empty());
}

TEST_F(PrestressEditorTest, RegisteringForACoveredElementKeepsTheRangeOfItsRow) {
  OpenFrame();
  SelectLoadCase(8);
  ClickElement(14);
  ClickKind(CInitStressBar::kWhole);
  ClickValueRow(0);
  TypeValue("3");
  QTest::mouseClick(frame_->StressBar().m_pRegister, Qt::LeftButton);
  EXPECT_EQ(Cards(),
            "    3    1    0    0    2  4.000000    1  6.000000    2\n"
            "    8   10   14    2    0  3.000000\n");
}

TEST_F(PrestressEditorTest, DeleteRemovesTheRowsOfTheSelectedElementsAfterAsking) {
  auto* second = new CMxPrestress;
  second->m_nLset = 3, second->m_nElem = 10, second->m_dPstre = 1.0;
  Model().m_prestress.AddRow(second);
  OpenFrame();
  SelectLoadCase(3);
  ClickElement(1);
  ClickElement(10, Qt::ControlModifier);
  prompts_.answers = {vorn::Answer::cancel};
  QTest::mouseClick(frame_->StressBar().m_pDelete, Qt::LeftButton);
  EXPECT_EQ(Model().m_prestress.GetRowCount(), 3);
  EXPECT_EQ(g_bModified, 0);
  QTest::mouseClick(frame_->StressBar().m_pDelete, Qt::LeftButton);
  EXPECT_EQ(prompts_.shown, (std::vector<std::string>{"2 個の初期応力を削除します", "2 個の初期応力を削除します"}));
  EXPECT_EQ(Cards(), "    8   10   14    2    0  9.000000\n");
  EXPECT_EQ(g_bModified, 1);
  EXPECT_EQ(ElementTexts(2), QStringList({"", "", "", ""}));
  // A list of zeros registers as a deletion: nothing defined is selected, so nothing is asked.
  ClickElement(1);
  ClickKind(CInitStressBar::kWhole);
  QTest::mouseClick(frame_->StressBar().m_pRegister, Qt::LeftButton);
  EXPECT_EQ(prompts_.shown.size(), 2u);
}

TEST_F(PrestressEditorTest, LoadCaseButtonsAndMissingLoadCase) {
  OpenFrame();
  QTest::mouseClick(frame_->StressBar().m_pRegister, Qt::LeftButton);
  QTest::mouseClick(frame_->StressBar().m_pDelete, Qt::LeftButton);
  EXPECT_EQ(prompts_.shown, (std::vector<std::string>{"荷重ｹｰｽを選択してください", "荷重ｹｰｽを選択してください"}));
  SelectLoadCase(8);
  QTest::mouseClick(frame_->CaseBar().m_pClear, Qt::LeftButton);
  EXPECT_EQ(prompts_.shown.back(), "荷重ｹｰｽ 8 の内容をクリアします");
  EXPECT_EQ(Cards(), "    3    1    0    0    2  4.000000    1  6.000000    2\n");
  EXPECT_EQ(LoadCases()->count(), 2);  // the item stays
}

TEST_F(PrestressEditorTest, TypedValuesGoToTheSelectedRowsAndBadTextIsRefused) {
  OpenFrame();
  SelectLoadCase(3);
  ClickElement(1);
  ClickKind(CInitStressBar::kBlock);
  ClickValueRow(0);
  ClickValueRow(1, Qt::ControlModifier);
  ClickValueRow(1, Qt::ControlModifier);  // row 1 is the hot row, unselected
  TypeValue("7");
  EXPECT_EQ(ValueTexts(), QStringList({"       7.000", "       0.000"}));
  TypeValue("1x");
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"数値を入力してください。"});
  EXPECT_EQ(ValueTexts(), QStringList({"       7.000", "       0.000"}));
  EXPECT_EQ(Model().m_prestress.At(0)->m_nKind, 2);  // nothing registered
}

// Blocks are being edited and the second block's value row is selected: the
// picture shows that block red, the first block white inside its black
// outline, and the bars grey, each at its place in the section view.
TEST_F(PrestressEditorTest, PictureOfTheWindow) {
  OpenFrame();
  SelectLoadCase(3);
  ClickElement(1);
  ClickKind(CInitStressBar::kBlock);
  ClickValueRow(1);
  QApplication::processEvents();
  const QImage picture = frame_->grab().toImage();
  const PictureOnFailure kept(picture, "structure", "initial-stress-editor");

  auto at = [&](double y, double z) {
    const vorn::Point p = frame_->View().ToDevice(y, z);
    return frame_->View().mapTo(frame_.get(), QPoint(p.x, p.y));
  };
  EXPECT_EQ(picture.pixel(at(5, 10)), qRgb(255, 0, 0));
  EXPECT_EQ(picture.pixel(at(2, 0)), qRgb(255, 255, 255));
  EXPECT_TRUE(PicturePixels::HasColorNear(picture, at(2, 1), qRgb(0, 0, 0)));  // the upper edge
  EXPECT_EQ(picture.pixel(at(1, 5)), qRgb(192, 192, 192));
  EXPECT_EQ(picture.pixel(at(5, 7)), qRgb(192, 192, 192));
  EXPECT_EQ(picture.pixel(at(3, 5)), qRgb(255, 255, 255));  // between the blocks and the bars
}

TEST_F(PrestressEditorTest, AddedLoadCaseIsSelectedAfterAnOutOfRangeNumberIsRefused) {
  OpenFrame();
  QStringList typed = {"0", "12"};
  std::function<void()> answer = [&] {
    auto* dialog = qobject_cast<CInitStressCaseDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->m_pEdit->setText(typed.takeFirst());
    dialog->accept();
    if (dialog->isVisible() && !typed.isEmpty()) QTimer::singleShot(0, answer);
  };
  QTimer::singleShot(0, answer);
  QTest::mouseClick(frame_->CaseBar().m_pAdd, Qt::LeftButton);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"1 から 99999 までの整数を入力してください。"});
  EXPECT_EQ(frame_->CaseBar().GetSelectedLoadCase(), 12);
  EXPECT_EQ(LoadCases()->item(2)->text(), QStringLiteral("    12"));
  EXPECT_EQ(ElementTexts(0), QStringList({"     1", "    10", "    12", "    14"}));
  EXPECT_EQ(Model().m_prestress.GetRowCount(), 2);  // nothing is written until a registration
}

namespace {
class PrestressShellTest : public ShellTest {};
}  // namespace

TEST_F(PrestressShellTest, TheMenuCommandOpensTheEditorOnce) {
  ASSERT_TRUE(Start());
  Frame().RunCommand(32804);
  Settle();
  auto* frame = dynamic_cast<CChildPrstFrame*>(Frame().GetOpenFrame(13));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(g_pPrstFrame, frame);
  Frame().RunCommand(32804);
  Settle();
  EXPECT_EQ(Frame().GetOpenFrame(13), frame);
}
