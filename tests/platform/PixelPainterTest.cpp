// A list of shapes painted at once, from the last to the first, in bands on
// several threads and with long polylines kept in pieces, gives the pixels of
// its shapes painted one by one in their order.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <thread>
#include <utility>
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

// Glyphs of random coverage, some tall enough to reach over several bands,
// two wider than a word of pixels; every other one with its opaque bits
// found, as the glyph source finds them.
std::vector<GlyphMask> RandomMasks(unsigned seed) {
  std::mt19937 random(seed);
  std::vector<GlyphMask> masks(14);
  for (GlyphMask& mask : masks) {
    mask.width = &mask - masks.data() >= 12 ? 60 + static_cast<int>(random() % 90) : 1 + static_cast<int>(random() % 9);
    mask.height = 1 + static_cast<int>(random() % (random() % 4 == 0 ? 60 : 12));
    for (int k = 0; k < mask.width * mask.height; ++k) {
      const unsigned pick = random() % 4;
      mask.coverage.push_back(static_cast<uint8_t>(pick == 0 ? 0 : pick == 1 ? 255 : random() % 256));
    }
    mask.linearLight = random() % 2 == 0;
    if ((&mask - masks.data()) % 2 == 1) mask.FindOpaque();
  }
  return masks;
}

}  // namespace

// Texts among the shapes blend over the shapes before them and lie under the
// shapes after them (and a text's whole pixels over the texts before it),
// whole where their glyphs reach over the bands' limits;
// the same list gathered in parts (one of them empty) and joined at once,
// or two halves joined, paints the same; and so do the parts painted from
// the last, each under those after it, their texts blended at the end.
TEST(PixelPainter, TextsBlendOverTheShapesBeforeThemAndUnderTheShapesAfter) {
  const int counts[] = {60, 3000, 3000};
  for (unsigned seed = 0; seed < 3; ++seed) {
    const int width = 300, height = 260;
    const Rect clip{7, 5, 290, 251};
    const std::vector<GlyphMask> masks = RandomMasks(seed);
    std::mt19937 random(seed + 100);
    const uint32_t colours[] = {0xFF000000, 0xFFFF0000, 0xFF3080C0, 0xFFFFFFFF};
    PixelShapes list, halves[2], quarters[5];
    Image atOnce(width, height), oneByOne(width, height), joined(width, height), joinedAtOnce(width, height),
        under(width, height);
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
        // Laid out about the origin, put at (x, y).
        LaidText text;
        const int x = static_cast<int>(random() % (width + 40)) - 20;
        const int y = static_cast<int>(random() % (height + 40)) - 20;
        for (int n = 1 + static_cast<int>(random() % 5), pen = 0; n > 0; --n) {
          const GlyphMask& mask = masks[random() % masks.size()];
          text.glyphs.push_back({&mask, pen, -static_cast<int>(random() % 4)});
          pen += mask.width - 1;  // neighbours may overlap by a pixel
        }
        text.FindBox();
        const uint32_t colour = colours[random() % 4];
        list.AddText(colour, text, {x, y});
        half.AddText(colour, text, {x, y});
        quarter.AddText(colour, text, {x, y});
        std::vector<PlacedGlyph> placed = text.glyphs;
        for (PlacedGlyph& glyph : placed) glyph = {glyph.mask, glyph.x + x, glyph.y + y};
        BlendGlyphs(placed.data(), placed.size(), colour, oneByOne.pixels.data(), width, clip);
      }
    }
    PaintShapes(list, atOnce.View(), clip);
    EXPECT_EQ(atOnce.pixels, oneByOne.pixels) << "seed " << seed;
    PixelCover cover;
    cover.Reset(under.View(), clip);
    for (int part = 4; part >= 0; --part) PaintShapesUnder(quarters[part], under.View(), cover);
    BlendTextsUnder(cover, under.View());
    EXPECT_EQ(under.pixels, oneByOne.pixels) << "seed " << seed;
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

namespace {

// Items added to a list one at a time: painted at once under the mask, they
// give the pixels of each painted alone in turn.
using AddItem = std::function<void(PixelShapes&)>;

void ExpectPaintedAtOnceAsInTurn(const std::vector<AddItem>& items, int width, int height, const Rect& clip) {
  PixelShapes list;
  for (const AddItem& add : items) add(list);
  Image atOnce(width, height), inTurn(width, height);
  PaintShapes(list, atOnce.View(), clip);
  for (const AddItem& add : items) {
    PixelShapes alone;
    add(alone);
    PaintShapes(alone, inTurn.View(), clip);
  }
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      ASSERT_EQ(atOnce.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)],
                inTurn.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)])
          << "at " << x << "," << y;
}

AddItem Shape(PixelShape::Kind kind, std::vector<Point> points, uint32_t pixel = 0xFF0000FF) {
  PixelShape shape;
  shape.kind = kind;
  shape.penPixel = shape.brushPixel = pixel;
  return [shape, points](PixelShapes& list) { list.Add(shape, points.data(), static_cast<int>(points.size())); };
}

// A solid box without a pen over columns left .. right - 1 and rows top .. bottom - 1.
AddItem Cover(int left, int top, int right, int bottom) {
  PixelShape shape;
  shape.kind = PixelShape::Kind::polygon;
  shape.outline = false;
  shape.brush = BrushStyle::solid;
  shape.brushPixel = 0xFF00FF00;
  const std::vector<Point> corners = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  return [shape, corners](PixelShapes& list) { list.Add(shape, corners.data(), 4); };
}

AddItem Text(const GlyphMask& mask, Point at) {
  return [&mask, at](PixelShapes& list) {
    LaidText text;
    text.glyphs.push_back({&mask, 0, 0});
    text.FindBox();
    list.AddText(0xFFFF0000, text, at);
  };
}

AddItem Stamp(const PixelStamp& stamp, Point at) {
  return [&stamp, at](PixelShapes& list) { list.AddStamp(stamp, at); };
}

// Enough lines along the last row that the list is painted under the mask.
void AddFiller(std::vector<AddItem>& items, int width, int y) {
  for (int k = 0; k < 140; ++k) {
    const int x = k * 7 % width;
    items.push_back(Shape(PixelShape::Kind::lines, {{x, y}, {x + 2, y}}, 0xFF808080));
  }
}

GlyphMask SolidMask(int width, int height) {
  GlyphMask mask;
  mask.width = width;
  mask.height = height;
  mask.coverage.assign(static_cast<size_t>(width * height), 200);
  return mask;
}

PixelStamp SolidStamp(int width, int height) {
  PixelStamp stamp;
  stamp.width = width;
  stamp.height = height;
  stamp.pixels.assign(static_cast<size_t>(width * height), 0xFF0080FF);
  stamp.FindRuns();
  return stamp;
}

}  // namespace

// Every kind of shape under a cover of whole tiles that it passes by one
// column, left or right, or at the clip's edges, shows that column: its box
// holds all it paints.
TEST(PixelPainter, AShapeReachingPastACoverByAColumnShowsThere) {
  const int width = 160, height = 48;
  const Rect clip{8, 0, 152, height};
  const GlyphMask glyph = SolidMask(9, 5);
  const PixelStamp stamp = SolidStamp(4, 4);
  std::vector<AddItem> items;
  AddFiller(items, width, height - 1);
  // Each kind reaches one column left of the cover (15) and one right (144).
  for (const int side : {0, 1}) {
    auto x = [side](int inCover) { return side == 0 ? 15 + inCover : 144 - inCover; };
    items.push_back(Shape(PixelShape::Kind::lines, {{x(25), 9}, {x(0), 9}, {x(30), 11}, {x(40), 11}}));
    items.push_back([x](PixelShapes& list) {  // lines joined one at a time
      PixelShape lines;
      lines.kind = PixelShape::Kind::lines;
      list.AddLine(lines, {x(30), 30}, {x(40), 30});
      list.AddLine(lines, {x(20), 31}, {x(0), 31});
    });
    items.push_back(Shape(PixelShape::Kind::polyline, {{x(30), 13}, {x(0), 15}, {x(10), 17}}));
    items.push_back(Shape(PixelShape::Kind::polygon, {{x(0), 18}, {x(20), 18}, {x(10), 24}}));
    items.push_back(Shape(PixelShape::Kind::ellipse, {{x(0), 20}, {x(12), 30}}));
    items.push_back(Stamp(stamp, {side == 0 ? 15 : 141, 26}));
    items.push_back(Text(glyph, {side == 0 ? 15 : 136, 10}));
  }
  // Wholly under the cover: passed over.
  items.push_back(Shape(PixelShape::Kind::lines, {{16, 12}, {143, 30}}));
  items.push_back(Text(glyph, {16, 8}));
  items.push_back(Stamp(stamp, {136, 28}));
  // Across the clip's edges, a row below the cover.
  items.push_back(Shape(PixelShape::Kind::lines, {{0, 36}, {8, 36}, {151, 38}, {170, 38}}));
  items.push_back(Text(glyph, {-2, 40}));
  items.push_back(Stamp(stamp, {148, 40}));
  items.push_back(Cover(16, 8, 144, 32));
  ExpectPaintedAtOnceAsInTurn(items, width, height, clip);
}

// Columns are kept in 16 bits: one past the range's top reaches any column
// right of it, so that a picture wider than the range paints it whole.
TEST(PixelPainter, AShapeBeyondSixteenBitColumnsShowsWhereItReaches) {
  const int width = 32832, height = 24;
  const GlyphMask glyph = SolidMask(9, 5);
  const PixelStamp stamp = SolidStamp(4, 4);
  std::vector<AddItem> items;
  AddFiller(items, width, height - 1);
  items.push_back(Shape(PixelShape::Kind::lines, {{32710, 2}, {32770, 3}, {-40000, 12}, {5, 12}}));
  items.push_back(Shape(PixelShape::Kind::polyline, {{32760, 4}, {32769, 5}, {40000, 6}}));
  items.push_back(Shape(PixelShape::Kind::polygon, {{32750, 1}, {32768, 1}, {32760, 7}}));
  items.push_back(Shape(PixelShape::Kind::ellipse, {{32740, 0}, {32771, 7}}));
  items.push_back(Stamp(stamp, {32766, 2}));
  items.push_back(Text(glyph, {32760, 1}));
  items.push_back(Text(glyph, {32790, 10}));
  items.push_back(Shape(PixelShape::Kind::lines, {{32800, 9}, {32831, 14}}));
  items.push_back(Cover(32704, 0, 32768, 8));
  items.push_back(Cover(0, 8, 8, 16));
  items.push_back(Cover(32768, 8, 32832, 16));
  ExpectPaintedAtOnceAsInTurn(items, width, height, {0, 0, width, height});
}

// A text under a cover but for one row or one column blends there.
TEST(PixelPainter, ATextShowsWhereItsBoxIsNotTakenWhole) {
  const int width = 96, height = 40;
  const GlyphMask glyph = SolidMask(9, 6);
  std::vector<AddItem> items;
  AddFiller(items, width, height - 1);
  items.push_back(Text(glyph, {20, 16}));  // taken whole
  items.push_back(Text(glyph, {20, 27}));  // its last row free
  items.push_back(Text(glyph, {20, 3}));   // its first row free
  items.push_back(Text(glyph, {8, 20}));   // its first column free
  items.push_back(Text(glyph, {56, 20}));  // its last column free
  items.push_back(Cover(9, 4, 64, 32));
  ExpectPaintedAtOnceAsInTurn(items, width, height, {0, 0, width, height});
}

namespace {

// A cover of a 1400 x 64 picture whose rows 0 .. 31 are taken but for the
// column given: its tiles there are not whole.
PixelCover CoverWithFreeColumn(Image& image, int free) {
  PixelShapes list;
  PixelShape fill;
  fill.kind = PixelShape::Kind::polygon;
  fill.outline = false;
  fill.brush = BrushStyle::solid;
  fill.brushPixel = 0xFF000000;
  for (const auto& [left, right] : {std::pair{0, free}, std::pair{free + 1, image.width}}) {
    const Point corners[4] = {{left, 0}, {right, 0}, {right, 32}, {left, 32}};
    list.Add(fill, corners, 4);
  }
  PixelCover cover;
  cover.Reset(image.View(), {0, 0, image.width, image.height});
  PaintShapesUnder(list, image.View(), cover);
  return cover;
}

}  // namespace

// A box is hidden where every tile it touches is taken whole, however many
// words of tiles a row of it spans, or where it lies outside the picture.
TEST(PixelPainter, ACoverHidesABoxOnlyWhereEveryTileOfItIsWhole) {
  struct Case {
    int freeColumn;
    int64_t top, bottom, left, right;
    bool hidden;
  };
  const Case cases[] = {
      {1300, 0, 31, 0, 1295, true},      // three words of tiles, the last in part
      {1300, 0, 31, 0, 1303, false},     // the free tile in the last word
      {1300, 0, 31, 1296, 1303, false},  // the free tile alone
      {1300, 4, 9, 1304, 1399, true},    // one word, past the free tile
      {600, 0, 31, 0, 1295, false},      // the free tile in the middle word
      {600, 0, 31, 100, 599, true},      // two words, before it
      {600, 0, 35, 0, 100, false},       // a row of tiles not taken
      {600, 8, 15, 1400, 1500, true},    // outside the picture
  };
  for (const Case& c : cases) {
    Image image(1400, 64);
    const PixelCover cover = CoverWithFreeColumn(image, c.freeColumn);
    EXPECT_EQ(cover.Hides(c.top, c.bottom, c.left, c.right), c.hidden)
        << "free column " << c.freeColumn << ", rows " << c.top << ".." << c.bottom << ", columns " << c.left << ".."
        << c.right;
  }
}
