// The structure drawing's window in the running program: its display bar
// acting on the active pane, the axis-up commands and the commands it
// disables, and a picture of the window for a reviewer.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "app/ShellTestSupport.h"
#include "drawing/ChildFigFrame.h"
#include "drawing/FigBar.h"
#include "drawing/FigView.h"
#include "drawing/PicturePixels.h"
#include "platform/RecordingCanvas.h"
#include "support/InputMethod.h"
#include "support/ReferencePicture.h"
#include "support/TwoNodeModel.h"
#include "support/WindowInput.h"

using namespace drawing;

namespace {

class FigFrameTest : public ShellTest, protected PicturePixels {
 protected:
  // Two nodes and an element, nodal loads of cases 1 and 3, the drawing open
  // in a main window of 1024 x 768.
  CChildFigFrame* Open() {
    settings_.SetInt("Tool", "Maximize", 0);
    if (!Start()) return nullptr;
    Frame().resize(1024, 768);
    Settle();
    CMxDataMng& dm = Doc()->DataMng();
    AddTwoNodesAndAnElement(dm);
    for (int load : {3, 1, 3}) {
      auto* force = new CMxForce();
      force->m_nLoad = load, force->m_nNode = 2, force->m_nDir = load == 1 ? 1 : 2, force->m_dValue = 1;
      dm.m_forces.AddRow(force);
    }
    Frame().RunCommand(32805);
    Settle();
    // The main window is the keyboard's, as it is for the user.
    Frame().activateWindow();
    if (!QTest::qWaitFor([this] { return QGuiApplication::focusWindow() == Frame().windowHandle(); })) return nullptr;
    return dynamic_cast<CChildFigFrame*>(Frame().GetOpenFrame(15));
  }
  static std::vector<std::string> Calls(CFigView* view) {
    vorn::RecordingCanvas canvas;
    view->Scene().Rotate();
    DrawFigure(view->Scene(), canvas);
    return canvas.calls;
  }
  static bool Draws(CFigView* view, const std::string& call) {
    const auto calls = Calls(view);
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
  static bool Checked(CChildFigFrame* frame, int id) { return frame->Bar()->CheckBox(id)->isChecked(); }

  // The width the style gives a check box's or a group box's caption.
  static int CaptionWidth(QWidget* widget) {
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
      QStyleOptionButton option;
      option.initFrom(box);
      option.text = box->text();
      return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      QStyleOptionGroupBox option;
      option.initFrom(group);
      option.text = group->title();
      option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
      option.textAlignment = group->alignment();
      return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group).width();
    }
    return qobject_cast<QLabel*>(widget)->contentsRect().width();
  }
  static QString Caption(QWidget* widget) {
    if (auto* box = qobject_cast<QCheckBox*>(widget)) return box->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget)) return group->title();
    return qobject_cast<QLabel*>(widget)->text();
  }
};

}  // namespace

TEST_F(FigFrameTest, TheBarShowsAFreshViewAndSwitchesItsLayers) {
  CChildFigFrame* frame = Open();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(g_pFigFrame, frame);
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("構造図"));
  for (const CFigBar::Check& check : CFigBar::Checks())
    EXPECT_EQ(Checked(frame, check.id), check.id == 1226 || check.id == 1233) << check.id;
  EXPECT_EQ(frame->Bar()->m_pLoadScale->text(), QStringLiteral("1."));
  EXPECT_EQ(frame->Bar()->m_pLoadCase->currentText(), QStringLiteral("1"));

  CFigView* view = frame->ActiveView();
  ASSERT_NE(view, nullptr);
  WindowInput::Click(frame->Bar()->CheckBox(1262));
  EXPECT_TRUE(view->Scene().Has(kSupports));
  WindowInput::Click(frame->Bar()->CheckBox(1233));  // elements of every kind off
  EXPECT_FALSE(view->Scene().Has(kElements));
  EXPECT_FALSE(Draws(view, "line (380,150)"));

  // A letter key on the view toggles the layer and the bar follows.
  view->setFocus();
  WindowInput::Key(Qt::Key_E);
  EXPECT_TRUE(Checked(frame, 1233));

  // The selections and the load scale reach the view as they are typed.
  WindowInput::Click(frame->Bar()->m_pNodeFilter);
  WindowInput::Type("!2");
  EXPECT_FALSE(view->Scene().nodeFilter.IsVisible(2));
  EXPECT_TRUE(view->Scene().nodeFilter.IsVisible(1));
  WindowInput::Click(frame->Bar()->m_pElementFilter);
  WindowInput::Type("5-");
  EXPECT_FALSE(view->Scene().elementFilter.IsVisible(1));
  WindowInput::Click(frame->Bar()->m_pShellFilter);
  WindowInput::Type("%2");
  EXPECT_TRUE(view->Scene().shellFilter.IsVisible(12));
  frame->Bar()->m_pLoadScale->setFocus();  // it may lie scrolled out of the bar's sight
  WindowInput::Key(Qt::Key_End);
  WindowInput::Key(Qt::Key_Home, Qt::ShiftModifier);
  WindowInput::Type("abc");
  EXPECT_EQ(view->Scene().loadScale, 1.0);
  frame->Bar()->m_pLoadScale->setFocus();  // it may lie scrolled out of the bar's sight
  WindowInput::Key(Qt::Key_End);
  WindowInput::Key(Qt::Key_Home, Qt::ShiftModifier);
  WindowInput::Type("2.5");
  EXPECT_EQ(view->Scene().loadScale, 2.5);
  // Digits committed full-width by an input method are the number they spell.
  WindowInput::Key(Qt::Key_End);
  WindowInput::Key(Qt::Key_Home, Qt::ShiftModifier);
  InputMethod::Commit(QStringLiteral("３．５"));
  EXPECT_EQ(view->Scene().loadScale, 3.5);
}

TEST_F(FigFrameTest, TheLoadCaseListOffersTheModelsCasesAndChoosesTheDrawnLoads) {
  CChildFigFrame* frame = Open();
  ASSERT_NE(frame, nullptr);
  CFigView* view = frame->ActiveView();
  WindowInput::Click(frame->Bar()->CheckBox(1249));
  view->Scene().flags &= ~kFit;
  view->Scene().angles = {0, 0, 0};
  view->Scene().view = {{0, 0, 500, 300}, 36, 5, 0};  // node 2 at (430,150)
  // Case 1 pushes node 2 along X: an arrow to the right.
  EXPECT_TRUE(Draws(view, "line (466,150)"));

  CLoadCaseCombo* combo = frame->Bar()->m_pLoadCase;
  combo->showPopup();
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(0), QStringLiteral("1"));
  EXPECT_EQ(combo->itemText(1), QStringLiteral("3"));
  EXPECT_EQ(combo->currentText(), QStringLiteral("1"));  // the kept text
  combo->hidePopup();
  // Typing a number selects nothing; picking an item does.
  combo->setFocus();
  WindowInput::Type("3");
  EXPECT_EQ(view->Scene().loadCase, 1);
  emit combo->activated(1);
  EXPECT_EQ(view->Scene().loadCase, 3);
  EXPECT_FALSE(Draws(view, "line (466,150)"));
  EXPECT_TRUE(Draws(view, "line (430,114)"));  // case 3 pushes along Y
}

TEST_F(FigFrameTest, WithTheWindowSplitTheBarActsOnTheActivePane) {
  CChildFigFrame* frame = Open();
  ASSERT_NE(frame, nullptr);
  frame->ToggleSplit();
  Settle();
  const std::vector<CFigView*> views = frame->Views();
  ASSERT_EQ(views.size(), 4u);
  views[3]->setFocus();
  Settle();
  ASSERT_EQ(frame->ActiveView(), views[3]);
  WindowInput::Click(frame->Bar()->CheckBox(1231));
  EXPECT_TRUE(views[3]->Scene().Has(kNodeNumbers));
  EXPECT_FALSE(views[0]->Scene().Has(kNodeNumbers));
  // Coming back to the first pane shows its own state in the bar.
  views[0]->setFocus();
  Settle();
  EXPECT_FALSE(Checked(frame, 1231));
}

TEST_F(FigFrameTest, AxisUpCommandsAreTheDrawingsAndGridCommandsAreOff) {
  CChildFigFrame* frame = Open();
  ASSERT_NE(frame, nullptr);
  frame->ActiveView()->setFocus();
  Frame().UpdateCommandUI();
  for (int id : {32842, 32843, 32844}) {
    EXPECT_TRUE(Frame().Action(id)->isEnabled()) << id;
    EXPECT_EQ(Frame().Action(id)->isChecked(), id == 32844) << id;
  }
  for (int id : {32831, 32832}) EXPECT_FALSE(Frame().Action(id)->isEnabled()) << id;
  for (int id : {57634, 57607, 57609}) EXPECT_TRUE(Frame().Action(id)->isEnabled()) << id;

  Frame().RunCommand(32842);
  EXPECT_EQ(g_nAxisUp, 1);
  frame->ActiveView()->Render();
  // X kept vertical: the projected X axis points straight up or down.
  EXPECT_NEAR(frame->ActiveView()->Scene().axis[0][0], 0, 1e-12);
  Frame().UpdateCommandUI();
  EXPECT_TRUE(Frame().Action(32842)->isChecked());
  EXPECT_FALSE(Frame().Action(32844)->isChecked());

  frame->close();
  Settle();
  EXPECT_EQ(g_pFigFrame, nullptr);
}

// Every field of the bar is at least one line of its font high and every
// caption shows whole, in the window as it opens in a main window of
// 1024 x 768; a window lower than the bar scrolls it.
TEST_F(FigFrameTest, TheBarShowsEveryFieldAndCaptionWhole) {
  CChildFigFrame* frame = Open();
  ASSERT_NE(frame, nullptr);
  CFigBar* bar = frame->Bar();
  const PictureOnFailure kept(frame->grab().toImage(), "structure", "bar");
  int fields = 0, captions = 0;
  for (QWidget* field : bar->findChildren<QWidget*>()) {
    if (!qobject_cast<QCheckBox*>(field) && !qobject_cast<QLineEdit*>(field) && !qobject_cast<QComboBox*>(field) &&
        !qobject_cast<QLabel*>(field) && !qobject_cast<QGroupBox*>(field))
      continue;
    if (!field->isVisibleTo(bar) || qobject_cast<QComboBox*>(field->parentWidget())) continue;
    const QFontMetrics metrics = field->fontMetrics();
    EXPECT_GE(field->height(), metrics.height()) << field->objectName().toStdString() << " "
                                                 << field->metaObject()->className();
    ++fields;
    if (qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field)) continue;
    const QString caption = Caption(field);
    EXPECT_GE(CaptionWidth(field), metrics.horizontalAdvance(caption)) << caption.toStdString();
    ++captions;
  }
  EXPECT_EQ(fields, 18 + 5 + 5 + 3);  // check boxes, edits and the list, labels, groups
  EXPECT_EQ(captions, 18 + 5 + 3);

  // Lowered below the bar's height, the window scrolls the bar, which keeps its size.
  frame->resize(frame->width(), 300);
  Settle();
  auto* scroll = qobject_cast<QScrollArea*>(bar->parentWidget()->parentWidget());
  ASSERT_NE(scroll, nullptr);
  EXPECT_GE(bar->height(), bar->minimumSizeHint().height());
  EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
  EXPECT_GE(scroll->viewport()->width(), bar->minimumSizeHint().width());
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  Settle();
  const QPoint scale = bar->m_pLoadScale->mapTo(scroll->viewport(), QPoint(0, bar->m_pLoadScale->height() - 1));
  EXPECT_TRUE(scroll->viewport()->rect().contains(scale));
  const PictureOnFailure keptScrolled(frame->grab().toImage(), "structure", "bar-scrolled");
}

// The picture shows both nodes filled green, node 1's number above it, and
// the load of case 1 on node 2 as a magenta arrow half a model unit (the
// load scale 0.5) along the projected X axis with its head at the tip, all
// at their projected places.
TEST_F(FigFrameTest, PictureOfTheWindow) {
  CChildFigFrame* frame = Open();
  ASSERT_NE(frame, nullptr);
  frame->resize(900, 640);
  WindowInput::Click(frame->Bar()->CheckBox(1231));
  WindowInput::Click(frame->Bar()->CheckBox(1249));
  frame->Bar()->m_pLoadScale->setFocus();  // it may lie scrolled out of the bar's sight
  WindowInput::Key(Qt::Key_End);
  WindowInput::Key(Qt::Key_Home, Qt::ShiftModifier);
  WindowInput::Type("0.5");  // the arrow within the window
  Settle();
  const QImage picture = frame->grab().toImage();
  const PictureOnFailure kept(picture, "structure", "frame");

  CFigView* view = frame->ActiveView();
  ASSERT_NE(view, nullptr);
  const FigScene& scene = view->Scene();
  auto inFrame = [&](double x, double y) {
    vorn::Point p;
    EXPECT_TRUE(scene.view.ToScreen(x, y, p));
    return view->mapTo(frame, QPoint(p.x, p.y));
  };
  const CNodesTable& nodes = Doc()->DataMng().m_nodes;
  const QPoint node1 = inFrame(nodes.At(0)->m_dDrawX, nodes.At(0)->m_dDrawY);
  const QPoint node2 = inFrame(nodes.At(1)->m_dDrawX, nodes.At(1)->m_dDrawY);
  const QRgb green = qRgb(0, 192, 0), magenta = qRgb(255, 0, 255);
  EXPECT_EQ(picture.pixel(node1), green);
  EXPECT_GE(CountColor(picture, QRect(node1.x() - 8, node1.y() - 20, 17, 16), green), 3);  // the number "1"
  // Node 2's disc, less the arrow's shaft from its centre.
  EXPECT_GE(CountColor(picture, QRect(node2 - QPoint(3, 3), QSize(7, 7)), green), 15);
  const QPoint tip =
      inFrame(nodes.At(1)->m_dDrawX + 0.5 * scene.axis[0][0], nodes.At(1)->m_dDrawY + 0.5 * scene.axis[0][1]);
  ASSERT_GT((tip - node2).manhattanLength(), 20);
  EXPECT_TRUE(HasColorNear(picture, (node2 + tip) / 2, magenta));
  EXPECT_TRUE(HasColorNear(picture, tip, magenta));
  // The head widens from the tip back to its base, eight pixels along the shaft.
  const QPointF along = QPointF(tip - node2) / std::hypot(tip.x() - node2.x(), tip.y() - node2.y());
  const QPointF across(-along.y(), along.x());
  auto at = [&](double back, double side) { return (QPointF(tip) - back * along + side * across).toPoint(); };
  for (int side : {-1, 1}) {
    EXPECT_TRUE(HasColorNear(picture, at(6, 2 * side), magenta, 0)) << side;
    EXPECT_NE(picture.pixel(at(1, 3 * side)), magenta) << side;
    EXPECT_NE(picture.pixel(at(10, 3 * side)), magenta) << side;
  }
}
