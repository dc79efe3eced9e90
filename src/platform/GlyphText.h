#pragma once
// Text painted by the pixel painter: each glyph a coverage mask, taken once
// from the device that knows the fonts and blended into the pixels with the
// text's colour just as the screen's painter blends it, so that a text keeps
// the pixels it has there.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Canvas.h"

namespace vorn {

// A glyph's coverage, 0 to 255 a pixel, rows of `width` bytes; left and top
// are the place of its first byte from the whole pixel of its pen position.
// Rows blend four pixels at a time: a width of a multiple of four, with
// columns of no coverage, blends fastest. The screen painter blends the
// glyphs of some fonts (those it hints lightly, the fallback fonts of kana
// and kanji among them) in linear light; their masks say so.
struct GlyphMask {
  int left = 0, top = 0;
  int width = 0, height = 0;
  std::vector<uint8_t> coverage;
  bool linearLight = false;
  // A bit for each pixel of coverage 255, the row's first pixel the lowest
  // bit, rows of OpaqueWords() words; empty until found, when the painter
  // takes none of the glyph's pixels ahead of its blend.
  std::vector<uint64_t> opaque;
  int OpaqueWords() const { return (width + 63) / 64; }
  // Finds the opaque bits once the coverage is set.
  void FindOpaque();
};

// The gamma of the screen painter's blend in linear light.
constexpr double kTextGamma = 1.7;

// The coverage whose white on black the screen painter paints as `painted`
// in linear light, for a mask taken that way.
uint8_t LinearCoverageOf(uint8_t painted);

// A glyph at its place in the picture: (x, y) is its mask's first pixel.
struct PlacedGlyph {
  const GlyphMask* mask = nullptr;
  int x = 0, y = 0;
};

// A text's glyphs that show, laid out about a point of its own, and the box
// of their pixels: put anywhere by moving both, as often as it is drawn.
struct LaidText {
  std::vector<PlacedGlyph> glyphs;
  int top = INT32_MAX, bottom = INT32_MIN;
  int64_t left = INT64_MAX, right = INT64_MIN;
  // Keeps the glyphs that show and finds their box, once the glyphs are set.
  void FindBox();
};

// What aligning a text takes: its width and its font's ascent and descent.
struct TextBox {
  int width = 0, ascent = 0, descent = 0;
};

// The letters of a font that a text made of them alone is laid out with, one
// letter after another, the letters of numbers mostly: where such a text
// will lie is known before it is laid out, so that one hidden whole is
// passed over without laying it out.
struct PlainLetters {
  // Each byte's advance in 1/64 pixel, or -1 where it is not one of the letters.
  std::array<int16_t, 256> advance;
  // The box about the whole pixel of a pen position that each mask of the
  // letters, at every offset within that pixel, lies in: columns left ..
  // right, rows top .. bottom from the baseline.
  int left = 0, right = -1, top = 0, bottom = -1;
  int ascent = 0, descent = 0;

  PlainLetters() { advance.fill(-1); }
  // The box (right and bottom excluded) that holds every pixel of the
  // glyphs of the text at p with the alignment (TextAlign bits), or nothing
  // where the text is empty or a byte is not one of the letters.
  std::optional<Rect> Reach(std::string_view utf8, Point p, int align) const;
};

// The device side of the text painting: lays a text out in glyphs whose masks
// stay in place as long as the source lives.
class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // Puts the glyphs of the text in the font into `glyphs`, placed from the
  // left end of its baseline at (0, 0), and its box; false where the text
  // needs the device's own painting (letters that join or kern, scripts of
  // their own, a font whose glyphs blend another way).
  virtual bool Lay(const Font& font, std::string_view utf8, std::vector<PlacedGlyph>& glyphs, TextBox& box) = 0;
  // The same for a text whose glyphs are all known already, without learning
  // anything new: safe on several threads at once while nothing calls Lay.
  // False where something would have to be learnt.
  virtual bool LayKnown(const Font&, std::string_view, std::vector<PlacedGlyph>&, TextBox&) const { return false; }
  // A text the source keeps laid out whole (shaped as a whole, not letter
  // by letter), its glyphs about the left end of its baseline and their box
  // as kept, and its box for aligning it: no copy is made. Null where it
  // keeps none, or leaves the text to LayKnown; what it gives stays as it
  // is until Lay is called. Safe as LayKnown is.
  virtual const LaidText* KeptLaidOut(const Font&, std::string_view, TextBox&) const { return nullptr; }
  // The font's plain letters where it is known already, as long as the
  // source lives; null where it is not or has none. Safe as LayKnown is.
  virtual const PlainLetters* PlainLettersOf(const Font&) const { return nullptr; }
};

// Blends the glyphs in turn, each its own way, in the opaque colour `pixel` (0xFFRRGGBB) into
// the rows of 32-bit pixels within the clip (right and bottom excluded).
void BlendGlyphs(const PlacedGlyph* glyphs, size_t count, uint32_t pixel, uint32_t* bits, std::ptrdiff_t stride,
                 const Rect& clip);

// Pixels a blend leaves as they are: those of the set bits, a bit for each
// pixel from (left, top), rows of `rowWords` 64-bit words. Left is a
// multiple of 64, and the rows cover the clip the blend is given.
struct KeptPixels {
  const uint64_t* words = nullptr;
  std::ptrdiff_t rowWords = 0;
  int left = 0, top = 0;
};

// The same, but for the kept pixels.
void BlendGlyphs(const PlacedGlyph* glyphs, size_t count, uint32_t pixel, uint32_t* bits, std::ptrdiff_t stride,
                 const Rect& clip, const KeptPixels& kept);

}  // namespace vorn
