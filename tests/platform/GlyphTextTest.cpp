// Glyphs blend into the pixels channel by channel, each rounded as the screen
// painter rounds it, many pixels at a time or one by one alike.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/GlyphText.h"

using namespace vorn;

namespace {

// The screen painter's blend of an opaque ink at a coverage, a channel at a time.
uint32_t ReferenceBlend(uint32_t pixel, uint32_t ink, unsigned coverage) {
  if (coverage == 0) return pixel;
  if (coverage == 255) return ink;
  auto mul = [](unsigned x, unsigned a) {
    const unsigned t = x * a;
    return (t + (t >> 8) + 0x80) >> 8;
  };
  uint32_t out = 0;
  const unsigned rest = 255 - mul(ink >> 24, coverage);
  for (int shift = 0; shift < 32; shift += 8)
    out |= (mul((ink >> shift) & 0xFF, coverage) + mul((pixel >> shift) & 0xFF, rest)) << shift;
  return out;
}

TEST(GlyphText, BlendsRoundEachChannelAsTheScreenPainter) {
  // Written out: red at half coverage over blue, white at a third over black.
  const struct {
    uint32_t pixel, ink;
    uint8_t coverage;
    uint32_t blended;
  } cases[] = {
      {0xFF0000FF, 0xFFFF0000, 128, 0xFF80007F},
      {0xFF000000, 0xFFFFFFFF, 85, 0xFF555555},
      {0xFF123456, 0xFF000000, 0, 0xFF123456},
      {0xFF123456, 0xFF000000, 255, 0xFF000000},
  };
  for (const auto& one : cases) {
    const GlyphMask mask{0, 0, 1, 1, {one.coverage}, false, {}};
    const PlacedGlyph glyph{&mask, 0, 0};
    uint32_t pixel = one.pixel;
    BlendGlyphs(&glyph, 1, one.ink, &pixel, 1, {0, 0, 1, 1});
    EXPECT_EQ(pixel, one.blended) << std::hex << one.pixel << " " << one.ink << " " << int{one.coverage};
    EXPECT_EQ(ReferenceBlend(one.pixel, one.ink, one.coverage), one.blended);
  }
  // Random masks of every width up to 13, over random pixels, clipped on each side.
  std::mt19937 random(3);
  for (int round = 0; round < 400; ++round) {
    GlyphMask mask;
    mask.width = 1 + round % 13;
    mask.height = 1 + static_cast<int>(random() % 5);
    for (int k = 0; k < mask.width * mask.height; ++k) {
      const unsigned pick = random() % 4;
      mask.coverage.push_back(static_cast<uint8_t>(pick == 0 ? 0 : pick == 1 ? 255 : random() % 256));
    }
    const int width = 16, height = 8;
    std::vector<uint32_t> pixels(width * height);
    for (uint32_t& p : pixels) p = 0xFF000000 | (random() & 0xFFFFFF);
    std::vector<uint32_t> expected = pixels;
    const uint32_t ink = 0xFF000000 | (random() & 0xFFFFFF);
    const PlacedGlyph glyph{&mask, static_cast<int>(random() % 8) - 3, static_cast<int>(random() % 6) - 2};
    const Rect clip{static_cast<int>(random() % 3), static_cast<int>(random() % 2), width - static_cast<int>(random() % 3), height};
    for (int y = 0; y < mask.height; ++y)
      for (int x = 0; x < mask.width; ++x) {
        const int px = glyph.x + x, py = glyph.y + y;
        if (px < clip.left || px >= clip.right || py < clip.top || py >= clip.bottom) continue;
        uint32_t& p = expected[static_cast<size_t>(py * width + px)];
        p = ReferenceBlend(p, ink, mask.coverage[static_cast<size_t>(y * mask.width + x)]);
      }
    BlendGlyphs(&glyph, 1, ink, pixels.data(), width, clip);
    ASSERT_EQ(pixels, expected) << "round " << round;
  }
}

// Kana and kanji of the fallback fonts blend in linear light (gamma 1.7): white
// at half coverage over black is 170, not 128. A pixel not yet painted (no
// alpha, as in a stamp) blends plainly, as the painter blends it.
TEST(GlyphText, MasksInLinearLightBlendInLight) {
  const struct {
    uint32_t pixel, ink;
    uint8_t coverage;
    uint32_t blended;
  } cases[] = {
      {0xFF000000, 0xFFFFFFFF, 128, 0xFFAAAAAA},
      {0xFFFFFFFF, 0xFF000000, 128, 0xFFA9A9A9},
      {0xFF123456, 0xFF000000, 0, 0xFF123456},
      {0xFF123456, 0xFF00FF00, 255, 0xFF00FF00},
      {0x00000000, 0xFFFFFFFF, 128, 0x80808080},
  };
  for (const auto& one : cases) {
    const GlyphMask mask{0, 0, 1, 1, {one.coverage}, true, {}};
    const PlacedGlyph glyph{&mask, 0, 0};
    uint32_t pixel = one.pixel;
    BlendGlyphs(&glyph, 1, one.ink, &pixel, 1, {0, 0, 1, 1});
    EXPECT_EQ(pixel, one.blended) << std::hex << one.pixel << " " << one.ink << " " << int{one.coverage};
  }
  // A mask taken white on black reads back the coverage that painted it.
  EXPECT_EQ(LinearCoverageOf(0), 0);
  EXPECT_EQ(LinearCoverageOf(170), 128);
  EXPECT_EQ(LinearCoverageOf(255), 255);
}

// Kept pixels stay as they were, however the glyph lies over the words of
// the kept bits; every other pixel blends as without them.
TEST(GlyphText, KeptPixelsStayAsTheyWere) {
  std::mt19937 random(7);
  const int width = 150, height = 6;
  for (int round = 0; round < 200; ++round) {
    GlyphMask mask;
    mask.width = 4 * (1 + static_cast<int>(random() % 20));
    mask.height = 1 + static_cast<int>(random() % 5);
    mask.linearLight = round % 2 == 1;
    for (int k = 0; k < mask.width * mask.height; ++k) mask.coverage.push_back(static_cast<uint8_t>(random() % 256));
    std::vector<uint32_t> pixels(width * height);
    for (uint32_t& p : pixels) p = 0xFF000000 | (random() & 0xFFFFFF);
    const Rect box{static_cast<int>(random() % 70), 0, width, height};
    const int left = box.left & ~63;
    const std::ptrdiff_t rowWords = (width - 1) / 64 - left / 64 + 1;
    std::vector<uint64_t> words(static_cast<size_t>(rowWords * height));
    for (uint64_t& w : words) w = (uint64_t{random()} << 32 | random()) & (uint64_t{random()} << 32 | random());
    const PlacedGlyph glyph{&mask, static_cast<int>(random() % 100) - 10, static_cast<int>(random() % 4) - 1};
    std::vector<uint32_t> expected = pixels;
    BlendGlyphs(&glyph, 1, 0xFF2080C0, expected.data(), width, box);
    for (int y = 0; y < height; ++y)
      for (int x = box.left; x < width; ++x)
        if (words[static_cast<size_t>(y * rowWords + (x - left) / 64)] >> ((x - left) & 63) & 1u)
          expected[static_cast<size_t>(y * width + x)] = pixels[static_cast<size_t>(y * width + x)];
    BlendGlyphs(&glyph, 1, 0xFF2080C0, pixels.data(), width, box, {words.data(), rowWords, left, 0});
    ASSERT_EQ(pixels, expected) << "round " << round;
  }
}

}  // namespace

// Where a text of plain letters lies before it is laid out: a letter two
// pixels wide (128/64) whose masks reach a pixel left of the pen and three
// right of it, from four rows over the baseline to one under it.
TEST(GlyphText, PlainLettersReachFromTheAdvancesAndTheMasksBox) {
  PlainLetters plain;
  plain.advance['1'] = 128;
  plain.advance['.'] = 64;
  plain.left = -1, plain.right = 3, plain.top = -4, plain.bottom = 1;
  plain.ascent = 5, plain.descent = 2;
  const int bottomCenter = static_cast<int>(TextAlign::bottom) | static_cast<int>(TextAlign::center);
  const int topRight = static_cast<int>(TextAlign::top) | static_cast<int>(TextAlign::right);
  const int baselineLeft = static_cast<int>(TextAlign::baseline) | static_cast<int>(TextAlign::left);
  struct Case {
    std::string_view text;
    int align;
    Rect reach;
  };
  // "11.1" is 7 pixels wide, its last letter's pen 5 pixels on; a text at (20, 30).
  const Case cases[] = {
      {"1", baselineLeft, {19, 26, 24, 32}},
      {"11.1", baselineLeft, {19, 26, 29, 32}},
      {"11.1", bottomCenter, {16, 24, 26, 30}},
      {"11.1", topRight, {12, 31, 22, 37}},
  };
  for (const Case& c : cases) {
    const std::optional<Rect> reach = plain.Reach(c.text, {20, 30}, c.align);
    ASSERT_TRUE(reach) << c.text;
    EXPECT_EQ(*reach, c.reach) << c.text << " " << c.align;
  }
  // Nothing is known of an empty text or of one with another letter.
  for (const std::string_view text : {"", "1a", "1 1", "\xE6\x9D\x90"})
    EXPECT_FALSE(plain.Reach(text, {20, 30}, baselineLeft)) << text;
  EXPECT_FALSE(PlainLetters().Reach("1", {20, 30}, baselineLeft));
}
