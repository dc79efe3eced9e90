// The section editor's work: a value refused in a balloon holds the kind and
// the list's entry it belongs to, each bar's unregistered work is asked
// about with its bar shown, and the Edit menu cuts and pastes in a balloon.
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "app/CellEdit.h"
#include "section/SecListView.h"
#include "section/SecTestSupport.h"

namespace {

int SelectedEntry(CSecListView& list) {
  const QModelIndexList selected = list.selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.first().row();
}

}  // namespace

// "1e400" typed as a block's thickness is refused; the kind chosen with the
// keys and the entry clicked in the list then do not happen, and the balloon
// stays over its block for correction. Corrected, the kind changes, and 登録
// of that kind is not held up by the thickness.
TEST_F(SectionEditorTest, ARefusedBalloonValueKeepsItsKindAndTheListsEntry) {
  AddProperty<CMxSection>(Model().m_sections, 3, "three");
  CChildSecFrame& frame = OpenFrame();
  CSecView& view = *frame.View();
  frame.m_WorkSection.AddBlock(StripBlock(0, 0, 10, 0, 2, 2, 10));
  view.ReloadItems();
  CCellEdit& editor = OpenThicknessBalloon(view);
  ASSERT_TRUE(editor.isVisible());
  WindowInput::Type(QStringLiteral("1e400"));

  QComboBox* kinds = frame.Bar(0)->Combo(1064);
  kinds->setFocus();
  WindowInput::Key(Qt::Key_Down);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"厚さの値が大きすぎます"});
  EXPECT_EQ(frame.m_nCurKind, 0);
  EXPECT_EQ(kinds->currentData().toInt(), 0);
  EXPECT_TRUE(frame.Bar(0)->isVisible());
  EXPECT_TRUE(editor.isVisible());
  EXPECT_EQ(editor.text(), QStringLiteral("1e400"));

  prompts_.shown.clear();
  WindowInput::ClickRow(*frame.ListPane(), 0);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"厚さの値が大きすぎます"});
  EXPECT_EQ(SelectedEntry(*frame.ListPane()), -1);
  EXPECT_EQ(frame.Bar(0)->Text(1153), "");
  ASSERT_EQ(view.Items().GetCount(), 1);
  EXPECT_TRUE(editor.isVisible());

  prompts_.shown.clear();
  WindowInput::Key(Qt::Key_A, Qt::ControlModifier);
  WindowInput::Type(QStringLiteral("3"));
  kinds->setFocus();
  WindowInput::Key(Qt::Key_Down);
  EXPECT_EQ(frame.m_nCurKind, 4);
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(view.Items().GetAt(0)->m_Thick.m_dValue, 3);
  WindowInput::Retype(frame.Bar(4)->Combo(1153)->lineEdit(), QStringLiteral("8"));
  WindowInput::ClickInSight(frame.Bar(4)->Control(1058));
  EXPECT_TRUE(prompts_.shown.empty());
  EXPECT_NE(Model().m_gproperty.FindByNumber(8), nullptr);
}

// A spring typed into the scalar bar, then the fiber bar shown again: before
// the window goes the spring is asked about with its own bar shown. キャンセル
// keeps the bar that was on show; 登録 registers the spring, and then nothing
// is left to ask about.
TEST_F(SectionEditorTest, EachBarsUnregisteredWorkIsAskedAboutWithItsBarShown) {
  CChildSecFrame& frame = OpenFrame();
  frame.Bar(0)->Combo(1064)->setFocus();
  WindowInput::Key(Qt::Key_Down);
  WindowInput::Key(Qt::Key_Down);
  ASSERT_EQ(frame.m_nCurKind, 1);
  CPropertyBar& scalar = *frame.Bar(1);
  WindowInput::Retype(scalar.Combo(1153)->lineEdit(), QStringLiteral("6"));
  WindowInput::Retype(scalar.Control(1124), QStringLiteral("5"));
  scalar.Combo(1064)->setFocus();
  WindowInput::Key(Qt::Key_Home);
  ASSERT_EQ(frame.m_nCurKind, 0);

  prompts_.answers = {vorn::Answer::cancel};
  EXPECT_FALSE(frame.LetGoOfWorkCopies());
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"断面 6 の変更が登録されていません。登録しますか？"});
  EXPECT_EQ(frame.m_nCurKind, 0);
  EXPECT_EQ(Model().m_scalar.GetRowCount(), 0);

  prompts_.shown.clear();
  prompts_.answers = {vorn::Answer::yes};
  EXPECT_TRUE(frame.LetGoOfWorkCopies());
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"断面 6 の変更が登録されていません。登録しますか？"});
  EXPECT_EQ(frame.m_nCurKind, 1);
  ASSERT_NE(Model().m_scalar.FindByNumber(6), nullptr);
  EXPECT_EQ(Model().m_scalar.FindByNumber(6)->m_dKx, 5);
  prompts_.shown.clear();
  EXPECT_TRUE(frame.LetGoOfWorkCopies());
  EXPECT_TRUE(prompts_.shown.empty());
}

// Edit/切り取り and 貼り付け, enabled while a balloon holds the focus, act on
// the text being typed there; the block takes the value only when it is entered.
TEST_F(ShellTest, CutAndPasteActOnTheBalloonBeingTyped) {
  ASSERT_TRUE(Start());
  CChildSecFrame* frame = OpenStripBalloonIn(Frame());
  ASSERT_NE(frame, nullptr);
  CSecView& view = *frame->View();
  CCellEdit& editor = *view.CellEdit();
  ASSERT_TRUE(editor.isVisible());
  ASSERT_EQ(QApplication::focusWidget(), &editor);
  WindowInput::Type(QStringLiteral("12"));
  WindowInput::Key(Qt::Key_A, Qt::ControlModifier);

  Frame().UpdateCommandUI();
  ASSERT_TRUE(Frame().Action(57635)->isEnabled());
  Frame().Action(57635)->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12"));
  EXPECT_EQ(editor.text(), QString());
  EXPECT_TRUE(editor.isVisible());

  Frame().UpdateCommandUI();
  ASSERT_TRUE(Frame().Action(57637)->isEnabled());
  Frame().Action(57637)->trigger();
  EXPECT_EQ(editor.text(), QStringLiteral("12"));
  EXPECT_EQ(view.Items().GetAt(0)->m_Thick.m_dValue, 2);
  WindowInput::Key(Qt::Key_Return);
  EXPECT_EQ(view.Items().GetAt(0)->m_Thick.m_dValue, 12);
}
