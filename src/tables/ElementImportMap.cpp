#include "tables/ElementImportMap.h"

#include <algorithm>
#include <limits>
#include <map>

#include "records/MxElement.h"
#include "tables/DataTable.h"
#include "tables/ImportRuns.h"
#include "tables/NodeImportMap.h"

ElementImportMap g_ElementImportMap;

namespace {

constexpr int64_t kLargestNumber = std::numeric_limits<int>::max();

// An element row as a series: item k is the element numbers.Item(k) from
// node i + k * inc to node j + k * inc. The items lo .. hi, whose numbers are
// 1 .. 2,147,483,647, take part in the matching.
struct ElementSeries {
  int row = 0;
  NumberSeries numbers;
  int64_t lo = 0, hi = -1;
  int64_t i = 0, j = 0, inc = 0;
  int property = 0;

  ElementSeries(const CMxElement& element, int index)
      : row(index), i(element.m_nNodeI), j(element.m_nNodeJ), inc(element.m_nInc), property(element.m_nProperty) {
    numbers = NumberSeries::Generated(element.m_nNo, element.m_nEnd, element.m_nInc);
    const NumberSeries part = numbers.IndexesWithin(1, kLargestNumber);
    if (part.IsEmpty()) return;
    lo = part.First();
    hi = part.Last();
  }

  bool TakesPart() const { return lo <= hi; }
  // The i and j nodes of the items lo .. hi.
  NumberSeries NodesI() const { return NumberSeries::Items(i + inc * lo, inc, hi - lo + 1); }
  NumberSeries NodesJ() const { return NumberSeries::Items(j + inc * lo, inc, hi - lo + 1); }
};

// Items of an imported row (indexes k, ascending) whose t-th item joins the
// nodes x0 + t * xStep and y0 + t * yStep.
struct Piece {
  NumberSeries items;
  int64_t x0 = 0, xStep = 0, y0 = 0, yStep = 0;
};

// Items whose node on one end was merged: the t-th of `items` takes the
// node newFirst + t * newStep.
struct Renumbering {
  NumberSeries items;
  int64_t newFirst = 0, newStep = 0;

  // The new nodes along some of the items, as a first value and a step.
  std::pair<int64_t, int64_t> Along(const NumberSeries& part) const {
    const int64_t u = items.IndexOf(part.First());
    const int64_t ratio = part.Count() > 1 && items.Step() != 0 ? part.Step() / items.Step() : 0;
    return {newFirst + newStep * u, newStep * ratio};
  }
};

// The existing elements by the nodes they join: under the key i - j, the
// series of their i nodes.
class ExistingPairs {
 public:
  explicit ExistingPairs(const std::vector<ElementSeries>& rows) {
    std::vector<CSeriesIndex::Entry> entries;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      if (rows[r].TakesPart()) entries.push_back({rows[r].i - rows[r].j, rows[r].NodesI(), r});
    m_index.Assign(std::move(entries));
  }

  // An existing element joins x and y, in either order.
  bool Joins(int64_t x, int64_t y) const { return m_index.FirstTag(x - y, x) >= 0 || m_index.FirstTag(y - x, y) >= 0; }

  // The indexes t (as ascending series) of `count` elements from x0 + t * step
  // to y0 + t * step that join the same two nodes as an existing element.
  std::vector<NumberSeries> Joining(int64_t count, int64_t x0, int64_t y0, int64_t step) const {
    std::vector<NumberSeries> found;
    if (step == 0) {
      if (Joins(x0, y0)) found.push_back(NumberSeries::Items(0, 1, count));
      return found;
    }
    for (const auto& [a, b] : {std::pair(x0, y0), std::pair(y0, x0)}) {
      const NumberSeries nodes = NumberSeries::Items(a, step, count);
      m_index.ForEachMeeting(a - b, nodes.Low(), nodes.High(), [&](const CSeriesIndex::Entry& e) {
        const NumberSeries common = nodes.Common(e.numbers);
        if (!common.IsEmpty()) found.push_back(nodes.IndexesOf(common));
      });
    }
    return found;
  }

 private:
  CSeriesIndex m_index;
};

// Series of items, found by the items they meet.
class ItemSets {
 public:
  explicit ItemSets(const std::vector<Renumbering>& sets) {
    std::vector<CSeriesIndex::Entry> entries;
    for (int i = 0; i < static_cast<int>(sets.size()); ++i) entries.push_back({0, sets[i].items, i});
    m_index.Assign(std::move(entries));
  }
  // Calls visit(set, common items) for every set sharing items with `items`.
  template <class Visit>
  void ForEachSharing(const NumberSeries& items, Visit visit) const {
    m_index.ForEachMeeting(0, items.Low(), items.High(), [&](const CSeriesIndex::Entry& e) {
      const NumberSeries common = items.Common(e.numbers);
      if (!common.IsEmpty()) visit(e.tag, common);
    });
  }
  // The parts of `items` that no set holds, as series.
  std::vector<NumberSeries> Outside(const NumberSeries& items) const {
    std::vector<NumberSeries> taken, parts;
    ForEachSharing(items, [&](int, const NumberSeries& common) { taken.push_back(items.IndexesOf(common)); });
    CutRuns(items.Count(), std::move(taken), {}, [&](int64_t u, int64_t count) { parts.push_back(items.Part(u, count)); });
    return parts;
  }

 private:
  CSeriesIndex m_index;
};

// The imported items whose end nodes were merged, in pieces along which
// both end nodes step evenly.
std::vector<Piece> RenumberedPieces(const ElementSeries& row, const NodeImportMap& nodes) {
  std::vector<Renumbering> atI, atJ;
  auto collect = [&](const NumberSeries& ends, std::vector<Renumbering>& out) {
    nodes.ForEachMergedItem(ends, [&](const NumberSeries& items, int64_t newFirst, int64_t newStep) {
      out.push_back({NumberSeries::Items(items.First() + row.lo, items.Step(), items.Count()), newFirst, newStep});
    });
  };
  collect(row.NodesI(), atI);
  collect(row.NodesJ(), atJ);
  auto oldI = [&](const NumberSeries& k) { return std::pair(row.i + row.inc * k.First(), row.inc * k.Step()); };
  auto oldJ = [&](const NumberSeries& k) { return std::pair(row.j + row.inc * k.First(), row.inc * k.Step()); };
  auto piece = [](const NumberSeries& k, std::pair<int64_t, int64_t> x, std::pair<int64_t, int64_t> y) {
    return Piece{k, x.first, x.second, y.first, y.second};
  };
  const ItemSets setsI(atI), setsJ(atJ);
  std::vector<Piece> pieces;
  for (const Renumbering& x : atI) {
    setsJ.ForEachSharing(x.items, [&](int y, const NumberSeries& both) {
      pieces.push_back(piece(both, x.Along(both), atJ[y].Along(both)));
    });
    for (const NumberSeries& k : setsJ.Outside(x.items)) pieces.push_back(piece(k, x.Along(k), oldJ(k)));
  }
  for (const Renumbering& y : atJ)
    for (const NumberSeries& k : setsI.Outside(y.items)) pieces.push_back(piece(k, oldI(k), y.Along(k)));
  return pieces;
}

// The k of the t-th items of a piece, for t of the series `t`.
NumberSeries ItemsAt(const NumberSeries& items, const NumberSeries& t) {
  return NumberSeries::Items(items.Item(t.First()), items.Step() * t.Step(), t.Count());
}

}  // namespace

int ElementImportMap::Match(const CDataTable& table, int firstImported, const NodeImportMap& nodes) {
  Clear();
  m_bMatched = true;
  const int first = std::clamp(firstImported, 0, table.GetRowCount());
  std::vector<ElementSeries> existing;
  for (int r = 0; r < first; ++r) {
    auto* element = static_cast<CMxElement*>(table.GetRow(r));
    if (element && !element->IsComment() && !element->IsEmpty()) existing.emplace_back(*element, r);
  }
  const ExistingPairs pairs(existing);

  auto rebuild = [&](const RebuiltRow& row) { AddRebuiltRow(m_rebuilt, row, first, table); };
  int64_t duplicates = 0;
  std::vector<NumberSeries> duplicateNumbers;
  for (int r = first; r < table.GetRowCount(); ++r) {
    auto* element = static_cast<CMxElement*>(table.GetRow(r));
    if (!element) continue;
    if (element->IsComment()) {
      rebuild({{r}});
      continue;
    }
    if (element->IsEmpty()) continue;
    const ElementSeries row(*element, r);
    std::vector<NumberSeries> dropped;
    std::map<int64_t, std::pair<int64_t, int64_t>> alone;  // renumbered items kept: item -> new nodes
    if (row.TakesPart()) {
      for (const Piece& p : RenumberedPieces(row, nodes)) {
        const int64_t count = p.items.Count();
        std::vector<NumberSeries> joining;
        if (p.xStep == p.yStep) {
          joining = pairs.Joining(count, p.x0, p.y0, p.xStep);
        } else {
          // The two ends step apart: the pair reads differently at every item.
          for (int64_t t = 0; t < count; ++t)
            if (pairs.Joins(p.x0 + t * p.xStep, p.y0 + t * p.yStep)) joining.push_back(NumberSeries::Single(t));
            else if (alone.size() + m_rebuilt.size() + first >= static_cast<size_t>(CDataTable::kMaxRows))
              throw TableFullError(table.m_strName);
            else
              alone[p.items.Item(t)] = {p.x0 + t * p.xStep, p.y0 + t * p.yStep};
        }
        for (const NumberSeries& t : joining) dropped.push_back(ItemsAt(p.items, t));
        if (p.xStep != p.yStep) continue;
        CutRuns(count, std::move(joining), {}, [&](int64_t t, int64_t run) {
          if (first + static_cast<int64_t>(m_rebuilt.size() + alone.size()) + run > CDataTable::kMaxRows)
            throw TableFullError(table.m_strName);
          for (int64_t u = t; u < t + run; ++u) alone[p.items.Item(u)] = {p.x0 + u * p.xStep, p.y0 + u * p.yStep};
        });
      }
      for (const NumberSeries& t : pairs.Joining(row.hi - row.lo + 1, row.i + row.inc * row.lo,
                                                 row.j + row.inc * row.lo, row.inc))
        dropped.push_back(NumberSeries::Items(t.First() + row.lo, t.Step(), t.Count()));
    }
    std::vector<int64_t> aloneItems;
    for (const auto& [k, ends] : alone) aloneItems.push_back(k);
    duplicates += CutRuns(
        row.numbers.Count(), std::move(dropped), aloneItems,
        [&](int64_t k, int64_t count) {
          auto found = count == 1 ? alone.find(k) : alone.end();
          if (found == alone.end())
            rebuild({{r, k, count}});
          else
            rebuild({{r, k, 1}, true, static_cast<int>(found->second.first), static_cast<int>(found->second.second)});
        },
        [&](int64_t k, int64_t count) { duplicateNumbers.push_back(row.numbers.Part(k, count)); });
  }
  SetDuplicates(duplicateNumbers);
  return static_cast<int>(std::min(duplicates, kLargestNumber));
}

void ElementImportMap::Clear() {
  m_duplicates = ImportedNumbers();
  m_rebuilt.clear();
  m_rebuilt.shrink_to_fit();
  m_bMatched = false;
}
