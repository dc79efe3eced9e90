/*
 * Starts the shell with its main frame, and separately paints text and a line through the canvas
 * onto an image in memory, then judges the drawing by its dark pixels.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QPainter>

#include "ShellTestSupport.h"
#include "platform/qt/QtCanvas.h"

using GuiSmoke = ShellTest;

TEST_F(GuiSmoke, MainFrameShowsWithAnMdiArea) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Frame().isVisible());
  ASSERT_NE(Frame().MdiArea(), nullptr);
  EXPECT_EQ(Frame().MdiArea()->subWindowList().size(), 1) << "a new document in its node grid";
}

TEST(GuiSmokeCanvas, CanvasDrawsJapaneseTextAndLinesOnAnImage) {
  TestApplication();
  QImage image(200, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The painter ends with this block, before the pixels are read.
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
  // Rows 0 to 49 leave out the line at y = 55, whose pixels would pass for text.
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 200; ++x) dark += qGray(image.pixel(x, y)) < 128;
  EXPECT_GT(dark, 20);
  EXPECT_LT(qGray(image.pixel(100, 55)), 128);
}
