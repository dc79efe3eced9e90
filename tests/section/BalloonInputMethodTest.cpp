// Text typed through an input method into a balloon of the section drawing
// and into the boxes of a property bar, as the platform's input method sends
// it; and a balloon opened and entered untouched.
#include <QComboBox>
#include <QLineEdit>

#include "section/SecListView.h"
#include "section/SecTestSupport.h"
#include "support/InputMethod.h"

namespace {

// The balloon opens with its value selected; a composition takes it away,
// and cancelled leaves it. Full-width digits committed are the number they spell.
TEST_F(SectionEditorTest, ABalloonTakesWhatTheInputMethodCommits) {
  struct Case {
    const char* name;
    const char* composed;
    bool committed;
    double thickness;
  };
  const Case cases[] = {
      {"cancelled", "あ", false, 2},
      {"full-width digits", "２．５", true, 2.5},
      {"a full-width sign and exponent", "－１Ｅ１", true, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CChildSecFrame& frame = OpenFrame();
    CSecView& view = *frame.View();
    frame.m_WorkSection.AddBlock(StripBlock(0, 0, 10, 0, 2, 2, 10));
    view.ReloadItems();
    CCellEdit& editor = OpenThicknessBalloon(view);
    ASSERT_TRUE(editor.isVisible());
    InputMethod::Compose(QString::fromUtf8(c.composed), c.committed);
    WindowInput::Key(Qt::Key_Return);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(view.Items().GetAt(0)->m_Thick.m_dValue, c.thickness);
    EXPECT_TRUE(prompts_.shown.empty());
  }
}

// A flange registered with more digits than its balloon shows: the balloon
// clicked and entered as it opened keeps the value, and the section stays
// as registered.
TEST_F(SectionEditorTest, ABalloonEnteredUntouchedKeepsEveryDigit) {
  auto* section = AddProperty<CMxSection>(Model().m_sections, 3, "three");
  section->AddBlock(StripBlock(0, 0, 0.05, 0, 0.0123456789, 2, 10));
  CChildSecFrame& frame = OpenFrame();
  CSecView& view = *frame.View();
  WindowInput::ClickRow(*frame.ListPane(), 0);
  ASSERT_EQ(view.Items().GetCount(), 1);
  ASSERT_FALSE(frame.HasUnregisteredWork(0));
  CCellEdit& editor = OpenThicknessBalloon(view);
  ASSERT_TRUE(editor.isVisible());
  WindowInput::Key(Qt::Key_Return);
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(view.Items().GetAt(0)->m_Thick.m_dValue, 0.0123456789);
  EXPECT_FALSE(frame.HasUnregisteredWork(0));
  EXPECT_TRUE(prompts_.shown.empty());
}

// The scalar bar's number and springs committed full-width by the input
// method are registered as the numbers they spell.
TEST_F(SectionEditorTest, BoxesTakeFullWidthDigits) {
  CChildSecFrame& frame = OpenFrame();
  frame.Bar(0)->Combo(1064)->setFocus();
  WindowInput::Key(Qt::Key_Down);
  WindowInput::Key(Qt::Key_Down);
  ASSERT_EQ(frame.m_nCurKind, 1);
  CPropertyBar& scalar = *frame.Bar(1);
  const auto composeInto = [](QWidget* box, const char* text) {
    WindowInput::Retype(box, QString());
    InputMethod::Compose(QString::fromUtf8(text));
  };
  composeInto(scalar.Combo(1153)->lineEdit(), "６");
  composeInto(scalar.Control(1124), "５．２５");
  composeInto(scalar.Control(1127), "－１ｅ３");
  WindowInput::ClickInSight(scalar.Control(1058));
  EXPECT_TRUE(prompts_.shown.empty());
  const CMxScalar* spring = Model().m_scalar.FindByNumber(6);
  ASSERT_NE(spring, nullptr);
  EXPECT_EQ(spring->m_dKx, 5.25);
  EXPECT_EQ(spring->m_dKy, -1000);
}

// "５．２５" composed into the section's Kx box and left showing, then the
// wheel over the kind list, which takes no keyboard: the command that shows
// another kind counts the composition as typed into the box it was typed in,
// under either framework, and that kind's work waits to be registered.
TEST_F(SectionEditorTest, ACompositionShowingInABoxIsTypedWhenTheKindChanges) {
  for (const InputMethod::Framework framework : InputMethod::kFrameworks) {
    SCOPED_TRACE(InputMethod::NameOf(framework));
    const InputMethod::Acting acting(framework);
    CChildSecFrame& frame = OpenFrame();
    auto* kx = qobject_cast<QLineEdit*>(frame.Bar(0)->Control(1124));
    ASSERT_NE(kx, nullptr);
    WindowInput::Retype(kx, QString());
    InputMethod::Begin(QStringLiteral("５．２５"));
    QComboBox* kinds = frame.Bar(0)->Combo(1064);
    WindowInput::Wheel(kinds, kinds->rect().center(), -1);
    QCoreApplication::processEvents();
    EXPECT_NE(frame.m_nCurKind, 0);
    EXPECT_EQ(kx->text().normalized(QString::NormalizationForm_KC), QStringLiteral("5.25"));
    EXPECT_TRUE(frame.HasUnregisteredWork(0));
    EXPECT_TRUE(prompts_.shown.empty());
  }
}

// A composition cancelled in a balloon or in a box (a line edit or a list
// box's), then a click elsewhere:
// the input method would commit what it still remembers at that focus
// change, and a box has lost the text the composition was typed over. The
// balloon and the box hold what they held, and 登録 registers that.
TEST_F(SectionEditorTest, ACancelledCompositionComesBackNowhere) {
  auto* section = AddProperty<CMxSection>(Model().m_sections, 3, "three");
  section->m_dKx = 0.5;
  section->AddBlock(StripBlock(0, 0, 10, 0, 2, 2, 10));
  CChildSecFrame& frame = OpenFrame();
  CSecView& view = *frame.View();
  WindowInput::ClickRow(*frame.ListPane(), 0);
  ASSERT_EQ(view.Items().GetCount(), 1);

  CCellEdit& balloon = OpenThicknessBalloon(view);
  ASSERT_TRUE(balloon.isVisible());
  InputMethod::Compose(QStringLiteral("９"), false);
  WindowInput::Click(&view, QPoint(2, 2));
  EXPECT_FALSE(balloon.isVisible());
  EXPECT_EQ(view.Items().GetAt(0)->m_Thick.m_dValue, 2);

  QWidget* kx = frame.Bar(0)->Control(1124);
  const QString shown = qobject_cast<QLineEdit*>(kx)->text();
  WindowInput::ClickInSight(kx);
  WindowInput::Key(Qt::Key_A, Qt::ControlModifier);
  InputMethod::Compose(QStringLiteral("５"), false);
  EXPECT_EQ(qobject_cast<QLineEdit*>(kx)->text(), shown);
  QLineEdit* number = frame.Bar(0)->Combo(1153)->lineEdit();
  WindowInput::ClickInSight(number);
  WindowInput::Key(Qt::Key_A, Qt::ControlModifier);
  InputMethod::Compose(QStringLiteral("８"), false);
  EXPECT_EQ(number->text(), QStringLiteral("3"));
  prompts_.answers = {vorn::Answer::ok};
  WindowInput::ClickInSight(frame.Bar(0)->Control(1058));
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"登録済のﾃﾞｰﾀを書き換えてもよろしいですか?"});
  EXPECT_EQ(Model().m_sections.FindByNumber(3)->m_dKx, 0.5);
  EXPECT_EQ(Model().m_sections.FindByNumber(3)->GetBlock(0)->m_dThick, 2);
}

}  // namespace
