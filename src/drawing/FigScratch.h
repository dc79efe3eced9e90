#pragma once
// The working tables of one drawing: node number to projected point, the
// nodes' restraints, and element number to end nodes. The scene keeps them between draws
// so that their memory is reused; each draw fills them anew from the model.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Canvas.h"

class CMxNode;
class CMxSupport;

namespace drawing {

// Number to place in a list of numbers, the first place holding a number
// winning: a table by number where the numbers lie close together, else
// number and place sorted by number.
struct NumberIndex {
  int64_t first = 0;
  std::vector<int> slotOf;                  // number - first → place + 1, 0 for none
  std::vector<std::pair<int, int>> sorted;  // (number, place), when the numbers lie far apart

  // The list's numbers, the table filled in on the workers.
  void Build(const std::vector<int>& numbers);
  void Clear() {
    first = 0;
    slotOf.clear(), sorted.clear();
  }
  // The first place of the number, or -1.
  int PlaceOf(int64_t number) const {
    if (slotOf.empty()) return SortedPlaceOf(number);
    const int64_t at = number - first;
    if (at < 0 || at >= static_cast<int64_t>(slotOf.size())) return -1;
    return slotOf[static_cast<size_t>(at)] - 1;
  }
  int SortedPlaceOf(int64_t number) const;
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
  struct Ends {
    int nodeI, nodeJ;
  };

  // Every node item in table order, its number, and the index by number.
  std::vector<NodeAt> nodes;
  std::vector<int> numbers;
  NumberIndex nodeIndex;
  // The restraint of the node at each place, when filled for this draw.
  std::vector<const CMxSupport*> supports;
  bool supportsByPlace = false;
  // Every element item in table order (comment rows too), its number and end
  // nodes, and the index by number, when filled for this draw.
  std::vector<int> elementNumbers;
  std::vector<Ends> elementEnds;
  NumberIndex elementIndex;
  bool elementsIndexed = false;
  // The points of one small shape or one moment's circle on its way to the canvas.
  std::vector<vorn::Point> shape, curve;

  // Empties every table, keeping its memory.
  void Clear() {
    nodes.clear(), numbers.clear(), nodeIndex.Clear(), supports.clear();
    elementNumbers.clear(), elementEnds.clear(), elementIndex.Clear();
    shape.clear(), curve.clear();
    supportsByPlace = elementsIndexed = false;
  }

  FigScratch() = default;
  // A copied scene starts with tables of its own.
  FigScratch(const FigScratch&) {}
  FigScratch& operator=(const FigScratch&) { return *this; }
};

}  // namespace drawing
