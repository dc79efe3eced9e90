// The program on a real X server, typed into with real key events as a user
// types, saved with Ctrl+S and read back with the program's own reader.
#include "e2e/Typing.h"

using e2e::FileStamp;
using e2e::kBlockFill;
using e2e::kMessage;
using e2e::kSecondEndBalloon;
using e2e::kX;
using e2e::kY;
using e2e::milliseconds;
using e2e::Node;
using e2e::NodeRow;
using e2e::StampOf;
using e2e::Typing;

namespace {

int RestraintOf(const CMxDataMng& model, int node) {
  for (int i = 0; i < model.m_supports.GetRowCount(); ++i)
    if (model.m_supports.At(i)->m_nNode == node) return model.m_supports.At(i)->m_nRestraint;
  return -1;
}

}  // namespace

TEST_F(Typing, AValueWithAPointAndOneWithAMinusSign) {
  GoTo(NodeRow(4), kX);
  Type("45.25");
  Keys("Return");
  GoTo(NodeRow(5), kX);
  Type("-5");
  Keys("Return");
  const auto model = SaveAndRead();
  ASSERT_TRUE(model);
  EXPECT_EQ(Node(*model, 4).m_dX, 45.25);
  EXPECT_EQ(Node(*model, 5).m_dX, -5);
}

// Escape drops what was typed; the next value typed is taken.
TEST_F(Typing, EscapeDropsTheTypedText) {
  GoTo(NodeRow(4), kX);
  Type("7");
  Keys("Escape");
  GoTo(NodeRow(4), kY);
  Type("3");
  Keys("Return");
  const auto model = SaveAndRead();
  ASSERT_TRUE(model);
  EXPECT_EQ(Node(*model, 4).m_dX, 15);
  EXPECT_EQ(Node(*model, 4).m_dY, 3);
}

// F2 opens the value for correction at its end: BackSpace takes its last
// characters and what is typed goes after the rest.
TEST_F(Typing, F2ThenBackSpaceAndRetyping) {
  GoTo(NodeRow(4), kX);
  Keys("F2");
  Keys("BackSpace", 6);  // "15.000000" becomes "15."
  Type("25");
  Keys("Return");
  const auto model = SaveAndRead();
  ASSERT_TRUE(model);
  EXPECT_EQ(Node(*model, 4).m_dX, 15.25);
}

// F2 and Enter on a value with more digits than the grid shows: the value
// is saved with every digit it was typed with.
TEST_F(Typing, F2AndEnterKeepEveryDigit) {
  GoTo(NodeRow(4), kX);
  Type("15.123456789");
  Keys("Return");
  GoTo(NodeRow(4), kX);
  Keys("F2 Return");
  const auto model = SaveAndRead();
  ASSERT_TRUE(model);
  EXPECT_EQ(Node(*model, 4).m_dX, 15.123456789);
}

// Ctrl+Z while typing takes back the typing, not the grid's last change.
TEST_F(Typing, CtrlZWhileTypingUndoesTheTyping) {
  GoTo(NodeRow(3), kX);
  Type("11");
  Keys("Return");
  GoTo(NodeRow(4), kX);
  Keys("F2");
  Type("9");
  Keys("ctrl+z");
  Type("1");
  Keys("Return");
  const auto model = SaveAndRead();
  ASSERT_TRUE(model);
  EXPECT_EQ(Node(*model, 3).m_dX, 11) << "the grid's change stays";
  EXPECT_DOUBLE_EQ(Node(*model, 4).m_dX, 15.0000001);
}

// Ctrl+A selects the text being typed, Ctrl+C copies it and Ctrl+V pastes it
// into the text being typed in another cell.
TEST_F(Typing, CtrlAAndCtrlVWhileTypingActOnTheText) {
  GoTo(NodeRow(4), kX);
  Type("12.5");
  Keys("ctrl+a ctrl+c Escape");
  GoTo(NodeRow(5), kX);
  Type("3");
  Keys("ctrl+v Return");
  GoTo(NodeRow(6), kX);
  Type("77");
  Keys("ctrl+a");
  Type("6");
  Keys("Return");
  const auto model = SaveAndRead();
  ASSERT_TRUE(model);
  EXPECT_EQ(Node(*model, 4).m_dX, 15);
  EXPECT_EQ(Node(*model, 5).m_dX, 312.5);
  EXPECT_EQ(Node(*model, 6).m_dX, 6);
}

// A restraint flag of 2 is refused with a message; closed with Enter, the text
// is corrected from the keyboard. Another refused text is dropped with Escape.
TEST_F(Typing, ARefusedValueIsCorrectedFromTheKeyboard) {
  Keys("alt+i x");  // 入力データ > 拘束条件
  // The restraints: nodes 1, 27, 101 and 201 by rows; the node, then X, Y, Z...
  GoTo(2, 2);
  Type("2");
  Keys("Return");
  AnswerLast("Return");
  Keys("BackSpace");
  Type("1");
  Keys("Return");

  GoTo(3, 2);
  Type("7");
  Keys("Return");
  AnswerLast("Return");
  Keys("Escape");
  const auto model = SaveAndRead();
  ASSERT_TRUE(model);
  EXPECT_EQ(RestraintOf(*model, 27), 0x0F);
  EXPECT_EQ(RestraintOf(*model, 101), 0x3F);
}

// In the section drawing the pier's round block is clicked, the end angle in
// the balloon of its second end clicked and typed; the section is
// registered when its window is closed.
TEST_F(Typing, ABalloonOfTheSectionDrawingTypedInto) {
  Keys("alt+i s Return");  // 入力データ > 特性
  Keys("Down Up");  // section 1, the pier, the list's first
  QPoint block(-1, -1);
  ASSERT_TRUE(e2e::PollUntil(
      [&] { return (block = e2e::FindSolidSquare(desktop_->Screen(), kBlockFill, 15)).x() >= 0; },
      milliseconds(10000)))
      << "the pier's block is not drawn";
  Click(block);
  QRect balloon;
  ASSERT_TRUE(e2e::PollUntil(
      [&] { return !(balloon = e2e::FindOutlinedBox(desktop_->Screen(), kSecondEndBalloon, {40, 20})).isEmpty(); },
      milliseconds(10000)))
      << "the block's balloons are not shown";
  // "(r,θ)=(1.,360.)": the angle ends just before the closing parenthesis.
  Click(QPoint(balloon.right() - 14, balloon.top() + balloon.height() * 3 / 4));
  Type("270");
  Keys("Return ctrl+w");
  RegisterThePierEndingAt(270);
}

// A new row below the last is typed across with Tab and ended with Enter.
TEST_F(Typing, ANewRowTypedAcrossWithTab) {
  Keys("End Down");  // below the last row
  for (const char* text : {"205", "95", "0"}) {
    Type(text);
    Keys("Tab");
  }
  Type("9");
  Keys("Return");
  const auto model = SaveAndRead();
  ASSERT_TRUE(model);
  const CMxNode& added = Node(*model, 205);
  EXPECT_EQ(added.m_dX, 95);
  EXPECT_EQ(added.m_dY, 0);
  EXPECT_EQ(added.m_dZ, 9);
  EXPECT_EQ(Node(*model, 5).m_dX, 20) << "node 5 stays as it was";
}

// A node number refused (Enter, then OK at the message), and the program
// closed with Alt+F4: the refusal is said again, the question asked once, and
// OK at it drops the text and ends the program; the file stays as it was.
TEST_F(Typing, AltF4WithARefusedValueAsksOnceAndOkCloses) {
  const FileStamp before = StampOf(document_);
  Keys("Home");  // the number column
  Keys("Down", NodeRow(4) - 1);
  Type("1e10");
  Keys("Return");
  AnswerLast("Return");
  Keys("alt+F4");
  Answer("Return");  // the refusal again
  // The question's buttons are OK and キャンセル, the last with the focus.
  Answer("shift+Tab space");
  EXPECT_TRUE(program_->Process().waitForFinished(10000))
      << "the program did not end" << (desktop_->ShownWindows(kMessage).isEmpty() ? "" : " (a message is shown)");
  EXPECT_TRUE(StampOf(document_) == before) << "the document was written";
}
