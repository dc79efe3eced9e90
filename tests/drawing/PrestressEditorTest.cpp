// The initial-stress editor's frame: its lists, registration of the three
// kinds, deletion, and values typed into the value list.
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "app/ImportDlg.h"
#include "drawing/InitStressDialogs.h"
#include "io/ImportCommands.h"

#include "drawing/PicturePixels.h"
#include "drawing/PrestressTestSupport.h"
#include "support/CellEditGateScope.h"
#include "support/InputMethod.h"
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
  WindowInput::Click(frame.CaseBar().m_pDefinedOnly);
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
  // An entry past the section's parts gets a row of its own. The zeros on
  // show would delete the stored row: they are asked about.
  Model().m_prestress.At(0)->AddStress(4, -2.0);
  prompts_.answers = {vorn::Answer::no};
  ClickElement(10);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"初期応力の変更が登録されていません。登録しますか？"});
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
  ClickRegister();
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
  ClickRegister();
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
  ClickRegister();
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
  ClickRegister();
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
  ClickDelete();
  EXPECT_EQ(Model().m_prestress.GetRowCount(), 3);
  EXPECT_EQ(g_bModified, 0);
  ClickDelete();
  EXPECT_EQ(prompts_.shown, (std::vector<std::string>{"2 個の初期応力を削除します", "2 個の初期応力を削除します"}));
  EXPECT_EQ(Cards(), "    8   10   14    2    0  9.000000\n");
  EXPECT_EQ(g_bModified, 1);
  EXPECT_EQ(ElementTexts(2), QStringList({"", "", "", ""}));
  // A list of zeros registers as a deletion: nothing defined is selected, so nothing is asked.
  ClickElement(1);
  ClickKind(CInitStressBar::kWhole);
  ClickRegister();
  EXPECT_EQ(prompts_.shown.size(), 2u);
}

TEST_F(PrestressEditorTest, LoadCaseButtonsAndMissingLoadCase) {
  OpenFrame();
  ClickRegister();
  ClickDelete();
  WindowInput::Click(frame_->CaseBar().m_pClear);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>(3, "荷重ｹｰｽを選択してください"));
  EXPECT_EQ(g_bModified, 0);
  SelectLoadCase(8);
  WindowInput::Click(frame_->CaseBar().m_pClear);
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
  // The refused text stays in the editor, with the keyboard, for correction.
  ASSERT_TRUE(ValueEdit().isVisible());
  EXPECT_EQ(ValueEdit().text(), QStringLiteral("1x"));
  EXPECT_TRUE(ValueEdit().hasFocus());
  WindowInput::Key(Qt::Key_Backspace);
  WindowInput::Type("5");
  WindowInput::Key(Qt::Key_Return);
  EXPECT_FALSE(ValueEdit().isVisible());
  EXPECT_EQ(ValueTexts(), QStringList({"      15.000", "       0.000"}));
  // F2 opens the editor on the row's own text; Enter on it unchanged writes nothing.
  ClickValueRow(1);
  ClickValueRow(0, Qt::ControlModifier);
  WindowInput::Key(Qt::Key_F2);
  EXPECT_EQ(ValueEdit().text(), QStringLiteral("15.000"));
  WindowInput::Key(Qt::Key_Return);
  EXPECT_EQ(ValueTexts(), QStringList({"      15.000", "       0.000"}));
  EXPECT_EQ(Model().m_prestress.At(0)->m_nKind, 2);  // nothing registered
}

// Text an input method commits over the value list goes to the selected
// rows as typed keys do; a composition cancelled there opens nothing and
// changes nothing, and a word committed is refused with the message.
TEST_F(PrestressEditorTest, TextComposedOverTheListGoesToTheSelectedRows) {
  OpenFrame();
  SelectLoadCase(3);
  ClickElement(1);
  ClickKind(CInitStressBar::kBlock);
  ClickValueRow(0);
  InputMethod::Compose(QStringLiteral("７．５"));
  ASSERT_TRUE(ValueEdit().isVisible());
  EXPECT_TRUE(ValueEdit().hasFocus());
  WindowInput::Key(Qt::Key_Return);
  EXPECT_EQ(ValueTexts(), QStringList({"       7.500", "       0.000"}));
  ClickValueRow(1);
  InputMethod::Compose(QStringLiteral("３"), false);
  EXPECT_FALSE(ValueEdit().isVisible());
  InputMethod::Compose(QStringLiteral("ａｂ"));
  WindowInput::Key(Qt::Key_Return);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"数値を入力してください。"});
  EXPECT_EQ(ValueTexts(), QStringList({"       7.500", "       0.000"}));
  EXPECT_EQ(ValueEdit().text(), QStringLiteral("ａｂ"));
}

// A value typed in the list and not ended with Enter is entered before
// another input starts: a click on another element enters it, then asks
// about it. Registered values set to zero on show are work too.
TEST_F(PrestressEditorTest, AValueLeftInTheListsEditorIsEnteredBeforeAnotherChoice) {
  const CellEditGateScope gate;
  CChildPrstFrame& frame = OpenFrame();
  const std::string question = "初期応力の変更が登録されていません。登録しますか？";
  SelectLoadCase(3);
  ClickElement(1);
  ClickValueRow(0);
  TypeUnended("25");
  prompts_.answers = {vorn::Answer::cancel};
  ClickElement(10);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{question});
  EXPECT_EQ(frame.CurrentElement(), 1);
  EXPECT_FALSE(ValueEdit().isVisible());
  EXPECT_EQ(ValueTexts(), QStringList({"      25.000", "       6.000"}));
  // A refused text holds the click off: nothing is asked, the choice stays.
  ClickValueRow(1);
  TypeUnended("1x");
  prompts_ = {};
  ClickElement(10);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"数値を入力してください。"});
  EXPECT_EQ(frame.CurrentElement(), 1);
  EXPECT_TRUE(ValueEdit().hasFocus());
  WindowInput::Key(Qt::Key_Escape);

  // Both stored values set to zero: 登録 would delete the row, so leaving asks.
  ClickValueRow(0);
  ClickValueRow(1, Qt::ControlModifier);
  TypeValue("0");
  ASSERT_EQ(ValueTexts(), QStringList({"       0.000", "       0.000"}));
  prompts_ = {};
  prompts_.answers = {vorn::Answer::cancel};
  ClickElement(10);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{question});
  EXPECT_EQ(frame.CurrentElement(), 1);
  // Zeros on an element with nothing stored are no work.
  prompts_ = {};
  prompts_.answers = {vorn::Answer::no};
  ClickElement(10);
  ClickKind(CInitStressBar::kBlock);
  ClickElement(1);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{question});
}

// Values typed and not registered are asked about before another element
// or load case takes their place: キャンセル (the default) keeps them and the
// choice that was, 破棄 lets them go, 登録 stores them for the elements and
// load case they were typed for.
TEST_F(PrestressEditorTest, UnregisteredValuesAreAskedAboutBeforeAnotherChoiceTakesTheirPlace) {
  CChildPrstFrame& frame = OpenFrame();
  const std::string stored = Cards();
  const std::string question = "初期応力の変更が登録されていません。登録しますか？";
  SelectLoadCase(3);
  ClickElement(1);
  ClickValueRow(0);
  TypeValue("999");
  const QStringList typed = {"     999.000", "       6.000"};
  ASSERT_EQ(ValueTexts(), typed);

  prompts_.answers = {vorn::Answer::cancel, vorn::Answer::cancel};
  ClickElement(10);
  SelectLoadCase(8);
  EXPECT_EQ(prompts_.shown, (std::vector<std::string>{question, question}));
  EXPECT_EQ(prompts_.defaults.front(), vorn::Answer::cancel);
  EXPECT_EQ(frame.CaseBar().GetSelectedLoadCase(), 3);
  EXPECT_EQ(frame.CurrentElement(), 1);
  EXPECT_EQ(SelectedElements(), std::vector<int>{1});
  EXPECT_EQ(ValueTexts(), typed);
  EXPECT_EQ(Cards(), stored);

  prompts_.answers = {vorn::Answer::no};
  ClickElement(10);
  EXPECT_EQ(frame.CurrentElement(), 10);
  EXPECT_EQ(Values()->topLevelItemCount(), 0);
  EXPECT_EQ(Cards(), stored);
  ClickElement(1);
  EXPECT_EQ(ValueTexts(), QStringList({"       4.000", "       6.000"}));
  EXPECT_EQ(prompts_.shown.size(), 3u);

  ClickValueRow(1);
  TypeValue("555");
  prompts_.answers = {vorn::Answer::yes};
  SelectLoadCase(8);
  EXPECT_EQ(prompts_.shown.size(), 4u);
  EXPECT_EQ(Cards(),
            "    3    1    0    0    2  4.000000    1555.000000    2\n"
            "    8   10   14    2    0  9.000000\n");
  EXPECT_EQ(g_bModified, 1);
  EXPECT_EQ(frame.CaseBar().GetSelectedLoadCase(), 8);
  // Values on show that equal what is stored go without a question.
  ClickElement(12);
  SelectLoadCase(3);
  EXPECT_EQ(prompts_.shown.size(), 4u);
}

// What the value list, the kind and the section view show belong to the
// element current in the list, with the load case selected: after a change
// of load case the element's values of that load case, and nothing when no
// element is current.
TEST_F(PrestressEditorTest, TheValuesOnShowBelongToTheCurrentElementAndLoadCase) {
  CChildPrstFrame& frame = OpenFrame();
  SelectLoadCase(3);
  ClickElement(1);
  ASSERT_EQ(ValueTexts(), QStringList({"       4.000", "       6.000"}));
  SelectLoadCase(8);
  EXPECT_EQ(frame.CurrentElement(), 1);
  EXPECT_EQ(SelectedElements(), std::vector<int>{1});
  EXPECT_EQ(frame.StressBar().ReadKind(), CInitStressBar::kNone);
  EXPECT_EQ(Values()->topLevelItemCount(), 0);
  ClickElement(12);
  SelectLoadCase(3);
  EXPECT_EQ(Values()->topLevelItemCount(), 0);
  SelectLoadCase(8);
  EXPECT_EQ(ValueTexts(), QStringList({"       9.000"}));
  EXPECT_EQ(frame.StressBar().ReadKind(), CInitStressBar::kWhole);
  // Only the defined elements listed in load case 3: element 12 leaves the list, and nothing is on show.
  SelectLoadCase(3);
  WindowInput::Click(frame.CaseBar().m_pDefinedOnly);
  EXPECT_EQ(ElementTexts(0), QStringList({"     1"}));
  EXPECT_EQ(frame.CurrentElement(), 0);
  EXPECT_EQ(frame.GetSection(), nullptr);
  EXPECT_EQ(frame.StressBar().ReadKind(), CInitStressBar::kNone);
  EXPECT_EQ(Values()->topLevelItemCount(), 0);
  ClickKind(CInitStressBar::kWhole);
  EXPECT_EQ(Values()->topLevelItemCount(), 0);
  EXPECT_TRUE(prompts_.shown.empty());
}

// After 登録 the elements registered stay selected, so a second 登録 stores
// its values for them too; 登録 of what is stored, or 削除... of a load case
// without rows, changes nothing and leaves the document unmarked.
TEST_F(PrestressEditorTest, RegisteredElementsStaySelectedAndTheMarkFollowsAChangeOnly) {
  CChildPrstFrame& frame = OpenFrame();
  SelectLoadCase(3);
  ClickElement(1);
  ClickRegister();
  EXPECT_EQ(g_bModified, 0);
  SelectLoadCase(5);
  ClickElement(1);
  ClickElement(10, Qt::ControlModifier);
  ClickKind(CInitStressBar::kWhole);
  ClickValueRow(0);
  TypeValue("25");
  ClickRegister();
  EXPECT_EQ(SelectedElements(), (std::vector<int>{1, 10}));
  EXPECT_EQ(frame.CurrentElement(), 10);
  EXPECT_EQ(ValueTexts(), QStringList({"      25.000"}));
  g_bModified = 0;
  ClickRegister();
  EXPECT_EQ(g_bModified, 0);
  ClickValueRow(0);
  TypeValue("30");
  ClickRegister();
  EXPECT_EQ(g_bModified, 1);
  EXPECT_EQ(Cards(),
            "    3    1    0    0    2  4.000000    1  6.000000    2\n"
            "    8   10   14    2    0  9.000000\n"
            "    5    1    0    0    0 30.000000\n"
            "    5   10    0    0    0 30.000000\n");
  g_bModified = 0;
  TypeInLoadCaseDialog({"6"});
  WindowInput::Click(frame.CaseBar().m_pClear);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"荷重ｹｰｽ 6 の内容をクリアします"});
  EXPECT_EQ(g_bModified, 0);
}

// 登録 with no element selected says so and changes nothing.
TEST_F(PrestressEditorTest, RegisteringWithNoElementSelectedSaysSo) {
  CChildPrstFrame& frame = OpenFrame();
  const std::string stored = Cards();
  SelectLoadCase(3);
  ClickElement(10);
  ClickKind(CInitStressBar::kWhole);
  ClickValueRow(0);
  TypeValue("5");
  ClickElement(10, Qt::ControlModifier);  // deselected, still current: its values stay on show
  ASSERT_EQ(SelectedElements(), std::vector<int>{});
  ASSERT_EQ(ValueTexts(), QStringList({"       5.000"}));
  ClickRegister();
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"要素を選択してください"});
  EXPECT_EQ(Cards(), stored);
  EXPECT_EQ(g_bModified, 0);
  EXPECT_EQ(frame.CurrentElement(), 10);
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
  TypeInLoadCaseDialog({"0", "12"});
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"1 から 99999 までの整数を入力してください。"});
  EXPECT_EQ(frame_->CaseBar().GetSelectedLoadCase(), 12);
  EXPECT_EQ(LoadCases()->item(2)->text(), QStringLiteral("    12"));
  EXPECT_EQ(ElementTexts(0), QStringList({"     1", "    10", "    12", "    14"}));
  EXPECT_EQ(Model().m_prestress.GetRowCount(), 2);  // nothing is written until a registration
}

namespace {
class PrestressShellTest : public ShellTest {
 protected:
  // Writes the solver text of a model whose stresses are in load case 4, to
  // be imported from `name`; returns its path.
  std::string WriteLoadCase4Text(const char* name) {
    CMxDataMng imported;
    BuildPrestressModel(imported);
    for (int i = 0; i < imported.m_prestress.GetRowCount(); ++i) imported.m_prestress.At(i)->m_nLset = 4;
    const std::string path = folder_.File(name);
    prompts_.fileNames = {path};
    EXPECT_TRUE(ExportSolverText(imported, ""));
    return path;
  }

  // The program on the model built, with the editor opened by its command.
  CChildPrstFrame* OpenEditor() {
    if (!Start()) return nullptr;
    BuildPrestressModel(Doc()->DataMng());
    Frame().RunCommand(32804);
    Settle();
    return dynamic_cast<CChildPrstFrame*>(Frame().GetOpenFrame(13));
  }
};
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

// In the program: values typed and not registered are asked about before
// the editor's window closes and before a replacing import lets them go;
// after the import the editor lists the load cases of the model now open,
// with none selected and nothing of the old model on show.
TEST_F(PrestressShellTest, UnregisteredValuesAreAskedAboutBeforeTheWindowOrTheModelGoes) {
  const std::string path = WriteLoadCase4Text("imported.dat");
  ASSERT_FALSE(HasFailure());
  CChildPrstFrame* frame = OpenEditor();
  ASSERT_NE(frame, nullptr);
  Frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  QListWidget* loadCases = frame->CaseBar().m_pLoadCases;
  QTreeWidget* elements = frame->CaseBar().m_pElements;
  QTreeWidget* values = frame->StressBar().m_pValues;
  WindowInput::Click(loadCases->viewport(), loadCases->visualItemRect(loadCases->item(0)).center());
  WindowInput::Click(elements->viewport(), elements->visualItemRect(elements->topLevelItem(0)).center());
  WindowInput::Click(values->viewport(), values->visualItemRect(values->topLevelItem(0)).center());
  WindowInput::Type("999");  // not ended with Enter: the window's closing enters it
  const std::string question = "初期応力の変更が登録されていません。登録しますか？";

  prompts_ = {};
  prompts_.answers = {vorn::Answer::cancel};
  frame->close();
  Settle();
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{question});
  ASSERT_EQ(Frame().GetOpenFrame(13), frame);
  EXPECT_EQ(values->topLevelItem(0)->text(0), QStringLiteral("     999.000"));

  const auto importAnswering = [&](vorn::Answer answer) {
    prompts_ = {};
    prompts_.answers = {vorn::Answer::yes, answer};  // long cards, as written; then the question on the values
    prompts_.fileNames = {path};
    QTimer::singleShot(0, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    Frame().RunCommand(32799);
    Settle();
    ASSERT_GE(prompts_.shown.size(), 2u);
    EXPECT_EQ(prompts_.shown[1], question);
  };
  importAnswering(vorn::Answer::cancel);
  EXPECT_EQ(loadCases->count(), 2);
  EXPECT_EQ(values->topLevelItem(0)->text(0), QStringLiteral("     999.000"));
  importAnswering(vorn::Answer::no);
  ASSERT_EQ(Frame().GetOpenFrame(13), frame);
  ASSERT_EQ(loadCases->count(), 1);
  EXPECT_EQ(loadCases->item(0)->text(), QStringLiteral("     4"));
  EXPECT_EQ(frame->CaseBar().GetSelectedLoadCase(), 0);
  EXPECT_EQ(elements->topLevelItemCount(), 0);
  EXPECT_EQ(values->topLevelItemCount(), 0);
  EXPECT_EQ(frame->CurrentElement(), 0);
  EXPECT_EQ(PrestressCards(Doc()->DataMng()),
            "    4    1    0    0    2  4.000000    1  6.000000    2\n"
            "    4   10   14    2    0  9.000000\n");
  prompts_ = {};
  frame->close();
  Settle();
  EXPECT_EQ(Frame().GetOpenFrame(13), nullptr);
  EXPECT_TRUE(prompts_.shown.empty());
}

// A merging import adds load cases: the open editor lists them at once,
// with the load case chosen still chosen.
TEST_F(PrestressShellTest, AMergingImportListsTheLoadCasesItAdds) {
  const std::string path = WriteLoadCase4Text("merged.dat");
  ASSERT_FALSE(HasFailure());
  CChildPrstFrame* frame = OpenEditor();
  ASSERT_NE(frame, nullptr);
  frame->AddLoadCase(8);
  prompts_ = {};
  prompts_.answers = {vorn::Answer::yes};  // long cards, as written
  prompts_.fileNames = {path};
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<CImportDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    QWidget* replace = dialog->Control(1464);
    WindowInput::Click(replace, QPoint(6, replace->height() / 2));
    static_cast<QDialog*>(dialog)->accept();
  });
  Frame().RunCommand(32799);
  Settle();
  ASSERT_EQ(Doc()->DataMng().m_prestress.GetRowCount(), 4);
  QListWidget* loadCases = frame->CaseBar().m_pLoadCases;
  ASSERT_EQ(loadCases->count(), 3);
  EXPECT_EQ(loadCases->item(1)->text(), QStringLiteral("     4"));
  EXPECT_EQ(frame->CaseBar().GetSelectedLoadCase(), 8);
}

// While the value dialog holds the other windows, a file dropped on the main
// window is refused: opening it would close the document under the dialog.
// A drop let through would first ask about the editor's work or the edited
// model, and the キャンセル given keeps the document.
TEST_F(PrestressShellTest, AFileDroppedWhileTheValueDialogIsOpenIsRefused) {
  WriteBytes(folder_.File("dropped.fem"), ModelFileBytes(6));
  CChildPrstFrame* frame = OpenEditor();
  ASSERT_NE(frame, nullptr);
  Frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  const int nodes = Doc()->DataMng().m_nodes.GetRowCount();
  QListWidget* loadCases = frame->CaseBar().m_pLoadCases;
  QTreeWidget* elements = frame->CaseBar().m_pElements;
  WindowInput::Click(loadCases->viewport(), loadCases->visualItemRect(loadCases->item(0)).center());
  WindowInput::Click(elements->viewport(), elements->visualItemRect(elements->topLevelItem(0)).center());
  WindowInput::Click(frame->StressBar().m_apKinds[CInitStressBar::kWhole]);
  g_bModified = 1;
  prompts_.shown.clear();
  prompts_.answers = {vorn::Answer::cancel};
  WindowInput::Click(&frame->View(), QPoint(1, 1));
  QDialog* dialog = nullptr;
  WhenDialogOpens([&] {
    dialog = OpenDialog();
    EXPECT_FALSE(WindowInput::DropFile(&Frame(), folder_.File("dropped.fem"))) << "the drag is refused";
    EXPECT_EQ(prompts_.shown, std::vector<std::string>{}) << "no opening began";
    EXPECT_EQ(OpenDialog(), dialog);
    EXPECT_EQ(QGuiApplication::focusWindow(), dialog->windowHandle()) << "the dialog keeps the keyboard";
    WindowInput::Key(Qt::Key_Escape);
  });
  WindowInput::Type("5");
  Settle();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(OpenDialog(), nullptr) << "the Escape reached the dialog";
  ASSERT_NE(Doc(), nullptr);
  EXPECT_EQ(Doc()->GetPathName(), "");
  EXPECT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), nodes);
  EXPECT_EQ(Frame().GetOpenFrame(13), frame);
}
