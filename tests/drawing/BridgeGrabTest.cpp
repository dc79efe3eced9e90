// A generated bridge in the structure drawing window, saved as a picture
// under the build folder for a reviewer: a continuous girder on five piers
// with bearings, supports, loads and masses.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "drawing/BridgeModel.h"
#include "drawing/FigOutput.h"
#include "drawing/PicturePixels.h"
#include "records/PlaneGeometry.h"

namespace {

class FigViewGrab : public ::testing::Test, protected PicturePixels {
 protected:
  void SetUp() override { TestApplication(); }
  // The device point of a node's projected drawing point, moved by (dx, dy)
  // in projected model units.
  static QPoint At(CFigView& view, int number, double dx = 0, double dy = 0) {
    const CMxNode* node = view.Scene().model->m_nodes.FindNode(number);
    EXPECT_NE(node, nullptr) << number;
    double x = 0, y = 0;
    if (node) node->GetDrawPoint(number, x, y);
    vorn::Point p;
    EXPECT_TRUE(view.Scene().view.ToScreen(x + dx, y + dy, p));
    return {p.x, p.y};
  }
};

}  // namespace

// The picture shows what stands at the projected places: the fixed support
// of the middle pier's base as a blue filled triangle and circle with its
// restraint text below, the mass at the girder's end as a teal circle of the
// largest radius, the head of the downward load on node 36 in magenta, and
// the model's title in the lower right corner.
TEST_F(FigViewGrab, DrawsAGeneratedBridge) {
  bridge_model::BridgeView bridge(drawing::kSupports | drawing::kNodalLoads | drawing::kDistributedLoads |
                                  drawing::kMasses | drawing::kValueTexts | drawing::kElementNumbers |
                                  drawing::kLocalAxes | drawing::kSections);
  CFigView& view = bridge.view;
  const QImage image = view.Render();
  QDir().mkpath(QStringLiteral("grabs"));
  EXPECT_TRUE(image.save(QDir::current().absoluteFilePath(QStringLiteral("grabs/structure_drawing_bridge.png"))));

  const QRgb blue = qRgb(0, 0, 255), teal = qRgb(0, 128, 128), magenta = qRgb(255, 0, 255);
  const QPoint base = At(view, 103);
  EXPECT_EQ(image.pixel(base), blue);
  EXPECT_EQ(image.pixel(base + QPoint(0, 7)), blue);  // inside the triangle below the node
  EXPECT_GE(CountColor(image, QRect(base.x() - 30, base.y() + 10, 61, 16), blue), 20);  // "111111"

  const QPoint end = At(view, 41);
  for (const QPoint offset : {QPoint(0, 0), QPoint(15, 0), QPoint(-15, 0), QPoint(0, 15)})
    EXPECT_EQ(image.pixel(end + offset), teal) << offset.x() << "," << offset.y();
  EXPECT_NE(image.pixel(end + QPoint(23, 0)), teal);

  drawing::FigScene& scene = view.Scene();
  const QPoint from = At(view, 36), tip = At(view, 36, -8 * scene.axis[2][0], -8 * scene.axis[2][1]);
  ASSERT_GT(tip.y() - from.y(), 24);  // downwards, beyond the mass's circle
  EXPECT_TRUE(HasColorNear(image, tip - QPoint(0, 3), magenta));

  // The title ends the width of two full-width digits before the right edge.
  const int h = drawing::kScreenFontHeight, w = image.width();
  EXPECT_GE(CountColor(image, QRect(w - 300, image.height() - 3 * h, 300 - 20, 3 * h), teal), 30);
  EXPECT_EQ(CountColor(image, QRect(w - 20, image.height() - 3 * h, 20, 3 * h), teal), 0);

  // Close to the middle pier: the section outlines of the members. The
  // middle column's ring stands grey around the middle of its visible part,
  // hollow, with its twelve dark red bars.
  scene.flags &= ~(drawing::kFit | drawing::kMasses | drawing::kValueTexts | drawing::kLocalAxes);
  scene.view.scale *= 25;
  const QImage close = view.Render();
  EXPECT_TRUE(close.save(QDir::current().absoluteFilePath(QStringLiteral("grabs/structure_drawing_sections.png"))));
  const QPoint bottom = At(view, 103), top = At(view, 203);
  vorn::Point a, b;
  ASSERT_NE(ClipSegment(scene.view.rect, {bottom.x(), bottom.y()}, {top.x(), top.y()}, a, b), 0);
  const QPoint mid((a.x + b.x) / 2, (a.y + b.y) / 2);
  const QRgb grey = qRgb(192, 192, 192), darkRed = qRgb(128, 0, 0);
  const QRect around(mid - QPoint(100, 100), QSize(201, 201));
  EXPECT_GE(CountColor(close, around, grey), 5000);
  EXPECT_GE(CountColor(close, around, darkRed), 12 * 20);
  // Inside the ring only the dotted section axes, of the same grey.
  EXPECT_LE(CountColor(close, QRect(mid - QPoint(15, 15), QSize(31, 31)), grey), 2 * 31);
}
