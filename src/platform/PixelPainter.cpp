#include "platform/PixelPainter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <utility>

#include "platform/Workers.h"

namespace vorn {
namespace {

// Lists with fewer points than this are painted on the calling thread, and
// the smallest in their order without a mask.
constexpr size_t kBandedWork = 4096;
constexpr size_t kMaskedWork = 256;
// A band meets every edge of a line that reaches it, wherever its pixels
// lie, and only the rows of a disc or a text that lie in it: lists of
// lines are painted in few bands a thread, lists of discs and texts in more,
// which even out better.
constexpr int kFewestBandsPerThread = 2, kMostBandsPerThread = 8;
// The blend of the waiting texts is shared out finer: what a text costs is known less well.
constexpr int kBlendSharesPerThread = 4;
constexpr int kFewestBandRows = 16;
// Rough costs for balancing bands, in pixels of a span: a line's pixels are
// stepped and tested one by one; a row of a fill or an ellipse costs its
// setting up and its width.
constexpr double kLinePixelCost = 8, kRowCost = 16;
// A glyph counts as this many points of a shape, and each column of a
// text's box as this much of a span.
constexpr size_t kGlyphWork = 8;
constexpr double kGlyphPixelCost = 2;
// Lines and polylines are kept in shapes of this many points, a polyline's
// within about this many rows.
constexpr int kLinesChunk = static_cast<int>(PixelShapes::kLinesChunk);
constexpr int kPieceRows = 32;
// Ellipses up to this size keep their rows.
constexpr int64_t kKeptEllipse = 256;
constexpr size_t kKeptEllipseSizes = 4096;
// How many shapes back a disc or polygon looks for one just like it.
constexpr size_t kLookBack = 8;
// How far ahead of the painting the shapes, and their points, are asked from memory.
constexpr size_t kAheadShapes = 16, kAheadPoints = 4;

// The pixels of the word's set bits from `at` take the pixel, a run of
// neighbouring bits at a time: a disc's row or a fill is mostly one run.
void FillBits(uint32_t* at, uint64_t bits, uint32_t pixel) {
  while (bits) {
    const int first = std::countr_zero(bits), count = std::countr_one(bits >> first);
    std::fill_n(at + first, count, pixel);
    if (first + count == 64) return;
    bits &= ~uint64_t{0} << (first + count);
  }
}

// The eight rows of a hatch, bit k for the pixels whose x is k modulo 8; the
// pattern starts at the device's origin, as on the screen. 0xFF for solid.
unsigned HatchRow(BrushStyle style, int y) {
  const int row = y & 7;
  const unsigned horizontal = row == 3 ? 0xFFu : 0u, vertical = 1u << 4;
  const unsigned forward = 1u << row, backward = 1u << (7 - row);
  switch (style) {
    case BrushStyle::horizontal: return horizontal;
    case BrushStyle::vertical: return vertical;
    case BrushStyle::forwardDiagonal: return forward;
    case BrushStyle::backwardDiagonal: return backward;
    case BrushStyle::cross: return horizontal | vertical;
    case BrushStyle::diagonalCross: return forward | backward;
    case BrushStyle::solid:
    case BrushStyle::none: break;
  }
  return 0xFFu;
}

template <class Int>
Int FloorDiv(Int a, Int b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv<int64_t>(-a, b); }

// The steps of a line along its major axis u (minor v): a pixel at each u in
// [from, to), its v in 16.16 fixed point starting at v and moving by inc.
struct LineSteps {
  int64_t from = 0, to = 0, v = 0, inc = 0;
};

// A line with ends in 1/64 pixel as the screen's one-pixel pen draws it: a
// pixel for each u from the pixel nearest the first end to the one nearest
// the last, both included, its v taken half a pixel on; only the steps with u
// in [uLow, uHigh) and v in [vLow, vHigh).
LineSteps StepsOf(int64_t u1, int64_t v1, int64_t u2, int64_t v2, int64_t uLow, int64_t uHigh, int64_t vLow,
                  int64_t vHigh) {
  if (u1 > u2) {
    std::swap(u1, u2);
    std::swap(v1, v2);
  }
  const int64_t inc = u2 == u1 ? 0 : (v2 - v1) * 65536 / (u2 - u1);
  int64_t v = v1 * 1024 - (inc >> 1);
  u1 -= 32;
  u2 += 32;
  const int64_t first = (u1 + 32) >> 6, end = (u2 + 32) >> 6;
  v += (first * 64 + (inc > 0 ? 32 : 0) - u1) * inc >> 6;
  int64_t from = std::max(first, uLow), to = std::min(end, uHigh);
  const int64_t lowV = vLow * 65536, highV = vHigh * 65536;
  // Steps whose first and last lie within the v range all do (the divisions
  // below cost more than all else here).
  const int64_t vFrom = v + (from - first) * inc, vLast = v + (to - 1 - first) * inc;
  if (from < to && std::min(vFrom, vLast) >= lowV && std::max(vFrom, vLast) < highV) {
  } else if (inc > 0) {
    from = std::max(from, first + CeilDiv(lowV - v, inc));
    to = std::min(to, first + CeilDiv(highV - v, inc));
  } else if (inc < 0) {
    from = std::max(from, first + CeilDiv(v - highV + 1, -inc));
    to = std::min(to, first + CeilDiv(v - lowV + 1, -inc));
  } else if (v < lowV || v >= highV) {
    return {};
  }
  return {from, to, v + (from - first) * inc, inc};
}

// Long lists are read in this many runs of shapes a worker, one a job.
constexpr size_t kChunkedShapes = 16384;
constexpr int kChunksPerThread = 2;

int ChunksOf(const PixelShapes& list) {
  return list.shapes.size() < kChunkedShapes ? 1 : kChunksPerThread * WorkerCount();
}

// The shapes of run `chunk` of `chunks`: from the first to one past the last.
std::pair<size_t, size_t> ChunkOf(const PixelShapes& list, int chunks, int chunk) {
  const size_t count = list.shapes.size();
  return {count * static_cast<size_t>(chunk) / static_cast<size_t>(chunks),
          count * static_cast<size_t>(chunk + 1) / static_cast<size_t>(chunks)};
}

// The rows of the list's shapes, one past the last.
std::pair<int, int> RowsOf(const PixelShapes& list) {
  const int chunks = ChunksOf(list);
  std::vector<std::pair<int, int>> rows(static_cast<size_t>(chunks), {INT32_MAX, INT32_MIN});
  ParallelFor(chunks, [&](int chunk) {
    // Kept here and stored once: the chunks' results share cache lines.
    const auto [first, end] = ChunkOf(list, chunks, chunk);
    int top = INT32_MAX, bottom = INT32_MIN;
    for (size_t i = first; i < end; ++i) {
      top = std::min(top, list.shapes[i].top);
      bottom = std::max(bottom, list.shapes[i].bottom);
    }
    rows[static_cast<size_t>(chunk)] = {top, bottom};
  });
  int top = INT32_MAX, bottom = INT32_MIN;
  for (const auto& [chunkTop, chunkBottom] : rows) {
    top = std::min(top, chunkTop);
    bottom = std::max(bottom, chunkBottom);
  }
  return {top, bottom == INT32_MAX ? bottom : bottom + 1};
}

// A noted text's glyphs blended over its box within the clip, but for the
// pixels that were taken at its turn: kept as they were.
void BlendNoted(const PixelShapes& list, const NotedText& text, const std::vector<uint64_t>& takenWords,
                PixelImage image, const Rect& clip) {
  const PixelShape& shape = *text.shape;
  const PlacedGlyph* glyphs = list.glyphs.data() + shape.first;
  const Rect box{std::max(static_cast<int>(text.left), clip.left), std::max(static_cast<int>(text.top), clip.top),
                 std::min(static_cast<int>(text.right) + 1, clip.right),
                 std::min(static_cast<int>(text.bottom) + 1, clip.bottom)};
  if (text.taken == kNoneTaken) return BlendGlyphs(glyphs, shape.count, shape.penPixel, image.bits, image.stride, box);
  const KeptPixels kept{takenWords.data() + text.taken, text.rowWords, text.keptLeft, text.keptTop};
  BlendGlyphs(glyphs, shape.count, shape.penPixel, image.bits, image.stride, box, kept);
}

// The painting of one band of rows: masked, from the last shape to the
// first with a coverage mask of its own, or a cover's; else in the shapes'
// order.
class BandPainter {
 public:
  BandPainter(PixelImage image, const Rect& clip, bool masked)
      : m_image(image), m_clip(clip), m_words((image.width + 63) / 64), m_bMasked(masked),
        m_tileColumns(m_words * 8), m_wholeWords((m_tileColumns + 63) / 64), m_nRowOrigin(clip.top),
        m_texts(Kept<NotedText>()), m_takenWords(Kept<uint64_t>()) {
    if (!masked) return;
    const auto rows = static_cast<size_t>(std::max(0, clip.bottom - clip.top)), tileRows = (rows + 7) / 8;
    m_ownMask.assign(static_cast<size_t>(m_words) * rows, 0);
    m_ownTiles.assign(static_cast<size_t>(m_tileColumns) * tileRows, 0);
    m_ownWhole.assign(static_cast<size_t>(m_wholeWords) * tileRows, 0);
    m_mask = m_ownMask.data();
    m_tiles = m_ownTiles.data();
    m_whole = m_ownWhole.data();
  }
  // Under what the cover holds, in its mask and its tiles, which start at
  // the picture's first row; the texts are noted in `texts` and wait there.
  // The clip's rows must hold whole tiles but at the cover's own edges.
  BandPainter(PixelImage image, const Rect& clip, PixelCover& cover, PixelCover::Texts& texts)
      : m_image(image), m_clip(clip), m_words(cover.words), m_bMasked(true), m_tileColumns(cover.tileColumns),
        m_wholeWords(cover.wholeWords), m_nRowOrigin(0), m_bTextsWait(true), m_texts(texts.texts),
        m_takenWords(texts.takenWords), m_mask(cover.mask.data()), m_tiles(cover.tiles.data()),
        m_whole(cover.whole.data()) {}

  void Paint(const PixelShapes& list) {
    const size_t count = list.shapes.size();
    PaintLastFirst(list, count, [count](size_t k) { return count - 1 - k; });
  }

  // The shapes of the given places, last first.
  void Paint(const PixelShapes& list, const uint32_t* places, size_t count) {
    PaintLastFirst(list, count, [places](size_t k) { return places[k]; });
  }

 private:
  // The shapes at place(0) .. place(count - 1), the last shape first under
  // the mask, in their order without one. A text reached under the mask notes
  // which pixels of its box the shapes after it took, and blends once all is
  // painted, the texts in their order: over the shapes before it, under those
  // after it, as if painted in turn.
  template <class Place>
  void PaintLastFirst(const PixelShapes& list, size_t count, Place place) {
    auto shapeAt = [&](size_t k) -> const PixelShape& { return list.shapes[place(k)]; };
    if (!m_bMasked) {
      for (size_t k = count; k-- > 0;) Paint(list, shapeAt(k));
      return;
    }
    m_texts.clear();
    m_takenWords.clear();
    for (size_t k = 0; k < count; ++k) {
      // The shapes lie far apart in memory: ask for those a little further
      // on, and for the points of the next few, ahead of time.
      if (k + kAheadShapes < count) __builtin_prefetch(&shapeAt(k + kAheadShapes));
      if (k + kAheadPoints < count) __builtin_prefetch(list.points.data() + shapeAt(k + kAheadPoints).first);
      const PixelShape& shape = shapeAt(k);
      // Under heavy overdraw most shapes and texts are passed over here,
      // by their box alone.
      if (Hidden(shape)) continue;
      if (shape.kind == PixelShape::Kind::text)
        NoteText(list, shape);
      else
        Paint(list, shape);
    }
    if (m_bTextsWait) return;
    for (auto text = m_texts.rbegin(); text != m_texts.rend(); ++text)
      BlendNoted(list, *text, m_takenWords, m_image, m_clip);
  }

  void NoteText(const PixelShapes& list, const PixelShape& shape) {
    const int64_t top = std::max<int64_t>(shape.top, m_clip.top);
    const int64_t bottom = std::min<int64_t>(shape.bottom, m_clip.bottom - 1);
    const int64_t left = std::max<int64_t>(shape.left, m_clip.left);
    const int64_t right = std::min<int64_t>(shape.RightOf(), m_clip.right - 1);
    if (top > bottom || left > right) return;
    // The mask's words over the box are copied as they are read, and kept
    // where some of its pixels are taken.
    const size_t end = m_takenWords.size();
    const int words = static_cast<int>((right >> 6) - (left >> 6) + 1);
    m_takenWords.resize(end + static_cast<size_t>(words * (bottom - top + 1)));
    NotedText noted{&shape, left, right, top, bottom, end, static_cast<int>(left & ~int64_t{63}),
                    static_cast<int>(top), words};
    const Taken taken = CopyTaken(noted, m_takenWords.data() + end);
    if (taken != Taken::some) {
      m_takenWords.resize(end);
      noted.taken = kNoneTaken;
    }
    // A text whose box is taken whole shows nothing.
    if (taken == Taken::all) return;
    m_texts.push_back(noted);
    // Outside the box of its free pixels all are taken already.
    if (!TakeOpaqueRows(list, shape, noted.top, noted.bottom, noted.left, noted.right)) TakeOpaquePixels(list, shape);
  }

  // How much of a noted text's box is taken, the mask's words over it
  // copied to `copy` a row of them after another as they are read; the box
  // is shrunk to the pixels that are free. Most of a text piled under others
  // is taken, and its glyphs' rows there need not be met again.
  enum class Taken { none, some, all };
  Taken CopyTaken(NotedText& text, uint64_t* copy) {
    const int64_t firstWord = text.left >> 6, lastWord = text.right >> 6;
    int64_t top = INT64_MAX, bottom = INT64_MIN, left = INT64_MAX, right = INT64_MIN;
    bool anyTaken = false;
    for (int64_t y = text.top; y <= text.bottom; ++y) {
      const uint64_t* mask = MaskRow(y);
      for (int64_t w = firstWord; w <= lastWord; ++w) {
        uint64_t range = ~uint64_t{0};
        if (w == firstWord) range &= ~uint64_t{0} << (text.left & 63);
        if (w == lastWord) range &= ~uint64_t{0} >> (63 - (text.right & 63));
        *copy++ = mask[w];
        anyTaken |= (range & mask[w]) != 0;
        const uint64_t free = range & ~mask[w];
        if (!free) continue;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, w * 64 + std::countr_zero(free));
        right = std::max(right, w * 64 + 63 - std::countl_zero(free));
      }
    }
    if (top > bottom) return Taken::all;
    text.top = top, text.bottom = bottom, text.left = left, text.right = right;
    return anyTaken ? Taken::some : Taken::none;
  }

  // The pixels a text covers whole end in its ink whatever lies under them:
  // taken once it is noted, so that the shapes and the texts before it pass
  // them over. Labels piled on each other blend only where they show. Only
  // work is saved: the pixels are those of the text blended over them all.
  void TakeOpaquePixels(const PixelShapes& list, const PixelShape& shape) {
    for (const PlacedGlyph* glyph = list.glyphs.data() + shape.first; glyph != list.glyphs.data() + shape.first + shape.count;
         ++glyph) {
      const GlyphMask& mask = *glyph->mask;
      const int64_t x0 = std::max<int64_t>(glyph->x, m_clip.left);
      const int64_t x1 = std::min<int64_t>(int64_t{glyph->x} + mask.width, m_clip.right);
      const int64_t y0 = std::max<int64_t>(glyph->y, m_clip.top);
      const int64_t y1 = std::min<int64_t>(int64_t{glyph->y} + mask.height, m_clip.bottom);
      if (x0 < x1 && !mask.opaque.empty()) TakeOpaqueBits(mask, glyph->x, glyph->y, x0, x1, y0, y1);
    }
  }

  // The same for a text whose box within the clip (rows top .. bottom,
  // columns left .. right) spans few words of the mask and few rows: its
  // glyphs' bits are gathered into the box's words a row at a time first,
  // so that the mask and its tiles are met once a word of a row rather than
  // once a glyph. False, with nothing taken, where the text is larger.
  bool TakeOpaqueRows(const PixelShapes& list, const PixelShape& shape, int64_t top, int64_t bottom, int64_t left,
                      int64_t right) {
    constexpr int64_t kMostRows = 64, kMostWords = 8;
    const int64_t firstWord = left >> 6, words = (right >> 6) - firstWord + 1;
    if (words > kMostWords || bottom - top >= kMostRows) return false;
    std::array<uint64_t, kMostRows * kMostWords> gathered;
    std::fill_n(gathered.begin(), (bottom - top + 1) * words, uint64_t{0});
    const PlacedGlyph* const first = list.glyphs.data() + shape.first;
    for (const PlacedGlyph* glyph = first; glyph != first + shape.count; ++glyph) {
      const GlyphMask& mask = *glyph->mask;
      if (mask.opaque.empty()) continue;
      if (mask.width > 64) return false;  // nothing is taken yet: the bits are only gathered
      // The glyph's first column from the first word's first column.
      const int64_t offset = glyph->x - 64 * firstWord;
      if (offset <= -64 || offset >= 64 * words) continue;
      const int64_t w = offset < 0 ? 0 : offset >> 6;
      const int shift = static_cast<int>(offset & 63);
      const int64_t y0 = std::max<int64_t>(glyph->y, top), y1 = std::min<int64_t>(int64_t{glyph->y} + mask.height - 1, bottom);
      for (int64_t y = y0; y <= y1; ++y) {
        const uint64_t bits = mask.opaque[static_cast<size_t>(y - glyph->y)];
        uint64_t* row = gathered.data() + (y - top) * words;
        if (offset < 0) {
          row[0] |= bits >> (64 - shift);
          continue;
        }
        row[w] |= bits << shift;
        if (shift && w + 1 < words) row[w + 1] |= bits >> (64 - shift);
      }
    }
    const uint64_t firstColumns = ~uint64_t{0} << (left & 63), lastColumns = ~uint64_t{0} >> (63 - (right & 63));
    for (int64_t y = top; y <= bottom; ++y) {
      const uint64_t* row = gathered.data() + (y - top) * words;
      uint64_t* mask = MaskRow(y);
      for (int64_t k = 0; k < words; ++k) {
        uint64_t bits = row[k];
        if (k == 0) bits &= firstColumns;
        if (k == words - 1) bits &= lastColumns;
        if (bits) TakeWord(y, mask, firstWord + k, bits);
      }
    }
    return true;
  }

  // Those of a glyph from its mask's opaque bits, a word of its row at a time, for the glyph's first pixel at
  // (gx, gy) and its pixels in columns x0 .. x1 - 1 and rows y0 .. y1 - 1,
  // all within the clip.
  void TakeOpaqueBits(const GlyphMask& mask, int64_t gx, int64_t gy, int64_t x0, int64_t x1, int64_t y0, int64_t y1) {
    const int words = mask.OpaqueWords();
    for (int64_t y = y0; y < y1; ++y) {
      const uint64_t* bits = mask.opaque.data() + (y - gy) * words;
      uint64_t* row = MaskRow(y);
      for (int k = 0; k < words; ++k) {
        const int64_t column = gx + 64 * int64_t{k};  // of the word's lowest bit
        const int64_t from = std::max<int64_t>(x0 - column, 0), to = std::min<int64_t>(x1 - column, 64);
        if (from >= to) continue;
        uint64_t word = bits[k] & (~uint64_t{0} << from);
        if (to < 64) word &= (uint64_t{1} << to) - 1;
        if (!word) continue;
        const int64_t w = column >> 6;
        const int shift = static_cast<int>(column & 63);
        // The bits that land in each of the two words of the picture's row.
        if (const uint64_t low = word << shift) TakeWord(y, row, w, low);
        if (shift) {
          if (const uint64_t high = word >> (64 - shift)) TakeWord(y, row, w + 1, high);
        }
      }
    }
  }

  void TakeWord(int64_t y, uint64_t* row, int64_t w, uint64_t bits) {
    const uint64_t fresh = bits & ~row[w];
    if (!fresh) return;
    row[w] |= fresh;
    NoteTaken(y, w, fresh);
  }

  void Paint(const PixelShapes& list, const PixelShape& shape) {
    if (shape.top > shape.bottom) return;  // no rows: a text with no glyphs, or a shape painted over
    if (shape.kind == PixelShape::Kind::stamp) return Stamp(shape, list.stamps[shape.first]);
    if (shape.kind != PixelShape::Kind::text) {
      return Paint(shape, list.points.data() + shape.first);
    }
    if (shape.bottom < m_clip.top || shape.top >= m_clip.bottom) return;
    BlendGlyphs(list.glyphs.data() + shape.first, shape.count, shape.penPixel, m_image.bits, m_image.stride, m_clip);
  }

  // Whether every tile that holds a pixel the shape may paint (all within
  // its box) is taken whole, so that it paints nothing: a test of a few
  // bytes where the shape's own pixels would cost far more.
  bool Hidden(const PixelShape& shape) {
    return Hidden(shape.top, shape.bottom, shape.left, shape.RightOf());
  }
  // The same for the box of the rows and columns given.
  bool Hidden(int64_t top, int64_t bottom, int64_t left, int64_t right) {
    return TilesWhole(m_whole, m_wholeWords, m_nRowOrigin, m_clip, top, bottom, left, right);
  }

  void Paint(const PixelShape& shape, const Point* points) {
    const int count = static_cast<int>(shape.count);
    switch (shape.kind) {
      case PixelShape::Kind::lines:
        for (int i = 0; i + 1 < count; i += 2) Line(points[i], points[i + 1], shape.penPixel);
        break;
      case PixelShape::Kind::polyline:
        Outline(points, count, false, shape.penPixel);
        break;
      case PixelShape::Kind::polygon:
        // The edge lies over the inside: painted first under a mask, it keeps its pixels.
        if (shape.outline && m_bMasked) Outline(points, count, true, shape.penPixel);
        if (shape.brush != BrushStyle::none) Fill(points, count, shape.brush, shape.brushPixel);
        if (shape.outline && !m_bMasked) Outline(points, count, true, shape.penPixel);
        break;
      case PixelShape::Kind::ellipse:
        if (count == 2) Ellipse(shape, points[0], points[1]);
        break;
      case PixelShape::Kind::text:
      case PixelShape::Kind::stamp:
        break;
    }
  }

  // A stamp's pixels within the clip; under the mask only the free ones.
  void Stamp(const PixelShape& shape, const PlacedStamp& placed) {
    const PixelStamp& stamp = *placed.stamp;
    const int64_t left = std::max<int64_t>(placed.x, m_clip.left);
    const int64_t right = std::min<int64_t>(int64_t{placed.x} + stamp.width - 1, m_clip.right - 1);
    if (left > right) return;
    const int64_t top = std::max<int64_t>(shape.top, m_clip.top);
    const int64_t bottom = std::min<int64_t>(shape.bottom, m_clip.bottom - 1);
    for (int64_t y = top; y <= bottom; ++y) {
      const int64_t line = y - placed.y;
      const uint32_t* pixels = stamp.pixels.data() + line * stamp.width - placed.x;  // at picture column 0
      uint32_t* row = m_image.bits + y * m_image.stride;
      uint64_t* mask = m_bMasked ? MaskRow(y) : nullptr;
      for (uint32_t r = stamp.rowRuns[static_cast<size_t>(line)]; r < stamp.rowRuns[static_cast<size_t>(line) + 1]; ++r) {
        const PixelStamp::Run& run = stamp.runs[r];
        const int64_t x0 = std::max<int64_t>(int64_t{placed.x} + run.x, left);
        const int64_t x1 = std::min<int64_t>(int64_t{placed.x} + run.x + run.count - 1, right);
        if (!m_bMasked) {
          if (x0 <= x1) std::copy(pixels + x0, pixels + x1 + 1, row + x0);
          continue;
        }
        for (int64_t x = x0; x <= x1; ++x) {
          uint64_t& word = mask[x >> 6];
          const uint64_t bit = uint64_t{1} << (x & 63);
          if (word & bit) continue;
          word |= bit;
          CountTaken(y, x >> 3, 1);
          row[x] = pixels[x];
        }
      }
    }
  }

  uint64_t* MaskRow(int64_t y) { return m_mask + (y - m_nRowOrigin) * m_words; }
  // The count of taken pixels in each tile of 8 x 8, from the mask's top
  // row, for the tiles of row y. A tile cut by the band's or the clip's edge
  // is never whole.
  uint8_t* TileRow(int64_t y) { return m_tiles + ((y - m_nRowOrigin) >> 3) * m_tileColumns; }
  static constexpr uint8_t kWholeTile = 64;
  // A bit for each tile of row y's tiles, set once it is whole: a box's
  // tiles are told whole a word at a time.
  uint64_t* WholeRow(int64_t y) { return m_whole + ((y - m_nRowOrigin) >> 3) * m_wholeWords; }
  // Counts `count` more taken pixels in tile t of row y.
  void CountTaken(int64_t y, int64_t t, int count) {
    uint8_t& tile = TileRow(y)[t];
    tile = static_cast<uint8_t>(tile + count);
    if (tile == kWholeTile) WholeRow(y)[t >> 6] |= uint64_t{1} << (t & 63);
  }
  // Notes the fresh pixels of word w of row y in their tiles.
  void NoteTaken(int64_t y, int64_t w, uint64_t fresh) {
    if (fresh == ~uint64_t{0}) {
      for (int t = 0; t < 8; ++t) CountTaken(y, w * 8 + t, 8);
      return;
    }
    // A tile's eight columns of the word at a time. (The count of a byte's
    // bits is looked up: the build's processor may count no bits itself.)
    static constexpr auto kBits = [] {
      std::array<uint8_t, 256> bits{};
      for (int b = 1; b < 256; ++b) bits[b] = static_cast<uint8_t>(bits[b >> 1] + (b & 1));
      return bits;
    }();
    while (fresh) {
      const int tile = std::countr_zero(fresh) >> 3;
      CountTaken(y, w * 8 + tile, kBits[(fresh >> (8 * tile)) & 0xFFu]);
      fresh &= ~(uint64_t{0xFF} << (8 * tile));
    }
  }

  // The free pixels of x0 .. x1 on row y that the hatch row (0xFF: all) takes.
  void Cover(int64_t y, int64_t x0, int64_t x1, uint32_t pixel, unsigned hatch = 0xFFu) {
    if (y < m_clip.top || y >= m_clip.bottom) return;
    x0 = std::max<int64_t>(x0, m_clip.left);
    x1 = std::min<int64_t>(x1, m_clip.right - 1);
    if (x0 > x1) return;
    uint32_t* row = m_image.bits + y * m_image.stride;
    if (!m_bMasked) {
      if (hatch == 0xFFu) return std::fill(row + x0, row + x1 + 1, pixel);
      for (int64_t x = x0; x <= x1; ++x)
        if (hatch >> (x & 7) & 1u) row[x] = pixel;
      return;
    }
    TakeRow(y, x0, x1, x0, x1, pixel, pixel, uint64_t{hatch} * 0x0101010101010101ull);
  }

  void Line(Point a, Point b, uint32_t pixel) {
    if (std::max(a.y, b.y) < m_clip.top - 1 || std::min(a.y, b.y) > m_clip.bottom) return;
    // A line piled under others mostly lies in tiles taken whole.
    if (m_bMasked && Hidden(std::min(a.y, b.y), std::max(a.y, b.y), std::min(a.x, b.x), std::max(a.x, b.x))) return;
    const int64_t x1 = int64_t{a.x} * 64, y1 = int64_t{a.y} * 64, x2 = int64_t{b.x} * 64, y2 = int64_t{b.y} * 64;
    const bool steep = std::abs(x2 - x1) < std::abs(y2 - y1);
    const LineSteps steps = steep ? StepsOf(y1, x1, y2, x2, m_clip.top, m_clip.bottom, m_clip.left, m_clip.right)
                                  : StepsOf(x1, y1, x2, y2, m_clip.left, m_clip.right, m_clip.top, m_clip.bottom);
    if (steps.from >= steps.to) return;
    if (steep)
      m_bMasked ? PaintSteps<true, true>(steps, pixel) : PaintSteps<true, false>(steps, pixel);
    else
      m_bMasked ? PaintSteps<false, true>(steps, pixel) : PaintSteps<false, false>(steps, pixel);
  }

  // A line's pixels, all inside the clip: down its rows when steep, a row
  // and a mask row further each step, else along its columns.
  template <bool steep, bool masked>
  void PaintSteps(const LineSteps& steps, uint32_t pixel) {
    int64_t v = steps.v;
    if constexpr (steep) {
      uint32_t* row = m_image.bits + steps.from * m_image.stride;
      uint64_t* mask = masked ? MaskRow(steps.from) : nullptr;
      for (int64_t u = steps.from; u < steps.to; ++u, v += steps.inc, row += m_image.stride) {
        const int64_t x = v >> 16;
        if constexpr (masked) {
          uint64_t& word = mask[x >> 6];
          mask += m_words;
          const uint64_t bit = uint64_t{1} << (x & 63);
          if (word & bit) continue;
          word |= bit;
          CountTaken(u, x >> 3, 1);
        }
        row[x] = pixel;
      }
    } else {
      for (int64_t u = steps.from; u < steps.to; ++u, v += steps.inc) {
        const int64_t y = v >> 16;
        if constexpr (masked) {
          uint64_t& word = MaskRow(y)[u >> 6];
          const uint64_t bit = uint64_t{1} << (u & 63);
          if (word & bit) continue;
          word |= bit;
          CountTaken(y, u >> 3, 1);
        }
        m_image.bits[y * m_image.stride + u] = pixel;
      }
    }
  }

  // Each edge is drawn as a line of its own.
  void Outline(const Point* points, int count, bool closed, uint32_t pixel) {
    for (int i = 0; i + 1 < count; ++i) Line(points[i], points[i + 1], pixel);
    if (closed && count > 2) Line(points[count - 1], points[0], pixel);
  }

  // Corners this near keep the crossings' products within 64 bits.
  static bool Near(int v) { return v > -(1 << 28) && v < (1 << 28); }

  // Odd-even fill of the pixels whose centres lie inside the polygon; a
  // centre on a left edge is in, on a right edge out.
  void Fill(const Point* points, int count, BrushStyle brush, uint32_t pixel) {
    if (count < 3) return;
    int top = points[0].y, bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
      top = std::min(top, points[i].y);
      bottom = std::max(bottom, points[i].y);
    }
    top = std::max(top, m_clip.top);
    bottom = std::min(bottom, m_clip.bottom);
    if (top >= bottom) return;
    // Each edge's crossing with the row's centre line, stepped from row to
    // row in whole pixels and a remainder: the first pixel right of it is
    // floor(x + 1/2) = floor(n / d).
    m_edges.clear();
    for (int i = 0; i < count; ++i) {
      Point a = points[i], b = points[(i + 1) % count];
      if (a.y == b.y) continue;
      if (a.y > b.y) std::swap(a, b);
      if (b.y <= top || a.y >= bottom) continue;
      // Set in place: a copy of fields just stored waits on them.
      Edge& edge = m_edges.emplace_back();
      edge.first = std::max<int64_t>(a.y, top);
      edge.end = b.y;
      edge.d = 4 * (int64_t{b.y} - a.y);
      // Far corners make this product pass 64 bits; the steps stay within them.
      const int64_t rows = 2 * (2 * (edge.first - a.y) + 1), dx = int64_t{b.x} - a.x;
      if (Near(a.x) && Near(a.y) && Near(b.x) && Near(b.y)) {
        const int64_t n = a.x * edge.d + rows * dx + edge.d / 2;
        edge.x = FloorDiv<int64_t>(n, edge.d);
        edge.rest = n - edge.x * edge.d;
      } else {
        const __int128 n = static_cast<__int128>(a.x) * edge.d + static_cast<__int128>(rows) * dx + edge.d / 2;
        const __int128 x = FloorDiv<__int128>(n, edge.d);
        edge.x = static_cast<int64_t>(x);
        edge.rest = static_cast<int64_t>(n - x * edge.d);
      }
      const int64_t step = 4 * (int64_t{b.x} - a.x);
      edge.stepX = FloorDiv<int64_t>(step, edge.d);
      edge.stepRest = step - edge.stepX * edge.d;
    }
    for (int y = top; y < bottom; ++y) {
      m_crossings.clear();
      for (Edge& edge : m_edges) {
        if (y < edge.first || y >= edge.end) continue;
        m_crossings.push_back(edge.x);
        edge.x += edge.stepX;
        edge.rest += edge.stepRest;
        if (edge.rest >= edge.d) {
          edge.rest -= edge.d;
          ++edge.x;
        }
      }
      std::sort(m_crossings.begin(), m_crossings.end());
      const unsigned hatch = HatchRow(brush, y);
      for (size_t k = 0; k + 1 < m_crossings.size(); k += 2) Cover(y, m_crossings[k], m_crossings[k + 1] - 1, pixel, hatch);
    }
  }

  struct Span {
    int64_t first = 1, last = 0;  // empty
    bool empty() const { return first > last; }
  };

  // Row j of the ellipse through the edges of a w x h box, as offsets from
  // its left: the pixels within a quarter pixel outside the curve.
  static Span EllipseRow(int64_t w, int64_t h, int64_t j) {
    if (j < 0 || j > h) return {};
    const double rx = static_cast<double>(w) / 2 + 0.25, ry = static_cast<double>(h) / 2 + 0.25;
    const double v = (static_cast<double>(j) - static_cast<double>(h) / 2) / ry;
    const double half = rx * std::sqrt(std::max(0.0, 1 - v * v));
    return {static_cast<int64_t>(std::ceil(static_cast<double>(w) / 2 - half)),
            static_cast<int64_t>(std::floor(static_cast<double>(w) / 2 + half))};
  }

  // Row j of the ellipse of a w x h box and the part of it inside its pen
  // (empty where the pen takes the whole row): the pen takes the pixels that
  // touch a pixel outside the shape, a row above or below included.
  struct EllipseLine {
    Span span, inner;
  };
  static EllipseLine EllipseLineOf(int64_t w, int64_t h, int64_t j) {
    const Span above = EllipseRow(w, h, j - 1), here = EllipseRow(w, h, j), below = EllipseRow(w, h, j + 1);
    if (above.empty() || below.empty()) return {here, {}};
    return {here,
            {std::max({here.first + 1, above.first, below.first}), std::min({here.last - 1, above.last, below.last})}};
  }

  // The rows of the small ellipses, kept by size from one painting to the
  // next: a drawing has few sizes.
  static const std::vector<EllipseLine>* EllipseLines(int64_t w, int64_t h) {
    if (w > kKeptEllipse || h > kKeptEllipse) return nullptr;
    thread_local std::unordered_map<uint64_t, std::vector<EllipseLine>> kept;
    // Discs of one size mostly follow one another.
    thread_local uint64_t lastKey = ~uint64_t{0};
    thread_local const std::vector<EllipseLine>* last = nullptr;
    const uint64_t key = static_cast<uint64_t>(w) << 32 | static_cast<uint64_t>(h);
    if (key == lastKey) return last;
    if (kept.size() >= kKeptEllipseSizes) kept.clear();
    std::vector<EllipseLine>& lines = kept[key];
    if (lines.empty())
      for (int64_t j = 0; j <= h; ++j) lines.push_back(EllipseLineOf(w, h, j));
    lastKey = key;
    last = &lines;
    return last;
  }

  // The ellipse of the two corners, whose pen covers left .. right and top ..
  // bottom: the pen takes the pixels of the shape that touch a pixel outside
  // it, the brush the rest.
  void Ellipse(const PixelShape& shape, Point a, Point b) {
    const int64_t left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const int64_t top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    const int64_t from = std::max<int64_t>(top, m_clip.top), to = std::min<int64_t>(bottom, m_clip.bottom - 1);
    if (from > to) return;
    const std::vector<EllipseLine>* kept = EllipseLines(right - left, bottom - top);
    for (int64_t y = from; y <= to; ++y) {
      // Under heavy overdraw most of a disc lies in tiles taken whole: they
      // are passed over a row of tiles at a time.
      if (m_bMasked && (y == from || ((y - m_nRowOrigin) & 7) == 0)) {
        const int64_t tileEnd = std::min(to, y + 7 - ((y - m_nRowOrigin) & 7));
        if (Hidden(y, tileEnd, left, right)) {
          y = tileEnd;
          continue;
        }
      }
      const EllipseLine line =
          kept ? (*kept)[static_cast<size_t>(y - top)] : EllipseLineOf(right - left, bottom - top, y - top);
      const int64_t first = line.span.first + left, last = line.span.last + left;
      if (line.span.empty()) continue;
      const unsigned hatch = HatchRow(shape.brush, static_cast<int>(y));
      if (m_bMasked) {
        // The pen's pixels lie outside the inner part, the brush's inside.
        int64_t in0 = first, in1 = last;
        if (shape.outline) {
          in0 = line.inner.empty() ? last + 1 : line.inner.first + left;
          in1 = line.inner.empty() ? last : line.inner.last + left;
        }
        const uint64_t pattern = shape.brush == BrushStyle::none ? 0 : uint64_t{hatch} * 0x0101010101010101ull;
        TakeRow(y, first, last, in0, in1, shape.penPixel, shape.brushPixel, pattern);
        continue;
      }
      if (!shape.outline) {
        if (shape.brush != BrushStyle::none) Cover(y, first, last, shape.brushPixel, hatch);
      } else if (line.inner.empty()) {
        Cover(y, first, last, shape.penPixel);
      } else {
        const int64_t in0 = line.inner.first + left, in1 = line.inner.last + left;
        Cover(y, first, in0 - 1, shape.penPixel);
        Cover(y, in1 + 1, last, shape.penPixel);
        if (shape.brush != BrushStyle::none) Cover(y, in0, in1, shape.brushPixel, hatch);
      }
    }
  }

  // The bits of word w for the columns a .. b.
  static uint64_t WordBits(int64_t w, int64_t a, int64_t b) {
    a = std::max<int64_t>(a - 64 * w, 0);
    b = std::min<int64_t>(b - 64 * w, 63);
    return a > b ? 0 : (~uint64_t{0} >> (63 - b)) & (~uint64_t{0} << a);
  }

  // The free pixels of row y from first to last under the mask, met a word
  // at a time once: those inside in0 .. in1 in the pattern (a hatch row in
  // each byte) take `inner`, the others `outer`, as a disc's brush and pen.
  void TakeRow(int64_t y, int64_t first, int64_t last, int64_t in0, int64_t in1, uint32_t outer, uint32_t inner,
               uint64_t pattern) {
    if (y < m_clip.top || y >= m_clip.bottom) return;
    const int64_t x0 = std::max<int64_t>(first, m_clip.left), x1 = std::min<int64_t>(last, m_clip.right - 1);
    if (x0 > x1) return;
    uint64_t* mask = MaskRow(y);
    uint32_t* row = m_image.bits + y * m_image.stride;
    for (int64_t w = x0 >> 6; w <= x1 >> 6; ++w) {
      const uint64_t range = WordBits(w, x0, x1), inside = WordBits(w, in0, in1);
      const uint64_t outside = range & ~inside & ~mask[w], within = range & inside & pattern & ~mask[w];
      if (!(outside | within)) continue;
      mask[w] |= outside | within;
      NoteTaken(y, w, outside | within);
      FillBits(row + w * 64, outside, outer);
      FillBits(row + w * 64, within, inner);
    }
  }

  template <class T>
  static std::vector<T>& Kept() {
    thread_local std::vector<T> kept;
    return kept;
  }

  PixelImage m_image;
  Rect m_clip;
  int m_words;
  bool m_bMasked;
  int m_tileColumns;
  int m_wholeWords;
  int64_t m_nRowOrigin;        // the picture's row of the mask's first
  bool m_bTextsWait = false;   // the texts wait in a cover instead of blending here
  // The texts and their taken words keep their memory from one band to the
  // next on the thread, or in the cover: a page of labels notes megabytes of them.
  std::vector<NotedText>& m_texts;
  std::vector<uint64_t>& m_takenWords;
  uint64_t* m_mask = nullptr;
  uint8_t* m_tiles = nullptr;
  uint64_t* m_whole = nullptr;
  std::vector<uint64_t> m_ownMask;
  std::vector<uint8_t> m_ownTiles;
  std::vector<uint64_t> m_ownWhole;
  struct Edge {
    int64_t first, end;  // rows
    int64_t x, rest, d;  // crossing x + rest / d on the row at hand
    int64_t stepX, stepRest;
  };
  std::vector<Edge> m_edges;
  std::vector<int64_t> m_crossings;
};

// Working lists of the painting in bands, kept from one painting to the next.
struct BandScratch {
  std::vector<double> density;       // each run of shapes' weights of the rows, one after another
  std::vector<uint32_t> firstRows;   // each run of shapes' count of those whose rows start on each row, as the weights
  std::vector<uint32_t> lastRows;    // and of those whose rows end on it
  std::vector<size_t> starts;        // band b's shapes in places[starts[b] .. starts[b + 1])
  std::vector<size_t> fill;          // each run of shapes' count, then next place, in each band
  std::vector<uint32_t> places;      // each band's shapes, last first
  std::vector<uint32_t> bandOfRow;
};

// The limits of rows top .. bottom in bands of about as much work, each
// limit but the last a multiple of `align`, where `changes` holds the work
// a row of each row less that of the row before (it is summed in place).
// The bands are taken in order, the first the largest: band k's share is
// as 2 * bands - k, so that the last, small ones fill in for what the
// weights miss while the threads finish the larger ones.
std::vector<int> LimitsOfWork(std::vector<double>& changes, int top, int bottom, int bands, int align) {
  const int rows = bottom - top;
  double total = 0;
  for (int r = 0; r < rows; ++r) {
    if (r > 0) changes[static_cast<size_t>(r)] += changes[static_cast<size_t>(r - 1)];
    total += changes[static_cast<size_t>(r)];
  }
  const double b = bands, shares = 2 * b * b - b * (b - 1) / 2;
  auto before = [b, shares](double k) { return (2 * b * k - k * (k - 1) / 2) / shares; };
  std::vector<int> limits{top};
  double sum = 0;
  for (int r = 0; r < rows && static_cast<int>(limits.size()) < bands; ++r) {
    sum += changes[static_cast<size_t>(r)];
    const double k = static_cast<double>(limits.size());
    const int limit = (top + r + align) / align * align;  // rounded up to a multiple of align
    if (sum >= total * before(k) && limit - limits.back() >= kFewestBandRows && limit < bottom) limits.push_back(limit);
  }
  limits.push_back(bottom);
  return limits;
}

// Band limits with about as much work in each: the rows weighed by a rough
// cost of what each shape paints on them, in a few bands for each of
// `threads`, the fewer the more of the work lines take. The shapes' first
// and last rows within these are counted too.
std::vector<int> BandLimits(const PixelShapes& list, int top, int bottom, double width, int threads, int align,
                            BandScratch& scratch) {
  const int rows = bottom - top;
  const size_t stride = static_cast<size_t>(rows) + 1;
  const int chunks = ChunksOf(list);
  std::vector<double>& density = scratch.density;
  density.assign(stride * static_cast<size_t>(chunks), 0.0);
  scratch.firstRows.assign(stride * static_cast<size_t>(chunks), 0);
  scratch.lastRows.assign(stride * static_cast<size_t>(chunks), 0);
  // Each run's work in all, and that of its lines.
  std::vector<std::pair<double, double>> works(static_cast<size_t>(chunks));
  ParallelFor(chunks, [&](int chunk) {
    double all = 0, lines = 0;
    const auto [first, end] = ChunkOf(list, chunks, chunk);
    double* weights = density.data() + stride * static_cast<size_t>(chunk);
    uint32_t* firstRows = scratch.firstRows.data() + stride * static_cast<size_t>(chunk);
    uint32_t* lastRows = scratch.lastRows.data() + stride * static_cast<size_t>(chunk);
    for (size_t place = first; place < end; ++place) {
      const PixelShape& shape = list.shapes[place];
      const int64_t y0 = std::max(shape.top, top), y1 = std::min(shape.bottom, bottom - 1);
      if (y0 > y1) continue;
      ++firstRows[y0 - top];
      ++lastRows[y1 - top];
      const double height = 1.0 + shape.bottom - shape.top;
      // A text's, a stamp's or an ellipse's rows are as wide as its box,
      // no wider than the picture.
      const double columns = std::min(static_cast<double>(shape.RightOf()) - shape.left + 1, width + 1.0);
      double perRow = 0;
      if (shape.kind == PixelShape::Kind::text) {
        perRow = kGlyphPixelCost * columns;
      } else if (shape.kind == PixelShape::Kind::stamp || shape.kind == PixelShape::Kind::ellipse) {
        perRow = kRowCost + columns;
      } else {
        // A line paints a pixel a step along its longer side, its steps
        // spread over its rows; no more a row than the picture is wide.
        const Point* p = list.points.data() + shape.first;
        const uint32_t count = shape.count, step = shape.kind == PixelShape::Kind::lines ? 2 : 1;
        auto steps = [](Point a, Point b) {
          return 1.0 + std::max(std::abs(static_cast<double>(b.x) - a.x), std::abs(static_cast<double>(b.y) - a.y));
        };
        double pixels = 0;
        for (uint32_t i = 0; i + 1 < count; i += step) pixels += steps(p[i], p[i + 1]);
        if (shape.kind == PixelShape::Kind::polygon && count > 2) pixels += steps(p[count - 1], p[0]);
        perRow = kLinePixelCost * std::min(pixels / height, width + 1.0);
        if (shape.kind == PixelShape::Kind::polygon && shape.brush != BrushStyle::none) perRow += kRowCost;
      }
      weights[y0 - top] += perRow;
      weights[y1 - top + 1] -= perRow;
      const double shapeWork = perRow * static_cast<double>(y1 - y0 + 1);
      all += shapeWork;
      if (shape.kind == PixelShape::Kind::lines || shape.kind == PixelShape::Kind::polyline) lines += shapeWork;
    }
    works[static_cast<size_t>(chunk)] = {all, lines};
  });
  double all = 0, lines = 0;
  for (const auto& [chunkAll, chunkLines] : works) all += chunkAll, lines += chunkLines;
  const double lineShare = all > 0 ? lines / all : 0;
  const int bands = threads * static_cast<int>(std::lround(kMostBandsPerThread -
                                                           (kMostBandsPerThread - kFewestBandsPerThread) * lineShare));
  for (int chunk = 1; chunk < chunks; ++chunk)
    for (size_t r = 0; r < stride; ++r) density[r] += density[stride * static_cast<size_t>(chunk) + r];
  return LimitsOfWork(density, top, bottom, bands, align);
}

// Sorts the shapes' places by band into the scratch, last first: each run
// of shapes finds its count in each band from its shapes' first and last
// rows, and writes them where the runs after it end.
void ShapesByBand(const PixelShapes& list, const std::vector<int>& limits, BandScratch& scratch) {
  const size_t bands = limits.size() - 1;
  const int top = limits.front(), bottom = limits.back();
  const size_t stride = static_cast<size_t>(bottom - top) + 1;
  scratch.bandOfRow.resize(static_cast<size_t>(bottom - top));
  for (size_t b = 0; b < bands; ++b)
    std::fill(scratch.bandOfRow.begin() + (limits[b] - top), scratch.bandOfRow.begin() + (limits[b + 1] - top),
              static_cast<uint32_t>(b));
  const int chunks = ChunksOf(list);
  scratch.fill.assign(bands * static_cast<size_t>(chunks), 0);
  // A band holds the shapes that start before its end, but for those that
  // end before its start.
  for (int chunk = 0; chunk < chunks; ++chunk) {
    const uint32_t* firstRows = scratch.firstRows.data() + stride * static_cast<size_t>(chunk);
    const uint32_t* lastRows = scratch.lastRows.data() + stride * static_cast<size_t>(chunk);
    size_t started = 0, ended = 0, startRow = 0, endRow = 0;
    for (size_t b = 0; b < bands; ++b) {
      for (; startRow < static_cast<size_t>(limits[b + 1] - top); ++startRow) started += firstRows[startRow];
      for (; endRow < static_cast<size_t>(limits[b] - top); ++endRow) ended += lastRows[endRow];
      scratch.fill[bands * static_cast<size_t>(chunk) + b] = started - ended;
    }
  }
  // Band by band, the runs from the last to the first.
  scratch.starts.assign(bands + 1, 0);
  size_t place = 0;
  for (size_t b = 0; b < bands; ++b) {
    scratch.starts[b] = place;
    for (int chunk = chunks; chunk-- > 0;) {
      size_t& count = scratch.fill[bands * static_cast<size_t>(chunk) + b];
      const size_t at = place;
      place += count;
      count = at;
    }
  }
  scratch.starts[bands] = place;
  scratch.places.resize(place);
  ParallelFor(chunks, [&](int chunk) {
    const auto [first, end] = ChunkOf(list, chunks, chunk);
    const auto from = scratch.fill.begin() + static_cast<std::ptrdiff_t>(bands) * chunk;
    std::vector<size_t> next(from, from + static_cast<std::ptrdiff_t>(bands));
    for (size_t i = end; i-- > first;) {
      const PixelShape& shape = list.shapes[i];
      const int y0 = std::max(shape.top, top), y1 = std::min(shape.bottom, bottom - 1);
      if (y0 > y1) continue;
      const uint32_t last = scratch.bandOfRow[static_cast<size_t>(y1 - top)];
      for (uint32_t b = scratch.bandOfRow[static_cast<size_t>(y0 - top)]; b <= last; ++b)
        scratch.places[next[b]++] = static_cast<uint32_t>(i);
    }
  });
}

}  // namespace

void PixelShapes::clear() {
  shapes.clear();
  points.clear();
  glyphs.clear();
  stamps.clear();
}

void PixelStamp::FindRuns() {
  runs.clear();
  rowRuns.assign(1, 0);
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width;) {
      if (!row[x]) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < width && row[x]) ++x;
      runs.push_back({start, x - start});
    }
    rowRuns.push_back(static_cast<uint32_t>(runs.size()));
  }
}

void PixelShapes::AddStamp(const PixelStamp& stamp, Point p) {
  if (stamp.width <= 0 || stamp.height <= 0) return;
  PixelShape& shape = shapes.emplace_back();
  shape.kind = PixelShape::Kind::stamp;
  shape.outline = false;
  shape.brush = BrushStyle::none;
  shape.penPixel = shape.brushPixel = 0;
  shape.first = static_cast<uint32_t>(stamps.size());
  shape.count = 1;
  shape.top = p.y + stamp.top;
  shape.bottom = shape.top + stamp.height - 1;
  const int64_t left = int64_t{p.x} + stamp.left;
  shape.left = PixelShape::ColumnOf(left);
  shape.right = PixelShape::ColumnOf(left + stamp.width - 1);
  stamps.push_back({&stamp, p.x + stamp.left, shape.top});
}

void PixelShapes::Append(const PixelShapes* lists, size_t count) {
  // Where each list's shapes, points and glyphs go.
  struct Places {
    size_t shapes, points, glyphs, stamps;
  };
  std::vector<Places> at(count);
  Places end{shapes.size(), points.size(), glyphs.size(), stamps.size()};
  for (size_t k = 0; k < count; ++k) {
    at[k] = end;
    end = {end.shapes + lists[k].shapes.size(), end.points + lists[k].points.size(),
           end.glyphs + lists[k].glyphs.size(), end.stamps + lists[k].stamps.size()};
  }
  shapes.resize(end.shapes);
  points.resize(end.points);
  glyphs.resize(end.glyphs);
  stamps.resize(end.stamps);
  ParallelFor(static_cast<int>(count), [&](int k) {
    const PixelShapes& more = lists[k];
    const Places& base = at[static_cast<size_t>(k)];
    const auto pointBase = static_cast<uint32_t>(base.points), glyphBase = static_cast<uint32_t>(base.glyphs),
               stampBase = static_cast<uint32_t>(base.stamps);
    std::transform(more.shapes.begin(), more.shapes.end(), shapes.begin() + static_cast<std::ptrdiff_t>(base.shapes),
                   [pointBase, glyphBase, stampBase](PixelShape shape) {
                     shape.first += shape.kind == PixelShape::Kind::text    ? glyphBase
                                    : shape.kind == PixelShape::Kind::stamp ? stampBase
                                                                            : pointBase;
                     return shape;
                   });
    std::copy(more.points.begin(), more.points.end(), points.begin() + static_cast<std::ptrdiff_t>(base.points));
    std::copy(more.glyphs.begin(), more.glyphs.end(), glyphs.begin() + static_cast<std::ptrdiff_t>(base.glyphs));
    std::copy(more.stamps.begin(), more.stamps.end(), stamps.begin() + static_cast<std::ptrdiff_t>(base.stamps));
  });
}

namespace {

// The laid text's glyphs moved by d, added to the list's glyphs for the text
// shape, with its box moved alike.
void TakeGlyphs(PixelShape& shape, UnsetVector<PlacedGlyph>& glyphs, const LaidText& text, Point d) {
  shape.first = static_cast<uint32_t>(glyphs.size());
  shape.count = static_cast<uint32_t>(text.glyphs.size());
  if (text.glyphs.empty()) return;
  glyphs.resize(glyphs.size() + text.glyphs.size());
  std::transform(text.glyphs.begin(), text.glyphs.end(), glyphs.begin() + shape.first, [d](PlacedGlyph glyph) {
    glyph.x += d.x;
    glyph.y += d.y;
    return glyph;
  });
  shape.top = text.top + d.y;
  shape.bottom = text.bottom + d.y;
  shape.left = PixelShape::ColumnOf(text.left + d.x);
  shape.right = PixelShape::ColumnOf(text.right + d.x);
}

// A text's shape with no glyphs and no rows (top past bottom), which reaches no band.
PixelShape TextShape(uint32_t pixel) {
  PixelShape shape;
  shape.kind = PixelShape::Kind::text;
  shape.penPixel = pixel;
  shape.top = INT32_MAX;
  shape.bottom = INT32_MIN;
  shape.left = INT16_MAX;
  shape.right = INT16_MIN;
  return shape;
}

}  // namespace

void PixelShapes::AddText(uint32_t pixel, const LaidText& text, Point d) {
  if (text.glyphs.empty()) return;
  PixelShape shape = TextShape(pixel);
  TakeGlyphs(shape, glyphs, text, d);
  shapes.push_back(shape);
}

uint32_t PixelShapes::AddTextPlace(uint32_t pixel) {
  const auto place = static_cast<uint32_t>(shapes.size());
  PixelShape shape = TextShape(pixel);
  shape.first = static_cast<uint32_t>(glyphs.size());
  shapes.push_back(shape);
  return place;
}

void PixelShapes::PlaceText(uint32_t place, const LaidText& text, Point d) {
  TakeGlyphs(shapes[place], glyphs, text, d);
}

void PixelShapes::Add(PixelShape shape, const Point* from, int count) {
  if (count <= 0) return;
  if (shape.kind == PixelShape::Kind::ellipse || shape.kind == PixelShape::Kind::polygon) {
    // A disc or a polygon just like the one before paints its pixels again,
    // over the same: the one before is enough (close nodes of a generated
    // row, zoomed out, give their masses and loads the same points).
    auto sameAs = [&](const PixelShape& other) {
      return other.kind == shape.kind && other.outline == shape.outline && other.brush == shape.brush &&
             other.count == static_cast<uint32_t>(count) && other.top <= other.bottom &&
             std::equal(from, from + count, points.data() + other.first);
    };
    if (!shapes.empty() && sameAs(shapes.back()) && shapes.back().penPixel == shape.penPixel &&
        shapes.back().brushPixel == shape.brushPixel)
      return;
    // One a few shapes back is painted over by this one, whatever lies
    // between (the arrowheads of two loads that meet at a node): it is kept
    // with no rows, so that it paints nothing.
    const size_t back = std::min(shapes.size(), kLookBack);
    for (size_t k = 1; k < back; ++k) {
      PixelShape& earlier = shapes[shapes.size() - 1 - k];
      if (!sameAs(earlier)) continue;
      earlier.top = INT32_MAX;
      earlier.bottom = INT32_MIN;
      break;
    }
  }
  // Lines of one pen drawn one after another join the shape before.
  if (PixelShape* last = JoiningLines(shape, static_cast<uint32_t>(count))) {
    for (int i = 0; i < count; ++i) {
      last->top = std::min(last->top, from[i].y);
      last->bottom = std::max(last->bottom, from[i].y);
      last->left = std::min(last->left, PixelShape::ColumnOf(from[i].x));
      last->right = std::max(last->right, PixelShape::ColumnOf(from[i].x));
    }
    points.insert(points.end(), from, from + count);
    last->count += static_cast<uint32_t>(count);
    return;
  }
  // Lines split anywhere; a polyline's pieces share their end points, and a
  // piece ends where its rows would run past a band's height, so that a band
  // meets few of the edges of a large curve that it does not paint.
  const bool polyline = shape.kind == PixelShape::Kind::polyline;
  const int chunk = shape.kind == PixelShape::Kind::lines || polyline ? kLinesChunk : count;
  for (int at = 0, step = 0; at < count; at += step) {
    int n = std::min(chunk, count - at);
    if (polyline) {
      int top = from[at].y, bottom = top;
      for (int i = at + 1; i < at + n; ++i) {
        top = std::min(top, from[i].y);
        bottom = std::max(bottom, from[i].y);
        if (bottom - top > kPieceRows && i > at + 1) {
          n = i - at;
          break;
        }
      }
    }
    step = polyline ? n - 1 : n;
    int top = from[at].y, bottom = top, left = from[at].x, right = left;
    for (int i = at + 1; i < at + n; ++i) {
      top = std::min(top, from[i].y);
      bottom = std::max(bottom, from[i].y);
      left = std::min(left, from[i].x);
      right = std::max(right, from[i].x);
    }
    // The piece is put together field by field in the list, every field set
    // (the list leaves a new value unset): a shape whose fields were just
    // stored one by one, read back whole, waits on them.
    PixelShape& piece = shapes.emplace_back();
    piece.kind = shape.kind;
    piece.outline = shape.outline;
    piece.brush = shape.brush;
    piece.penPixel = shape.penPixel;
    piece.brushPixel = shape.brushPixel;
    piece.first = static_cast<uint32_t>(points.size());
    piece.count = static_cast<uint32_t>(n);
    piece.top = top;
    piece.bottom = bottom;
    piece.left = PixelShape::ColumnOf(left);
    piece.right = PixelShape::ColumnOf(right);
    points.insert(points.end(), from + at, from + at + n);
    if (at + n == count) break;
  }
}

namespace {

// Paints the list within the area, under the cover where one is given.
void PaintInBands(const PixelShapes& list, PixelImage image, Rect area, PixelCover* cover) {
  if (list.empty() || area.left >= area.right || area.top >= area.bottom) return;
  const int threads = WorkerCount();
  const size_t work = list.points.size() + kGlyphWork * list.glyphs.size();
  // Under a cover each band notes its texts apart, and they wait there.
  auto paint = [&](const Rect& rows, PixelCover::Texts* texts, auto&&... places) {
    if (!texts) return BandPainter(image, rows, true).Paint(list, places...);
    texts->list = &list;
    texts->top = rows.top;
    texts->bottom = rows.bottom;
    BandPainter(image, rows, *cover, *texts).Paint(list, places...);
  };
  if (threads < 2 || work < kBandedWork || area.bottom - area.top < 2 * kFewestBandRows) {
    // One mask over the rows of the shapes alone.
    const auto [top, bottom] = RowsOf(list);
    area.top = std::max(area.top, top);
    area.bottom = std::min(area.bottom, bottom);
    if (area.top >= area.bottom) return;
    if (cover) return paint(area, cover->NextTexts(1));
    BandPainter(image, area, work >= kMaskedWork).Paint(list);
    return;
  }
  // The bands share out the clip's rows by their weights, which leave rows
  // without shapes to the bands at either end.
  // A few bands a thread, taken in turn, even out what the weights miss.
  // Under a cover, whose tiles start at the picture's first row, a band
  // holds whole tiles, which no other band counts in.
  thread_local BandScratch scratch;
  const std::vector<int> limits = BandLimits(list, area.top, area.bottom, area.right - area.left,
                                             threads, cover ? 8 : 1, scratch);
  ShapesByBand(list, limits, scratch);
  const std::vector<size_t>& starts = scratch.starts;
  const std::vector<uint32_t>& places = scratch.places;
  PixelCover::Texts* texts = cover ? cover->NextTexts(limits.size() - 1) : nullptr;
  std::atomic<size_t> next{0};
  const std::function<void()> paintBands = [&] {
    for (size_t band; (band = next++) + 1 < limits.size();) {
      Rect rows = area;
      rows.top = limits[band];
      rows.bottom = limits[band + 1];
      paint(rows, texts ? texts + band : nullptr, places.data() + starts[band], starts[band + 1] - starts[band]);
    }
  };
  // While another picture has the threads, this one paints its bands alone.
  if (!RunOnWorkers(paintBands)) paintBands();
}

}  // namespace

void PaintShapes(const PixelShapes& list, PixelImage image, const Rect& clip) {
  PaintInBands(list, image, WithinImage(clip, image), nullptr);
}

void PixelCover::Reset(PixelImage image, const Rect& area) {
  clip = WithinImage(area, image);
  words = (image.width + 63) / 64;
  tileColumns = words * 8;
  wholeWords = (tileColumns + 63) / 64;
  const auto rows = static_cast<size_t>(std::max(0, image.height)), tileRows = (rows + 7) / 8;
  mask.assign(static_cast<size_t>(words) * rows, 0);
  tiles.assign(static_cast<size_t>(tileColumns) * tileRows, 0);
  whole.assign(static_cast<size_t>(wholeWords) * tileRows, 0);
  notedCount = 0;
  bare = true;
}

PixelCover::Texts* PixelCover::NextTexts(size_t count) {
  if (noted.size() < notedCount + count) noted.resize(notedCount + count);
  Texts* texts = noted.data() + notedCount;
  for (size_t k = 0; k < count; ++k) {
    texts[k].texts.clear();
    texts[k].takenWords.clear();
  }
  notedCount += count;
  return texts;
}

void PaintShapesUnder(const PixelShapes& list, PixelImage image, PixelCover& cover) {
  PaintInBands(list, image, cover.clip, &cover);
  cover.bare &= list.empty();
}

void BlendTextsUnder(PixelCover& cover, PixelImage image) {
  const Rect& clip = cover.clip;
  const int rows = clip.bottom - clip.top;
  if (cover.notedCount == 0 || rows <= 0) return;
  // Each share of the rows blends every text over them, those noted last
  // (lying lowest) first. The rows are weighed by the texts each band noted,
  // spread evenly over its rows.
  thread_local std::vector<double> changes;
  changes.assign(static_cast<size_t>(rows) + 1, 0.0);
  for (size_t k = 0; k < cover.notedCount; ++k) {
    const PixelCover::Texts& band = cover.noted[k];
    const int top = std::max(band.top, clip.top), bottom = std::min(band.bottom, clip.bottom);
    if (band.texts.empty() || top >= bottom) continue;
    const double perRow = static_cast<double>(band.texts.size()) / (bottom - top);
    changes[static_cast<size_t>(top - clip.top)] += perRow;
    changes[static_cast<size_t>(bottom - clip.top)] -= perRow;
  }
  const std::vector<int> limits = LimitsOfWork(changes, clip.top, clip.bottom, kBlendSharesPerThread * WorkerCount(), 1);
  ParallelFor(static_cast<int>(limits.size()) - 1, [&](int share) {
    Rect part = clip;
    part.top = limits[static_cast<size_t>(share)];
    part.bottom = limits[static_cast<size_t>(share) + 1];
    for (size_t k = cover.notedCount; k-- > 0;) {
      const PixelCover::Texts& band = cover.noted[k];
      Rect within = part;
      within.top = std::max(part.top, band.top);
      within.bottom = std::min(part.bottom, band.bottom);
      if (within.top >= within.bottom) continue;
      for (auto text = band.texts.rbegin(); text != band.texts.rend(); ++text)
        if (text->top < within.bottom && text->bottom >= within.top)
          BlendNoted(*band.list, *text, band.takenWords, image, within);
    }
  });
  cover.notedCount = 0;
}

}  // namespace vorn
