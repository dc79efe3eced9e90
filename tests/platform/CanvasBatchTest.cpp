// The batching canvas keeps the picture: shapes of one colour gathered into
// batched calls, anything else drawn in its order; and the kept calls of a
// canvas record play back as they were made.
#include <gtest/gtest.h>

#include "platform/CanvasBatch.h"
#include "platform/CanvasRecord.h"
#include "platform/RecordingCanvas.h"

using namespace vorn;

namespace {

// Shows where a batched call came, then records its shapes one by one.
class BatchSeen : public RecordingCanvas {
 public:
  // Two points make one segment, which the base class records as a move and a line. The marker
  // goes in first, so a test can tell a batched call from single MoveTo and LineTo calls.
  void Lines(const std::vector<Point>& ends) override {
    calls.push_back("lines");
    RecordingCanvas::Lines(ends);
  }
  // counts gives the number of points of each polygon in turn: {3, 3} cuts six points into two
  // triangles.
  void Polygons(const std::vector<Point>& points, const std::vector<int>& counts) override {
    calls.push_back("polygons");
    RecordingCanvas::Polygons(points, counts);
  }
  void PolyBeziers(const std::vector<Point>& points, const std::vector<int>& counts) override {
    calls.push_back("beziers");
    RecordingCanvas::PolyBeziers(points, counts);
  }
};

const Pen kRed{PenStyle::solid, 1, 0x0000FF};
// The fill and the hatch share kRed's colour, so polygons outlined with kRed are gathered under
// either brush; kGreenFill differs from the pen.
const Brush kRedFill{BrushStyle::solid, 0x0000FF}, kRedHatch{BrushStyle::forwardDiagonal, 0x0000FF},
    kGreenFill{BrushStyle::solid, 0x00FF00};

std::vector<std::string> Calls(const std::function<void(Canvas&)>& draw) {
  BatchSeen target;
  {
    // The inner block ends the batch before the calls are read, as shapes still gathered reach the
    // target when it is destroyed. The target is declared outside so that it outlives the batch.
    CanvasBatch batch(target);
    draw(batch);
  }
  return target.calls;
}

}  // namespace

TEST(CanvasBatch, ShapesOfOneColourGoInBatchesAndTheirBrushesComeBack) {
  const auto calls = Calls([](Canvas& c) {
    c.SelectPen(kRed);
    c.SelectBrush(kRedFill);
    c.MoveTo({0, 0});
    c.LineTo({10, 0});
    // With no MoveTo before it, this line starts at (10,0), where the last one ended, and the
    // batch holds it as a pair of its own.
    c.LineTo({10, 10});
    c.SelectPen(kRed);  // the same pen again changes nothing
    c.Polygon({{0, 0}, {1, 1}, {2, 0}});
    // The hatched polygon is made between two solid ones but drawn after both: in one colour the
    // order does not show, so each brush needs only one call.
    c.SelectBrush(kRedHatch);
    c.Polygon({{5, 5}, {6, 6}, {7, 5}, {6, 4}});
    c.SelectBrush(kRedFill);
    c.Polygon({{8, 8}, {9, 9}, {9, 8}});
    c.PolyBezier({{0, 0}, {1, 1}, {2, 1}, {3, 0}});
  });
  const std::vector<std::string> expected = {
      "pen 0 1 0000FF", "brush 0 0000FF",
      // Flushed at the end: the lines, the curves, then the polygons by
      // brush, and the brush of the moment comes back.
      "lines", "move (0,0)", "line (10,0)", "move (10,0)", "line (10,10)",
      "beziers", "bezier (0,0) (1,1) (2,1) (3,0)",
      "polygons", "polygon (0,0) (1,1) (2,0)", "polygon (8,8) (9,9) (9,8)",
      "brush 4 0000FF", "polygons", "polygon (5,5) (6,6) (7,5) (6,4)", "brush 0 0000FF"};
  EXPECT_EQ(calls, expected);
}

TEST(CanvasBatch, AShapeOfAnotherColourIsDrawnAfterWhatCameBefore) {
  const auto calls = Calls([](Canvas& c) {
    c.SelectPen(kRed);
    c.SelectBrush(kGreenFill);
    c.MoveTo({0, 0});
    c.LineTo({10, 0});
    c.Polygon({{0, 0}, {1, 1}, {2, 0}});  // green inside a red outline: not gathered
    c.Ellipse({0, 0, 4, 4});
    c.SetTextColor(0x00FF00);
    c.TextOut({1, 1}, "a");
    // The colour is still red but the style is dotted, and the line that follows arrives as a
    // plain move and line, without the "lines" marker.
    c.SelectPen({PenStyle::dot, 1, 0x0000FF});
    c.MoveTo({0, 5});
    c.LineTo({5, 5});
  });
  const std::vector<std::string> expected = {
      "pen 0 1 0000FF", "brush 0 00FF00", "lines", "move (0,0)", "line (10,0)", "polygon (0,0) (1,1) (2,0)",
      "ellipse (0,0,4,4)", "textcolor 00FF00", "text (1,1) a", "pen 2 1 0000FF", "move (0,5)", "line (5,5)"};
  EXPECT_EQ(calls, expected);
}

TEST(CanvasBatch, TextOfThePensColourDoesNotBreakTheBatch) {
  const auto calls = Calls([](Canvas& c) {
    c.SelectPen(kRed);
    c.SetTextColor(kRed.color);
    c.MoveTo({0, 0});
    c.LineTo({1, 0});
    // The text reaches the target ahead of the line made before it. Both are red, so the picture
    // is the same, and the two lines still share one call.
    c.TextOut({2, 2}, "x");
    c.MoveTo({3, 0});
    c.LineTo({4, 0});
  });
  const std::vector<std::string> expected = {"pen 0 1 0000FF", "textcolor 0000FF", "text (2,2) x", "lines",
                                             "move (0,0)", "line (1,0)", "move (3,0)", "line (4,0)"};
  EXPECT_EQ(calls, expected);
}

TEST(CanvasRecord, PlaysTheCallsAsTheyWereMade) {
  RecordingCanvas through;
  CanvasRecord record(through);
  record.SelectPen(kRed);
  record.SelectBrush(kRedHatch);
  record.SelectFont({"ＭＳ ゴシック", 13});
  record.SetRasterOp(RasterOp::xorPen);
  record.MoveTo({1, 2});
  record.LineTo({3, 4});
  record.Polyline({{0, 0}, {1, 1}});
  record.Polygon({{0, 0}, {1, 1}, {2, 0}});
  record.Rectangle({1, 2, 3, 4});
  record.Ellipse({5, 6, 7, 8});
  record.Arc({0, 0, 10, 10}, {10, 5}, {5, 0});
  record.PolyBezier({{0, 0}, {1, 1}, {2, 1}, {3, 0}});
  record.TextOut({4, 4}, "荷重");
  record.SetClip({0, 0, 100, 50});
  record.ResetClip();
  record.Lines({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  record.Polygons({{0, 0}, {1, 1}, {2, 0}, {5, 5}, {6, 6}, {7, 5}}, {3, 3});
  record.Polylines({{0, 0}, {1, 1}, {2, 2}}, {3});
  record.PolyBeziers({{0, 0}, {1, 1}, {2, 1}, {3, 0}}, {4});
  EXPECT_EQ(record.TextWidth("abc"), through.TextWidth("abc"));
  RecordingCanvas played;
  record.Play(played);
  EXPECT_EQ(played.calls, through.calls);
  // The fifteen calls from SelectPen to ResetClip give one entry each, Lines gives four (a move
  // and a line for each of two segments), Polygons two, Polylines and PolyBeziers one each: 15 + 4
  // + 2 + 1 + 1 = 23. The fixed count also keeps two empty lists from passing as equal.
  EXPECT_EQ(played.calls.size(), 23u);
}
