// The raster canvas paints lines, fills, ellipses and hatches into pixels
// and hands the rest, in order and with the state of the moment, to the
// other canvas. Pictures are written out as rows: '.' white, '#' the pen
// (black), 'r' the brush (red), 'g' green.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "platform/RasterCanvas.h"
#include "platform/RecordingCanvas.h"

using namespace vorn;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kRed = 0xFFFF0000, kGreen = 0xFF00FF00;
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
        row += p == kWhite ? '.' : p == kBlack ? '#' : p == kRed ? 'r' : p == kGreen ? 'g' : '?';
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

// A wedge from a corner inside the picture along two rays fills the same
// pixels whether its far corners lie near or beyond a quarter of a 32-bit
// coordinate's range, where the crossings need wider products.
TEST(RasterCanvas, WedgesFillTheSamePixelsWithNearAndFarCorners) {
  std::mt19937 random(11);
  for (int i = 0; i < 200; ++i) {
    const Point apex{static_cast<int>(random() % 20), static_cast<int>(random() % 16)};
    auto ray = [&] { return Point{static_cast<int>(random() % 41) - 20, static_cast<int>(random() % 41) - 20}; };
    const Point u = ray(), v = ray();
    auto wedge = [&](int reach) {
      return Paint(20, 16, [&](Canvas& c) {
        c.SelectPen({PenStyle::none, 0, 0});
        c.Polygon({apex, {apex.x + reach * u.x, apex.y + reach * u.y},
                   {apex.x + reach * v.x, apex.y + reach * v.y}});
      }).Rows();
    };
    // 2^28 / 20 and 2^30 / 20: the far corners pass 2^28 where the rays are long.
    EXPECT_EQ(wedge(13421772), wedge(53687091))
        << apex.x << "," << apex.y << " " << u.x << "," << u.y << " " << v.x << "," << v.y;
  }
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
                                                    "textcolor 0000FF", "text (1,2) P1", "pen 1 0 000000", "move (0,3)", "line (7,3)"}));
}

}  // namespace

namespace {

// A part of a drawing in colours of its own: overlapping lines, arrow
// heads, hatched areas, discs and curves, the state put back at its end.
// Part 2 ends with the pen moved; part 3 does not move it.
void DrawPart(Canvas& c, int part) {
  std::mt19937 random(static_cast<unsigned>(part) + 1);
  auto at = [&] { return Point{static_cast<int>(random() % 140) - 10, static_cast<int>(random() % 100) - 10}; };
  const Color colour = MakeColor(60 * part, 255 - 50 * part, 40 * (part % 3));
  const Pen oldPen = c.SelectPen({PenStyle::solid, 1, colour});
  const Brush oldBrush = c.SelectBrush({BrushStyle::solid, colour});
  for (int i = 0; i < 30 && part != 3; ++i) {
    const Point a = at(), b = at();
    c.MoveTo(a);
    c.LineTo(b);
    c.Polygon({b, {b.x + 6, b.y + 3}, {b.x + 6, b.y - 3}});
    c.SelectBrush({BrushStyle::forwardDiagonal, colour});
    c.Polygon({a, b, {b.x, b.y - 12}, {a.x, a.y - 9}});
    c.SelectBrush({BrushStyle::solid, colour});
    if (i % 4 == 0) c.PolyBezier({a, {a.x + 15, a.y}, {a.x + 15, a.y + 15}, {a.x, a.y + 15}});
  }
  for (int i = 0; i < 20; ++i) {
    const Point p = at();
    const int r = 1 + static_cast<int>(random() % 6);
    c.Ellipse({p.x - r, p.y - r, p.x + r, p.y + r});
  }
  if (part == 2) c.MoveTo({5, 90});
  c.SelectPen(oldPen);
  c.SelectBrush(oldBrush);
}

}  // namespace

// Parts drawn on the workers, each gathering its shapes apart, paint the
// picture of the parts drawn in turn; the pen goes on from where the last
// part that moved it left it.
TEST(RasterCanvas, PartsDrawnOnTheWorkersPaintThePictureOfThePartsInTurn) {
  const int parts = 4, width = 120, height = 90;
  RecordingCanvas other;
  bool drawn = false;
  const Picture atOnce = Paint(width, height, [&](Canvas& c) {
    c.MoveTo({0, 0});
    c.LineTo({119, 20});
    drawn = static_cast<RasterCanvas&>(c).DrawParts(parts, DrawPart);
    c.LineTo({119, 89});
  }, &other);
  const Picture inTurn = Paint(width, height, [&](Canvas& c) {
    c.MoveTo({0, 0});
    c.LineTo({119, 20});
    for (int part = 0; part < parts; ++part) DrawPart(c, part);
    c.LineTo({119, 89});
  });
  EXPECT_TRUE(drawn);
  EXPECT_EQ(atOnce.pixels, inTurn.pixels);
  EXPECT_TRUE(other.calls.empty());
}

// A part that needs what only the other canvas draws or measures, or that
// leaves the state changed, draws nothing: the caller draws the parts itself.
TEST(RasterCanvas, PartsThatNeedTheOtherCanvasOrChangeTheStateDrawNothing) {
  const std::vector<std::pair<const char*, std::function<void(Canvas&)>>> needs = {
      {"a text with no glyph source", [](Canvas& c) { c.TextOut({3, 3}, "P1"); }},
      {"a text's width", [](Canvas& c) { c.TextWidth("P1"); }},
      {"a dashed pen", [](Canvas& c) {
         const Pen old = c.SelectPen({PenStyle::dash, 0, 0});
         c.MoveTo({0, 2});
         c.LineTo({9, 2});
         c.SelectPen(old);
       }},
      {"a wide pen", [](Canvas& c) {
         const Pen old = c.SelectPen({PenStyle::solid, 3, 0});
         c.Polyline({{0, 2}, {9, 2}});
         c.SelectPen(old);
       }},
      {"an arc", [](Canvas& c) { c.Arc({0, 0, 8, 8}, {8, 4}, {0, 4}); }},
      {"a rectangle", [](Canvas& c) { c.Rectangle({1, 1, 6, 6}); }},
      {"a brush left changed", [](Canvas& c) { c.SelectBrush({BrushStyle::solid, 0x00FF00}); }},
      {"a clip", [](Canvas& c) { c.SetClip({0, 0, 5, 5}); }},
  };
  for (const auto& [what, need] : needs) {
    RecordingCanvas other;
    bool drawn = true;
    const Picture picture = Paint(10, 8, [&](Canvas& c) {
      drawn = static_cast<RasterCanvas&>(c).DrawParts(3, [&](Canvas& part, int k) {
        part.MoveTo({0, k});
        part.LineTo({9, k});
        if (k == 1) need(part);
      });
    }, &other);
    EXPECT_FALSE(drawn) << what;
    EXPECT_EQ(picture.Rows(), Rows(8, "..........")) << what;
    EXPECT_TRUE(other.calls.empty()) << what;
  }
}

namespace {

// Each letter a solid block two pixels wide and three high, a pixel apart,
// its top on the baseline's row less two; a text with '?' is left to the
// other canvas.
class BlockGlyphs : public GlyphSource {
 public:
  bool Lay(const Font&, std::string_view utf8, std::vector<PlacedGlyph>& glyphs, TextBox& box) override {
    if (utf8.find('?') != std::string_view::npos) return false;
    glyphs.clear();
    for (size_t i = 0; i < utf8.size(); ++i) glyphs.push_back({&m_block, 3 * static_cast<int>(i), -2});
    box = {3 * static_cast<int>(utf8.size()), 2, 1};
    return true;
  }

 private:
  GlyphMask m_block{0, 0, 2, 3, std::vector<uint8_t>(6, 255), false, {}};
};

// Texts drawn by parts keep their places among the parts' shapes: a disc
// under a text and one over it, in parts of their own and within a part.
void DrawStackedPart(Canvas& c, int part) {
  const int x = 2 + 12 * part;
  c.SetTextColor(0x00FF00);
  c.Ellipse({x, 1, x + 8, 9});
  c.TextOut({x + 1, 4}, "AB");
  c.Ellipse({x + 4, 3, x + 10, 9});
  c.SetTextColor(0x0000FF);
}

}  // namespace

TEST(RasterCanvas, PartsTextsKeepTheirPlacesAmongTheShapes) {
  BlockGlyphs glyphs;
  auto paint = [&](bool inParts, const std::function<void(Canvas&, int)>& part, int parts, bool& drawn,
                   RecordingCanvas& other) {
    Picture picture{std::vector<uint32_t>(50 * 12, kWhite), 50, 12};
    {
      RasterCanvas canvas({picture.pixels.data(), 50, 12, 50}, other, &glyphs);
      canvas.SelectPen(kBlackPen);
      canvas.SelectBrush(kRedBrush);
      canvas.SetTextColor(0x0000FF);
      drawn = inParts && canvas.DrawParts(parts, part);
      if (!drawn)
        for (int k = 0; k < parts; ++k) part(canvas, k);
      canvas.Ellipse({0, 6, 6, 11});
    }
    return picture;
  };
  bool drawn = false;
  RecordingCanvas other;
  const Picture inTurn = paint(false, DrawStackedPart, 4, drawn, other);
  const Picture inParts = paint(true, DrawStackedPart, 4, drawn, other);
  EXPECT_TRUE(drawn);
  EXPECT_TRUE(other.calls.empty());
  EXPECT_EQ(inParts.Rows(), inTurn.Rows());
  // The text ('g') lies over the first disc, the second disc over the
  // text's second letter, and the disc drawn after the parts over its first.
  EXPECT_EQ(inParts.Rows()[4].substr(0, 12), "..#ggrg#rrr#");
  EXPECT_EQ(inParts.Rows()[6].substr(0, 12), "..###r#rrrrr");
  EXPECT_EQ(inParts.Rows()[6].substr(12, 12), "#.#ggr#rrrrr");
  // A part's text that the glyph source leaves to the other canvas: the
  // parts draw nothing, and the caller draws them in turn.
  const auto refusedPart = [](Canvas& c, int part) {
    c.Ellipse({2, 1, 10, 9});
    c.TextOut({3, 4}, part == 1 ? "A?" : "AB");
  };
  RecordingCanvas refusedOther;
  const Picture refused = paint(true, refusedPart, 3, drawn, refusedOther);
  EXPECT_FALSE(drawn);
  EXPECT_EQ(std::count(refusedOther.calls.begin(), refusedOther.calls.end(), "text (3,4) A?"), 1);
}

// A text of the canvas's own glyphs that paints no pixel (empty, or blanks
// alone) has no box: it paints nothing and goes nowhere else either.
TEST(RasterCanvas, ATextThatPaintsNoPixelLeavesThePictureAsItWas) {
  BlockGlyphs glyphs;
  RecordingCanvas other;
  Picture picture{std::vector<uint32_t>(20 * 10, kWhite), 20, 10};
  {
    RasterCanvas canvas({picture.pixels.data(), 20, 10, 20}, other, &glyphs);
    canvas.TextOut({5, 6}, "");
  }
  EXPECT_EQ(picture.pixels, std::vector<uint32_t>(20 * 10, kWhite));
  EXPECT_TRUE(other.calls.empty());
}
