// A generated bridge in the structure drawing window, saved as a picture
// under the build folder for a reviewer: a continuous girder on five piers
// with bearings, supports, loads and masses.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "drawing/BridgeModel.h"

TEST(FigViewGrab, DrawsAGeneratedBridge) {
  TestApplication();
  bridge_model::BridgeView bridge(drawing::kSupports | drawing::kNodalLoads | drawing::kDistributedLoads |
                                  drawing::kMasses | drawing::kValueTexts | drawing::kElementNumbers |
                                  drawing::kLocalAxes | drawing::kSections);
  CFigView& view = bridge.view;
  const QImage image = view.Render();
  // Something beyond the white background was drawn.
  int inked = 0;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) inked += image.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_GT(inked, 1000);
  QDir().mkpath(QStringLiteral("grabs"));
  EXPECT_TRUE(image.save(QDir::current().absoluteFilePath(QStringLiteral("grabs/structure_drawing_bridge.png"))));
  // Close to the middle pier: the section outlines of the members.
  drawing::FigScene& scene = view.Scene();
  scene.flags &= ~(drawing::kFit | drawing::kMasses | drawing::kValueTexts | drawing::kLocalAxes);
  scene.view.scale *= 25;
  EXPECT_TRUE(view.Render().save(QDir::current().absoluteFilePath(QStringLiteral("grabs/structure_drawing_sections.png"))));
}
