// Keys, wheel and mouse on the structure drawing view: real events on a real
// view, the resulting centre, scale, angles and flags checked against the steps.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "app/ShellTestSupport.h"
#include "drawing/FigControl.h"
#include "drawing/FigView.h"

using namespace drawing;

namespace {

// The scene keeps its angles in radians, while the tests state their steps and presets in degrees.
constexpr double kDegree = kPi / 180;

// Each test gets a fresh document and a shown view, and sends its events to that view. The scene
// is then read back directly, so the checks compare numbers rather than pixels, except for the
// rubber band.
class FigInteraction : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    // Both are globals that outlive a fixture. Without the reset, an earlier test's presses of
    // Enter would shift the sequence of preset views, and another upward axis would change the
    // projection.
    g_nAxisUp = 3;
    g_nPresetView = 0;
    for (int i = 0; i < 3; ++i) {
      auto* node = new CMxNode();
      // The nodes stand at (0, 0), (10, 5) and (20, 0), so the model has an extent in both
      // directions for the fit.
      node->m_nNo = i + 1, node->m_dX = 10.0 * i, node->m_dY = 5.0 * (i % 2);
      doc.DataMng().m_nodes.AddRow(node);
    }
    view = std::make_unique<CFigView>(doc);
    view->resize(800, 400);
    view->show();
    view->Render();  // fitted once
  }
  // A known state away from the fit: scale 2, centre (0, 0), the initial angles.
  void Unfit() {
    FigScene& s = view->Scene();
    // With the flag left on, the next rendering would replace the scale and centre set here, and
    // Enter would step through the presets instead of turning the fit on.
    s.flags &= ~kFit;
    s.view.scale = 2;
    s.view.centerX = s.view.centerY = 0;
    s.angles = ViewAngles{};
  }
  FigScene& Scene() { return view->Scene(); }

  // The view is built on the document, so the document is declared first and destroyed last.
  CZVornDoc doc;
  std::unique_ptr<CFigView> view;
};

}  // namespace

TEST_F(FigInteraction, KeysMoveTurnAndZoomByTheirSteps) {
  const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
  const ViewAngles start;
  // Each row holds the whole state expected after one key. At scale 2 the arrows' 5 units are 10
  // pixels: Left raises centerX, which moves the picture left. The zero for a2 relies on the
  // initial angles having none.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    double centerX, centerY, scale, a1, a2, a3;
    bool fit;
  } cases[] = {
      {Qt::Key_Left, none, 5, 0, 2, start.a1, 0, start.a3, false},
      {Qt::Key_Right, none, -5, 0, 2, start.a1, 0, start.a3, false},
      {Qt::Key_Up, none, 0, -5, 2, start.a1, 0, start.a3, false},
      {Qt::Key_Down, none, 0, 5, 2, start.a1, 0, start.a3, false},
      {Qt::Key_Left, shift, 0, 0, 2, start.a1, 0, start.a3 + 10 * kDegree, false},
      {Qt::Key_Right, shift, 0, 0, 2, start.a1, 0, start.a3 - 10 * kDegree, false},
      {Qt::Key_Up, shift, 0, 0, 2, start.a1 - 10 * kDegree, 0, start.a3, false},
      {Qt::Key_Down, shift, 0, 0, 2, start.a1 + 10 * kDegree, 0, start.a3, false},
      {Qt::Key_Return, shift, 0, 0, 2, start.a1, 0, start.a3 - kPi / 8, false},
      {Qt::Key_Left, ctrl, 0, 0, 2 * 0.9, start.a1, 0, start.a3, false},
      {Qt::Key_Right, ctrl, 0, 0, 2 * 1.1, start.a1, 0, start.a3, false},
      {Qt::Key_Up, ctrl, 0, 0, 2, start.a1, 10 * kDegree, start.a3, false},
      {Qt::Key_Down, ctrl, 0, 0, 2, start.a1, -10 * kDegree, start.a3, false},
      {Qt::Key_Up, shift | ctrl, 0, 0, 2, start.a1 - 10 * kDegree, 0, start.a3, false},  // Shift wins
      {Qt::Key_Return, none, 0, 0, 2, start.a1, 0, start.a3, true},  // fitting turned on, angles kept
      {Qt::Key_Enter, ctrl, 0, 0, 2, start.a1, 0, start.a3, true},
  };
  for (const auto& c : cases) {
    // Every case starts from the same state, so steps do not add up from row to row. The two
    // fitting rows still expect scale 2, because the key only sets the flag and the fit itself is
    // computed at a later rendering.
    Unfit();
    QTest::keyClick(view.get(), c.key, c.modifiers);
    const FigScene& s = Scene();
    const std::string what = std::to_string(c.key) + " " + std::to_string(c.modifiers.toInt());
    EXPECT_DOUBLE_EQ(s.view.centerX, c.centerX) << what;
    EXPECT_DOUBLE_EQ(s.view.centerY, c.centerY) << what;
    EXPECT_DOUBLE_EQ(s.view.scale, c.scale) << what;
    EXPECT_DOUBLE_EQ(s.angles.a1, c.a1) << what;
    EXPECT_DOUBLE_EQ(s.angles.a2, c.a2) << what;
    EXPECT_DOUBLE_EQ(s.angles.a3, c.a3) << what;
    EXPECT_EQ(s.Has(kFit), c.fit) << what;
  }
}

// On a view already fitted, Enter moves to the next preset and stays fitted. There are five
// presets, and the sixth press wraps round to the first, the plan view.
TEST_F(FigInteraction, EnterOnAFittedViewStepsThroughThePresetViews) {
  ASSERT_TRUE(Scene().Has(kFit));
  const double presets[][3] = {{0, 0, 0}, {-90, 0, 0}, {-90, 0, 90}, {-45, 0, -135}, {-45, 0, 45}, {0, 0, 0}};
  for (const auto& preset : presets) {
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(Scene().angles.a1, preset[0] * kDegree);
    EXPECT_DOUBLE_EQ(Scene().angles.a2, preset[1] * kDegree);
    EXPECT_DOUBLE_EQ(Scene().angles.a3, preset[2] * kDegree);
    EXPECT_TRUE(Scene().Has(kFit));
  }
  // The plan view projects X to the right and Y up.
  EXPECT_DOUBLE_EQ(Scene().axis[0][0], 1);
  // The first index of axis is the model axis, the second the horizontal or vertical part of its
  // projection.
  EXPECT_DOUBLE_EQ(Scene().axis[1][1], 1);
}

// A step in multiplies by 1.1 and a step out by 0.9, so each pair leaves a factor of 0.99. Four
// pairs bring scale 2 to about 1.921.
TEST_F(FigInteraction, FourZoomStepsInAndOutDoNotReturnExactly) {
  Unfit();
  for (int i = 0; i < 4; ++i) QTest::keyClick(view.get(), Qt::Key_Right, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(Scene().view.scale, 2 * 1.1 * 1.1 * 1.1 * 1.1);
  for (int i = 0; i < 4; ++i) QTest::keyClick(view.get(), Qt::Key_Left, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(Scene().view.scale, 2 * std::pow(1.1, 4) * std::pow(0.9, 4));
}

TEST_F(FigInteraction, LetterKeysSwitchLayers) {
  const struct {
    Qt::Key key;
    unsigned flag;
  } cases[] = {{Qt::Key_B, kLocalAxes}, {Qt::Key_C, kTriad}, {Qt::Key_E, kElements},
               {Qt::Key_N, kNodes},     {Qt::Key_S, kSections}, {Qt::Key_V, kAxisVectors}};
  for (const auto& c : cases) {
    // The state is read first, so the test holds for layers that start on as well as off. The
    // second press restores it, leaving the flags as they were for the next case.
    const bool before = Scene().Has(c.flag);
    QTest::keyClick(view.get(), c.key);
    EXPECT_NE(Scene().Has(c.flag), before) << c.flag;
    QTest::keyClick(view.get(), c.key, Qt::ShiftModifier);  // the capital letter too
    EXPECT_EQ(Scene().Has(c.flag), before) << c.flag;
  }
  // The whole mask is compared, so a key without a layer may not switch any of them.
  const unsigned flags = Scene().flags;
  QTest::keyClick(view.get(), Qt::Key_X);
  EXPECT_EQ(Scene().flags, flags);
}

TEST_F(FigInteraction, TheWheelZoomsOrTurns) {
  auto wheel = [this](int delta, Qt::KeyboardModifiers modifiers) {
    const QPointF at(400, 200);
    // A delta of 120 is one notch of a common mouse wheel. sendEvent delivers it before returning,
    // so the scene can be checked at once.
    QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.get(), &event);
  };
  Unfit();
  const ViewAngles start;
  wheel(120, Qt::NoModifier);
  EXPECT_DOUBLE_EQ(Scene().view.scale, 2 * 1.1);
  wheel(-120, Qt::NoModifier);
  EXPECT_DOUBLE_EQ(Scene().view.scale, 2 * 1.1 * 0.9);
  // The state carries on from the zooms above. Shift turns a1 and Ctrl turns a3, so each angle is
  // still compared with its own starting value.
  wheel(120, Qt::ShiftModifier);
  EXPECT_DOUBLE_EQ(Scene().angles.a1, start.a1 + 10 * kDegree);
  wheel(-120, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(Scene().angles.a3, start.a3 - 10 * kDegree);
  EXPECT_FALSE(Scene().Has(kFit));
}

TEST_F(FigInteraction, AZoomBoxFillsTheWindowAndEnterFitsAgain) {
  // This is a copy, because Scene() returns a reference that the zooms below change.
  const FigScene fitted = Scene();
  // 100 wide and 25 high in a window of 800 x 400: the width limits, 8 times.
  auto box = [this](QPoint from, QPoint to) {
    // Shift at the press chooses the zoom box instead of panning. QTest::mouseMove passes no
    // modifiers, so the mode has to last from the press to the release.
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::ShiftModifier, from);
    QTest::mouseMove(view.get(), to);
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::ShiftModifier, to);
  };
  box({100, 100}, {200, 125});
  // The width allows 800 / 100 = 8 times and the height 400 / 25 = 16. The smaller factor keeps
  // the whole box in sight.
  EXPECT_DOUBLE_EQ(Scene().view.scale, fitted.view.scale * 8);
  EXPECT_DOUBLE_EQ(Scene().view.centerX, fitted.view.centerX + (150 - 400) / fitted.view.scale);
  // The box's middle row is 112.5, taken as the whole pixel 112. Screen rows grow downwards and
  // model Y upwards, hence the minus: a box above the window's middle raises the centre.
  EXPECT_DOUBLE_EQ(Scene().view.centerY, fitted.view.centerY - (112 - 200) / fitted.view.scale);
  EXPECT_FALSE(Scene().Has(kFit));
  EXPECT_EQ(view->Mode(), CFigView::MouseMode::none);

  // Drawn from right to left the same box gives the same zoom.
  const double scale = Scene().view.scale;
  box({200, 125}, {100, 100});
  EXPECT_DOUBLE_EQ(Scene().view.scale, scale * 8);

  // A box of no size changes nothing.
  const FigScene before = Scene();
  // A width of zero would give no finite factor, so the scale must stay exactly as it was.
  box({50, 50}, {50, 50});
  EXPECT_EQ(Scene().view.scale, before.view.scale);

  // The box turned fitting off, so this press only turns it on again and keeps the angles. The
  // same angles then give the same fit.
  QTest::keyClick(view.get(), Qt::Key_Return);
  view->Render();
  EXPECT_DOUBLE_EQ(Scene().view.scale, fitted.view.scale);
  EXPECT_DOUBLE_EQ(Scene().view.centerX, fitted.view.centerX);
  EXPECT_DOUBLE_EQ(Scene().view.centerY, fitted.view.centerY);
}

TEST_F(FigInteraction, TheRubberBandIsAnOverlayGoneWithTheRelease) {
  const QImage plain = view->grab().toImage();
  // The box's upper edge runs along row 50, so (650, 50) lies on the frame and (650, 100) in the
  // middle of the box.
  QTest::mousePress(view.get(), Qt::LeftButton, Qt::ShiftModifier, {600, 50});
  QTest::mouseMove(view.get(), {700, 150});
  EXPECT_EQ(view->Mode(), CFigView::MouseMode::zoomBox);
  const QImage banded = view->grab().toImage();
  // The frame inverts the white beneath it; inside the box the picture stays.
  EXPECT_EQ(plain.pixelColor(650, 50), Qt::white);
  EXPECT_EQ(banded.pixelColor(650, 50), Qt::black);
  EXPECT_EQ(banded.pixelColor(650, 100), plain.pixelColor(650, 100));
  QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::ShiftModifier, {700, 150});
  // The release has zoomed into the box. Going back to scale 2 around the origin keeps the nodes
  // within 40 pixels of the window's middle, so none can cover the pixel checked.
  Unfit();
  view->Redraw();
  EXPECT_EQ(view->grab().toImage().pixelColor(650, 50), Qt::white);
}

TEST_F(FigInteraction, ADragOfMoreThanThreeUnitsPans) {
  Unfit();
  QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, {100, 100});
  EXPECT_EQ(view->Mode(), CFigView::MouseMode::pan);
  // Three pixels each way is exactly the limit, and still counts as a click.
  QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, {103, 97});
  EXPECT_EQ(Scene().view.centerX, 0);
  EXPECT_EQ(Scene().view.centerY, 0);
  QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, {100, 100});
  // Four pixels sideways pass the limit, and then both directions count, even the two pixels
  // upwards. At scale 2 the centre moves by -2 and -1, so the picture follows the mouse.
  QTest::mouseMove(view.get(), {104, 98});
  QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, {104, 98});
  EXPECT_DOUBLE_EQ(Scene().view.centerX, -4 / 2.0);
  EXPECT_DOUBLE_EQ(Scene().view.centerY, -2 / 2.0);
  EXPECT_FALSE(Scene().Has(kFit));
}

TEST_F(FigInteraction, TheContextMenuOffersOnlyTheCopy) {
  QStringList enabled;
  int items = 0;
  // The open menu holds up sendEvent until it closes, so the timer is set beforehand. Its function
  // runs while the menu is open, notes the items and closes it, which lets the test go on.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A failure here leaves only the lambda. The count then stays 0 and the checks at the end fail
    // too.
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      ++items;
      if (action->isEnabled()) enabled << action->text();
    }
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(100, 100), view->mapToGlobal(QPoint(100, 100)));
  QApplication::sendEvent(view.get(), &event);
  // The count shows that the other commands are listed but disabled, rather than left out.
  EXPECT_GT(items, 5);
  EXPECT_EQ(enabled, QStringList{QString::fromUtf8("ｺﾋﾟｰ(&C)\tCtrl+C")});
}
