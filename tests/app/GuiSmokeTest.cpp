#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QPainter>

#include "app/MainFrame.h"
#include "platform/qt/QtCanvas.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "test_app";
  static char* argv[] = {name, nullptr};
  // Left alive to the end of the process: Qt must not be torn down by static destructors.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace

TEST(GuiSmoke, MainFrameShowsWithAnMdiArea) {
  App();
  CMainFrame frame;
  frame.show();
  QApplication::processEvents();
  EXPECT_TRUE(frame.isVisible());
  ASSERT_NE(frame.MdiArea(), nullptr);
  EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 0);
}

TEST(GuiSmoke, CanvasDrawsJapaneseTextAndLinesOnAnImage) {
  App();
  QImage image(200, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    vorn::QtCanvas canvas(painter);
    canvas.SelectPen({vorn::PenStyle::solid, 1, vorn::MakeColor(0, 0, 0)});
    canvas.MoveTo({0, 55});
    canvas.LineTo({199, 55});
    canvas.SelectFont({"ＭＳ ゴシック", 20});
    canvas.TextOut({2, 2}, "節点番号");
    EXPECT_GT(canvas.TextWidth("節点番号"), 20);
  }
  int dark = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 200; ++x) dark += qGray(image.pixel(x, y)) < 128;
  EXPECT_GT(dark, 20);
  EXPECT_LT(qGray(image.pixel(100, 55)), 128);
}
