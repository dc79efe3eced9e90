#pragma once
// Paints a list of shapes into 32-bit pixels as if each were painted over the
// ones before it, but from the last to the first, so that every pixel is
// written once however many shapes cover it: a coverage mask of one bit a
// pixel says which are taken. Large lists are painted in bands of rows on
// several threads; the pixels are the same. A shape whose box lies in tiles
// of 8 x 8 pixels all taken is passed over. Texts blend over what lies under
// them once it is painted, but for the pixels the shapes after them took.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Canvas.h"
#include "platform/GlyphText.h"

namespace vorn {

// Rows of 0xFFRRGGBB words, `stride` words apart.
struct PixelImage {
  uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;
};

// The part of the rectangle (right and bottom excluded) within the image.
inline Rect WithinImage(const Rect& r, PixelImage image) {
  return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, image.width), std::min(r.bottom, image.height)};
}

// A picture painted once and put in many places, as a glyph that many items
// of a drawing share: a pixel 0xFFRRGGBB each, or 0 where it paints nothing.
// (left, top) is its first pixel's offset from the point it is put at.
struct PixelStamp : CanvasStamp {
  const PixelStamp* Pixels() const override { return this; }
  int left = 0, top = 0;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  // The pixels it paints in runs along its rows, which is all that is
  // painted of it: row y's are runs[rowRuns[y] .. rowRuns[y + 1]).
  struct Run {
    int x = 0, count = 0;
  };
  std::vector<Run> runs;
  std::vector<uint32_t> rowRuns;
  // Finds the runs once the pixels are set.
  void FindRuns();
};

// A stamp at its place in the picture: (x, y) is its first pixel.
struct PlacedStamp {
  const PixelStamp* stamp = nullptr;
  int x = 0, y = 0;
};

struct PixelShape {
  enum class Kind : uint8_t { lines, polyline, polygon, ellipse, text, stamp };
  Kind kind = Kind::lines;
  bool outline = true;                   // the pen draws its edge
  BrushStyle brush = BrushStyle::none;   // none: not filled
  uint32_t penPixel = 0, brushPixel = 0;  // a text's colour is its pen's
  uint32_t first = 0, count = 0;         // its points: two a line; an ellipse's two bounding corners; a text's glyphs; a stamp's place
  int top = 0, bottom = 0;               // the rows of its points, or of its glyphs' masks or its stamp
  // Its columns likewise, held to 16 bits: a column past either end of the
  // range is kept at that end. A left is then never right of the shape's
  // own, and a right at the range's top stands for any column right of it
  // (RightOf), so that the box holds every pixel of the shape in a picture
  // of any width, and a band passes a hidden shape over by its box alone.
  int16_t left = 0, right = 0;

  static int16_t ColumnOf(int64_t x) {
    return static_cast<int16_t>(std::clamp<int64_t>(x, INT16_MIN, INT16_MAX));
  }
  // The last column the shape may reach.
  int64_t RightOf() const { return right == INT16_MAX ? INT64_MAX : right; }
};

// The allocator of a list that a resize leaves unset, for lists of plain
// values that are written whole after it: joining the lists of a drawing's
// parts, which take tens of megabytes, would otherwise clear them first on
// one thread. A value made with no arguments is unset too.
template <class T>
struct UnsetAllocator : std::allocator<T> {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  template <class U>
  struct rebind {
    using other = UnsetAllocator<U>;
  };
  UnsetAllocator() = default;
  template <class U>
  UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};
template <class T>
using UnsetVector = std::vector<T, UnsetAllocator<T>>;

static_assert(sizeof(PixelShape) == 32, "a shape is read in every pass over a list of hundreds of thousands");

struct PixelShapes {
  UnsetVector<PixelShape> shapes;
  UnsetVector<Point> points;
  UnsetVector<PlacedGlyph> glyphs;
  UnsetVector<PlacedStamp> stamps;

  bool empty() const { return shapes.empty(); }
  void clear();
  // A shape of the points, or nothing when there are none or when a disc or
  // polygon repeats the shape before it exactly; many lines, or a
  // long polyline, become shapes of a few lines each, so that a band of rows
  // finds the lines it paints without looking at every other.
  void Add(PixelShape shape, const Point* points, int count);
  // The shapes of other lists after these, as if drawn here in turn; the
  // lists are copied side by side on the workers.
  void Append(const PixelShapes* lists, size_t count);
  void Append(const PixelShapes& more) { Append(&more, 1); }
  // The stamp with its offset's origin at p; the stamp must outlive the painting.
  void AddStamp(const PixelStamp& stamp, Point p);
  // The laid text moved by d in the colour `pixel`, or nothing when none shows.
  void AddText(uint32_t pixel, const LaidText& text, Point d);
  // A text in the colour `pixel` whose glyphs come later, by PlaceText;
  // returns its shape's place. It shows nothing until then.
  uint32_t AddTextPlace(uint32_t pixel);
  // The glyphs of the laid text moved by d, for the text at the shape's place.
  void PlaceText(uint32_t place, const LaidText& text, Point d);
  // The same for one line, the most common shape, without the call.
  void AddLine(const PixelShape& shape, Point a, Point b) {
    if (PixelShape* last = JoiningLines(shape, 2)) {
      last->top = std::min({last->top, a.y, b.y});
      last->bottom = std::max({last->bottom, a.y, b.y});
      last->left = std::min({last->left, PixelShape::ColumnOf(a.x), PixelShape::ColumnOf(b.x)});
      last->right = std::max({last->right, PixelShape::ColumnOf(a.x), PixelShape::ColumnOf(b.x)});
      points.push_back(a);
      points.push_back(b);
      last->count += 2;
      return;
    }
    const Point ends[2] = {a, b};
    Add(shape, ends, 2);
  }
  // The last shape when `count` more points of lines of the shape's pen join it, else null.
  PixelShape* JoiningLines(const PixelShape& shape, uint32_t count) {
    if (shape.kind != PixelShape::Kind::lines || shapes.empty()) return nullptr;
    PixelShape& last = shapes.back();
    const bool joins = last.kind == PixelShape::Kind::lines && last.penPixel == shape.penPixel &&
                       last.outline == shape.outline && last.count + count <= kLinesChunk;
    return joins ? &last : nullptr;
  }

  // Lines and polylines are kept in shapes of this many points.
  static constexpr uint32_t kLinesChunk = 64;
};

// Paints within the clip (right and bottom excluded).
void PaintShapes(const PixelShapes& list, PixelImage image, const Rect& clip);

// A text that a band reached and that blends once what lies under it is
// painted: the box within the band of its pixels that were free at its turn,
// and where the mask's words were copied then (kNoneTaken where no pixel
// was taken), rows of `rowWords` words from row `keptTop` and the word of
// column `keptLeft`.
struct NotedText {
  const PixelShape* shape;
  int64_t left, right, top, bottom;
  size_t taken;
  int keptLeft, keptTop, rowWords;
};
constexpr size_t kNoneTaken = ~size_t{0};

// Whether every tile of 8 x 8 that holds a pixel of the box (rows top ..
// bottom, columns left .. right) within the clip is whole, or none does: `whole`
// holds a bit for each tile, in rows of `words` words, the first from row `origin`.
inline bool TilesWhole(const uint64_t* whole, int words, int64_t origin, const Rect& clip, int64_t top, int64_t bottom,
                       int64_t left, int64_t right) {
  top = std::max<int64_t>(top, clip.top);
  bottom = std::min<int64_t>(bottom, clip.bottom - 1);
  left = std::max<int64_t>(left, clip.left);
  right = std::min<int64_t>(right, clip.right - 1);
  if (top > bottom || left > right) return true;
  const int64_t first = left >> 3, last = right >> 3;  // tile columns
  const int64_t firstWord = first >> 6, lastWord = last >> 6;
  const uint64_t firstBits = ~uint64_t{0} << (first & 63), lastBits = ~uint64_t{0} >> (63 - (last & 63));
  const uint64_t* row = whole + ((top - origin) >> 3) * words;
  const uint64_t* const end = whole + (((bottom - origin) >> 3) + 1) * words;
  // Mostly a box's tiles lie in one word of each row.
  if (firstWord == lastWord) {
    const uint64_t bits = firstBits & lastBits;
    for (; row != end; row += words)
      if (bits & ~row[firstWord]) return false;
    return true;
  }
  for (; row != end; row += words) {
    if ((firstBits & ~row[firstWord]) || (lastBits & ~row[lastWord])) return false;
    for (int64_t w = firstWord + 1; w < lastWord; ++w)
      if (~row[w]) return false;
  }
  return true;
}

// What the lists painted so far cover, for lists painted under them: layers
// drawn from the last to the first give the picture of the layers drawn in
// turn. It holds a bit for each taken pixel, their count in tiles of 8 x 8
// from the picture's first row and column, a bit for each whole tile, and
// the texts noted so far, which blend over all that lies under them once it
// is painted (BlendTextsUnder).
struct PixelCover {
  // Empties it for painting within the clip of a picture.
  void Reset(PixelImage image, const Rect& clip);
  // Whether nothing painted under the cover within the box (rows top ..
  // bottom, columns left .. right) shows: the box lies outside the clip, or
  // in tiles that are taken whole.
  bool Hides(int64_t top, int64_t bottom, int64_t left, int64_t right) const {
    if (bare) return bottom < clip.top || top >= clip.bottom || right < clip.left || left >= clip.right;
    return TilesWhole(whole.data(), wholeWords, 0, clip, top, bottom, left, right);
  }

  Rect clip;
  // Nothing is painted under it yet: it hides only what lies outside the clip.
  bool bare = true;
  int words = 0;  // of a mask row
  int tileColumns = 0, wholeWords = 0;
  std::vector<uint64_t> mask;
  std::vector<uint8_t> tiles;
  std::vector<uint64_t> whole;
  // The texts that one band of one list noted, from its first to its last
  // row, with the words they copied: band by band, the lists in the order
  // painted. Bands painted side by side on several threads write their
  // own: each lies on cache lines of its own.
  struct alignas(128) Texts {
    const PixelShapes* list = nullptr;
    int top = 0, bottom = 0;
    std::vector<NotedText> texts;
    std::vector<uint64_t> takenWords;
  };
  std::vector<Texts> noted;  // kept from one drawing to the next, beyond `notedCount`
  size_t notedCount = 0;
  // The next `count` bands' texts, emptied; good until the next call.
  Texts* NextTexts(size_t count);
};

// Paints the list under what the cover holds, and adds what it paints to
// the cover. The list must outlive the cover's texts.
void PaintShapesUnder(const PixelShapes& list, PixelImage image, PixelCover& cover);
// Blends the cover's texts over what lies under them, the last noted first,
// and lets them go.
void BlendTextsUnder(PixelCover& cover, PixelImage image);

}  // namespace vorn
