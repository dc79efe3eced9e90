#include "platform/GlyphText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>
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

// Eight bits as eight bytes, 0xFF for each bit set, the first bit the first byte.
constexpr std::array<uint64_t, 256> kBytesOfBits = [] {
  std::array<uint64_t, 256> bytes{};
  for (unsigned bits = 0; bits < 256; ++bits)
    for (unsigned i = 0; i < 8; ++i)
      if (bits >> i & 1u) bytes[bits] |= uint64_t{0xFF} << (8 * i);
  return bytes;
}();

// A row's kept pixels: a bit for each from its first, the first the lowest;
// none where `bits` is null.
struct RowKept {
  const uint64_t* bits = nullptr;
  // The bits of the `count` (at most 8) pixels from x, a multiple of count.
  unsigned At(int x, int count) const {
    if (!bits) return 0;
    return static_cast<unsigned>(bits[x >> 6] >> (x & 63)) & ((1u << count) - 1);
  }
  bool Kept(int x) const { return bits && (bits[x >> 6] >> (x & 63) & 1u); }
};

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

// Four pixels of whole coverage take the ink as it is.
void BlendRow(uint32_t* row, const uint8_t* coverage, int count, uint32_t ink, RowKept kept) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i solid = _mm_set1_epi32(static_cast<int>(ink));
  const __m128i inks = _mm_unpacklo_epi8(solid, zero);
  int x = 0;
  for (; x + 4 <= count; x += 4) {
    uint32_t four;
    std::memcpy(&four, coverage + x, 4);
    four &= ~static_cast<uint32_t>(kBytesOfBits[kept.At(x, 4)]);
    if (four == 0) continue;
    __m128i* at = reinterpret_cast<__m128i*>(row + x);
    if (four == ~uint32_t{0}) {
      _mm_storeu_si128(at, solid);
      continue;
    }
    __m128i c = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
    c = _mm_unpacklo_epi16(c, c);
    const __m128i pixels = _mm_loadu_si128(at);
    const __m128i low = Blend(_mm_unpacklo_epi8(pixels, zero), inks, _mm_unpacklo_epi32(c, c));
    const __m128i high = Blend(_mm_unpackhi_epi8(pixels, zero), inks, _mm_unpackhi_epi32(c, c));
    _mm_storeu_si128(at, _mm_packus_epi16(low, high));
  }
  for (; x < count; ++x)
    if (coverage[x] && !kept.Kept(x)) row[x] = Blend(row[x], ink, coverage[x]);
}
#else
void BlendRow(uint32_t* row, const uint8_t* coverage, int count, uint32_t ink, RowKept kept) {
  for (int x = 0; x < count; ++x)
    if (coverage[x] && !kept.Kept(x)) row[x] = Blend(row[x], ink, coverage[x]);
}
#endif

// The screen painter's tables of linear light: a channel's 4,081 steps (a
// byte times 16) to light and back, each in 1/256 of a byte's step.
class LinearLight {
 public:
  LinearLight() {
    for (int i = 0; i <= kSteps; ++i) {
      const double step = i / static_cast<double>(kSteps);
      m_toLight[static_cast<size_t>(i)] = static_cast<uint16_t>(std::lround(std::pow(step, kTextGamma) * 0xFF00));
      m_fromLight[static_cast<size_t>(i)] =
          static_cast<uint8_t>((std::lround(std::pow(step, 1 / kTextGamma) * 0xFF00) + 0x80) >> 8);
    }
  }
  // A channel's light, 0 to 65535.
  uint32_t Light(uint32_t channel) const {
    const uint32_t light = m_toLight[channel << 4];
    return light + (light >> 8);
  }
  uint32_t Channel(uint32_t light) const { return m_fromLight[(light - (light >> 8)) >> 4]; }
  // The ink at the coverage over the pixel's channel, both in light.
  uint32_t Blend(uint32_t inkLight, uint32_t pixelLight, uint32_t coverage) const {
    return Channel((inkLight * coverage + pixelLight * (255 - coverage) + 127) / 255);
  }

 private:
  static constexpr int kSteps = 255 * 16;
  std::array<uint16_t, kSteps + 1> m_toLight{};
  std::array<uint8_t, kSteps + 1> m_fromLight{};
};

const LinearLight& Light() {
  static const LinearLight light;
  return light;
}

// The blend in linear light of the ink at the coverage over an opaque pixel.
uint32_t BlendInLight(uint32_t pixel, uint32_t ink, uint32_t coverage) {
  const LinearLight& light = Light();
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8)
    out |= light.Blend(light.Light((ink >> shift) & 0xFF), light.Light((pixel >> shift) & 0xFF), coverage) << shift;
  return out;
}

// Blends in light already made, by pixel, ink and coverage: labels of one
// colour over one ground, and over each other, blend the same few again and
// again.
class LightBlends {
 public:
  uint32_t Blend(uint32_t pixel, uint32_t ink, uint32_t coverage) {
    Made& made = m_made[((pixel * 0x9E3779B1u) ^ (ink * 0x85EBCA77u) ^ (coverage * 0xC2B2AE3Du)) >> (32 - kBits)];
    if (made.pixel != pixel || made.ink != ink || made.coverage != coverage || !made.out) {
      made = {pixel, ink, coverage, BlendInLight(pixel, ink, coverage)};
    }
    return made.out;
  }

 private:
  static constexpr int kBits = 12;
  struct Made {
    uint32_t pixel, ink, coverage, out;  // out: 0 where none was made
  };
  std::array<Made, size_t{1} << kBits> m_made{};
};

// The same blend in linear light. A pixel that is not opaque (one of a
// stamp's not yet painted) blends plainly, as the painter blends it.
void BlendRowInLight(uint32_t* row, const uint8_t* coverage, int count, uint32_t ink, RowKept kept) {
  thread_local LightBlends blends;
  // A stroke's run of pixels of one ground and coverage blends alike.
  uint32_t lastPixel = 0, lastCoverage = 0, lastOut = 0;
  // Eight pixels at a time: most of a glyph's box is bare.
  for (int x = 0; x < count; x += 8) {
    uint64_t eight = 0;
    if (x + 8 <= count)
      std::memcpy(&eight, coverage + x, 8);
    else
      for (int i = count - x; i-- > 0;) eight = eight << 8 | coverage[x + i];
    eight &= ~kBytesOfBits[kept.At(x, 8)];
    for (uint32_t* at = row + x; eight; eight >>= 8, ++at) {
      const auto c = static_cast<uint32_t>(eight & 0xFF);
      if (c == 0) continue;
      const uint32_t pixel = *at;
      if (c == 255) {
        *at = ink;
      } else if (pixel < 0xFF000000u) {
        *at = Blend(pixel, ink, c);
      } else if (pixel == lastPixel && c == lastCoverage) {
        *at = lastOut;
      } else {
        lastPixel = pixel, lastCoverage = c;
        *at = lastOut = blends.Blend(pixel, ink, c);
      }
    }
  }
}

}  // namespace

void GlyphMask::FindOpaque() {
  const int words = OpaqueWords();
  opaque.assign(static_cast<size_t>(words) * static_cast<size_t>(std::max(height, 0)), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (coverage[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] == 255)
        opaque[static_cast<size_t>(y * words + x / 64)] |= uint64_t{1} << (x % 64);
}

void LaidText::FindBox() {
  top = INT32_MAX;
  bottom = INT32_MIN;
  left = INT64_MAX;
  right = INT64_MIN;
  const auto end = std::remove_if(glyphs.begin(), glyphs.end(), [this](const PlacedGlyph& glyph) {
    const GlyphMask& mask = *glyph.mask;
    if (mask.width <= 0 || mask.height <= 0) return true;
    top = std::min(top, glyph.y);
    bottom = std::max(bottom, glyph.y + mask.height - 1);
    left = std::min<int64_t>(left, glyph.x);
    right = std::max<int64_t>(right, int64_t{glyph.x} + mask.width - 1);
    return false;
  });
  glyphs.erase(end, glyphs.end());
}

std::optional<Rect> PlainLetters::Reach(std::string_view utf8, Point p, int align) const {
  // Far longer than any label: the pen must stay within an int.
  constexpr size_t kLongest = 4096;
  if (utf8.empty() || utf8.size() > kLongest || left > right) return std::nullopt;
  int pen = 0, last = 0;  // 1/64 pixel: the end, and the last letter's start
  for (const char byte : utf8) {
    const int step = advance[static_cast<unsigned char>(byte)];
    if (step < 0) return std::nullopt;
    last = pen;
    pen += step;
  }
  // As the text is laid out: its width rounds as the painter's metrics round it.
  const Point origin = TextOrigin(p, align, (pen + 32) >> 6, ascent, descent);
  return Rect{origin.x + left, origin.y + top, origin.x + (last >> 6) + right + 1, origin.y + bottom + 1};
}

uint8_t LinearCoverageOf(uint8_t painted) {
  // White over black at coverage c gives the channel of c / 255 of the light;
  // of the coverages that paint alike, the middle one.
  static const std::array<uint8_t, 256> coverageOf = [] {
    std::array<int, 256> first, last;
    first.fill(-1);
    const LinearLight& light = Light();
    for (int c = 0; c < 256; ++c) {
      const auto p = static_cast<size_t>(c == 255 ? 255 : light.Blend(65535, 0, static_cast<uint32_t>(c)));
      if (first[p] < 0) first[p] = c;
      last[p] = c;
    }
    std::array<uint8_t, 256> table{};
    int before = 0;
    for (size_t p = 0; p < 256; ++p) {
      if (first[p] >= 0) before = (first[p] + last[p]) / 2;
      table[p] = static_cast<uint8_t>(before);
    }
    return table;
  }();
  return coverageOf[painted];
}

namespace {

// Each glyph's rows within the clip: blend(blendRow, coverage, glyph, x0, y, count).
template <class BlendRows>
void ForEachGlyphRow(const PlacedGlyph* glyphs, size_t count, const Rect& clip, BlendRows&& blend) {
  for (const PlacedGlyph* glyph = glyphs; glyph != glyphs + count; ++glyph) {
    const GlyphMask& mask = *glyph->mask;
    const int x0 = std::max(glyph->x, clip.left), x1 = std::min(glyph->x + mask.width, clip.right);
    const int y0 = std::max(glyph->y, clip.top), y1 = std::min(glyph->y + mask.height, clip.bottom);
    if (x0 >= x1) continue;
    const auto blendRow = mask.linearLight ? BlendRowInLight : BlendRow;
    for (int y = y0; y < y1; ++y)
      blend(blendRow, mask.coverage.data() + static_cast<std::ptrdiff_t>(y - glyph->y) * mask.width + (x0 - glyph->x), x0,
            y, x1 - x0);
  }
}

}  // namespace

void BlendGlyphs(const PlacedGlyph* glyphs, size_t count, uint32_t pixel, uint32_t* bits, std::ptrdiff_t stride,
                 const Rect& clip) {
  ForEachGlyphRow(glyphs, count, clip, [&](auto blendRow, const uint8_t* coverage, int x, int y, int width) {
    blendRow(bits + y * stride + x, coverage, width, pixel, RowKept{});
  });
}

void BlendGlyphs(const PlacedGlyph* glyphs, size_t count, uint32_t pixel, uint32_t* bits, std::ptrdiff_t stride,
                 const Rect& clip, const KeptPixels& kept) {
  // A row's kept pixels shifted to its first pixel, a word at a time.
  thread_local std::vector<uint64_t> rowKept;
  ForEachGlyphRow(glyphs, count, clip, [&](auto blendRow, const uint8_t* coverage, int x, int y, int width) {
    const uint64_t* words = kept.words + (y - kept.top) * kept.rowWords;
    const int first = x - kept.left, shift = first & 63;
    const int lastWord = (first + width - 1) >> 6;
    if (width <= 64) {  // a glyph's row mostly: one word of kept pixels, found in registers
      const int w = first >> 6;
      uint64_t word = words[w] >> shift;
      if (shift && w < lastWord) word |= words[w + 1] << (64 - shift);
      const uint64_t row = width == 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1;
      word &= row;
      if (word == row) return;
      return blendRow(bits + y * stride + x, coverage, width, pixel, RowKept{word ? &word : nullptr});
    }
    const int count = (width + 63) >> 6;
    if (rowKept.size() < static_cast<size_t>(count)) rowKept.resize(static_cast<size_t>(count));
    bool anyKept = false, allKept = true;
    for (int k = 0; k < count; ++k) {
      const int w = (first >> 6) + k;
      uint64_t word = words[w] >> shift;
      if (shift && w < lastWord) word |= words[w + 1] << (64 - shift);
      const int left = width - 64 * k;
      const uint64_t row = left >= 64 ? ~uint64_t{0} : (uint64_t{1} << left) - 1;
      word &= row;
      rowKept[static_cast<size_t>(k)] = word;
      anyKept = anyKept || word != 0;
      allKept = allKept && word == row;
    }
    if (allKept) return;
    blendRow(bits + y * stride + x, coverage, width, pixel, RowKept{anyKept ? rowKept.data() : nullptr});
  });
}

}  // namespace vorn
