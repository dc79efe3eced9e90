// The raster canvas paints lines, fills, ellipses and hatches into pixels
// and hands the rest, in order and with the state of the moment, to the
// other canvas. Pictures are written out as rows: '.' white, '#' the pen
// (black), 'r' the brush (red).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/RasterCanvas.h"
#include "platform/RecordingCanvas.h"

using namespace vorn;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kRed = 0xFFFF0000;
const Pen kBlackPen{PenStyle::solid, 0, 0x000000};
const Brush kRedBrush{BrushStyle::solid, 0x0000FF};

struct Picture {
  std::vector<uint32_t> pixels;
  int width, height;
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
      std::string row;
      for (int x = 0; x < width; ++x) {
        const uint32_t p = pixels[static_cast<size_t>(y * width + x)];
        row += p == kWhite ? '.' : p == kBlack ? '#' : p == kRed ? 'r' : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }
};

Picture Paint(int width, int height, const std::function<void(Canvas&)>& draw, RecordingCanvas* other = nullptr) {
  Picture picture{std::vector<uint32_t>(static_cast<size_t>(width * height), kWhite), width, height};
  RecordingCanvas fallback;
  {
    RasterCanvas canvas({picture.pixels.data(), width, height, width}, other ? *other : fallback);
    canvas.SelectPen(kBlackPen);
    canvas.SelectBrush(kRedBrush);
    draw(canvas);
  }
  return picture;
}

using Rows = std::vector<std::string>;

TEST(RasterCanvas, LinesCoverTheScreenPensPixelsWhicheverWayTheyAreDrawn) {
  const Rows shallow = {
      "............",
      ".###........",
      "....##......",
      "......###...",
      ".........#..",
      "............",
  };
  EXPECT_EQ(Paint(12, 6, [](Canvas& c) { c.MoveTo({1, 1}); c.LineTo({9, 4}); }).Rows(), shallow);
  EXPECT_EQ(Paint(12, 6, [](Canvas& c) { c.Lines({{9, 4}, {1, 1}}); }).Rows(), shallow);
  // Rising lines take the row below the half-way point; a zero-length line is one pixel.
  EXPECT_EQ(Paint(8, 5, [](Canvas& c) { c.Lines({{1, 3}, {6, 1}, {0, 0}, {0, 0}}); }).Rows(), (Rows{
                "#.......",
                "....###.",
                "..##....",
                ".#......",
                "........",
            }));
  EXPECT_EQ(Paint(8, 6, [](Canvas& c) { c.Polyline({{1, 1}, {5, 1}, {5, 4}}); }).Rows(), (Rows{
                "........",
                ".#####..",
                ".....#..",
                ".....#..",
                ".....#..",
                "........",
            }));
}

TEST(RasterCanvas, PolygonsFillThePixelsWhoseCentresLieInsideUnderTheirOutline) {
  // Each edge of the outline is drawn as a line of its own.
  const auto triangle = [](Canvas& c) { c.Polygon({{1, 1}, {9, 1}, {5, 8}}); };
  EXPECT_EQ(Paint(12, 10, triangle).Rows(), (Rows{
                "............",
                ".#########..",
                ".#rrrrrr#...",
                "..#rrrr#....",
                "...#rrr#....",
                "...#rr#.....",
                "....#r#.....",
                "....##......",
                ".....#......",
                "............",
            }));
  EXPECT_EQ(Paint(12, 10, [&](Canvas& c) { c.SelectPen({PenStyle::none, 0, 0}); triangle(c); }).Rows(), (Rows{
                "............",
                ".rrrrrrrr...",
                "..rrrrrr....",
                "..rrrrrr....",
                "...rrrr.....",
                "....rr......",
                "....rr......",
                "............",
                "............",
                "............",
            }));
}

TEST(RasterCanvas, EllipsesAreDiscsWithThePenOnTheirEdgePixels) {
  const auto disc = [](int r) {
    return [r](Canvas& c) { c.Ellipse({6 - r, 6 - r, 6 + r, 6 + r}); };
  };
  EXPECT_EQ(Paint(13, 13, disc(1)).Rows()[5].substr(4, 5), "..#..");
  EXPECT_EQ(Paint(13, 13, disc(1)).Rows()[6].substr(4, 5), ".#r#.");
  EXPECT_EQ(Paint(13, 13, disc(3)).Rows(), (Rows{
                ".............",
                ".............",
                ".............",
                ".....###.....",
                "....#rrr#....",
                "...#rrrrr#...",
                "...#rrrrr#...",
                "...#rrrrr#...",
                "....#rrr#....",
                ".....###.....",
                ".............",
                ".............",
                ".............",
            }));
  // Without a pen the brush takes the whole disc; without a brush the inside stays.
  const Rows noPen = Paint(13, 13, [&](Canvas& c) { c.SelectPen({PenStyle::none, 0, 0}); disc(2)(c); }).Rows();
  EXPECT_EQ(noPen[4], ".....rrr.....");
  EXPECT_EQ(noPen[6], "....rrrrr....");
  const Rows noBrush = Paint(13, 13, [&](Canvas& c) { c.SelectBrush({BrushStyle::none, 0}); disc(2)(c); }).Rows();
  EXPECT_EQ(noBrush[6], "....#...#....");
}

TEST(RasterCanvas, HatchesRepeatEveryEightPixelsFromTheOrigin) {
  struct Case {
    BrushStyle style;
    Rows rows;  // the first eight rows of a 10 x 10 square, all one pattern period
  };
  const Case cases[] = {
      {BrushStyle::horizontal, {"..........", "..........", "..........", "rrrrrrrrrr", "..........", "..........", "..........", ".........."}},
      {BrushStyle::vertical, {"....r.....", "....r.....", "....r.....", "....r.....", "....r.....", "....r.....", "....r.....", "....r....."}},
      {BrushStyle::forwardDiagonal, {"r.......r.", ".r.......r", "..r.......", "...r......", "....r.....", ".....r....", "......r...", ".......r.."}},
      {BrushStyle::backwardDiagonal, {".......r..", "......r...", ".....r....", "....r.....", "...r......", "..r.......", ".r.......r", "r.......r."}},
      {BrushStyle::cross, {"....r.....", "....r.....", "....r.....", "rrrrrrrrrr", "....r.....", "....r.....", "....r.....", "....r....."}},
      {BrushStyle::diagonalCross, {"r......rr.", ".r....r..r", "..r..r....", "...rr.....", "...rr.....", "..r..r....", ".r....r..r", "r......rr."}},
  };
  for (const Case& test : cases) {
    const Rows rows = Paint(10, 10, [&](Canvas& c) {
      c.SelectPen({PenStyle::none, 0, 0});
      c.SelectBrush({test.style, 0x0000FF});
      c.Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    }).Rows();
    EXPECT_EQ(Rows(rows.begin(), rows.begin() + 8), test.rows) << static_cast<int>(test.style);
  }
}

TEST(RasterCanvas, ShapesStayInsideTheClipAndFarCoordinatesCostNothing) {
  const Rows rows = Paint(8, 6, [](Canvas& c) {
    c.SetClip({2, 1, 6, 5});
    c.Polygon({{0, 0}, {8, 0}, {8, 6}, {0, 6}});
    c.ResetClip();
    c.Lines({{-2000000000, 5}, {2000000000, 5}, {7, -2000000000}, {7, 2000000000}});
    c.Ellipse({-2000000000, -2000000000, -1900000000, -1900000000});
    c.SelectPen({PenStyle::none, 0, 0});
    // A wedge to the right of (6, 2) whose far corners pass 64-bit products.
    c.Polygon({{6, 2}, {2000000000, -2000000000}, {2000000000, 2000000000}});
  }).Rows();
  EXPECT_EQ(rows, (Rows{
                ".......r",
                "..rrrrrr",
                "..rrrrrr",
                "..rrrr.r",
                "..rrrr.#",
                "########",
            }));
}

TEST(RasterCanvas, TextAndWhatItDoesNotPaintGoToTheOtherCanvasWithTheStateOfTheMoment) {
  RecordingCanvas other;
  const Picture picture = Paint(8, 4, [](Canvas& c) {
    c.Lines({{0, 0}, {7, 0}});
    c.SetTextColor(0x0000FF);
    c.TextOut({1, 2}, "P1");
    c.SelectPen({PenStyle::dash, 0, 0x000000});
    c.MoveTo({0, 3});
    c.LineTo({7, 3});
  }, &other);
  EXPECT_EQ(picture.Rows()[0], "########");
  EXPECT_EQ(picture.Rows()[3], "........");  // the dashed line is the other canvas's to draw
  EXPECT_EQ(other.calls, (std::vector<std::string>{"pen 0 0 000000", "brush 0 0000FF", "font  12", "rop 0",
                                                    "text (1,2) P1", "pen 1 0 000000", "move (0,3)", "line (7,3)"}));
}

}  // namespace
