// A generated bridge in the structure drawing window, saved as a picture
// under the build folder for a reviewer: a continuous girder on five piers
// with bearings, supports, loads and masses.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "drawing/BridgeModel.h"
#include "drawing/FigOutput.h"
#include "drawing/PicturePixels.h"
#include "platform/qt/ImageCanvas.h"
#include "records/PlaneGeometry.h"
#include "support/ReferencePicture.h"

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
  // The width of a text in the drawing's font.
  static int TextWidth(const drawing::FigScene& scene, const std::string& text) {
    QImage scratch(1, 1, QImage::Format_RGB32);
    vorn::ImageCanvas canvas(scratch);
    canvas.canvas().SelectFont(scene.font);
    return canvas.canvas().TextWidth(text);
  }
  // The smallest rectangle holding every pixel of the colour in the area.
  static QRect ColorBox(const QImage& image, QRect area, QRgb color) {
    QRect box;
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (image.pixel(x, y) == color) box |= QRect(x, y, 1, 1);
    return box;
  }
};

}  // namespace

// The picture shows what stands at the projected places: the fixed support
// of the middle pier's base as a blue filled triangle and circle centred on
// the node with its restraint text below, the mass at the girder's end as a
// teal circle of the largest radius, the downward load on node 36 as a
// magenta arrow with its head at the tip, and the model's title in the lower
// right corner.
TEST_F(FigViewGrab, DrawsAGeneratedBridge) {
  bridge_model::BridgeView bridge(drawing::kSupports | drawing::kNodalLoads | drawing::kDistributedLoads |
                                  drawing::kMasses | drawing::kValueTexts | drawing::kElementNumbers |
                                  drawing::kLocalAxes | drawing::kSections);
  CFigView& view = bridge.view;
  const QImage image = view.Render();
  const PictureOnFailure kept(image, "structure", "bridge");

  const QRgb blue = qRgb(0, 0, 255), teal = qRgb(0, 128, 128), magenta = qRgb(255, 0, 255);
  const QPoint base = At(view, 103);
  EXPECT_EQ(image.pixel(base), blue);
  EXPECT_EQ(image.pixel(base + QPoint(0, 7)), blue);  // inside the triangle below the node
  // The disc and the triangle's lower rows reach as far left of the node as right of it.
  for (int dy : {0, 1, 7, 9}) {
    const QRect row = ColorBox(image, QRect(base.x() - 10, base.y() + dy, 21, 1), blue);
    EXPECT_LE(std::abs((base.x() - row.left()) - (row.right() - base.x())), 1) << dy;
  }
  EXPECT_GE(CountColor(image, QRect(base.x() - 30, base.y() + 10, 61, 16), blue), 20);  // "111111"

  const QPoint end = At(view, 41);
  for (const QPoint offset : {QPoint(0, 0), QPoint(15, 0), QPoint(-15, 0), QPoint(0, 15)})
    EXPECT_EQ(image.pixel(end + offset), teal) << offset.x() << "," << offset.y();
  EXPECT_NE(image.pixel(end + QPoint(23, 0)), teal);

  drawing::FigScene& scene = view.Scene();
  const QPoint from = At(view, 36), tip = At(view, 36, -8 * scene.axis[2][0], -8 * scene.axis[2][1]);
  ASSERT_GT(tip.y() - from.y(), 24);  // downwards, beyond the mass's circle
  EXPECT_TRUE(HasColorNear(image, tip - QPoint(0, 3), magenta));
  // The head: eight pixels long, widening from the tip to four pixels either side of the shaft.
  const QRect head = ColorBox(image, QRect(tip.x() - 8, tip.y() - 9, 17, 9), magenta);
  EXPECT_GE(head.width(), 7);
  EXPECT_LE(head.width(), 9);
  EXPECT_NEAR(head.center().x(), tip.x(), 1);
  EXPECT_LE(ColorBox(image, QRect(tip.x() - 8, tip.y() - 1, 17, 1), magenta).width(), 3);
  EXPECT_GE(ColorBox(image, QRect(tip.x() - 8, tip.y() - 7, 17, 1), magenta).width(), 5);

  // The title ends the width of two full-width digits before the right edge.
  const int h = drawing::kScreenFontHeight, w = image.width();
  const QRect title = ColorBox(image, QRect(w / 2, image.height() - 3 * h, w / 2, 3 * h), teal);
  const int digits = TextWidth(scene, "１２");
  const int width = TextWidth(scene, scene.model->m_title.m_strTitle);
  EXPECT_GE(CountColor(image, title, teal), 30);
  EXPECT_LE(title.right(), w - 1 - digits);
  EXPECT_GE(title.right(), w - 1 - digits - 6);  // less the last glyph's bearing
  EXPECT_NEAR(title.width(), width, 6);

  // Close to the middle pier: the section outlines of the members. The
  // middle column's ring stands grey around the middle of its visible part,
  // hollow, with its twelve dark red bars.
  scene.flags &= ~(drawing::kFit | drawing::kMasses | drawing::kValueTexts | drawing::kLocalAxes);
  scene.view.scale *= 25;
  const QImage close = view.Render();
  const PictureOnFailure keptClose(close, "structure", "bridge-sections");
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
  // The bars stand in the ring (radii 0.3 to 0.6), none in the hollow: the
  // hollow's ellipse reaches from the middle to the ring's grey fill,
  // measured beside the member's line and the division lines along the axes.
  auto reach = [&](QPoint step) {
    const QPoint aside(step.y() ? 3 : 0, step.x() ? 3 : 0);  // off the division lines through the axes
    QPoint at = mid + aside;
    auto fill = [&](QPoint p) {
      return close.pixel(p) == grey && close.pixel(p + step) == grey && close.pixel(p + 2 * step) == grey;
    };
    while (around.contains(at) && !fill(at)) at += step;  // a dotted axis crosses in one or two pixels
    return (at - mid - aside).manhattanLength();
  };
  const int across = std::min(reach({1, 0}), reach({-1, 0})), down = std::min(reach({0, 1}), reach({0, -1}));
  ASSERT_GT(down, 10);
  int inHollow = 0, outside = 0;
  for (int y = around.top(); y <= around.bottom(); ++y)
    for (int x = around.left(); x <= around.right(); ++x) {
      if (close.pixel(x, y) != darkRed) continue;
      const double dx = double(x - mid.x()) / across, dy = double(y - mid.y()) / down, r = std::hypot(dx, dy);
      inHollow += r < 0.95, outside += r > 2.1;
    }
  EXPECT_EQ(inHollow, 0);
  EXPECT_EQ(outside, 0);
}
