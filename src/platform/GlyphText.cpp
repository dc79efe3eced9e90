#include "platform/GlyphText.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorn {
namespace {

// The channels of x times a / 255, each rounded, the screen painter's way.
uint32_t ByteMul(uint32_t x, uint32_t a) {
  uint64_t t = ((uint64_t{x} | (uint64_t{x} << 24)) & 0x00FF00FF00FF00FFull) * a;
  t = (t + ((t >> 8) & 0x00FF00FF00FF00FFull) + 0x0080008000800080ull) >> 8;
  t &= 0x00FF00FF00FF00FFull;
  return static_cast<uint32_t>(t) | static_cast<uint32_t>(t >> 24);
}

// The ink at the coverage over the pixel. No coverage leaves the pixel as it
// is and a whole one gives the (opaque) ink, as the painter's own shortcuts do.
uint32_t Blend(uint32_t pixel, uint32_t ink, uint32_t coverage) {
  const uint32_t s = ByteMul(ink, coverage);
  return s + ByteMul(pixel, ~s >> 24);
}

#if defined(__SSE2__)
// The same a channel in each 16-bit lane, four pixels at a time.
__m128i ByteMul(__m128i x, __m128i a) {
  const __m128i t = _mm_mullo_epi16(x, a);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
}

// Two pixels with the opaque ink at their coverages, a channel a lane: the
// ink's part has the coverage for its alpha, which leaves the rest to the pixel.
__m128i Blend(__m128i pixels, __m128i ink, __m128i coverage) {
  return _mm_add_epi16(ByteMul(ink, coverage), ByteMul(pixels, _mm_sub_epi16(_mm_set1_epi16(255), coverage)));
}

void BlendRow(uint32_t* row, const uint8_t* coverage, int count, uint32_t ink) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i inks = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(ink)), zero);
  int x = 0;
  for (; x + 4 <= count; x += 4) {
    uint32_t four;
    std::memcpy(&four, coverage + x, 4);
    if (four == 0) continue;
    __m128i c = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
    c = _mm_unpacklo_epi16(c, c);
    __m128i* at = reinterpret_cast<__m128i*>(row + x);
    const __m128i pixels = _mm_loadu_si128(at);
    const __m128i low = Blend(_mm_unpacklo_epi8(pixels, zero), inks, _mm_unpacklo_epi32(c, c));
    const __m128i high = Blend(_mm_unpackhi_epi8(pixels, zero), inks, _mm_unpackhi_epi32(c, c));
    _mm_storeu_si128(at, _mm_packus_epi16(low, high));
  }
  for (; x < count; ++x)
    if (coverage[x]) row[x] = Blend(row[x], ink, coverage[x]);
}
#else
void BlendRow(uint32_t* row, const uint8_t* coverage, int count, uint32_t ink) {
  for (int x = 0; x < count; ++x)
    if (coverage[x]) row[x] = Blend(row[x], ink, coverage[x]);
}
#endif

}  // namespace

void BlendGlyphs(const PlacedGlyph* glyphs, size_t count, uint32_t pixel, uint32_t* bits, std::ptrdiff_t stride,
                 const Rect& clip) {
  for (const PlacedGlyph* glyph = glyphs; glyph != glyphs + count; ++glyph) {
    const GlyphMask& mask = *glyph->mask;
    const int x0 = std::max(glyph->x, clip.left), x1 = std::min(glyph->x + mask.width, clip.right);
    const int y0 = std::max(glyph->y, clip.top), y1 = std::min(glyph->y + mask.height, clip.bottom);
    if (x0 >= x1) continue;
    for (int y = y0; y < y1; ++y)
      BlendRow(bits + y * stride + x0,
               mask.coverage.data() + static_cast<std::ptrdiff_t>(y - glyph->y) * mask.width + (x0 - glyph->x), x1 - x0,
               pixel);
  }
}

}  // namespace vorn
