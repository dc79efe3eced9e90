// The program typed into through a real input method, mozc behind ibus and
// behind fcitx5, as Japanese engineers type all day: compositions committed,
// cancelled and left showing in the grid, a balloon of the section drawing,
// dialog fields and the initial-stress list, then a click, a menu command or
// a close. With mozc composing, digits, the sign and the point come
// full-width. Each case runs through both frameworks; a program that stops
// answering fails its case in seconds.
#include <signal.h>

#include <QThread>
#include <algorithm>
#include <charconv>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>

#include "e2e/Typing.h"

namespace e2e {
void PrintTo(Framework framework, std::ostream* out) { *out << NameOf(framework); }
}  // namespace e2e

using e2e::FileStamp;
using e2e::Framework;
using e2e::kBlockFill;
using e2e::kMainWindow;
using e2e::kSecondEndBalloon;
using e2e::kX;
using e2e::kY;
using e2e::milliseconds;
using e2e::Node;
using e2e::NodeRow;
using e2e::StampOf;

namespace {

// The fill of a grid cell that may be typed into, and the frame of the
// cursor's cell: the fill inverted.
constexpr QRgb kCellFill = qRgb(224, 255, 208);
constexpr QRgb kCursorFrame = qRgb(255 - 224, 255 - 255, 255 - 208);
// The toolbar's copy button shows two sheets, each outlined in this colour;
// the front one is a box of this size.
constexpr QRgb kSheetOutline = qRgb(0x40, 0x40, 0x40);
constexpr QSize kFrontSheet(9, 11);
// The paste button shows a sheet in front of a clipboard, outlined alike;
// the sheet is a box of this size.
constexpr QSize kPastedSheet(9, 9);
// The fill of the editor F2 opens over a cell, and the glyphs of node 5's X
// in it, "20.000000" and a composition after it, counted from the left.
constexpr QRgb kEditorFill = qRgb(255, 255, 255);
enum Glyph { kTwo = 0, kNought = 1, kPoint = 2, kComposition = 9 };

// The point on the text between two glyphs.
QPoint Between(const QRect& left, const QRect& right) {
  return QPoint((left.right() + right.left() + 1) / 2, left.center().y());
}

// Whether `saved` is the sample with `change` made to it and nothing more:
// the nodes that differ are named, and any other difference is told.
testing::AssertionResult IsTheSampleWith(CMxDataMng& saved, const std::function<void(CMxDataMng&)>& change) {
  const auto expected = LoadDocument(VORN_SAMPLE);
  change(*expected);
  std::ostringstream differences;
  differences << std::setprecision(17);
  const int rows = saved.m_nodes.GetRowCount(), expectedRows = expected->m_nodes.GetRowCount();
  if (rows != expectedRows) differences << "\n  " << rows << " node rows, not " << expectedRows;
  for (int i = 0; i < std::min(rows, expectedRows); ++i) {
    const CMxNode &got = *saved.m_nodes.At(i), &wanted = *expected->m_nodes.At(i);
    if (got.m_nNo != wanted.m_nNo || got.m_dX != wanted.m_dX || got.m_dY != wanted.m_dY || got.m_dZ != wanted.m_dZ)
      differences << "\n  node " << got.m_nNo << " (" << got.m_dX << ", " << got.m_dY << ", " << got.m_dZ
                  << "), not node " << wanted.m_nNo << " (" << wanted.m_dX << ", " << wanted.m_dY << ", "
                  << wanted.m_dZ << ")";
  }
  if (differences.str().empty() && DocumentBytes(saved) != DocumentBytes(*expected))
    differences << "\n  the document differs beyond the nodes";
  if (differences.str().empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the saved document is not the sample with the change:" << differences.str();
}

// Whether `got` is `typed` with none, some or all of its characters left
// out: in the order typed, each once.
bool IsTypedWithSomeLeftOut(const std::string& got, const std::string& typed) {
  auto at = typed.begin();
  for (const char c : got) {
    at = std::find(at, typed.end(), c);
    if (at == typed.end()) return false;
    ++at;
  }
  return true;
}

// What rows 1 to `rows` of the saved node grid hold that the sample's do
// not, in order: each X changed, as the shortest text that reads back as it,
// and each comment row's text, full-width characters and the minus signs an
// input method gives made plain.
std::string ChangedNodeTexts(const CMxDataMng& saved, int rows) {
  const auto sample = LoadDocument(VORN_SAMPLE);
  std::string texts;
  for (int i = 1; i <= rows && i < saved.m_nodes.GetRowCount(); ++i) {
    const CMxNode &got = *saved.m_nodes.At(i), &was = *sample->m_nodes.At(i);
    if (got.IsComment()) {
      QString comment = QString::fromStdString(got.GetComment()).normalized(QString::NormalizationForm_KC);
      comment.replace(QChar(0x2212), QLatin1Char('-')).replace(QChar(0x30FC), QLatin1Char('-'));
      texts += comment.toStdString();
    } else if (got.m_dX != was.m_dX) {
      char number[32];
      texts.append(number, std::to_chars(number, number + sizeof number, got.m_dX).ptr);
    }
  }
  return texts;
}

// Node 5's X, 20 in the sample, set to `x`.
std::function<void(CMxDataMng&)> Node5XIs(double x) {
  return [x](CMxDataMng& sample) { sample.m_nodes.FindNode(5)->m_dX = x; };
}

class Composing : public e2e::Typing, public testing::WithParamInterface<Framework> {
 protected:
  void SetUp() override {
    StartDesktop();
    if (HasFatalFailure()) return;
    // The program runs as the input method's user and saves the document there.
    OrdinaryUser::Own(folder_.Path());
    mozc_ = std::make_unique<e2e::Mozc>(*desktop_, home_, GetParam());
    ASSERT_TRUE(mozc_->Ready()) << mozc_->WhyNot();
    // The program's input context takes the keyboard with its window: mozc's
    // mode is reported then, and a key pressed before that may be lost.
    const int reports = mozc_->Reports();
    StartProgram(mozc_->Environment(), e2e::kAsOrdinaryUser);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(mozc_->WaitForReport(reports, milliseconds(10000)))
        << "no input mode was reported for the program's window: " << mozc_->Log();
  }

  // Ctrl goes down first, and the key follows once no composition shows: a
  // composition still showing is committed when Ctrl goes down, and mozc
  // takes Ctrl+S, as any key with Ctrl, while it composes.
  void PressCtrl(const char* key) override {
    Xdo({QStringLiteral("keydown"), QStringLiteral("ctrl")});
    EXPECT_TRUE(mozc_->WaitForPreEdit(QString(), milliseconds(5000)))
        << "the composition still shows with Ctrl held down: " << mozc_->Log();
    Xdo({QStringLiteral("key"), QString::fromLatin1(key)});
    Xdo({QStringLiteral("keyup"), QStringLiteral("ctrl")});
  }

  // Turns mozc's composition on or off; the widget with the keyboard must
  // take an input method.
  testing::AssertionResult Mozc(bool on) {
    if (mozc_->Compose(on)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "mozc did not turn " << (on ? "on" : "off") << " (the mode is \""
                                       << mozc_->Mode().toStdString() << "\"): " << mozc_->Log();
  }
  // Waits until mozc shows `text` as its pre-edit: the keys typed have
  // reached it through the program. "" waits until none shows.
  testing::AssertionResult Shows(const char* text) {
    if (mozc_->WaitForPreEdit(QString::fromUtf8(text), milliseconds(5000))) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "mozc does not show \"" << text << "\" as its pre-edit (it shows \""
                                       << mozc_->PreEdit().toStdString() << "\")";
  }
  // Commits the composition with mozc's Enter, or cancels it with its Escape;
  // it goes.
  testing::AssertionResult Ends(const char* key) {
    Keys(key);
    return Shows("");
  }
  // Whether the program handles its events still, within a few seconds,
  // and shows no message unless one is to come.
  testing::AssertionResult Answers(const char* after, bool messageComes = false) {
    if (!program_->Answering(milliseconds(5000)))
      return testing::AssertionFailure() << "the program stopped answering after " << after
                                         << (program_->Running() ? "" : " (it has ended)");
    if (!messageComes && !desktop_->ShownWindows(e2e::kMessage).isEmpty())
      return testing::AssertionFailure() << "a message of the program came after " << after;
    return testing::AssertionSuccess();
  }
  // Waits until a window of the program other than the main window, a
  // dialog, has the keyboard (xdotool cannot match a Japanese title); its
  // id, or "" when none came in time.
  QString WaitForDialog() {
    QString active;
    const bool came = e2e::PollUntil(
        [&] {
          active = desktop_->Xdo({QStringLiteral("getactivewindow")});
          return !active.isEmpty() && active != mainWindow_;
        },
        milliseconds(10000));
    return came ? active : QString();
  }
  // Where the window is on the screen, or an empty box.
  QRect BoxOfWindow(const QString& window) {
    QRect box;
    const QString shell = desktop_->Xdo({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    for (const QString& line : shell.split(QLatin1Char('\n'))) {
      const int value = line.section(QLatin1Char('='), 1).toInt();
      if (line.startsWith(QLatin1String("X="))) box.moveLeft(value);
      if (line.startsWith(QLatin1String("Y="))) box.moveTop(value);
      if (line.startsWith(QLatin1String("WIDTH="))) box.setWidth(value);
      if (line.startsWith(QLatin1String("HEIGHT="))) box.setHeight(value);
    }
    return box;
  }
  // Waits until the main window or `dialog` has the keyboard again; which.
  QString WaitForMainWindowOr(const QString& dialog) {
    QString active;
    e2e::PollUntil(
        [&] {
          active = desktop_->Xdo({QStringLiteral("getactivewindow")});
          return active == mainWindow_ || active == dialog;
        },
        milliseconds(10000));
    return active;
  }

  // Puts the grid's cursor on a cell; where the cell is on the screen, once
  // the cursor's frame is drawn round it and stays: the box of the frame, or
  // an empty box. `before` is where the frame was.
  QRect CursorCell(int row, int column, const QRect& before) {
    GoTo(row, column);
    QRect cell, last;
    e2e::PollUntil(
        [&] {
          last = cell;
          cell = e2e::BoundsOf(desktop_->Screen(), kCursorFrame);
          return !cell.isEmpty() && cell != before && cell == last;
        },
        milliseconds(5000));
    return cell == last && cell != before ? cell : QRect();
  }

  // "12" composed on node 4's X, 15, in the editor F2 opened or on the cell
  // itself, and left showing; then a click on node 7's Y, and Enter when
  // `enter` says, as a user presses it to be sure that nothing waits. Saved
  // with Ctrl+S; the document read back.
  std::unique_ptr<CMxDataMng> ComposeThenClickAnotherCell(bool f2, bool enter) {
    const QRect node7Y = CursorCell(NodeRow(7), kY, e2e::BoundsOf(desktop_->Screen(), kCursorFrame));
    const QRect node4X = CursorCell(NodeRow(4), kX, node7Y);
    EXPECT_FALSE(node7Y.isEmpty() || node4X.isEmpty()) << "the cursor's cell is not seen";
    // Three rows down, one column right.
    EXPECT_TRUE(node7Y.top() - node4X.top() == 3 * (node4X.height() + 1) && node7Y.left() > node4X.right())
        << "the cells are not where the grid's rows and columns put them";
    if (HasFailure()) return nullptr;
    if (f2) Keys("F2");
    EXPECT_TRUE(Mozc(true));
    Type("12");
    EXPECT_TRUE(Shows("１２"));
    EXPECT_TRUE(Answers("a composition was typed"));
    Click(node7Y.center());
    EXPECT_TRUE(Answers("a click on another cell"));
    if (enter) {
      Keys("Return");
      EXPECT_TRUE(Answers("Enter"));
    }
    if (HasFailure()) return nullptr;
    return SaveAndRead();
  }

  // "34" composed on node 5's X, 20, and left showing: on the cell, or at
  // the end of its text ("20.000000") in the editor F2 opens, or in that
  // editor emptied first.
  enum class Over { kCell, kItsText, kNothing };
  void ComposeOnNode5X(Over over) {
    GoTo(NodeRow(5), kX);
    if (over != Over::kCell) Keys("F2");
    if (over == Over::kNothing) Keys("ctrl+a BackSpace");
    ASSERT_TRUE(Mozc(true));
    Type("34");
    ASSERT_TRUE(Shows("３４"));
    ASSERT_TRUE(Answers("a composition was typed"));
  }

  // With a composition showing, ﾌｧｲﾙ > 上書き保存 chosen by its keys, as a
  // user who wants the file saved presses them: Alt+F, and S once the menu
  // drops or the composition is committed (whichever the program does); then
  // until the document is saved, a message comes or the menu goes.
  void SaveFromTheMenu() {
    const FileStamp before = StampOf(document_);
    Keys("alt+f");
    e2e::PollUntil([&] { return desktop_->MenuShown() || mozc_->PreEdit().isEmpty(); }, milliseconds(5000));
    Keys("s");
    e2e::PollUntil(
        [&] {
          return !(StampOf(document_) == before) || !desktop_->MenuShown() ||
                 !desktop_->ShownWindows(e2e::kMessage).isEmpty();
        },
        milliseconds(5000));
  }
  // Brings the window back to the keyboard as a user would, whatever became
  // of a composition and a menu: a composition still showing is committed
  // with Enter (Escape would cancel it), a menu still open closed with Escape.
  void LeaveTheCompositionAndTheMenu() {
    for (int step = 0; step < 4; ++step) {
      if (!mozc_->PreEdit().isEmpty()) {
        EXPECT_TRUE(Ends("Return"));
      } else if (desktop_->MenuShown()) {
        Keys("Escape");
        e2e::PollUntil([&] { return !desktop_->MenuShown(); }, milliseconds(5000));
      } else {
        break;
      }
      EXPECT_TRUE(Answers("the composition or the menu was left"));
    }
  }
  // ﾌｧｲﾙ > 上書き保存 with the composition on node 5's X showing: it is never
  // lost, so it is in the document saved at last with Ctrl+S.
  std::unique_ptr<CMxDataMng> SaveFromTheMenuThenOnceMore() {
    SaveFromTheMenu();
    EXPECT_TRUE(Answers("ﾌｧｲﾙ > 上書き保存"));
    LeaveTheCompositionAndTheMenu();
    EXPECT_EQ(desktop_->WaitForActive(kMainWindow), mainWindow_) << "the main window does not have the keyboard";
    if (HasFailure()) return nullptr;
    return SaveAndRead();
  }

  // F2's editor on node 5's X, "34" composed at the end of its text and left
  // showing, then the program asked to end by `close`: the composition
  // counts as typed, so the program asks before it ends; キャンセル, which
  // has the focus, keeps it open, and node 5's X is saved as typed.
  void CloseWithACompositionShowing(const std::function<void()>& close) {
    ASSERT_NO_FATAL_FAILURE(ComposeOnNode5X(Over::kItsText));
    ASSERT_NO_FATAL_FAILURE(close());
    ASSERT_NO_FATAL_FAILURE(AnswerLast("Return"));  // "保存せずに終了してもよろしいですか？" キャンセル
    ASSERT_TRUE(Answers("the question was answered"));
    ASSERT_TRUE(program_->Running()) << "the program ended";
    const auto model = SaveAndRead();
    ASSERT_TRUE(model);
    EXPECT_TRUE(IsTheSampleWith(*model, Node5XIs(20.00000034)));
  }

  // The section editor (入力データ > 特性) on section 1, the pier; where its
  // round block is drawn, or (-1, -1).
  QPoint OpenThePier() {
    ChooseFromMenu("alt+i", "s Return");
    if (HasFatalFailure()) return {-1, -1};
    Keys("Down Up");  // section 1, the list's first
    QPoint block(-1, -1);
    EXPECT_TRUE(e2e::PollUntil(
        [&] { return (block = e2e::FindSolidSquare(desktop_->Screen(), kBlockFill, 15)).x() >= 0; },
        milliseconds(10000)))
        << "the pier's block is not drawn";
    return block;
  }
  // Selects the block and clicks the end angle in the balloon of its second
  // end, "(r,θ)=(1.,360.)", just before the closing parenthesis; the
  // balloon's box.
  QRect ClickTheEndAngle(QPoint block) {
    Click(block);
    QRect balloon;
    EXPECT_TRUE(e2e::PollUntil(
        [&] { return !(balloon = e2e::FindOutlinedBox(desktop_->Screen(), kSecondEndBalloon, {40, 20})).isEmpty(); },
        milliseconds(10000)))
        << "the block's balloons are not shown";
    Click(QPoint(balloon.right() - 14, balloon.top() + balloon.height() * 3 / 4));
    return balloon;
  }
  // "270" composed over the end angle and left showing.
  void ComposeTheEndAngle() {
    const QPoint block = OpenThePier();
    ASSERT_FALSE(HasFailure());
    ClickTheEndAngle(block);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(Mozc(true));
    Type("270");
    ASSERT_TRUE(Shows("２７０"));
    ASSERT_TRUE(Answers("a composition was typed"));
  }

  // The glyphs of the text in F2's editor, over the cursor's `cell`, from
  // the left, once at least `count` show (a composition, underlined, is
  // one); none when they do not. The editor is drawn in its fill, wider
  // than the cell; the caret, when it shows, cuts the fill in two.
  QList<QRect> GlyphsInTheEditor(const QRect& cell, int count) {
    QList<QRect> glyphs;
    e2e::PollUntil(
        [&] {
          const QImage screen = desktop_->Screen();
          QRect editor;
          for (const QRect& box : e2e::FindFilledBoxes(screen, kEditorFill, {8, cell.height() / 2}))
            if (box.top() >= cell.top() && box.top() < cell.center().y()) editor |= box;
          glyphs = e2e::FindGlyphs(screen, editor);
          return glyphs.size() >= count;
        },
        milliseconds(5000));
    return glyphs.size() >= count ? glyphs : QList<QRect>();
  }
  // Presses the first button at `from` and, once the program has taken the
  // press, lets it go at `to`.
  void Drag(QPoint from, QPoint to) {
    Xdo({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
         QStringLiteral("mousedown"), QStringLiteral("1")});
    EXPECT_TRUE(Answers("the press"));
    Xdo({QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y()), QStringLiteral("mouseup"),
         QStringLiteral("1")});
  }

  // F2 on node 5's X, "34" composed at the end of "20.000000" and left
  // showing, then `point` in the editor (a click or a drag, placed by the
  // glyphs of its text) and Enter. Saved with Ctrl+S; the document read back.
  std::unique_ptr<CMxDataMng> PointInTheEditorThenEnter(const std::function<void(const QList<QRect>&)>& point) {
    const QRect cell = CursorCell(NodeRow(5), kX, e2e::BoundsOf(desktop_->Screen(), kCursorFrame));
    EXPECT_FALSE(cell.isEmpty()) << "the cursor's cell is not seen";
    ComposeOnNode5X(Over::kItsText);
    if (HasFailure()) return nullptr;
    const QList<QRect> glyphs = GlyphsInTheEditor(cell, kComposition + 1);
    EXPECT_FALSE(glyphs.isEmpty()) << "the editor's text is not seen";
    if (HasFailure()) return nullptr;
    point(glyphs);
    EXPECT_TRUE(Answers("the pointer in the editor"));
    Keys("Return");
    EXPECT_TRUE(Answers("Enter"));
    if (HasFailure()) return nullptr;
    return SaveAndRead();
  }

  // The main window minimized through the window manager, as a taskbar asks
  // it, and activated again once it is; then Enter. Saved with Ctrl+S; the
  // document read back.
  std::unique_ptr<CMxDataMng> MinimizeActivateThenEnter() {
    Xdo({QStringLiteral("getactivewindow"), QStringLiteral("windowminimize")});
    EXPECT_TRUE(e2e::PollUntil([&] { return !desktop_->ShownWindows(kMainWindow).contains(mainWindow_); },
                               milliseconds(10000)))
        << "the main window was not minimized";
    EXPECT_TRUE(Answers("the main window was minimized"));
    Xdo({QStringLiteral("windowactivate"), mainWindow_});
    EXPECT_EQ(desktop_->WaitForActive(kMainWindow), mainWindow_) << "the main window did not come back";
    EXPECT_TRUE(Answers("the main window was activated"));
    Keys("Return");
    EXPECT_TRUE(Answers("Enter"));
    if (HasFailure()) return nullptr;
    return SaveAndRead();
  }

  // From the grid's first cell, `find` looks for 25 (Ctrl+F, the text and
  // Return): the grid's cursor goes to node 6's X, the first cell holding
  // it, once the dialog has gone. "99" typed there with mozc off, and
  // Enter, changes that cell alone.
  void FindTheCellHolding25(const std::function<void()>& find) {
    const QRect first = CursorCell(1, 1, QRect());
    ASSERT_FALSE(first.isEmpty()) << "the cursor's cell is not seen";
    ASSERT_NO_FATAL_FAILURE(find());
    QString active;
    ASSERT_TRUE(e2e::PollUntil(
        [&] {
          active = desktop_->Xdo({QStringLiteral("getactivewindow")});
          const QRect cursor = e2e::BoundsOf(desktop_->Screen(), kCursorFrame);
          return active == mainWindow_ && !cursor.isEmpty() && cursor != first;
        },
        milliseconds(10000)))
        << (active == mainWindow_ ? "the grid's cursor stays" : "the find dialog stays");
    ASSERT_TRUE(Answers("the find"));
    ASSERT_TRUE(Mozc(false));
    Type("99");
    Keys("Return");
    ASSERT_TRUE(Answers("99 was typed and entered"));
    const auto model = SaveAndRead();
    ASSERT_TRUE(model);
    EXPECT_TRUE(IsTheSampleWith(*model, [](CMxDataMng& sample) { sample.m_nodes.FindNode(6)->m_dX = 99; }));
  }
};

}  // namespace

// Compositions on cells not being edited, each committed with Enter, then
// stored with Enter as a typed value is: mozc's "-5" is a minus sign and a
// full-width 5 ("−５").
TEST_P(Composing, CompositionsCommittedIntoCellsAreStored) {
  ASSERT_TRUE(Mozc(true));
  const struct {
    int node;
    const char* typed;
    const char* shown;
  } compositions[] = {{5, "45.25", "４５．２５"}, {6, "-5", "−５"}};
  for (const auto& [node, typed, shown] : compositions) {
    GoTo(NodeRow(node), kX);
    Type(typed);
    ASSERT_TRUE(Shows(shown));
    ASSERT_TRUE(Ends("Return"));
    ASSERT_TRUE(Answers("a composition was committed"));
    Keys("Return");
    ASSERT_TRUE(Answers("the committed text was entered"));
  }
  const auto model = SaveAndRead();
  ASSERT_TRUE(model);
  EXPECT_EQ(Node(*model, 5).m_dX, 45.25);
  EXPECT_EQ(Node(*model, 6).m_dX, -5);
}

// A composition cancelled in the editor that F2 opened, then a click on
// another cell: the cell keeps its value.
TEST_P(Composing, ACancelledCompositionThenAClickElsewhereKeepsTheValue) {
  GoTo(NodeRow(4), kX);
  Keys("F2");
  ASSERT_TRUE(Mozc(true));
  Type("12");
  ASSERT_TRUE(Shows("１２"));
  ASSERT_TRUE(Ends("Escape"));  // mozc's: the composition goes
  ASSERT_TRUE(Answers("the composition was cancelled"));
  QPoint otherCell;
  ASSERT_TRUE(e2e::PollUntil(
      [&] { return (otherCell = e2e::FindSolidSquare(desktop_->Screen(), kCellFill, 10)).x() >= 0; },
      milliseconds(5000)))
      << "no cell of the grid is seen";
  Click(otherCell);
  ASSERT_TRUE(Answers("a click on another cell"));
  const auto model = SaveAndRead();
  ASSERT_TRUE(model);
  EXPECT_EQ(Node(*model, 4).m_dX, 15) << std::setprecision(17) << Node(*model, 4).m_dX;
}

// A composition cancelled on a cell not being edited, then, mozc off, a
// value typed into another cell.
TEST_P(Composing, ACancelledCompositionThenAValueTypedElsewhere) {
  GoTo(NodeRow(5), kX);
  ASSERT_TRUE(Mozc(true));
  Type("12");
  ASSERT_TRUE(Shows("１２"));
  ASSERT_TRUE(Ends("Escape"));
  ASSERT_TRUE(Answers("the composition was cancelled"));
  ASSERT_TRUE(Mozc(false));
  GoTo(NodeRow(7), kX);
  Type("3");
  ASSERT_TRUE(Answers("a key was typed into another cell"));
  Keys("Return");
  ASSERT_TRUE(Answers("the typed value was entered"));
  const auto model = SaveAndRead();
  ASSERT_TRUE(model);
  EXPECT_EQ(Node(*model, 5).m_dX, 20);
  EXPECT_EQ(Node(*model, 7).m_dX, 3);
}

// The end angle in the balloon of the pier's round block: "9" composed and
// cancelled, then a click on an empty part of the drawing, leaves the block
// whole; "270" composed, committed and entered changes it, and is registered.
TEST_P(Composing, ABalloonOfTheSectionDrawing) {
  const QPoint block = OpenThePier();
  ASSERT_FALSE(HasFailure());
  const QRect balloon = ClickTheEndAngle(block);
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(Mozc(true));
  Type("9");
  ASSERT_TRUE(Shows("９"));
  ASSERT_TRUE(Ends("Escape"));
  ASSERT_TRUE(Answers("the composition was cancelled"));
  Click(QPoint(balloon.center().x(), balloon.top() - 250));  // above the block, in the drawing
  ASSERT_TRUE(Answers("a click on the drawing"));
  // Unselected and whole, the block is drawn in its fill where it was.
  ASSERT_TRUE(e2e::PollUntil([&] { return e2e::FindSolidSquare(desktop_->Screen(), kBlockFill, 15) == block; },
                             milliseconds(5000)))
      << "the block is not drawn whole: the cancelled composition changed it";

  ClickTheEndAngle(block);
  ASSERT_FALSE(HasFailure());
  Type("270");
  ASSERT_TRUE(Shows("２７０"));
  ASSERT_TRUE(Ends("Return"));
  ASSERT_TRUE(Answers("the composition was committed"));
  Keys("Return ctrl+w");
  ASSERT_TRUE(Answers("the balloon's text was entered and the window asked to close", true));
  RegisterThePierEndingAt(270);
}

// "270" composed over the end angle and left showing, then Alt+F4: the
// section editor asks whether to register the pier (登録, OK), then the
// program whether to end (キャンセル); saved, the pier ends at 270, not at
// the sample's 360 nor at 0.
TEST_P(Composing, ABalloonCompositionShowingThenAltF4) {
  ASSERT_NO_FATAL_FAILURE(ComposeTheEndAngle());
  Keys("alt+F4");
  SCOPED_TRACE("the section editor asks about the pier's end angle typed, 270");
  RegisterThePierEndingAt(270, true);
}

// "270" composed over the end angle and left showing, then ﾌｧｲﾙ >
// 上書き保存 by its keys (the save does not ask about the section editor's
// work): the composition stays the balloon's, so closing the editor asks,
// and registered and saved the pier ends at 270, not at the sample's 360
// nor at 0.
TEST_P(Composing, ABalloonCompositionShowingThenSaveFromTheMenu) {
  ASSERT_NO_FATAL_FAILURE(ComposeTheEndAngle());
  SaveFromTheMenu();
  if (desktop_->ShownWindows(e2e::kMessage).isEmpty()) {
    ASSERT_TRUE(Answers("ﾌｧｲﾙ > 上書き保存"));
    LeaveTheCompositionAndTheMenu();
    PressCtrl("w");
  }
  SCOPED_TRACE("the section editor asks about the pier's end angle typed, 270");
  RegisterThePierEndingAt(270);
}

// The 固有値解析 dialog's field holding 12: "3" composed and cancelled, then
// Tab; the dialog saves 12.
TEST_P(Composing, ACancelledCompositionInADialogField) {
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu("alt+a", "m"));  // 解析条件 > 固有値解析
  const QString dialog = WaitForDialog();
  ASSERT_FALSE(dialog.isEmpty()) << "the dialog did not come";
  Keys("ctrl+a");
  Type("12");
  ASSERT_TRUE(Mozc(true));
  Type("3");
  ASSERT_TRUE(Shows("３"));
  ASSERT_TRUE(Ends("Escape"));
  ASSERT_TRUE(Answers("the composition was cancelled"));
  Keys("Tab");
  ASSERT_TRUE(Answers("Tab"));
  const FileStamp before = StampOf(document_);
  // 解析データを保存して閉じる, which Tab reached; a field out of range
  // would be refused with a message, and the dialog would stay.
  Keys("space");
  ASSERT_NO_FATAL_FAILURE(Answer("Return"));  // "ﾌｧｲﾙを上書き保存してよろしいですか?" OK
  ASSERT_TRUE(WaitForMainWindowOr(dialog) == mainWindow_) << "the dialog refused its field";
  const auto model = ReadOnceSaved(before);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->m_eigen.m_nModes, 12);
}

// In the initial-stress editor, a load case added and an element chosen, the
// whole section's row selected in the value list: "7.5" composed and
// committed over the list is entered into the row, as typed keys are.
TEST_P(Composing, ACompositionCommittedOverTheInitialStressList) {
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu("alt+i", "t Return"));  // 入力データ > 初期応力; 追加... has the keyboard
  Keys("space");
  ASSERT_FALSE(WaitForDialog().isEmpty()) << "the load case's dialog did not come";
  Type("1");  // the load case
  Keys("Return");
  ASSERT_EQ(desktop_->WaitForActive(kMainWindow), mainWindow_) << "the load case's dialog stays";
  // From 追加...: 削除..., the load cases, the filter, the elements; the first element.
  Keys("Tab Tab Tab Tab Down Up");
  // Then the drawing, 登録, 削除 and the kinds: 全断面; then its row in the value list.
  Keys("Tab Tab Tab Tab space Tab space");
  ASSERT_TRUE(Mozc(true));
  Type("7.5");
  ASSERT_TRUE(Shows("７．５"));
  ASSERT_TRUE(Ends("Return"));
  ASSERT_TRUE(Answers("the composition was committed"));
  Keys("Return");
  ASSERT_TRUE(Answers("the committed text was entered"));
  Keys("shift+Tab shift+Tab shift+Tab space");  // 登録
  const auto model = SaveAndRead();
  ASSERT_TRUE(model);
  ASSERT_EQ(model->m_prestress.GetRowCount(), 1) << "nothing was registered: the text never reached the row";
  const CMxPrestress& row = *model->m_prestress.At(0);
  EXPECT_EQ(row.m_nLset, 1);
  EXPECT_EQ(row.m_nElem, 1);
  EXPECT_EQ(row.m_nKind, 0);
  EXPECT_EQ(row.m_dPstre, 7.5);
}

// "34" composed on node 5's X, 20, and left showing, then Ctrl+S, Ctrl
// first: the composition is the cell's value, once.
TEST_P(Composing, ACompositionLeftShowingInACellIsSavedOnce) {
  ASSERT_NO_FATAL_FAILURE(ComposeOnNode5X(Over::kCell));
  const auto model = SaveAndRead();
  ASSERT_TRUE(model);
  EXPECT_TRUE(IsTheSampleWith(*model, Node5XIs(34)));
}

// F2 on node 4's X ("15.000000", the caret at its end), "12" composed and
// left showing, then a click on node 7's Y: the composition ends the text
// of node 4's X, as typed keys would, and node 7's Y stays.
TEST_P(Composing, ACompositionInTheF2EditorThenAClickOnAnotherCell) {
  const auto model = ComposeThenClickAnotherCell(true, false);
  ASSERT_TRUE(model);
  EXPECT_TRUE(IsTheSampleWith(*model, [](CMxDataMng& sample) { sample.m_nodes.FindNode(4)->m_dX = 15.00000012; }));
}

// "12" composed on node 4's X, not being edited, and left showing, then a
// click on node 7's Y and Enter: node 4's X is 12, and node 7's Y stays.
TEST_P(Composing, ACompositionOnACellThenAClickOnAnotherCell) {
  const auto model = ComposeThenClickAnotherCell(false, true);
  ASSERT_TRUE(model);
  EXPECT_TRUE(IsTheSampleWith(*model, [](CMxDataMng& sample) { sample.m_nodes.FindNode(4)->m_dX = 12; }));
}

// "34" composed on node 5's X and left showing, then a click on the
// toolbar's copy button, which changes nothing in the model: node 5's X is
// 34.
TEST_P(Composing, ACompositionOnACellThenAClickOnAToolbarButton) {
  ASSERT_NO_FATAL_FAILURE(ComposeOnNode5X(Over::kCell));
  const QRect copy = e2e::FindSmoothedBox(desktop_->Screen(), kSheetOutline, kFrontSheet);
  ASSERT_FALSE(copy.isEmpty()) << "the toolbar's copy button is not seen";
  Click(copy.center());
  ASSERT_TRUE(Answers("a click on the toolbar's copy button"));
  const auto model = SaveAndRead();
  ASSERT_TRUE(model);
  EXPECT_TRUE(IsTheSampleWith(*model, Node5XIs(34)));
}

// F2 on node 5's X, "34" composed at the end of "20.000000" and left
// showing, then ﾌｧｲﾙ > 上書き保存 by its keys: node 5's X is 20.00000034.
TEST_P(Composing, ACompositionInTheF2EditorThenSaveFromTheMenu) {
  ASSERT_NO_FATAL_FAILURE(ComposeOnNode5X(Over::kItsText));
  const auto model = SaveFromTheMenuThenOnceMore();
  ASSERT_TRUE(model);
  EXPECT_TRUE(IsTheSampleWith(*model, Node5XIs(20.00000034)));
}

// The same in F2's editor emptied first: node 5's X is 34, never 0.
TEST_P(Composing, ACompositionInTheEmptiedF2EditorThenSaveFromTheMenu) {
  ASSERT_NO_FATAL_FAILURE(ComposeOnNode5X(Over::kNothing));
  const auto model = SaveFromTheMenuThenOnceMore();
  ASSERT_TRUE(model);
  EXPECT_TRUE(IsTheSampleWith(*model, Node5XIs(34)));
}

// The 動的解析 dialog: its tolp field holding 1.2, "3" composed at its end
// and left showing, then a click on the tolp2 field below it; the dialog
// saves tolp 1.23 and tolp2 as it was.
TEST_P(Composing, ACompositionInADialogFieldThenAClickOnTheNextField) {
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu("alt+a", "d"));  // 解析条件 > 動的解析
  const QString dialog = WaitForDialog();
  ASSERT_FALSE(dialog.isEmpty()) << "the dialog did not come";
  const QRect box = BoxOfWindow(dialog);
  ASSERT_FALSE(box.isEmpty()) << "the dialog's place is not known";
  // Its fields from the top: 最大反復回数, tolp, tolp2, then those of the time steps.
  QList<QRect> fields;
  ASSERT_TRUE(e2e::PollUntil(
      [&] {
        fields = e2e::FindFilledBoxes(desktop_->Screen().copy(box), qRgb(255, 255, 255), {40, 8});
        return fields.size() >= 3;
      },
      milliseconds(5000)))
      << "the dialog's fields are not seen (" << fields.size() << " of them)";
  Click(box.topLeft() + fields[1].center());
  Keys("ctrl+a");
  Type("1.2");
  ASSERT_TRUE(Mozc(true));
  Type("3");
  ASSERT_TRUE(Shows("３"));
  ASSERT_TRUE(Answers("a composition was typed"));
  Click(box.topLeft() + fields[2].center());
  ASSERT_TRUE(Answers("a click on the next field"));
  const FileStamp before = StampOf(document_);
  Keys("Return");  // 解析データを保存して閉じる, the dialog's default button
  ASSERT_NO_FATAL_FAILURE(Answer("Return"));  // "ﾌｧｲﾙを上書き保存してよろしいですか?" OK
  ASSERT_TRUE(WaitForMainWindowOr(dialog) == mainWindow_) << "the dialog refused a field";
  const auto model = ReadOnceSaved(before);
  ASSERT_TRUE(model);
  const auto sample = LoadDocument(VORN_SAMPLE);
  EXPECT_EQ(model->m_dynamic.m_dTolp, 1.23) << std::setprecision(17) << model->m_dynamic.m_dTolp;
  EXPECT_EQ(model->m_dynamic.m_dTolp2, sample->m_dynamic.m_dTolp2)
      << std::setprecision(17) << model->m_dynamic.m_dTolp2;
  EXPECT_TRUE(IsTheSampleWith(*model, [](CMxDataMng& sample) { sample.m_dynamic.m_dTolp = 1.23; }));
}

TEST_P(Composing, AltF4WithACompositionShowingAsks) {
  CloseWithACompositionShowing([&] { Keys("alt+F4"); });
}

// The close button at the right end of the main window's title bar.
TEST_P(Composing, TheCloseButtonWithACompositionShowingAsks) {
  CloseWithACompositionShowing([&] {
    const QRect bar = desktop_->TitleBarOf(mainWindow_);
    ASSERT_FALSE(bar.isEmpty()) << "the main window's title bar is not known";
    Click(QPoint(bar.right() - bar.height() / 2, bar.center().y()));
  });
}

// F2 on node 5's X, "34" composed at the end of "20.000000" and left
// showing, then a click in the editor just after "20.": the composition
// stays where it was typed, the click only moves the caret, and Enter
// stores the text.
TEST_P(Composing, ACompositionInTheF2EditorThenAClickInItsText) {
  const auto model = PointInTheEditorThenEnter(
      [&](const QList<QRect>& glyphs) { Click(Between(glyphs[kPoint], glyphs[kPoint + 1])); });
  ASSERT_TRUE(model);
  EXPECT_TRUE(IsTheSampleWith(*model, Node5XIs(20.00000034)));
}

// The same with the click on the composition itself: it is stored once.
TEST_P(Composing, ACompositionInTheF2EditorThenAClickOnIt) {
  const auto model =
      PointInTheEditorThenEnter([&](const QList<QRect>& glyphs) { Click(glyphs[kComposition].center()); });
  ASSERT_TRUE(model);
  EXPECT_TRUE(IsTheSampleWith(*model, Node5XIs(20.00000034)));
}

// The same with a drag over the text, from between "2" and "0" to past the
// point: the composition is stored where it was typed, the drag then only
// selects, and Enter stores the text.
TEST_P(Composing, ACompositionInTheF2EditorThenADragOverItsText) {
  const auto model = PointInTheEditorThenEnter([&](const QList<QRect>& glyphs) {
    Drag(Between(glyphs[kTwo], glyphs[kNought]), Between(glyphs[kPoint], glyphs[kPoint + 1]));
  });
  ASSERT_TRUE(model);
  EXPECT_TRUE(IsTheSampleWith(*model, Node5XIs(20.00000034)));
}

// 入力データ > 地震波伝播速度: 地震伝播速度を考慮する ticked, the editable
// drop-down 基準節点番号 emptied, "7" composed in it and left showing, then
// the wheel turned one notch down over it, and OK. The box lists the node
// grid's rows, its heading first (numbered 0): from the first, one notch
// down shows node 1. The reference node is what was typed or what the wheel
// shows, never both.
TEST_P(Composing, TheWheelOverADropDownBeingComposedIn) {
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu("alt+i", "b"));
  const QString dialog = WaitForDialog();
  ASSERT_FALSE(dialog.isEmpty()) << "the dialog did not come";
  ASSERT_TRUE(Answers("the dialog came"));
  // From the tabs: the box to tick, then the drop-down.
  Keys("Tab space Tab ctrl+a BackSpace");
  const QRect box = BoxOfWindow(dialog);
  ASSERT_FALSE(box.isEmpty()) << "the dialog's place is not known";
  // Its fields from the top: the drop-down's, then the velocity's three.
  QList<QRect> fields;
  ASSERT_TRUE(e2e::PollUntil(
      [&] {
        fields = e2e::FindFilledBoxes(desktop_->Screen().copy(box), qRgb(255, 255, 255), {40, 8});
        return fields.size() >= 4;
      },
      milliseconds(5000)))
      << "the dialog's fields are not seen (" << fields.size() << " of them)";
  ASSERT_TRUE(Mozc(true));
  Type("7");
  ASSERT_TRUE(Shows("７"));
  ASSERT_TRUE(Answers("a composition was typed"));
  const QPoint dropDown = box.topLeft() + fields[0].center();
  Xdo({QStringLiteral("mousemove"), QString::number(dropDown.x()), QString::number(dropDown.y()),
       QStringLiteral("click"), QStringLiteral("5")});
  ASSERT_TRUE(Answers("the wheel over the drop-down"));
  LeaveTheCompositionAndTheMenu();
  Keys("Return");  // OK
  ASSERT_TRUE(WaitForMainWindowOr(dialog) == mainWindow_) << "the dialog refused its field";
  const auto model = SaveAndRead();
  ASSERT_TRUE(model);
  constexpr int kTyped = 7, kShownByTheWheel = 1;
  const int node = model->m_base.m_nNode;
  EXPECT_TRUE(node == kTyped || node == kShownByTheWheel) << "the reference node is " << node;
  EXPECT_TRUE(IsTheSampleWith(*model, [node](CMxDataMng& sample) {
    sample.m_base.m_bDefault = 0;
    sample.m_base.m_nNode = node;
  }));
}

// F2 on node 5's X, "34" composed at the end of "20.000000" and left
// showing, then the main window minimized and activated again, and Enter:
// node 5's X is 20.00000034.
TEST_P(Composing, ACompositionInTheF2EditorThenTheWindowMinimizedAndActivated) {
  ASSERT_NO_FATAL_FAILURE(ComposeOnNode5X(Over::kItsText));
  const auto model = MinimizeActivateThenEnter();
  ASSERT_TRUE(model);
  EXPECT_TRUE(IsTheSampleWith(*model, Node5XIs(20.00000034)));
}

// The same on the cell, not being edited: node 5's X is 34.
TEST_P(Composing, ACompositionOnACellThenTheWindowMinimizedAndActivated) {
  ASSERT_NO_FATAL_FAILURE(ComposeOnNode5X(Over::kCell));
  const auto model = MinimizeActivateThenEnter();
  ASSERT_TRUE(model);
  EXPECT_TRUE(IsTheSampleWith(*model, Node5XIs(34)));
}

// Node 7's number copied ("7" and a line end), then F2 on node 5's X, "34"
// composed at the end of "20.000000" and left showing, and a click on the
// toolbar's paste button, then Enter: the composition is stored first, then
// the paste, and no line end enters the cell's text.
TEST_P(Composing, ACompositionInTheF2EditorThenTheToolbarsPasteButton) {
  GoTo(NodeRow(7), 1);
  Keys("ctrl+c");
  ASSERT_TRUE(Answers("Ctrl+C"));
  ASSERT_NO_FATAL_FAILURE(ComposeOnNode5X(Over::kItsText));
  const QRect paste = e2e::FindSmoothedBox(desktop_->Screen(), kSheetOutline, kPastedSheet);
  ASSERT_FALSE(paste.isEmpty()) << "the toolbar's paste button is not seen";
  Click(paste.center());
  ASSERT_TRUE(Answers("a click on the toolbar's paste button"));
  Keys("Return");
  ASSERT_TRUE(Answers("Enter"));
  const auto model = SaveAndRead();
  ASSERT_TRUE(model);
  EXPECT_TRUE(IsTheSampleWith(*model, Node5XIs(20.000000347)));
}

// Ten values composed from node 1's X down, each committed with Enter and
// entered with a second, typed at 60 ms a key while the program stops for
// 1.5 s soon after the first keys, as when a long job holds it: under ibus
// each value goes into its own row, in the order typed. After such a stall
// fcitx5's Qt plugin hands the keys it passes back, the second Enter, later
// than the text typed after them, to any Qt program: values may then be
// joined in a row, and fcitx5 may hide, as if cancelled, a composition of
// keys typed ahead as a cell's edit begins or ends; nothing is doubled or
// moved before what was typed earlier.
TEST_P(Composing, KeysTypedAheadWhileTheProgramIsBusy) {
  const char* const values[] = {"12.5", "7", "-3.25", "100", "0.5", "42", "8.125", "9", "1000", "33"};
  GoTo(NodeRow(1), kX);
  ASSERT_TRUE(Mozc(true));
  QStringList keys;
  for (const char* value : values) {
    for (const char* c = value; *c; ++c)
      keys << (*c == '.' ? QStringLiteral("period") : *c == '-' ? QStringLiteral("minus") : QString(QChar(*c)));
    keys << QStringLiteral("Return") << QStringLiteral("Return");
  }
  QProcess typist;
  typist.setProcessEnvironment(desktop_->Environment());
  typist.start(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                                                       QStringLiteral("60")} + keys);
  const bool began = e2e::PollUntil([&] { return !mozc_->PreEdit().isEmpty(); }, milliseconds(5000));
  const pid_t program = static_cast<pid_t>(program_->Process().processId());
  ::kill(program, SIGSTOP);
  QThread::msleep(1500);
  ::kill(program, SIGCONT);
  ASSERT_TRUE(began) << "the first keys did not reach mozc";
  ASSERT_TRUE(typist.waitForFinished(30000) && typist.exitCode() == 0) << "xdotool failed";
  ASSERT_TRUE(Shows(""));
  ASSERT_TRUE(Answers("the keys typed ahead"));
  const auto model = SaveAndRead();
  ASSERT_TRUE(model);
  if (GetParam() == Framework::kFcitx5) {
    // Values joined in a cell read as one number, which keeps no zeros or
    // point before or after its digits ("1000" and "0." joined are 1000,
    // "5" going on in the next row), and fcitx5 may hide keys it composed as
    // a cell's edit begins or ends: the zeros and points aside, the rows hold
    // what was typed, in order, each key at most once.
    std::string typed;
    for (const char* value : values) typed += value;
    const auto digitsAndSigns = [](std::string text) {
      std::erase_if(text, [](char c) { return c == '0' || c == '.'; });
      return text;
    };
    const std::string got = digitsAndSigns(ChangedNodeTexts(*model, 12));
    EXPECT_TRUE(!got.empty() && IsTypedWithSomeLeftOut(got, digitsAndSigns(typed))) << ChangedNodeTexts(*model, 12);
    return;
  }
  EXPECT_TRUE(IsTheSampleWith(*model, [&](CMxDataMng& sample) {
    for (int node = 1; node <= 10; ++node) sample.m_nodes.FindNode(node)->m_dX = std::stod(values[node - 1]);
  }));
}

// Ctrl+F on the node grid, "25" and Return typed at once, as a user who
// knows the dialog types without waiting for it: the keys typed before the
// window system hands the dialog the keyboard go to it too. (fcitx5's Qt
// plugin can lose a key it has not yet answered for as the keyboard moves to
// the new window, whatever the program does: that run is left out.)
TEST_P(Composing, FindTypedIntoAtOnce) {
  if (GetParam() == Framework::kFcitx5) GTEST_SKIP() << "fcitx5's Qt plugin can lose a key typed as a window opens";
  FindTheCellHolding25([&] { Keys("ctrl+f 2 5 Return"); });
}

// Ctrl+F, and once the dialog has come, "25" composed in its field,
// committed with Enter; a second Enter finds.
TEST_P(Composing, FindTypedIntoThroughMozc) {
  FindTheCellHolding25([&] {
    Keys("ctrl+f");
    ASSERT_FALSE(WaitForDialog().isEmpty()) << "the find dialog did not come";
    ASSERT_TRUE(Mozc(true)) << "in the find dialog's field";
    Type("25");
    ASSERT_TRUE(Shows("２５"));
    ASSERT_TRUE(Ends("Return"));
    ASSERT_TRUE(Answers("the composition was committed"));
    Keys("Return");
  });
}

INSTANTIATE_TEST_SUITE_P(, Composing, testing::Values(Framework::kIbus, Framework::kFcitx5),
                         [](const testing::TestParamInfo<Framework>& info) { return e2e::NameOf(info.param); });
