// A list of shapes painted at once, from the last to the first, in bands on
// several threads and with long polylines kept in pieces, gives the pixels of
// its shapes painted one by one in their order.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/PixelPainter.h"

using namespace vorn;

namespace {

struct Image {
  int width, height;
  std::vector<uint32_t> pixels;
  Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w * h), 0xFFFFFFFF) {}
  PixelImage View() { return {pixels.data(), width, height, width}; }
};

struct Drawn {
  PixelShape shape;
  std::vector<Point> points;
};

std::vector<Drawn> RandomShapes(int count, int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  auto coordinate = [&](int extent) { return static_cast<int>(random() % static_cast<unsigned>(extent + 40)) - 20; };
  const uint32_t colours[] = {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080};
  const BrushStyle brushes[] = {BrushStyle::none, BrushStyle::solid, BrushStyle::forwardDiagonal, BrushStyle::cross};
  std::vector<Drawn> list;
  for (int i = 0; i < count; ++i) {
    PixelShape shape;
    shape.kind = static_cast<PixelShape::Kind>(random() % 4);
    shape.outline = random() % 5 != 0;
    shape.brush = brushes[random() % 4];
    shape.penPixel = colours[random() % 5];
    shape.brushPixel = colours[random() % 5];
    int points = shape.kind == PixelShape::Kind::ellipse ? 2 : shape.kind == PixelShape::Kind::lines ? 2 * (1 + random() % 3) : 2 + static_cast<int>(random() % 4);
    // Now and then a long polyline or many lines, which are kept in pieces.
    if (shape.kind != PixelShape::Kind::ellipse && shape.kind != PixelShape::Kind::polygon && random() % 20 == 0) points = 150;
    std::vector<Point> at;
    const Point centre{coordinate(width), coordinate(height)};
    const int reach = 2 + static_cast<int>(random() % 60);
    for (int k = 0; k < points; ++k)
      at.push_back({centre.x + static_cast<int>(random() % (2 * reach)) - reach, centre.y + static_cast<int>(random() % (2 * reach)) - reach});
    list.push_back({shape, at});
  }
  return list;
}

// The shape painted on its own, a polyline or lines segment by segment.
void PaintAlone(const Drawn& drawn, PixelImage image, const Rect& clip) {
  const bool segments = drawn.shape.kind == PixelShape::Kind::polyline || drawn.shape.kind == PixelShape::Kind::lines;
  const int step = drawn.shape.kind == PixelShape::Kind::lines ? 2 : 1;
  if (!segments) {
    PixelShapes single;
    single.Add(drawn.shape, drawn.points.data(), static_cast<int>(drawn.points.size()));
    return PaintShapes(single, image, clip);
  }
  for (size_t i = 0; i + 1 < drawn.points.size(); i += step) {
    PixelShapes single;
    single.Add(drawn.shape, drawn.points.data() + i, 2);
    PaintShapes(single, image, clip);
  }
}

TEST(PixelPainter, AListPaintedAtOnceMatchesItsShapesPaintedInOrder) {
  // A hundred shapes are painted under a mask on one thread, thousands in
  // bands, tens of thousands sorted into the bands on several threads.
  const int counts[] = {100, 3000, 3000, 3000, 40000};
  for (unsigned seed = 0; seed < 5; ++seed) {
    const int width = 300, height = 260;
    const std::vector<Drawn> drawn = RandomShapes(counts[seed], width, height, seed);
    const Rect clip{7, 5, 290, 251};

    PixelShapes list;
    for (const Drawn& one : drawn) list.Add(one.shape, one.points.data(), static_cast<int>(one.points.size()));
    Image atOnce(width, height), oneByOne(width, height);
    PaintShapes(list, atOnce.View(), clip);
    for (const Drawn& one : drawn) PaintAlone(one, oneByOne.View(), clip);
    EXPECT_EQ(atOnce.pixels, oneByOne.pixels) << "seed " << seed;
  }
}

// Two pictures painted at the same time, from two threads, each come out as
// painted alone (one of them may find the painting threads taken).
TEST(PixelPainter, TwoPicturesPaintedAtOnceComeOutWhole) {
  const int width = 300, height = 260;
  const Rect clip{0, 0, width, height};
  std::vector<Drawn> drawn[2] = {RandomShapes(3000, width, height, 21), RandomShapes(3000, width, height, 22)};
  PixelShapes lists[2];
  Image atOnce[2] = {Image(width, height), Image(width, height)};
  for (int k = 0; k < 2; ++k)
    for (const Drawn& one : drawn[k]) lists[k].Add(one.shape, one.points.data(), static_cast<int>(one.points.size()));
  for (int round = 0; round < 8; ++round) {
    std::thread other([&] { PaintShapes(lists[1], atOnce[1].View(), clip); });
    PaintShapes(lists[0], atOnce[0].View(), clip);
    other.join();
  }
  for (int k = 0; k < 2; ++k) {
    Image oneByOne(width, height);
    for (const Drawn& one : drawn[k]) PaintAlone(one, oneByOne.View(), clip);
    EXPECT_EQ(atOnce[k].pixels, oneByOne.pixels) << "picture " << k;
  }
}

// A disc or polygon drawn again at once over itself is kept once; drawn again
// after another shape, it stays, so that it comes out on top.
TEST(PixelPainter, AShapeRepeatedAtOnceIsKeptOnce) {
  const int width = 200, height = 160;
  const Rect clip{0, 0, width, height};
  std::vector<Drawn> drawn;
  for (const Drawn& one : RandomShapes(400, width, height, 11)) {
    drawn.push_back(one);
    if (one.shape.kind == PixelShape::Kind::ellipse || one.shape.kind == PixelShape::Kind::polygon) drawn.push_back(one);
  }
  PixelShapes list;
  for (const Drawn& one : drawn) list.Add(one.shape, one.points.data(), static_cast<int>(one.points.size()));
  Image atOnce(width, height), oneByOne(width, height);
  PaintShapes(list, atOnce.View(), clip);
  for (const Drawn& one : drawn) PaintAlone(one, oneByOne.View(), clip);
  EXPECT_EQ(atOnce.pixels, oneByOne.pixels);

  PixelShape disc, other = disc;
  disc.kind = PixelShape::Kind::ellipse;
  disc.brush = BrushStyle::solid;
  other.brushPixel = 0xFF0000FF;
  other.kind = PixelShape::Kind::ellipse;
  const Point corners[2] = {{10, 10}, {30, 30}}, moved[2] = {{11, 10}, {31, 30}};
  PixelShapes repeated;
  repeated.Add(disc, corners, 2);
  repeated.Add(disc, corners, 2);
  EXPECT_EQ(repeated.shapes.size(), 1u);
  repeated.Add(disc, moved, 2);
  repeated.Add(other, moved, 2);
  repeated.Add(disc, moved, 2);
  EXPECT_EQ(repeated.shapes.size(), 4u);
}

// A disc or polygon drawn again a few shapes later covers every pixel of the
// earlier one, whatever lies between: the earlier is kept with no rows, and
// the list paints as its shapes painted one by one.
TEST(PixelPainter, AShapeDrawnAgainAFewShapesLaterPaintsOverTheEarlier) {
  const int width = 80, height = 60;
  const Rect clip{0, 0, width, height};
  PixelShape head, across, disc;
  head.kind = PixelShape::Kind::polygon, head.brush = BrushStyle::solid, head.penPixel = head.brushPixel = 0xFFFF0000;
  across.kind = PixelShape::Kind::polygon, across.brush = BrushStyle::forwardDiagonal, across.penPixel = 0xFF00FF00;
  disc.kind = PixelShape::Kind::ellipse, disc.brush = BrushStyle::cross, disc.penPixel = 0xFF0000FF;
  PixelShape headAgain = head, discAgain = disc;
  headAgain.penPixel = headAgain.brushPixel = 0xFF808080;
  discAgain.brushPixel = 0xFF00FF00;
  const std::vector<Drawn> drawn = {
      {head, {{10, 10}, {30, 14}, {12, 25}}},  {disc, {{20, 5}, {50, 40}}},
      {across, {{5, 5}, {60, 8}, {40, 50}}},   {headAgain, {{10, 10}, {30, 14}, {12, 25}}},
      {discAgain, {{20, 5}, {50, 40}}},
  };
  PixelShapes list;
  for (const Drawn& one : drawn) list.Add(one.shape, one.points.data(), static_cast<int>(one.points.size()));
  ASSERT_EQ(list.shapes.size(), drawn.size());
  for (const size_t earlier : {0, 1}) EXPECT_GT(list.shapes[earlier].top, list.shapes[earlier].bottom) << earlier;
  EXPECT_LE(list.shapes[2].top, list.shapes[2].bottom);

  // Painted at once under the mask, and on its own without one.
  for (const int copies : {1, 300}) {
    PixelShapes many;
    for (int k = 0; k < copies; ++k) many.Append(list);
    Image atOnce(width, height), oneByOne(width, height);
    PaintShapes(many, atOnce.View(), clip);
    for (int k = 0; k < copies; ++k)
      for (const Drawn& one : drawn) PaintAlone(one, oneByOne.View(), clip);
    EXPECT_EQ(atOnce.pixels, oneByOne.pixels) << copies;
  }
}

}  // namespace

namespace {

// Glyphs of random coverage, some tall enough to reach over several bands.
std::vector<GlyphMask> RandomMasks(unsigned seed) {
  std::mt19937 random(seed);
  std::vector<GlyphMask> masks(12);
  for (GlyphMask& mask : masks) {
    mask.width = 1 + static_cast<int>(random() % 9);
    mask.height = 1 + static_cast<int>(random() % (random() % 4 == 0 ? 60 : 12));
    for (int k = 0; k < mask.width * mask.height; ++k) {
      const unsigned pick = random() % 4;
      mask.coverage.push_back(static_cast<uint8_t>(pick == 0 ? 0 : pick == 1 ? 255 : random() % 256));
    }
    mask.linearLight = random() % 2 == 0;
  }
  return masks;
}

}  // namespace

// Texts among the shapes blend over the shapes before them and lie under the
// shapes after them (and a text's whole pixels over the texts before it),
// whole where their glyphs reach over the bands' limits;
// the same list gathered in parts (one of them empty) and joined at once,
// or two halves joined, paints the same.
TEST(PixelPainter, TextsBlendOverTheShapesBeforeThemAndUnderTheShapesAfter) {
  const int counts[] = {60, 3000, 3000};
  for (unsigned seed = 0; seed < 3; ++seed) {
    const int width = 300, height = 260;
    const Rect clip{7, 5, 290, 251};
    const std::vector<GlyphMask> masks = RandomMasks(seed);
    std::mt19937 random(seed + 100);
    const uint32_t colours[] = {0xFF000000, 0xFFFF0000, 0xFF3080C0, 0xFFFFFFFF};
    PixelShapes list, halves[2], quarters[5];
    Image atOnce(width, height), oneByOne(width, height), joined(width, height), joinedAtOnce(width, height);
    const std::vector<Drawn> drawn = RandomShapes(counts[seed], width, height, seed);
    for (const Drawn& one : drawn) {
      const auto place = &one - drawn.data();
      PixelShapes& half = halves[place >= counts[seed] / 2];
      // Quarters 0, 1, 3 and 4: quarter 2 stays empty.
      PixelShapes& quarter = quarters[std::min<ptrdiff_t>(4 * place / counts[seed], 3) + (4 * place >= 2 * counts[seed])];
      list.Add(one.shape, one.points.data(), static_cast<int>(one.points.size()));
      half.Add(one.shape, one.points.data(), static_cast<int>(one.points.size()));
      quarter.Add(one.shape, one.points.data(), static_cast<int>(one.points.size()));
      PaintAlone(one, oneByOne.View(), clip);
      // Now and then a run of texts, the next over the last.
      for (int texts = random() % 3 == 0 ? 1 + static_cast<int>(random() % 3) : 0; texts > 0; --texts) {
        std::vector<PlacedGlyph> glyphs;
        int x = static_cast<int>(random() % (width + 40)) - 20;
        const int y = static_cast<int>(random() % (height + 40)) - 20;
        for (int n = 1 + static_cast<int>(random() % 5); n > 0; --n) {
          const GlyphMask& mask = masks[random() % masks.size()];
          glyphs.push_back({&mask, x, y - static_cast<int>(random() % 4)});
          x += mask.width - 1;  // neighbours may overlap by a pixel
        }
        const uint32_t colour = colours[random() % 4];
        list.AddText(colour, glyphs.data(), static_cast<int>(glyphs.size()));
        half.AddText(colour, glyphs.data(), static_cast<int>(glyphs.size()));
        quarter.AddText(colour, glyphs.data(), static_cast<int>(glyphs.size()));
        BlendGlyphs(glyphs.data(), glyphs.size(), colour, oneByOne.pixels.data(), width, clip);
      }
    }
    PaintShapes(list, atOnce.View(), clip);
    EXPECT_EQ(atOnce.pixels, oneByOne.pixels) << "seed " << seed;
    halves[0].Append(halves[1]);
    PaintShapes(halves[0], joined.View(), clip);
    EXPECT_EQ(joined.pixels, oneByOne.pixels) << "seed " << seed;
    quarters[0].Append(quarters + 1, 4);
    EXPECT_EQ(quarters[0].shapes.size(), list.shapes.size());
    PaintShapes(quarters[0], joinedAtOnce.View(), clip);
    EXPECT_EQ(joinedAtOnce.pixels, oneByOne.pixels) << "seed " << seed;
  }
}

namespace {

// Lines painted within a clip cover the pixels of the same lines painted
// whole that lie in the clip: the steps a line keeps inside the clip's rows
// and columns are found without stepping outside it.
TEST(PixelPainter, ALineWithinAClipKeepsThePixelsOfTheWholeLine) {
  const int width = 240, height = 200;
  const Rect whole{0, 0, width, height}, clip{60, 50, 181, 151};
  std::vector<std::pair<Point, Point>> lines = {
      {{60, 50}, {180, 150}},   {{59, 49}, {181, 151}},  {{0, 100}, {239, 100}}, {{120, 0}, {120, 199}},
      {{10, 60}, {230, 70}},    {{70, 5}, {80, 195}},    {{181, 40}, {59, 160}}, {{100, 151}, {101, 49}},
      {{59, 100}, {60, 100}},   {{180, 150}, {181, 151}}, {{0, 0}, {239, 199}},  {{239, 0}, {0, 199}},
  };
  std::mt19937 random(5);
  for (int i = 0; i < 400; ++i)
    lines.push_back({{static_cast<int>(random() % width), static_cast<int>(random() % height)},
                     {static_cast<int>(random() % width), static_cast<int>(random() % height)}});
  PixelShape shape;
  shape.kind = PixelShape::Kind::lines;
  shape.penPixel = 0xFF000000;
  for (const auto& [a, b] : lines) {
    const Point ends[2] = {a, b};
    PixelShapes one;
    one.Add(shape, ends, 2);
    Image full(width, height), clipped(width, height);
    PaintShapes(one, full.View(), whole);
    PaintShapes(one, clipped.View(), clip);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const bool inClip = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
        const uint32_t expected = inClip ? full.pixels[static_cast<size_t>(y * width + x)] : 0xFFFFFFFF;
        ASSERT_EQ(clipped.pixels[static_cast<size_t>(y * width + x)], expected)
            << "line " << a.x << "," << a.y << " - " << b.x << "," << b.y << " at " << x << "," << y;
      }
  }
}

}  // namespace

namespace {

// Small discs, pixel by pixel: the pen takes the pixels of the shape that
// touch a pixel outside it, the brush (solid or hatched) the rest; without
// a pen the brush takes every pixel. '#' pen, 'o' brush, '.' untouched.
TEST(PixelPainter, SmallDiscsTakeTheirPixels) {
  struct Case {
    Rect bounds;
    bool outline;
    BrushStyle brush;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {{1, 1, 8, 8}, true, BrushStyle::solid,
       {"..............",
        "....##........",
        "..##oo##......",
        "..#oooo#......",
        ".#oooooo#.....",
        ".#oooooo#.....",
        "..#oooo#......",
        "..##oo##......",
        "....##........",
        ".............."}},
      {{1, 1, 10, 6}, true, BrushStyle::forwardDiagonal,
       {"..............",
        "....####......",
        "..##....##....",
        ".#.o......#...",
        ".#..o.....#...",
        "..##.o..##....",
        "....####......",
        ".............."}},
      {{2, 1, 6, 8}, false, BrushStyle::solid,
       {"..............",
        "....o.........",
        "...ooo........",
        "..ooooo.......",
        "..ooooo.......",
        "..ooooo.......",
        "..ooooo.......",
        "...ooo........",
        "....o.........",
        ".............."}},
      {{1, 1, 3, 3}, true, BrushStyle::solid,
       {"..............",
        "..#...........",
        ".#o#..........",
        "..#...........",
        ".............."}},
      {{1, 1, 12, 12}, true, BrushStyle::none,
       {"..............",
        ".....####.....",
        "...##....##...",
        "..#........#..",
        "..#........#..",
        ".#..........#.",
        ".#..........#.",
        ".#..........#.",
        ".#..........#.",
        "..#........#..",
        "..#........#..",
        "...##....##...",
        ".....####.....",
        ".............."}},
  };
  for (const Case& c : cases) {
    Image image(14, 14);
    PixelShape shape;
    shape.kind = PixelShape::Kind::ellipse;
    shape.outline = c.outline;
    shape.brush = c.brush;
    shape.penPixel = 0xFF000000;
    shape.brushPixel = 0xFF0000FF;
    const Point corners[2] = {{c.bounds.left, c.bounds.top}, {c.bounds.right, c.bounds.bottom}};
    PixelShapes list;
    list.Add(shape, corners, 2);
    PaintShapes(list, image.View(), {0, 0, 14, 14});
    std::vector<std::string> rows;
    for (int y = 0; y < static_cast<int>(c.rows.size()); ++y) {
      std::string row;
      for (int x = 0; x < 14; ++x) {
        const uint32_t p = image.pixels[static_cast<size_t>(y * 14 + x)];
        row += p == 0xFF000000 ? '#' : p == 0xFF0000FF ? 'o' : '.';
      }
      rows.push_back(row);
    }
    EXPECT_EQ(rows, c.rows) << "disc " << c.bounds.left << "," << c.bounds.top << " - " << c.bounds.right << ","
                            << c.bounds.bottom;
  }
}

}  // namespace
