#include "tables/NodeImportMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "records/MxNode.h"
#include "tables/DataTable.h"
#include "tables/ImportRuns.h"

NodeImportMap g_NodeImportMap;

namespace {

using Wide = __int128;

constexpr int64_t kLargestNumber = std::numeric_limits<int>::max();
// Spacing ratios p / q of parallel rows matched in closed form.
constexpr int kLargestPeriod = 64;

struct Point {
  double v[3];
};

double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Within the tolerance, as the merge has always measured it.
bool Near(const Point& a, const Point& b, double tolerance) {
  const double dx = a.v[0] - b.v[0], dy = a.v[1] - b.v[1], dz = a.v[2] - b.v[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz) <= tolerance;
}

// Floor and ceiling of a / b for b of either sign.
Wide FloorDiv(Wide a, Wide b) {
  if (b < 0) a = -a, b = -b;
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}
Wide CeilDiv(Wide a, Wide b) { return -FloorDiv(-a, b); }

// A node row as a series of points: item k is node numbers.Item(k) at
// p + k * d. The items lo .. hi, whose numbers are 1 .. 2,147,483,647, take
// part in the matching.
struct NodeSeries {
  int row = 0;
  NumberSeries numbers;
  int64_t lo = 0, hi = -1;
  double p[3] = {0, 0, 0};
  double d[3] = {0, 0, 0};
  bool still = true;  // every item at p

  NodeSeries(const CMxNode& node, int index) : row(index) {
    numbers = NumberSeries::Generated(node.m_nNo, node.m_nEnd, node.m_nInc);
    const double values[6] = {node.m_dX, node.m_dY, node.m_dZ, node.m_dDX, node.m_dDY, node.m_dDZ};
    std::copy(values, values + 3, p);
    std::copy(values + 3, values + 6, d);
    // A coordinate that is not finite makes every node of the row unmatchable.
    if (!std::all_of(values, values + 6, [](double v) { return std::isfinite(v); })) return;
    const NumberSeries part = numbers.IndexesWithin(1, kLargestNumber);
    if (part.IsEmpty()) return;
    lo = part.First();
    hi = part.Last();
    still = lo == hi || (d[0] == 0 && d[1] == 0 && d[2] == 0);
  }

  bool TakesPart() const { return lo <= hi; }
  Point At(int64_t k) const {
    const double kk = static_cast<double>(k);
    return {{p[0] + kk * d[0], p[1] + kk * d[1], p[2] + kk * d[2]}};
  }
  // The item of lo .. hi nearest to q along the row.
  int64_t Nearest(const Point& q) const {
    if (still) return hi;
    const double w[3] = {q.v[0] - p[0], q.v[1] - p[1], q.v[2] - p[2]};
    const double t = Dot(w, d) / Dot(d, d);
    if (!(t > static_cast<double>(lo))) return lo;
    if (!(t < static_cast<double>(hi))) return hi;
    const int64_t below = static_cast<int64_t>(std::floor(t));
    auto distance = [&](int64_t k) {
      const Point a = At(k);
      const double dx = a.v[0] - q.v[0], dy = a.v[1] - q.v[1], dz = a.v[2] - q.v[2];
      return dx * dx + dy * dy + dz * dz;
    };
    return below < hi && distance(below + 1) < distance(below) ? below + 1 : below;
  }
};

// The first and the last index of from .. to for which `holds` is true,
// given that it holds at `seed` and, as the distance along a row is convex,
// on one stretch only.
template <class Holds>
std::pair<int64_t, int64_t> StretchAround(int64_t from, int64_t to, int64_t seed, Holds holds) {
  int64_t low = from, high = seed;  // the first true index lies in low .. high
  while (low < high) {
    const int64_t mid = low + (high - low) / 2;
    if (holds(mid))
      high = mid;
    else
      low = mid + 1;
  }
  const int64_t first = low;
  low = seed;
  high = to;  // the last true index lies in low .. high
  while (low < high) {
    const int64_t mid = high - (high - low) / 2;
    if (holds(mid))
      low = mid;
    else
      high = mid - 1;
  }
  return {first, low};
}

// Imported items (the series `items` of an imported row) merged onto items
// of an existing row: the t-th of them onto item j0 + t * jStep.
struct MergeRun {
  NumberSeries items;
  int existing = 0;
  int64_t j0 = 0, jStep = 0;
};

// Finds the items of the imported row b within the tolerance of an item of
// the existing row a, each with the last such item of a.
class PairMatch {
 public:
  PairMatch(const NodeSeries& a, int existing, const NodeSeries& b, double tolerance, std::vector<MergeRun>& out)
      : m_a(a), m_b(b), m_nExisting(existing), m_dTolerance(tolerance), m_out(out) {
    // The bounds worked out below are widened by this much, so that rounding
    // never leaves a node out; every node is then measured as the merge
    // measures it.
    double scale = 1;
    for (const NodeSeries* row : {&a, &b})
      for (const Point& point : {row->At(row->lo), row->At(row->hi)})
        for (double v : point.v) scale = std::max(scale, std::fabs(v));
    m_dReach = tolerance + 1e-7 * scale;
  }

  void Run() {
    if (m_a.still && m_b.still) {
      if (NearAt(m_a.hi, m_b.lo)) Add(m_b.lo, 1, m_b.hi - m_b.lo + 1, m_a.hi, 0);
    } else if (m_a.still) {
      const Point q = m_a.At(m_a.hi);
      auto holds = [&](int64_t m) { return Near(q, m_b.At(m), m_dTolerance); };
      const int64_t seed = m_b.Nearest(q);
      if (!holds(seed)) return;
      const auto [first, last] = StretchAround(m_b.lo, m_b.hi, seed, holds);
      Add(first, 1, last - first + 1, m_a.hi, 0);
    } else if (m_b.still) {
      const int64_t j = LastNear(m_b.At(m_b.lo));
      if (j >= 0) Add(m_b.lo, 1, m_b.hi - m_b.lo + 1, j, 0);
    } else if (!Parallel() || !ParallelInClosedForm()) {
      ItemByItem();
    }
  }

 private:
  bool NearAt(int64_t j, int64_t m) const { return Near(m_a.At(j), m_b.At(m), m_dTolerance); }

  void Add(int64_t m0, int64_t mStep, int64_t count, int64_t j0, int64_t jStep) {
    if (count <= 0) return;
    m_out.push_back({NumberSeries::Items(m0, mStep, count), m_nExisting, j0, count > 1 ? jStep : 0});
  }

  // The last item of a within the tolerance of q, or -1.
  int64_t LastNear(const Point& q) const {
    auto holds = [&](int64_t j) { return Near(m_a.At(j), q, m_dTolerance); };
    const int64_t seed = m_a.Nearest(q);
    if (!holds(seed)) return -1;
    return StretchAround(m_a.lo, m_a.hi, seed, holds).second;
  }

  bool Parallel() const {
    const double* a = m_a.d;
    const double* b = m_b.d;
    const double cross[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    return Dot(cross, cross) <= 1e-24 * Dot(a, a) * Dot(b, b);
  }

  // Rows on parallel lines whose steps stand as p : q for a small q: the
  // imported items of one residue of q meet the existing items at a fixed
  // offset, so each residue gives at most two series (the last existing
  // item stepping with them, or fixed at the row's end). False when the
  // ratio is not such a fraction.
  bool ParallelInClosedForm() {
    const double dd = Dot(m_a.d, m_a.d);
    const double ratio = Dot(m_a.d, m_b.d) / dd;
    int q = 1;
    int64_t p = 0;
    for (; q <= kLargestPeriod; ++q) {
      const double scaled = ratio * q;
      if (!(std::fabs(scaled) < 1e15)) return false;
      p = std::llround(scaled);
      if (p != 0 && std::fabs(scaled - static_cast<double>(p)) <= 1e-9 * q) break;
    }
    if (q > kLargestPeriod) return false;
    const double w[3] = {m_b.p[0] - m_a.p[0], m_b.p[1] - m_a.p[1], m_b.p[2] - m_a.p[2]};
    const double c = Dot(w, m_a.d) / dd;
    const double perpendicular[3] = {w[0] - c * m_a.d[0], w[1] - c * m_a.d[1], w[2] - c * m_a.d[2]};
    const double h2 = Dot(perpendicular, perpendicular);
    if (h2 > m_dReach * m_dReach) return true;  // the lines lie too far apart
    const double half = std::sqrt(std::max(0.0, m_dReach * m_dReach - h2) / dd);
    for (int r = 0; r < q && m_b.lo + r <= m_b.hi; ++r) Residue(m_b.lo + r, q, p, ratio * (m_b.lo + r) + c, half);
    return true;
  }

  // The imported items mr + q t: item j of a meets them for j - p t within
  // centre - half .. centre + half.
  void Residue(int64_t mr, int q, int64_t p, double centre, double half) {
    if (!(std::fabs(centre) + half < 4e18)) return;
    const int64_t tLast = (m_b.hi - mr) / q;
    const int64_t tProbe = tLast / 2;
    auto meets = [&](int64_t u) { return NearAt(p * tProbe + u, mr + q * tProbe); };
    // The offsets that meet, found at one item of the residue.
    int64_t uHigh = static_cast<int64_t>(std::floor(centre + half)) + 1;
    int64_t uLow = static_cast<int64_t>(std::ceil(centre - half)) - 1;
    while (uHigh >= uLow && !meets(uHigh)) --uHigh;
    while (uLow <= uHigh && !meets(uLow)) ++uLow;
    if (uLow > uHigh) return;
    // Items t with an item j of a in p t + uLow .. p t + uHigh, within lo .. hi.
    Wide tFrom = 0, tTo = tLast;
    Clip(tFrom, tTo, p, Wide(m_a.lo) - uHigh, Wide(m_a.hi) - uLow);
    if (tFrom > tTo) return;
    // The last j steps with t while p t + uHigh stays within the row, else is the row's last item.
    Wide stepFrom = tFrom, stepTo = tTo;
    Clip(stepFrom, stepTo, p, std::numeric_limits<int64_t>::min(), Wide(m_a.hi) - uHigh);
    auto piece = [&](Wide from, Wide to, bool stepping) {
      if (from > to) return;
      const int64_t t0 = static_cast<int64_t>(from), t1 = static_cast<int64_t>(to);
      auto j = [&](int64_t t) { return stepping ? p * t + uHigh : m_a.hi; };
      auto holds = [&](int64_t t) { return NearAt(j(t), mr + q * t); };
      int64_t first = t0, last = t1;
      if (!holds(t0) || !holds(t1)) {
        const int64_t mid = t0 + (t1 - t0) / 2;
        if (!holds(mid)) return;
        std::tie(first, last) = StretchAround(t0, t1, mid, holds);
      }
      Add(mr + q * first, q, last - first + 1, j(first), stepping ? p : 0);
    };
    if (stepFrom > stepTo) {
      piece(tFrom, tTo, false);
    } else if (p > 0) {
      piece(stepFrom, stepTo, true);
      piece(stepTo + 1, tTo, false);
    } else {
      piece(tFrom, stepFrom - 1, false);
      piece(stepFrom, stepTo, true);
    }
  }

  // Narrows from .. to to the t with low <= p t <= high.
  static void Clip(Wide& from, Wide& to, int64_t p, Wide low, Wide high) {
    if (p > 0) {
      from = std::max(from, CeilDiv(low, p));
      to = std::min(to, FloorDiv(high, p));
    } else {
      from = std::max(from, CeilDiv(high, p));
      to = std::min(to, FloorDiv(low, p));
    }
  }

  // Rows that cross (or run side by side at a spacing ratio of no small
  // fraction): each imported item that comes near the existing row's line
  // within its extent is tried on its own.
  void ItemByItem() {
    const double dd = Dot(m_a.d, m_a.d);
    const double w[3] = {m_b.p[0] - m_a.p[0], m_b.p[1] - m_a.p[1], m_b.p[2] - m_a.p[2]};
    // The foot of item m on a's line: (w.d + m e.d) / dd, kept within the row.
    const double footBase = Dot(w, m_a.d) / dd, footStep = Dot(m_b.d, m_a.d) / dd;
    const double reach = m_dReach / std::sqrt(dd) + 1;
    double from = static_cast<double>(m_b.lo), to = static_cast<double>(m_b.hi);
    auto within = [&](double base, double step, double low, double high) {
      if (step == 0) {
        if (base < low || base > high) to = from - 1;
        return;
      }
      double m1 = (low - base) / step, m2 = (high - base) / step;
      if (m1 > m2) std::swap(m1, m2);
      from = std::max(from, std::floor(m1) - 1);
      to = std::min(to, std::ceil(m2) + 1);
    };
    within(footBase, footStep, static_cast<double>(m_a.lo) - reach, static_cast<double>(m_a.hi) + reach);
    // The distance of item m from a's line: |w' + m e'| with the parts
    // across the line, at most the tolerance.
    const double across0[3] = {w[0] - footBase * m_a.d[0], w[1] - footBase * m_a.d[1], w[2] - footBase * m_a.d[2]};
    const double across1[3] = {m_b.d[0] - footStep * m_a.d[0], m_b.d[1] - footStep * m_a.d[1],
                               m_b.d[2] - footStep * m_a.d[2]};
    const double qa = Dot(across1, across1), qb = Dot(across0, across1);
    const double qc = Dot(across0, across0) - m_dReach * m_dReach;
    if (qa > 0) {
      // Around the item nearest the line, as far as the reach goes.
      const double root = std::sqrt(std::max(0.0, qb * qb - qa * qc));
      from = std::max(from, std::floor((-qb - root) / qa) - 1);
      to = std::min(to, std::ceil((-qb + root) / qa) + 1);
    } else if (qc > 0) {
      return;
    }
    if (!(from <= to)) return;
    for (int64_t m = static_cast<int64_t>(from); m <= static_cast<int64_t>(to); ++m) {
      const int64_t j = LastNear(m_b.At(m));
      if (j < 0) continue;
      MergeRun* last = m_out.empty() ? nullptr : &m_out.back();
      if (last && last->existing == m_nExisting && last->items.Step() <= 1 && last->items.Last() == m - 1 &&
          (last->items.Count() == 1 || last->j0 + last->items.Count() * last->jStep == j)) {
        if (last->items.Count() == 1) last->jStep = j - last->j0;
        last->items = NumberSeries::Items(last->items.First(), 1, last->items.Count() + 1);
      } else {
        Add(m, 1, 1, j, 0);
      }
    }
  }

  const NodeSeries& m_a;
  const NodeSeries& m_b;
  int m_nExisting;
  double m_dTolerance;
  double m_dReach = 0;  // the tolerance widened against rounding
  std::vector<MergeRun>& m_out;
};

// The existing rows by where their nodes lie: a tree of boxes, each row's
// box widened by the tolerance.
class SeriesTree {
 public:
  SeriesTree(const std::vector<NodeSeries>& rows, double reach) : m_rows(rows) {
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
      if (rows[i].TakesPart()) m_order.push_back(i);
    m_boxes.resize(rows.size());
    for (int i : m_order) m_boxes[i] = BoxOf(rows[i], reach);
    if (!m_order.empty()) Build(0, static_cast<int>(m_order.size()));
  }

  // Calls visit(row index) for every row whose box the segment from .. to meets.
  template <class Visit>
  void ForEachNear(const Point& from, const Point& to, Visit visit) const {
    if (m_nodes.empty()) return;
    std::vector<int> stack{0};
    while (!stack.empty()) {
      const Node& node = m_nodes[stack.back()];
      stack.pop_back();
      if (!Meets(node.box, from, to)) continue;
      if (node.left < 0) {
        for (int i = node.first; i < node.first + node.count; ++i)
          if (Meets(m_boxes[m_order[i]], from, to)) visit(m_order[i]);
        continue;
      }
      stack.push_back(node.left);
      stack.push_back(node.right);
    }
  }

 private:
  struct Box {
    double lo[3], hi[3];
  };
  struct Node {
    Box box;
    int first, count;
    int left = -1, right = -1;
  };

  static Box BoxOf(const NodeSeries& row, double reach) {
    const Point a = row.At(row.lo), b = row.At(row.hi);
    Box box;
    for (int c = 0; c < 3; ++c) {
      box.lo[c] = std::min(a.v[c], b.v[c]) - reach;
      box.hi[c] = std::max(a.v[c], b.v[c]) + reach;
    }
    return box;
  }

  // The segment from .. to meets the box (slabs).
  static bool Meets(const Box& box, const Point& from, const Point& to) {
    double t0 = 0, t1 = 1;
    for (int c = 0; c < 3; ++c) {
      const double start = from.v[c], delta = to.v[c] - from.v[c];
      if (delta == 0) {
        if (start < box.lo[c] || start > box.hi[c]) return false;
        continue;
      }
      double ta = (box.lo[c] - start) / delta, tb = (box.hi[c] - start) / delta;
      if (ta > tb) std::swap(ta, tb);
      t0 = std::max(t0, ta);
      t1 = std::min(t1, tb);
      if (t0 > t1) return false;
    }
    return true;
  }

  int Build(int first, int count) {
    const int index = static_cast<int>(m_nodes.size());
    m_nodes.push_back({});
    Box box = m_boxes[m_order[first]];
    for (int i = first + 1; i < first + count; ++i)
      for (int c = 0; c < 3; ++c) {
        box.lo[c] = std::min(box.lo[c], m_boxes[m_order[i]].lo[c]);
        box.hi[c] = std::max(box.hi[c], m_boxes[m_order[i]].hi[c]);
      }
    m_nodes[index].box = box;
    m_nodes[index].first = first;
    m_nodes[index].count = count;
    if (count <= 4) return index;
    int axis = 0;
    for (int c = 1; c < 3; ++c)
      if (box.hi[c] - box.lo[c] > box.hi[axis] - box.lo[axis]) axis = c;
    const int half = count / 2;
    auto centre = [&](int row) { return m_boxes[row].lo[axis] + m_boxes[row].hi[axis]; };
    std::nth_element(m_order.begin() + first, m_order.begin() + first + half, m_order.begin() + first + count,
                     [&](int x, int y) { return centre(x) < centre(y); });
    const int left = Build(first, half);
    const int right = Build(first + half, count - half);
    m_nodes[index].left = left;
    m_nodes[index].right = right;
    return index;
  }

  const std::vector<NodeSeries>& m_rows;
  std::vector<int> m_order;
  std::vector<Box> m_boxes;
  std::vector<Node> m_nodes;
};

// Numbers an imported run stands for.
NumberSeries RunNumbers(const NodeSeries& row, const NumberSeries& items) {
  return NumberSeries::Items(row.numbers.Item(items.First()), row.numbers.Step() * items.Step(), items.Count());
}

// Where the same imported number was merged more than once, the first
// imported row keeps it (and within one row the last existing row): the
// pieces, in that order, lose the numbers of the pieces before them.
std::vector<MergedNodes> WithoutRepeats(std::vector<MergedNodes> pieces) {
  CSeriesIndex index;
  std::vector<CSeriesIndex::Entry> entries;
  for (int i = 0; i < static_cast<int>(pieces.size()); ++i) entries.push_back({0, pieces[i].numbers, i});
  index.Assign(std::move(entries));
  std::vector<MergedNodes> kept;
  for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
    const MergedNodes& piece = pieces[i];
    std::vector<NumberSeries> taken;
    index.ForEachMeeting(0, piece.numbers.Low(), piece.numbers.High(), [&](const CSeriesIndex::Entry& e) {
      if (e.tag >= i) return;
      const NumberSeries common = piece.numbers.Common(e.numbers);
      if (!common.IsEmpty()) taken.push_back(piece.numbers.IndexesOf(common));
    });
    if (taken.empty()) {
      kept.push_back(piece);
      continue;
    }
    CutRuns(piece.numbers.Count(), std::move(taken), {}, [&](int64_t k, int64_t count) {
      kept.push_back({piece.numbers.Part(k, count), piece.target + k * piece.targetStep, piece.targetStep});
    });
  }
  return kept;
}

}  // namespace

int NodeImportMap::Match(const CDataTable& table, int firstImported, double tolerance) {
  Clear();
  const int first = std::clamp(firstImported, 0, table.GetRowCount());
  std::vector<NodeSeries> existing, imported;
  for (int i = 0; i < first; ++i) {
    const auto* node = static_cast<const CMxNode*>(table.GetRow(i));
    if (node && !node->IsComment()) existing.emplace_back(*node, i);
  }
  std::vector<int> importedOf;  // per row from `first`: its index in `imported`, or -1
  for (int i = first; i < table.GetRowCount(); ++i) {
    const auto* node = static_cast<const CMxNode*>(table.GetRow(i));
    importedOf.push_back(node && !node->IsComment() ? static_cast<int>(imported.size()) : -1);
    if (node && !node->IsComment()) imported.emplace_back(*node, i);
  }

  // Raw matches of every imported row against the existing rows near it.
  std::vector<std::vector<MergeRun>> runs(imported.size());
  if (tolerance >= 0 && !existing.empty()) {
    double scale = 1;
    for (const std::vector<NodeSeries>* rows : {&existing, &imported})
      for (const NodeSeries& row : *rows)
        if (row.TakesPart())
          for (const Point& point : {row.At(row.lo), row.At(row.hi)})
            for (double v : point.v) scale = std::max(scale, std::fabs(v));
    const SeriesTree tree(existing, tolerance * (1 + 1e-9) + 1e-9 * scale);
    for (size_t b = 0; b < imported.size(); ++b) {
      const NodeSeries& row = imported[b];
      if (!row.TakesPart()) continue;
      std::vector<int> near;
      tree.ForEachNear(row.At(row.lo), row.At(row.hi), [&](int a) { near.push_back(a); });
      std::sort(near.begin(), near.end());
      for (int a : near) PairMatch(existing[a], a, row, tolerance, runs[b]).Run();
    }
  }

  // The rebuilt rows: the imported items that were not merged, in runs.
  int64_t merged = 0;
  for (int i = first; i < table.GetRowCount(); ++i) {
    if (!table.GetRow(i)) continue;
    auto add = [&](int64_t k, int64_t count) { AddRebuiltRow(m_rebuilt, ImportedRun{i, k, count}, first, table); };
    const int b = importedOf[i - first];
    if (b < 0) {
      add(0, 0);
      continue;
    }
    std::vector<NumberSeries> items;
    for (const MergeRun& run : runs[b]) items.push_back(run.items);
    merged += CutRuns(imported[b].numbers.Count(), std::move(items), {}, add);
  }

  // The merged numbers with their targets, first imported row first and,
  // within one, last existing row first.
  std::vector<std::pair<std::pair<size_t, int>, MergedNodes>> ordered;
  for (size_t b = 0; b < imported.size(); ++b)
    for (const MergeRun& run : runs[b]) {
      const NodeSeries& a = existing[run.existing];
      ordered.push_back({{b, -run.existing},
                         {RunNumbers(imported[b], run.items), a.numbers.Item(run.j0), a.numbers.Step() * run.jStep}});
    }
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<MergedNodes> pieces;
  for (auto& entry : ordered) pieces.push_back(entry.second);
  SetMerged(WithoutRepeats(std::move(pieces)));
  m_nMergedItems = merged;
  return static_cast<int>(std::min<int64_t>(merged, kLargestNumber));
}

void NodeImportMap::SetMerged(std::vector<MergedNodes> pieces) {
  m_pieces = std::move(pieces);
  std::vector<CSeriesIndex::Entry> entries;
  std::vector<NumberSeries> numbers;
  for (int i = 0; i < static_cast<int>(m_pieces.size()); ++i) {
    entries.push_back({0, m_pieces[i].numbers, i});
    numbers.push_back(m_pieces[i].numbers);
  }
  m_index.Assign(std::move(entries));
  m_merged = ImportedNumbers(numbers);
}

int NodeImportMap::MergedNumber(int64_t number) const {
  int64_t result = number;
  m_index.ForEachHolding(0, number, [&](const CSeriesIndex::Entry& e) {
    const MergedNodes& piece = m_pieces[e.tag];
    result = piece.target + piece.numbers.IndexOf(number) * piece.targetStep;
  });
  return static_cast<int>(result);
}

void NodeImportMap::Clear() {
  m_pieces.clear();
  m_index.Clear();
  m_merged = ImportedNumbers();
  m_rebuilt.clear();
  m_rebuilt.shrink_to_fit();
  m_nMergedItems = 0;
}
