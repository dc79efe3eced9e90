#include "platform/GlyphText.h"

#include <algorithm>

namespace vorn {
namespace {

// The channels of x times a / 255, each rounded, the screen painter's way.
uint32_t ByteMul(uint32_t x, uint32_t a) {
  uint64_t t = ((uint64_t{x} | (uint64_t{x} << 24)) & 0x00FF00FF00FF00FFull) * a;
  t = (t + ((t >> 8) & 0x00FF00FF00FF00FFull) + 0x0080008000800080ull) >> 8;
  t &= 0x00FF00FF00FF00FFull;
  return static_cast<uint32_t>(t) | static_cast<uint32_t>(t >> 24);
}

}  // namespace

void BlendGlyph(const PlacedGlyph& glyph, uint32_t pixel, uint32_t* bits, std::ptrdiff_t stride, const Rect& clip) {
  const GlyphMask& mask = *glyph.mask;
  const int x0 = std::max(glyph.x, clip.left), x1 = std::min(glyph.x + mask.width, clip.right);
  const int y0 = std::max(glyph.y, clip.top), y1 = std::min(glyph.y + mask.height, clip.bottom);
  for (int y = y0; y < y1; ++y) {
    const uint8_t* coverage = mask.coverage.data() + static_cast<std::ptrdiff_t>(y - glyph.y) * mask.width;
    uint32_t* row = bits + y * stride;
    for (int x = x0; x < x1; ++x) {
      const uint32_t a = coverage[x - glyph.x];
      if (a == 0) continue;
      if (a == 255) {
        row[x] = pixel;
        continue;
      }
      const uint32_t s = ByteMul(pixel, a);
      row[x] = s + ByteMul(row[x], ~s >> 24);
    }
  }
}

}  // namespace vorn
