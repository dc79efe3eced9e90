// The projection, the fit and the device mapping of the structure drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "drawing/FigScene.h"
#include "drawing/Projection.h"
#include "model/DataMng.h"

using namespace drawing;

namespace {

// The rule written out once more for the test, from the angles.
void Expected(double a1, double a3, int up, double X, double Y, double Z, double& x, double& y) {
  // Worked out here from the angles themselves, so a mistake in TrigOf shows as a difference.
  const double c1 = std::cos(a1), s1 = std::sin(a1), c3 = std::cos(a3), s3 = std::sin(a3);
  double A = X, B = Y, C = Z;
  // The axes are turned cyclically, not swapped in pairs, so the frame keeps its handedness; with
  // up 3 they stay in place.
  if (up == 1) A = Y, B = Z, C = X;
  if (up == 2) A = Z, B = X, C = Y;
  x = A * c3 - B * s3;
  y = (A * s3 + B * c3) * c1 - C * s1;
}

}  // namespace

TEST(FigProjection, InitialAnglesForEachAxisUp) {
  const AngleTrig t = TrigOf(ViewAngles{});
  const double points[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {2, -3, 4.5}};
  // Starts at 1 because Expected has no free rule: for up 0 it would give the same as up 3.
  for (int up = 1; up <= 3; ++up) {
    for (const auto& p : points) {
      double x, y, ex, ey;
      ProjectVector(t, up, p[0], p[1], p[2], x, y);
      Expected(-kPi / 4, kPi / 4, up, p[0], p[1], p[2], ex, ey);
      EXPECT_NEAR(x, ex, 1e-12) << up;
      EXPECT_NEAR(y, ey, 1e-12) << up;
    }
  }
}

TEST(FigProjection, ZeroAnglesGivePlanAndSideViews) {
  // cos 0 and sin 0 are exactly 1 and 0, so the results can be compared without a tolerance.
  const AngleTrig t = TrigOf(ViewAngles{0, 0, 0});
  double x, y;
  ProjectVector(t, 3, 2, 3, 7, x, y);
  EXPECT_EQ(x, 2);  // X to the right, Y up
  EXPECT_EQ(y, 3);
  ProjectVector(t, 1, 2, 3, 7, x, y);
  EXPECT_EQ(x, 3);  // Y to the right, Z up
  EXPECT_EQ(y, 7);
  // The free rule with all angles 0: x = X, y = Z.
  ProjectVector(t, 0, 2, 3, 7, x, y);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 7);
}

TEST(FigProjection, FitScalesTheLimitingDirectionToNinetyPercent) {
  Viewport view;
  view.rect = {0, 0, 200, 100};
  FitExtent(view, 0, 0, 10, 2);
  // Across, 0.9 * 200 / 10 = 18; down, 0.9 * 100 / 2 = 45. The smaller is taken so that both
  // directions fit.
  EXPECT_DOUBLE_EQ(view.scale, 18.0);
  EXPECT_DOUBLE_EQ(view.centerX, 5.0);
  EXPECT_DOUBLE_EQ(view.centerY, 1.0);
  FitExtent(view, 3, 0, 3, 10);  // one vertical line: the height alone
  EXPECT_DOUBLE_EQ(view.scale, 9.0);
  FitExtent(view, 4, 4, 4, 4);  // one point
  EXPECT_DOUBLE_EQ(view.scale, 1.0);
}

TEST(FigProjection, ModelToScreenAndBack) {
  Viewport view;
  view.rect = {0, 0, 201, 101};
  view.scale = 2.0;
  view.centerX = 10, view.centerY = 5;
  vorn::Point p;
  // (13.7 - 10) * 2 = 7.4 right of the centre pixel 100 gives 107; (8 - 5) * 2 = 6 above 50 gives
  // 44.
  ASSERT_TRUE(view.ToScreen(13.7, 8, p));
  EXPECT_EQ(p, (vorn::Point{107, 44}));  // y grows downward on screen
  view.yUp = true;
  ASSERT_TRUE(view.ToScreen(13.7, 8, p));
  EXPECT_EQ(p, (vorn::Point{107, 56}));
  double x, y;
  // The pixel kept whole steps only: 10 + 7 / 2 = 13.5, not the 13.7 that went in.
  view.ToModel(107, 56, x, y);
  EXPECT_DOUBLE_EQ(x, 13.5);
  EXPECT_DOUBLE_EQ(y, 8.0);
}

TEST(FigProjection, DeepZoomIsClampedAndNonFiniteRefused) {
  Viewport view;
  view.rect = {0, 0, 100, 100};
  view.scale = 1e300;
  vorn::Point p;
  // The scaled value is far past what an int holds, and converting such a double is undefined, so
  // it must be limited first. Model y -1 lies below the centre, hence the positive limit.
  ASSERT_TRUE(view.ToScreen(1.0, -1.0, p));
  EXPECT_EQ(p.x, static_cast<int>(kDeviceLimit));
  EXPECT_EQ(p.y, static_cast<int>(kDeviceLimit));
  EXPECT_FALSE(view.ToScreen(std::numeric_limits<double>::quiet_NaN(), 0, p));
  EXPECT_FALSE(view.ToScreen(0, std::numeric_limits<double>::infinity(), p));
}

TEST(FigProjection, RotateProjectsNodesWithTheAxisUpSetting) {
  CMxDataMng model;
  auto* node = new CMxNode();
  node->m_nNo = 1;
  node->m_dX = 1, node->m_dY = 2, node->m_dZ = 3;
  model.m_nodes.AddRow(node);
  FigScene scene;
  scene.model = &model;
  for (int up = 1; up <= 3; ++up) {
    scene.axisUp = up;
    // Needed after each change of axisUp, since the projected position is stored in the node.
    scene.Rotate();
    double ex, ey;
    Expected(-kPi / 4, kPi / 4, up, 1, 2, 3, ex, ey);
    EXPECT_NEAR(node->m_dDrawX, ex, 1e-12);
    EXPECT_NEAR(node->m_dDrawY, ey, 1e-12);
    // axis[2] is the projected unit vector of model Z, whichever axis is up.
    Expected(-kPi / 4, kPi / 4, up, 0, 0, 1, ex, ey);
    EXPECT_NEAR(scene.axis[2][0], ex, 1e-12);
    EXPECT_NEAR(scene.axis[2][1], ey, 1e-12);
  }
}
