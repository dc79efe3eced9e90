// The section editor frame: its bars, the kind combo, loading a chosen
// property, registration with its questions, and deletion.
#include <QComboBox>
#include <QLineEdit>
#include <QWheelEvent>
#include <QWindow>

#include "section/PropertyKinds.h"
#include "tables/NSpringTable.h"
#include "section/SecTestSupport.h"
#include "support/ReferencePicture.h"

namespace {

// Drives the section editor frame as a user would, by typing, clicking, turning the wheel and
// choosing in combos, then checks the model's tables, the prompts shown, the focus and
// g_bModified. A test fills the model first, opens the frame, enters values in the bar of the
// current kind and registers or deletes through a button or a direct call. Answers to questions
// are queued in prompts_.answers before the call that asks, and prompts_.shown collects the
// messages until a test clears it. Bars are looked up by kind number, while the kind combo works
// by position: positions 0 to 4 stand for kinds 0, 4, 1, 2 and 9.
void Click(CPropertyBar& bar, int id) { WindowInput::ClickInSight(bar.Control(id)); }

// A text typed over a box of the bar, key by key.
void TypeInto(CPropertyBar& bar, int id, const char* text) {
  // The typing of a combo happens in its inner line edit, so the keys go there. A combo that is
  // not editable has no line edit, and box would become null.
  QWidget* box = bar.Control(id);
  if (auto* combo = qobject_cast<QComboBox*>(box)) box = combo->lineEdit();
  WindowInput::Retype(box, QString::fromUtf8(text));
}

// Takes the position in the combo, not the kind: 3 chooses kind 2. Qt emits activated for a user's
// choice but not for setCurrentIndex, so the signal is sent by hand. The bar passed must be the
// one on show, as each bar has its own kind combo.
void ChooseKind(CPropertyBar& bar, int comboIndex) {
  QComboBox* kinds = bar.Combo(1064);
  kinds->setCurrentIndex(comboIndex);
  emit kinds->activated(comboIndex);
}

}  // namespace

TEST_F(SectionEditorTest, NewFrameShowsTheFiberSectionBarAndTheTools) {
  CChildSecFrame& frame = OpenFrame();
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("特性"));
  EXPECT_EQ(g_pSecFrame, &frame);
  EXPECT_EQ(frame.m_nCurKind, 0);
  EXPECT_TRUE(frame.Bar(0)->isVisible());
  EXPECT_TRUE(frame.MainBar()->isVisible());
  EXPECT_TRUE(frame.IsSelectTool());
  QStringList labels;
  for (int i = 0; i < frame.Bar(0)->Combo(1064)->count(); ++i) labels << frame.Bar(0)->Combo(1064)->itemText(i);
  EXPECT_EQ(labels, QStringList({"ファイバー要素", "弾性ﾋﾞｰﾑ要素", "スカラー", "非線形バネ", "剛体"}));
  // The fifth label, at position 4, belongs to kind 9, so its bar is found under 9.
  EXPECT_EQ(frame.Bar(9)->ControlId(), 110);
  EXPECT_EQ(frame.Bar(3), nullptr);  // gaps have no bar
}

// The way back goes through the combo of bar 9, since the one of bar 0 is hidden by then. The main
// bar leaves and returns together with the fiber section bar.
TEST_F(SectionEditorTest, KindComboSwapsTheBarsAndKeepsTheirFields) {
  CChildSecFrame& frame = OpenFrame();
  TypeInto(*frame.Bar(0), 1154, "kept");
  ChooseKind(*frame.Bar(0), 4);
  EXPECT_EQ(frame.m_nCurKind, 9);
  EXPECT_TRUE(frame.Bar(9)->isVisible());
  EXPECT_FALSE(frame.Bar(0)->isVisible());
  EXPECT_FALSE(frame.MainBar()->isVisible());
  EXPECT_EQ(frame.Bar(9)->Combo(1064)->currentText(), QStringLiteral("剛体"));
  ChooseKind(*frame.Bar(9), 0);
  EXPECT_EQ(frame.m_nCurKind, 0);
  EXPECT_TRUE(frame.Bar(0)->isVisible());
  EXPECT_TRUE(frame.MainBar()->isVisible());
  EXPECT_EQ(frame.Bar(0)->Text(1154), "kept");
}

// The kind chosen with the keys or the wheel: each step shows the bar of the
// kind in the combo, whose own kind combo takes the focus and the next key or
// wheel notch; "登録" stores the kind shown from its own fields.
TEST_F(SectionEditorTest, TheKindComboKeepsTheKeysAndTheWheelAcrossBars) {
  CChildSecFrame& frame = OpenFrame();
  // Looks the combo up afresh at each call, because every step changes m_nCurKind and with it the
  // bar whose combo counts.
  auto shownKindCombo = [&] { return frame.Bar(frame.m_nCurKind)->Combo(1064); };
  // Checks that the bar of the kind is the one visible among the five, and that its own combo both
  // names that kind and has the focus. The ASSERT leaves this lambda but not the test, so later
  // steps still run.
  auto expectOn = [&](int kind, const char* step) {
    EXPECT_EQ(frame.m_nCurKind, kind) << step;
    CPropertyBar* bar = frame.Bar(kind);
    ASSERT_NE(bar, nullptr) << step;
    EXPECT_TRUE(bar->isVisible()) << step;
    for (int other : {0, 1, 2, 4, 9}) {
      if (other != kind) {
        EXPECT_FALSE(frame.Bar(other)->isVisible()) << step << " " << other;
      }
    }
    // The item data holds the kind number; the index would be the position, which differs for most
    // kinds.
    EXPECT_EQ(bar->Combo(1064)->currentData().toInt(), kind) << step;
    EXPECT_EQ(QApplication::focusWidget(), bar->Combo(1064)) << step;
  };
  auto key = [&](Qt::Key k) {
    WindowInput::Key(k);
    QApplication::processEvents();
  };
  // The test gives the focus once. From here on the frame has to hand it to the combo of each
  // newly shown bar, or the next key would miss.
  shownKindCombo()->setFocus();
  key(Qt::Key_Down);
  expectOn(4, "Down to the elastic beam");
  key(Qt::Key_Home);
  expectOn(0, "Home");
  key(Qt::Key_Down);
  expectOn(4, "Down");
  // From position 1 to position 2, which is kind 1: the kinds follow the order of the list, not
  // their numbers.
  key(Qt::Key_Down);
  expectOn(1, "Down again");

  // The wheel over the kind combo: the next notch finds the new bar's combo at the same place.
  const QPoint place = shownKindCombo()->mapTo(&frame, shownKindCombo()->rect().center());
  // The place is measured once, on the bar of kind 1, and used for all notches. The ASSERT proves
  // that the combo of the bar now shown lies under it before the wheel turns.
  auto wheel = [&](int delta) {
    ASSERT_EQ(frame.childAt(place), shownKindCombo());
    WindowInput::Wheel(&frame, place, delta);
    QApplication::processEvents();
  };
  // A negative delta moves down the list: position 2 goes to 3 (kind 2), then to 4 (kind 9). The
  // two positive ones go back through kind 2 to kind 1.
  wheel(-1);
  expectOn(2, "wheel down");
  wheel(-1);
  expectOn(9, "wheel down again");
  wheel(1);
  expectOn(2, "wheel up");
  wheel(1);
  expectOn(1, "wheel up again");
  const PictureOnFailure kept(frame.grab().toImage(), "section", "kind-by-keys");

  // The wheel ended on kind 1, so the number and the stiffness typed here must reach the scalar
  // table, with the section table left empty.
  CPropertyBar& scalar = *frame.Bar(1);
  TypeInto(scalar, 1153, "6");
  TypeInto(scalar, 1124, "2000000");
  Click(scalar, 1058);
  EXPECT_EQ(Model().m_sections.GetRowCount(), 0);
  ASSERT_EQ(Model().m_scalar.GetRowCount(), 1);
  EXPECT_EQ(Model().m_scalar.At(0)->m_nNo, 6);
  EXPECT_EQ(Model().m_scalar.At(0)->m_dKx, 2000000);
}

// A quick turn of the wheel over the kind combo: the notches reach the
// window one after another, before the bar that the first one shows has been
// laid out by the event loop. Each lands on the kind combo, so a quick turn
// ends on the kind that as many slow notches reach.
TEST_F(SectionEditorTest, AQuickWheelTurnOverTheKindComboLosesNoNotch) {
  CChildSecFrame& frame = OpenFrame();
  QWindow* window = frame.windowHandle();
  // The notches are sent to the native window, and windowHandle() gives null for a widget that has
  // none.
  ASSERT_NE(window, nullptr);
  const QPoint place = frame.Bar(0)->Combo(1064)->mapTo(&frame, frame.Bar(0)->Combo(1064)->rect().center());
  // Sending to the window rather than to a combo leaves it to Qt to find the widget under the
  // point for each notch. sendEvent delivers at once without running the event loop, so calls in a
  // row leave no time for a layout between them.
  auto notch = [&](int delta) {
    QWheelEvent event(QPointF(place), QPointF(window->mapToGlobal(place)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window, &event);
  };
  // Sets the start through the bar now on show and lets the layout settle, so the slow and the
  // quick run begin alike wherever the last one ended.
  auto startOn = [&](int comboIndex) {
    ChooseKind(*frame.Bar(frame.m_nCurKind), comboIndex);
    QApplication::processEvents();
  };
  struct Turn {
    int from;   // kind combo index
    int delta;  // of each notch
    int notches;
    int kind;   // reached
  };
  // A delta of 120 is one notch, and a negative one goes down the list. The first turn goes from
  // position 1 by three notches to 4, which is kind 9; the second from 4 back to 1, which is kind
  // 4.
  const Turn turns[] = {{1, -120, 3, 9}, {4, 120, 3, 4}, {0, -120, 4, 9}, {3, 120, 2, 4}};
  for (const Turn& turn : turns) {
    SCOPED_TRACE(turn.from * 10 + turn.notches);
    startOn(turn.from);
    for (int i = 0; i < turn.notches; ++i) {  // slowly
      notch(turn.delta);
      QApplication::processEvents();
    }
    EXPECT_EQ(frame.m_nCurKind, turn.kind) << "slow";
    startOn(turn.from);
    // No events are processed between these notches. The layout gets its turn after the last one,
    // unlike in the slow loop above.
    for (int i = 0; i < turn.notches; ++i) notch(turn.delta);  // quickly
    QApplication::processEvents();
    EXPECT_EQ(frame.m_nCurKind, turn.kind) << "quick";
    EXPECT_TRUE(frame.Bar(turn.kind)->isVisible());
  }
}

// Every bar registers under a number of 1 or more. An empty number field,
// which reads 0, or a number below 1 is refused with the bar's own word for
// it, a text that is no whole number as every number field refuses it,
// before any question, and the field takes the focus.
TEST_F(SectionEditorTest, APropertyNumberBelowOneIsRefusedOnEveryBar) {
  // This row has the very number that an empty field reads as, so a registration that got through
  // would find it and ask about it or replace it.
  AddProperty<CMxScalar>(Model().m_scalar, 0, "zero");  // as an older registration left it
  CChildSecFrame& frame = OpenFrame();
  frame.Bar(2)->Combo(1065)->setCurrentIndex(0);  // the spring's direction: only the number is wrong
  const struct {
    int comboIndex;
    int kind;
    const char* message;
  } bars[] = {{0, 0, "特性番号は1以上の整数を指定してください"},
              {1, 4, "断面番号は1以上の整数を指定してください"},
              {2, 1, "断面番号は1以上の整数を指定してください"},
              {3, 2, "断面番号は1以上の整数を指定してください"},
              {4, 9, "断面番号は1以上の整数を指定してください"}};
  for (const auto& bar : bars) {
    ChooseKind(*frame.Bar(frame.m_nCurKind), bar.comboIndex);
    ASSERT_EQ(frame.m_nCurKind, bar.kind);
    CPropertyBar& shown = *frame.Bar(bar.kind);
    // The first three texts count as whole numbers below 1, the empty one as 0, and get the bar's
    // own message; "x" is no number and gets the general one.
    for (const char* number : {"", "0", "-3", "x"}) {
      SCOPED_TRACE(std::to_string(bar.kind) + " \"" + number + "\"");
      prompts_.shown.clear();
      TypeInto(shown, 1153, number);
      Click(shown, 1058);
      // For the empty text the first character is the terminator, so it falls to the bar's
      // message. Comparing the whole list also proves that no question followed.
      EXPECT_EQ(prompts_.shown, std::vector<std::string>{*number == 'x' ? "整数を入力してください。" : bar.message});
      EXPECT_EQ(frame.focusWidget(), shown.Control(1153));
    }
  }
  EXPECT_EQ(Model().m_sections.GetRowCount(), 0);
  EXPECT_EQ(Model().m_gproperty.GetRowCount(), 0);
  // The row numbered 0 is still there under its old name, neither replaced nor joined by another.
  ASSERT_EQ(Model().m_scalar.GetRowCount(), 1);
  EXPECT_EQ(Model().m_scalar.At(0)->GetComment(), "zero");
  EXPECT_EQ(Model().m_nspring.GetRowCount(), 0);
  EXPECT_EQ(Model().m_rigid.GetRowCount(), 0);
  EXPECT_EQ(g_bModified, 0);
}

TEST_F(SectionEditorTest, RegisteringAWorkSectionWritesExactlyItsRow) {
  auto* concrete = new CMxMaterial;
  concrete->m_nNo = 2;
  concrete->SetComment("C24");
  Model().m_materials.AddRow(concrete);
  // The element asks for property 5 before any section has that number, so its link can come only
  // from the registration.
  auto* element = new CMxElement;
  element->m_nNo = 1, element->m_nProperty = 5;
  Model().m_elements.AddRow(element);
  CChildSecFrame& frame = OpenFrame();
  frame.m_WorkSection.AddBlock(StripBlock(0, 0, 10, 0, 2, 2, 8));
  // The block went straight into m_WorkSection, past the view, so the view has to take its items
  // from there again.
  frame.View()->ReloadItems();
  CPropertyBar& bar = *frame.Bar(0);
  bar.SetMaterialText("[  2]:C24");
  // All the texts differ, so a value stored in the wrong field would show. "1e2" checks that
  // exponents are read: m_dKz becomes 100.
  for (auto [id, text] : {std::pair{1153, "5"}, {1154, "Pier P1"}, {1130, "1"}, {1132, "0.5"}, {1134, "0"},
                          {1140, "0.02"}, {1142, "1.5"}, {1124, "0.8"}, {1127, "0.9"}, {1129, "1e2"}})
    TypeInto(bar, id, text);
  bar.SetChecked(1284, true);
  Click(bar, 1058);

  ASSERT_EQ(Model().m_sections.GetRowCount(), 1);
  const CMxSection& row = *Model().m_sections.At(0);
  EXPECT_EQ(row.m_nNo, 5);
  EXPECT_EQ(row.m_nMaterial, 2);
  EXPECT_EQ(row.GetComment(), "Pier P1");
  EXPECT_EQ(std::vector<double>({row.m_dVx, row.m_dVy, row.m_dVz}), (std::vector<double>{1, 0.5, 0}));
  EXPECT_EQ(std::vector<double>({row.m_dDampingRatio, row.m_dRefFrequency, row.m_dKx, row.m_dKy, row.m_dKz}),
            (std::vector<double>{0.02, 1.5, 0.8, 0.9, 100}));
  EXPECT_EQ(row.m_nDampingType, 2);
  ASSERT_EQ(row.GetBlockCount(), 1);
  EXPECT_EQ(row.GetBlock(0)->m_dThick, 2);
  EXPECT_EQ(row.GetBlock(0)->m_nNW, 8);
  EXPECT_EQ(g_bModified, 1);
  // Number 5 was free in the tables, so there was nothing to ask.
  EXPECT_TRUE(prompts_.shown.empty());
  EXPECT_EQ(element->GetPropertyLink(CMxElement::linkSection), &row);  // elements bound afresh
  // Loaded back into the bar: the material shows by its label.
  EXPECT_EQ(bar.Text(1066), "[  2]:C24");
}

TEST_F(SectionEditorTest, AnExistingSectionIsOverwrittenInPlaceOnlyAfterYes) {
  CMxSection* existing = AddProperty<CMxSection>(Model().m_sections, 5, "old");
  existing->AddBlock(StripBlock(0, 0, 1, 0, 1));
  CChildSecFrame& frame = OpenFrame();
  frame.m_WorkSection.AddBlock(StripBlock(0, 0, 4, 0, 3));
  frame.View()->ReloadItems();
  frame.Bar(0)->SetText(1153, "5");
  frame.Bar(0)->SetText(1154, "new");

  // The refusal comes first and must leave name, block and g_bModified as they were. Thickness 1
  // marks the old block and 3 the one of the work section.
  prompts_.answers = {vorn::Answer::cancel};
  EXPECT_EQ(frame.RegisterProperty(), -1);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"登録済のﾃﾞｰﾀを書き換えてもよろしいですか?"});
  EXPECT_EQ(existing->GetComment(), "old");
  EXPECT_EQ(existing->GetBlock(0)->m_dThick, 1);
  EXPECT_EQ(g_bModified, 0);

  prompts_.answers = {vorn::Answer::ok};
  EXPECT_EQ(frame.RegisterProperty(), 5);
  ASSERT_EQ(Model().m_sections.GetRowCount(), 1);
  // The row object itself is kept and refilled, so pointers to it stay valid.
  EXPECT_EQ(Model().m_sections.At(0), existing);
  EXPECT_EQ(existing->GetComment(), "new");
  EXPECT_EQ(existing->GetBlock(0)->m_dThick, 3);
  EXPECT_EQ(g_bModified, 1);
}

// The scalar with number 5 gives way to a section with number 5. After a cancel both tables are as
// before; after OK the scalar row is gone and the section row has been added.
TEST_F(SectionEditorTest, ANumberHeldByAnotherKindIsTakenOverAfterTheQuestion) {
  AddProperty<CMxScalar>(Model().m_scalar, 5, "spring");
  CChildSecFrame& frame = OpenFrame();
  frame.Bar(0)->SetText(1153, "5");
  prompts_.answers = {vorn::Answer::cancel};
  EXPECT_EQ(frame.RegisterProperty(), -1);
  ASSERT_EQ(prompts_.shown.size(), 1u);
  // This question names the row that would be lost, with its number right-aligned in five places,
  // unlike the one asked for a row of the same kind.
  EXPECT_EQ(prompts_.shown[0], "断面 [    5]  spring を上書きしてよろしいですか?");
  EXPECT_EQ(Model().m_scalar.GetRowCount(), 1);
  EXPECT_EQ(Model().m_sections.GetRowCount(), 0);

  prompts_.answers = {vorn::Answer::ok};
  EXPECT_EQ(frame.RegisterProperty(), 5);
  EXPECT_EQ(Model().m_scalar.GetRowCount(), 0);
  ASSERT_EQ(Model().m_sections.GetRowCount(), 1);
  EXPECT_EQ(Model().m_sections.At(0)->m_nNo, 5);
}

// A value that no card can carry, typed into a bar, is refused as text that
// is no number is, before anything is asked or replaced.
TEST_F(SectionEditorTest, ABarValueNoCardCanCarryIsRefused) {
  CMxSection* existing = AddProperty<CMxSection>(Model().m_sections, 5, "old");
  existing->m_dVx = 1;
  AddProperty<CMxScalar>(Model().m_scalar, 6, "spring");
  CChildSecFrame& frame = OpenFrame();
  CPropertyBar& bar = *frame.Bar(0);
  // The three numbers take different ways: 5 belongs to a section, 6 to a scalar and 7 is free.
  // The first two would bring up a question if the value were checked too late.
  for (const char* number : {"5", "6", "7"}) {
    SCOPED_TRACE(number);
    prompts_.shown.clear();
    TypeInto(bar, 1154, "new");
    TypeInto(bar, 1153, number);
    // 1e999 is written as a proper number but lies beyond the range of a double, which ends near
    // 1.8e308.
    TypeInto(bar, 1130, "1e999");
    Click(bar, 1058);
    EXPECT_EQ(prompts_.shown, std::vector<std::string>{"数値を入力してください。"});
    EXPECT_EQ(frame.focusWidget(), bar.Control(1130));
  }
  EXPECT_EQ(existing->m_dVx, 1);
  EXPECT_EQ(existing->GetComment(), "old");
  EXPECT_EQ(Model().m_sections.GetRowCount(), 1);
  EXPECT_EQ(Model().m_scalar.GetRowCount(), 1);
  EXPECT_EQ(g_bModified, 0);

  // The damping ratio of an elastic beam, and "nan", likewise.
  ChooseKind(bar, 1);
  CPropertyBar& beam = *frame.Bar(4);
  beam.SetText(1153, "8");
  beam.SetText(1140, "nan");
  prompts_.shown.clear();
  EXPECT_EQ(frame.RegisterProperty(), -1);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"数値を入力してください。"});
  EXPECT_EQ(Model().m_gproperty.GetRowCount(), 0);

  // Only the ratio changes, so the refusal before was due to it alone. RegisterProperty returns
  // the number registered, or -1 when nothing was.
  beam.SetText(1140, "0.05");
  EXPECT_EQ(frame.RegisterProperty(), 8);
  EXPECT_EQ(Model().m_gproperty.FindByNumber(8)->m_dDampingRatio, 0.05);
}

TEST_F(SectionEditorTest, ChosenPropertiesFillTheirBars) {
  CMxNSpring* spring = AddProperty<CMxNSpring>(Model().m_nspring, 3, "NL");
  spring->m_nDirection = 2, spring->m_dPd = 150;
  spring->AppendSkelNode({1, 2, 3, 4, 5, 6});
  // The gap row makes slot 0 of its table a real one, so it is the lack of a bar that stops the
  // load below.
  CMxGap* gap = AddProperty<CMxGap>(Model().m_gap, 4);
  (void)gap;
  CChildSecFrame& frame = OpenFrame();
  frame.m_WorkSection.AddBlock(StripBlock(0, 0, 1, 0, 1));
  frame.View()->ReloadItems();

  frame.LoadProperty(kKindGap, 0);  // no bar: nothing changes
  EXPECT_EQ(frame.m_nCurKind, 0);

  frame.LoadProperty(kKindNSpring, 0);
  EXPECT_EQ(frame.m_nCurKind, 2);
  EXPECT_TRUE(frame.Bar(2)->isVisible());
  EXPECT_FALSE(frame.MainBar()->isVisible());
  EXPECT_EQ(frame.Bar(2)->Combo(1064)->currentText(), QStringLiteral("非線形バネ"));
  // Direction 2 of the row appears as the entry "Ky", and the load 150 below as "150." with its
  // point.
  EXPECT_EQ(frame.Bar(2)->Combo(1065)->currentText(), QStringLiteral("Ky"));
  EXPECT_EQ(frame.Bar(2)->Text(1155), "150.");
  EXPECT_EQ(frame.m_WorkSection.GetBlockCount(), 1);  // the work section stays

  // Registered under another number, the spring keeps its skeleton.
  frame.Bar(2)->SetText(1153, "8");
  EXPECT_EQ(frame.RegisterProperty(), 8);
  const CMxNSpring* copy = Model().m_nspring.FindByNumber(8);
  ASSERT_NE(copy, nullptr);
  // The one node with 6 as its last value comes from spring 3; the test typed nothing but the new
  // number.
  ASSERT_EQ(copy->GetSkelNodeCount(), 1);
  EXPECT_EQ(copy->m_aSkeleton[0].b2, 6);
  EXPECT_EQ(copy->m_nDirection, 2);
}

TEST_F(SectionEditorTest, ASpringWithoutDirectionIsNotRegistered) {
  CChildSecFrame& frame = OpenFrame();
  // Position 3 is the spring, kind 2. The number is valid, so the direction left unchosen is the
  // one thing to refuse.
  ChooseKind(*frame.Bar(0), 3);
  frame.Bar(2)->SetText(1153, "4");
  EXPECT_EQ(frame.RegisterProperty(), -1);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"方向を選んでください。"});
  EXPECT_EQ(Model().m_nspring.GetRowCount(), 0);
}

TEST_F(SectionEditorTest, DeletingRemovesTheChosenRowAndUnbindsItsElements) {
  CMxSection* section = AddProperty<CMxSection>(Model().m_sections, 7, "S");
  AddProperty<CMxSection>(Model().m_sections, 8, "T");
  auto* element = new CMxElement;
  element->m_nNo = 1, element->m_nProperty = 7;
  Model().m_elements.AddRow(element);
  Model().BindProperties();
  // The link must be in place before the deletion, or finding it null at the end would prove
  // nothing.
  ASSERT_EQ(element->GetPropertyLink(CMxElement::linkSection), section);
  CChildSecFrame& frame = OpenFrame();

  frame.OnDeleteProperty();  // nothing chosen
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"左のﾘｽﾄから断面を選択後､このｺﾏﾝﾄﾞを実行してください"});

  // SelectByNumber returns 1 when an entry has the number, and that entry is then the one to
  // delete.
  ASSERT_EQ(frame.SelectByNumber(7), 1);
  prompts_.shown.clear();
  prompts_.answers = {vorn::Answer::cancel};
  frame.OnDeleteProperty();
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"断面 [    7]  S を削除してよろしいですか?"});
  EXPECT_EQ(Model().m_sections.GetRowCount(), 2);

  prompts_.answers = {vorn::Answer::ok};
  frame.OnDeleteProperty();
  ASSERT_EQ(Model().m_sections.GetRowCount(), 1);
  EXPECT_EQ(Model().m_sections.At(0)->m_nNo, 8);
  // A link left as it was would still lead to the row that has been taken out of the table.
  EXPECT_EQ(element->GetPropertyLink(CMxElement::linkSection), nullptr);
  EXPECT_EQ(g_bModified, 1);
}

// The frame has to notice that its chosen row has left the table and answer as if nothing were
// chosen, without touching the old row.
TEST_F(SectionEditorTest, AChosenRowRemovedElsewhereIsNoLongerChosen) {
  CMxSection* section = AddProperty<CMxSection>(Model().m_sections, 7, "S");
  CChildSecFrame& frame = OpenFrame();
  frame.SelectByNumber(7);
  TableRemoveRecord(Model().m_sections, section);  // as a grid or an import would
  frame.OnDeleteProperty();
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"左のﾘｽﾄから断面を選択後､このｺﾏﾝﾄﾞを実行してください"});
}

TEST_F(SectionEditorTest, MaterialListDropsDownWithEveryMaterial) {
  for (auto [number, name] : {std::pair{1, "SM400"}, std::pair{12, ""}, std::pair{3, "C24"}}) {
    auto* material = new CMxMaterial;
    material->m_nNo = number;
    material->SetComment(name);
    Model().m_materials.AddRow(material);
  }
  // An empty slot in the table must be passed over when the list is filled.
  Model().m_materials.AddRow(nullptr);
  CMxSection* section = AddProperty<CMxSection>(Model().m_sections, 1);
  section->m_nMaterial = 3;
  auto* orphan = AddProperty<CMxSection>(Model().m_sections, 2);
  orphan->m_nMaterial = 99;
  CChildSecFrame& frame = OpenFrame();
  frame.LoadProperty(kKindSection, 0);
  QComboBox* combo = frame.Bar(0)->Combo(1066);
  // Until it drops down, the combo holds just the material of the loaded section.
  EXPECT_EQ(combo->count(), 1);
  EXPECT_EQ(combo->currentText(), QStringLiteral("[  3]:C24"));
  frame.OnMaterialDropDown();
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  // The entries keep the order of the table, 1, 12, 3, and a material without a name shows its
  // number in place of it.
  EXPECT_EQ(items, QStringList({"[  1]:SM400", "[ 12]:12", "[  3]:C24"}));
  // Filling the list keeps the choice: material 3 now stands at position 2.
  EXPECT_EQ(combo->currentIndex(), 2);
  frame.LoadProperty(kKindSection, 1);  // a material the table does not hold shows empty
  EXPECT_EQ(combo->currentText(), QString());
  EXPECT_EQ(frame.Bar(0)->MaterialNumber(), 0);
}

TEST_F(SectionEditorTest, SectionInfoButtonShowsAndHidesTheInfoWindow) {
  CChildSecFrame& frame = OpenFrame();
  QWidget window;
  // Any widget will do here, as the button is tested for showing and hiding it.
  frame.SetInfoWindow(&window);
  SectionInfo last;
  QObject::connect(&frame, &CChildSecFrame::sectionInfoChanged, [&](const SectionInfo& info) { last = info; });
  Click(*frame.Bar(0), 1357);
  EXPECT_TRUE(window.isVisible());
  Click(*frame.Bar(0), 1357);
  EXPECT_FALSE(window.isVisible());
  frame.m_WorkSection.AddBlock(StripBlock(0, 0, 3, 0, 1, 2, 3));
  frame.View()->ReloadItems();
  (void)frame.View()->grab();
  // The strip is 3 long and 1 thick, which gives an area of 3, and its division into 2 by 3 gives
  // 6 cells.
  EXPECT_EQ(last.area, 3);
  EXPECT_EQ(last.cellCount, 6);
  // The middle of the view falls on the middle of the strip, which runs from (0, 0) to (3, 0),
  // hence 1.5 and 0.
  WindowInput::Move(frame.View(), QPoint(frame.View()->width() / 2, frame.View()->height() / 2));
  EXPECT_NEAR(last.x, 1.5, 1e-9);
  EXPECT_NEAR(last.y, 0, 1e-9);
}
