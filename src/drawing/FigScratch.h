#pragma once
// The working tables of one drawing: node number to projected point and the
// nodes' restraints. The scene keeps them between draws
// so that their memory is reused; each draw fills them anew from the model.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Canvas.h"

class CMxNode;
class CMxSupport;

namespace drawing {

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
  struct CutRow {
    std::string table;
    int row = 0;  // from 1
    int64_t items = 0, drawn = 0;
  };
  std::optional<CutRow> cut;
  std::mutex cutLock;

  // Empties every table, keeping its memory.
  void Clear() {
    nodes.clear(), numbers.clear(), slotOf.clear(), sorted.clear(), supports.clear();
    shape.clear(), curve.clear();
    cut.reset();
    firstNumber = 0;
    supportsByPlace = false;
  }

  FigScratch() = default;
  // A copied scene starts with tables of its own.
  FigScratch(const FigScratch&) {}
  FigScratch& operator=(const FigScratch&) { return *this; }
};

}  // namespace drawing
