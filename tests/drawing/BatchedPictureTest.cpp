// The structure drawing's batching changes the calls, never the picture:
// overlapping shapes in runs of one colour, between shapes of other colours,
// paint the same pixels through the batching canvas as one call at a time.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <random>

#include "app/ShellTestSupport.h"
#include "platform/CanvasBatch.h"
#include "platform/qt/QtCanvas.h"

using namespace vorn;

namespace {

QImage Paint(const std::function<void(Canvas&)>& draw, bool batched) {
  QImage image(300, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QtCanvas canvas(painter);
  if (batched) {
    CanvasBatch batch(canvas);
    draw(batch);
  } else {
    draw(canvas);
  }
  return image;
}

// Runs of arrows, hatched areas and curves in one colour, broken by nodes
// drawn black with a coloured fill and by a dotted line.
void Shapes(Canvas& c) {
  std::mt19937 random(7);
  auto at = [&] { return Point{static_cast<int>(random() % 300), static_cast<int>(random() % 200)}; };
  const Color colours[3] = {MakeColor(255, 0, 255), MakeColor(0, 128, 255), MakeColor(255, 0, 0)};
  for (int run = 0; run < 12; ++run) {
    const Color colour = colours[run % 3];
    c.SelectPen({PenStyle::solid, 1, colour});
    c.SetTextColor(colour);
    for (int i = 0; i < 40; ++i) {
      const Point a = at(), b = at();
      c.MoveTo(a);
      c.LineTo(b);
      c.SelectBrush({BrushStyle::solid, colour});
      c.Polygon({b, {b.x + 8, b.y + 4}, {b.x + 8, b.y - 4}});
      c.SelectBrush({BrushStyle::forwardDiagonal, colour});
      c.Polygon({a, b, {b.x, b.y - 20}, {a.x, a.y - 15}});
      if (i % 5 == 0) c.PolyBezier({a, {a.x + 20, a.y}, {a.x + 20, a.y + 20}, {a.x, a.y + 20}});
    }
    c.SelectPen({PenStyle::solid, 1, 0});
    c.SelectBrush({BrushStyle::solid, MakeColor(0, 192, 0)});
    for (int i = 0; i < 10; ++i) {
      const Point p = at();
      c.Ellipse({p.x - 3, p.y - 3, p.x + 3, p.y + 3});
    }
    c.SelectPen({PenStyle::dot, 1, MakeColor(128, 128, 128)});
    c.MoveTo(at());
    c.LineTo(at());
  }
}

}  // namespace

TEST(BatchedPicture, PaintsTheSamePixelsAsSingleCalls) {
  TestApplication();
  const QImage single = Paint(Shapes, false), batched = Paint(Shapes, true);
  EXPECT_EQ(single, batched);
}
