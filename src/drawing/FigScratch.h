#pragma once
// The working tables of one drawing: node number to projected point and the
// nodes' restraints. The scene keeps them between draws
// so that their memory is reused; each draw fills them anew from the model.
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Canvas.h"

class CMxNode;
class CMxSection;
class CMxSupport;

namespace drawing {

// What a glyph drawn once and put at many items is drawn from: its kind, the
// record it shows, and the reals that shape it.
struct StampKey {
  int kind = 0;
  const void* record = nullptr;
  double values[6] = {};
  bool operator==(const StampKey&) const = default;
};
struct StampKeyHash {
  size_t operator()(const StampKey& key) const {
    uint64_t hash = static_cast<uint64_t>(key.kind) * 0x9E3779B97F4A7C15ull ^ reinterpret_cast<uintptr_t>(key.record);
    for (const double value : key.values) {
      const double same = value + 0.0;  // -0 as 0, which it equals
      uint64_t bits;
      std::memcpy(&bits, &same, sizeof bits);
      hash = (hash ^ bits) * 0x100000001B3ull;
    }
    return static_cast<size_t>(hash ^ (hash >> 29));
  }
};

struct FigScratch {
  struct NodeAt {
    const CMxNode* row;
    double x, y;      // projected point
    vorn::Point p;    // its device point, taken once a drawing
    bool finite;      // false where the projected point is not finite (p is then unset)
  };
  struct Shown {
    vorn::Point p;
    int number;
    int place;  // in nodes
  };

  // Every node item in table order, and its number.
  std::vector<NodeAt> nodes;
  std::vector<int> numbers;
  // Number to place: a table by number where the numbers lie close
  // together, else number and place sorted by number.
  int firstNumber = 0;
  std::vector<int> slotOf;                  // number - first → place + 1 in nodes, 0 for none
  std::vector<std::pair<int, int>> sorted;  // (number, place), when the numbers lie far apart
  // The restraint of the node at each place, when filled for this draw.
  std::vector<const CMxSupport*> supports;
  bool supportsByPlace = false;
  // The points of one small shape or one moment's circle on its way to the canvas.
  std::vector<vorn::Point> shape, curve;
  // A generated row that stands for more items than this drawing draws of
  // it: the first such row of the draw, noted from any thread.
  // The first in the drawing's order: layers may be drawn from the last,
  // and `layer` is the one being drawn (-1 before the first).
  struct CutRow {
    std::string table;
    int row = 0;  // from 1
    int64_t items = 0, drawn = 0;
    int layer = -1;
  };
  std::optional<CutRow> cut;
  int layer = -1;
  std::mutex cutLock;
  // The glyphs of this draw painted once, by what they are drawn from: the
  // box it paints about its point (empty for none; a section's may be
  // larger than its outline), and once it is painted
  // the stamp, or null where the canvas takes no stamp of it. A glyph that
  // what was drawn already hides at every place is not painted.
  struct Stamp {
    vorn::Rect box;
    bool painted = false;
    std::shared_ptr<const vorn::CanvasStamp> stamp;
  };
  std::unordered_map<StampKey, Stamp, StampKeyHash> stamps;
  // What the glyphs of a share of a line layer's rows are and where they go,
  // in the order they are drawn, found in one walk of the rows: drawing them
  // walks no row again. Each share on a cache line of its own, as the
  // workers fill them side by side.
  struct alignas(64) GlyphShare {
    // keys[what] at `at` for what >= 0, else the letter of local axis -1 - what.
    struct Placed {
      int what;
      vorn::Point at;
    };
    std::vector<StampKey> keys;                             // each once, as first placed
    std::unordered_map<StampKey, int, StampKeyHash> index;  // into keys
    std::vector<Stamp*> entries;                            // by key, null until looked up in stamps
    std::vector<char> shown;                                // by key: shown at one of its places at least
    std::vector<Placed> placed;
    void Clear() { keys.clear(), index.clear(), entries.clear(), shown.clear(), placed.clear(); }
  };
  // Kept from draw to draw for their memory; each walk empties its share.
  std::vector<GlyphShare> glyphShares;
  // Each section's reach (FigPainter::SectionReach), found once a draw.
  std::unordered_map<const CMxSection*, double> sectionReach;

  // Empties every table, keeping its memory.
  void Clear() {
    nodes.clear(), numbers.clear(), slotOf.clear(), sorted.clear(), supports.clear();
    shape.clear(), curve.clear();
    cut.reset();
    layer = -1;
    stamps.clear();
    sectionReach.clear();
    firstNumber = 0;
    supportsByPlace = false;
  }

  FigScratch() = default;
  // A copied scene starts with tables of its own.
  FigScratch(const FigScratch&) {}
  FigScratch& operator=(const FigScratch&) { return *this; }
};

}  // namespace drawing
