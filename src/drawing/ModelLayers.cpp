// The model layers: axis triad, nodes and supports, line, curved and shell
// elements with their labels, and the title.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "drawing/FigPainter.h"
#include "drawing/PainterState.h"
#include "model/DataMng.h"
#include "platform/NumberText.h"
#include "platform/Workers.h"
#include "records/NumberSeries.h"
#include "records/PlaneGeometry.h"
#include "tables/DataTable.h"

using vorn::Point;

namespace drawing {

namespace {
// A layer's rows are shared out in parts of at least this many rows, a few
// parts a worker so that parts of unlike cost even out.
constexpr int kFewestPartRows = 1024;
constexpr int kPartsPerWorker = 6;
}  // namespace

// Fills the scratch data that the layers share: the drawn node items in table order with their
// screen points, the way from a number to its place, and, where supports are shown, the restraint
// of each place. Each step needs the one before it. Without a model or without nodes it stops
// early and the lists stay empty.
FigPainter::FigPainter(const FigScene& scene, vorn::Canvas& canvas, FigScratch& work)
    : m_scene(scene), m_canvas(canvas), m_work(work), m_shape(work.shape), m_curve(work.curve),
      m_trig(TrigOf(scene.angles)),
      m_headReach(static_cast<int>(std::ceil(std::hypot(scene.symbols.headLength, scene.symbols.headHalfWidth))) + 1) {
  m_work.Clear();
  if (!scene.model) return;
  CNodesTable& nodes = scene.model->m_nodes;
  std::vector<int>& numbers = m_work.numbers;
  // The node rows in runs on the workers: each run counts its items, then
  // puts them in place after those of the runs before it. Where the rows
  // stand for more items than the node table draws, one run counts them in
  // turn up to that bound.
  const int rows = nodes.GetRowCount();
  int runs = ShareCount(rows);
  // Holds runs by reference, as budgetOf does, so that setting it to 1 later changes both the row
  // ranges and the budget.
  auto runRows = [rows, &runs](int run) { return ShareRows(rows, runs, run); };
  auto shown = [](const CMxNode* row) { return row && row->GetComment().empty(); };
  // Runs side by side cannot use up one budget in table order, so they count without a bound on
  // the whole table; a single run keeps to it.
  auto budgetOf = [&runs] { return runs == 1 ? kMostNodeItems : INT64_MAX; };
  std::vector<size_t> firstItem;
  auto countRuns = [&] {
    // Each run's count goes one place further on, so that the running sum below yields the starts:
    // counts of 5, 3 and 4 become 0, 5, 8 and the total 12.
    firstItem.assign(static_cast<size_t>(runs) + 1, 0);
    vorn::ParallelFor(runs, [&](int run) {
      const auto [first, end] = runRows(run);
      int64_t budget = budgetOf();
      size_t items = 0;
      for (int i = first; i < end; ++i)
        if (CMxNode* row = RowAt(nodes, i); shown(row))
          items += static_cast<size_t>(DrawnItems(nodes, i, row->GetCount(), budget));
      firstItem[static_cast<size_t>(run) + 1] = items;
    });
    for (size_t run = 1; run < firstItem.size(); ++run) firstItem[run] += firstItem[run - 1];
  };
  countRuns();
  // The first count was made without the table's bound. Where the total exceeds it, one run counts
  // again and stops at the bound.
  if (runs > 1 && firstItem.back() > static_cast<size_t>(kMostNodeItems)) {
    runs = 1;
    countRuns();
  }
  // Sized before the second pass, in which the runs write by index into ranges that do not
  // overlap.
  numbers.resize(firstItem.back());
  m_work.nodes.resize(firstItem.back());
  vorn::ParallelFor(runs, [&](int run) {
    const auto [first, end] = runRows(run);
    size_t item = firstItem[static_cast<size_t>(run)];
    int64_t budget = budgetOf();
    for (int i = first; i < end; ++i) {
      CMxNode* row = RowAt(nodes, i);
      if (!shown(row)) continue;
      // Has to give the same count as in the first pass, hence the same starting budget and row
      // order. A higher count would write into the next run's places.
      const int count = DrawnItems(nodes, i, row->GetCount(), budget);
      for (int k = 0; k < count; ++k, ++item) {
        // With an increment of 0 the items all stand at the row's own point.
        const double x = row->m_nInc ? row->m_dDrawX + k * row->m_dStepX : row->m_dDrawX;
        const double y = row->m_nInc ? row->m_dDrawY + k * row->m_dStepY : row->m_dDrawY;
        numbers[item] = row->m_nNo + k * row->m_nInc;
        // A node without a usable screen point keeps its place and is only marked, so that numbers
        // and nodes stay in step.
        NodeAt& node = m_work.nodes[item] = NodeAt{row, x, y, {}, false};
        node.finite = scene.view.ToScreen(x, y, node.p);
      }
    }
  });
  // The lowest and highest number are read through iterators below, which needs at least one
  // entry.
  if (numbers.empty()) return;
  const auto [low, high] = std::minmax_element(numbers.begin(), numbers.end());
  // Taken in 64 bits, since the distance between two ints may not fit in an int.
  const int64_t span = int64_t{*high} - *low + 1;
  // The first row holding a number wins.
  if (span <= 4 * static_cast<int64_t>(numbers.size()) + 1024) {
    // Numbers lying close together get a table indexed by number: 100 items allow a span of up to
    // 1424. A slot holds the place plus 1, because 0 marks a number that no item has.
    m_work.firstNumber = *low;
    m_work.slotOf.assign(static_cast<size_t>(span), 0);
    for (size_t place = 0; place < numbers.size(); ++place) {
      int& slot = m_work.slotOf[static_cast<size_t>(numbers[place] - m_work.firstNumber)];
      if (slot == 0) slot = static_cast<int>(place) + 1;
    }
  } else {
    for (size_t place = 0; place < numbers.size(); ++place)
      m_work.sorted.emplace_back(numbers[place], static_cast<int>(place));
    // Has to be stable: equal numbers then stay in table order, and the search for the first of
    // them finds the first row's item.
    std::stable_sort(m_work.sorted.begin(), m_work.sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  // Comes last because it finds nodes by number.
  if (scene.Has(kSupports)) FillSupports();
}

// Makes the painter of one part. It uses the scene, the scratch data and the measures of the whole
// painter without preparing them again, but has its own canvas and point lists, so that parts
// running together do not overwrite each other's shapes.
FigPainter::FigPainter(const FigPainter& whole, vorn::Canvas& canvas, std::vector<Point>& shape,
                       std::vector<Point>& curve)
    : m_scene(whole.m_scene),
      m_canvas(canvas),
      m_work(whole.m_work),
      m_shape(shape),
      m_curve(curve),
      m_trig(whole.m_trig),
      m_letterBox(whole.m_letterBox),
      m_headReach(whole.m_headReach) {}

// Limits a row's items to the bound for one row and to what is left of the budget, then takes them
// off the budget. A negative count gives 0. A row cut short is noted: a lower layer replaces a
// higher one, and within the same layer and table an earlier row a later one, whichever thread
// comes first.
int FigPainter::DrawnItems(const CDataTable& table, int row, int64_t items, int64_t& budget) const {
  const int64_t drawn = std::clamp<int64_t>(items, 0, std::min(kMostRowItems, budget));
  budget -= drawn;
  if (drawn < items) {
    // Parts on several threads may cut rows at the same time, and they share the one record.
    std::lock_guard<std::mutex> lock(m_work.cutLock);
    std::optional<FigScratch::CutRow>& cut = m_work.cut;
    const int layer = m_work.layer;
    if (!cut || layer < cut->layer || (layer == cut->layer && cut->table == table.m_strName && row + 1 < cut->row))
      cut = FigScratch::CutRow{table.m_strName, row + 1, items, drawn, layer};
  }
  return static_cast<int>(drawn);
}

// For callers with no bound over the whole table: the budget never runs out and only the bound for
// one row counts.
int FigPainter::DrawnItems(const CDataTable& table, int row, int64_t items) const {
  int64_t budget = INT64_MAX;
  return DrawnItems(table, row, items, budget);
}

// Up to 2047 rows make one share and 3000 rows make two; with 4 workers there are never more than
// 24. The result is at least 1, even for no rows.
int FigPainter::ShareCount(int rows) {
  return std::clamp(rows / kFewestPartRows, 1, kPartsPerWorker * vorn::WorkerCount());
}

// Gives the rows of one share as first and end, the end excluded. Each share ends where the next
// begins.
std::pair<int, int> FigPainter::ShareRows(int rows, int shares, int share) {
  // The shares are taken in order, the first the largest: share k's rows are
  // as 2 * shares - k, so that the last, small ones even out what the
  // threads took before while the others finish.
  const int64_t s = shares, total = 2 * s * s - s * (s - 1) / 2;
  // Two shares weigh 4 and 3 of a total of 7, so 70 rows are split at 40. For k equal to the
  // number of shares the result is rows itself, so the last share reaches the end of the table.
  auto before = [&](int64_t k) { return int64_t{rows} * (2 * s * k - k * (k - 1) / 2) / total; };
  return {static_cast<int>(before(share)), static_cast<int>(before(share + 1))};
}

// An empty table adds no part, so a caller may find its list still empty and must allow for that.
void FigPainter::AddRowParts(std::vector<Part>& parts, int rows,
                             const std::function<void(FigPainter&, int, int)>& draw) {
  if (rows <= 0) return;
  const int count = ShareCount(rows);
  for (int k = 0; k < count; ++k) {
    const auto [first, end] = ShareRows(rows, count, k);
    // The part keeps a copy of draw, because the function passed in may be a temporary that is
    // gone when the part runs.
    parts.push_back([draw, first, end](FigPainter& painter) { draw(painter, first, end); });
  }
}

// Null where sharing out is no use or not possible: with fewer than two workers, or on a canvas
// that does not draw parts.
vorn::Canvas* FigPainter::PartsCanvas() const {
  return vorn::WorkerCount() < 2 || !m_canvas.DrawsParts() ? nullptr : &m_canvas;
}

// Gives each part a painter and point lists of its own on the canvas it is handed. False tells the
// caller to draw everything itself.
bool FigPainter::DrawParts(const std::vector<Part>& parts) {
  vorn::Canvas* canvas = PartsCanvas();
  return canvas && canvas->DrawParts(static_cast<int>(parts.size()), [&](vorn::Canvas& on, int part) {
           std::vector<Point> shape, curve;
           FigPainter painter(*this, on, shape, curve);
           parts[static_cast<size_t>(part)](painter);
         });
}

// The search for numbers too far apart for the direct table. It gives -1 for a number that no node
// has.
int FigPainter::SortedPlaceOf(int64_t number) const {
  const auto it = std::lower_bound(m_work.sorted.begin(), m_work.sorted.end(), number,
                                   [](const std::pair<int, int>& entry, int64_t n) { return entry.first < n; });
  return it != m_work.sorted.end() && it->first == number ? it->second : -1;
}

// Notes the restraint of each node place in advance, so that nodes can be drawn without the
// support table's index. At least one node must be present, as the lowest and highest numbers are
// read at once.
void FigPainter::FillSupports() {
  const CSupportTable& supports = m_scene.model->m_supports;
  const auto [low, high] = std::minmax_element(m_work.numbers.begin(), m_work.numbers.end());
  // The supports' items among the node numbers; a table of few rows that
  // stand for very many items is left to the lookups.
  int64_t items = 0;
  // With 1000 nodes and 10 support rows the bound is 5034 items. Counting stops as soon as it is
  // passed.
  const int64_t budget = 4 * static_cast<int64_t>(m_work.nodes.size()) + supports.GetRowCount() + 1024;
  for (int i = 0; i < supports.GetRowCount() && items <= budget; ++i)
    if (const CMxSupport* row = supports.At(i))
      items += NumberSeries::Generated(row->m_nNode, row->m_nEnd, row->m_nInc).IndexesWithin(*low, *high).Count();
  // Leaves supportsByPlace unset, so SupportAt asks the table and DrawNodes does not share out the
  // nodes while supports are shown.
  if (items > budget) return;
  m_work.supports.assign(m_work.nodes.size(), nullptr);
  // The first row whose series holds a node is its restraint, as the table finds it.
  for (int i = 0; i < supports.GetRowCount(); ++i) {
    const CMxSupport* row = supports.At(i);
    if (!row) continue;
    const NumberSeries series = NumberSeries::Generated(row->m_nNode, row->m_nEnd, row->m_nInc);
    // Holds indexes into the series, not node numbers, which is why each one goes through
    // series.Item below.
    const NumberSeries within = series.IndexesWithin(*low, *high);
    for (int64_t j = 0; j < within.Count(); ++j) {
      const int place = PlaceOf(series.Item(within.Item(j)));
      // A number between the lowest and the highest may still belong to no node.
      if (place < 0) continue;
      const CMxSupport*& support = m_work.supports[static_cast<size_t>(place)];
      if (!support) support = row;
    }
  }
  // Set once the list is complete, as SupportAt reads from it alone from then on.
  m_work.supportsByPlace = true;
}

// The place is used as an index unchecked when the list is filled, so it must be that of a drawn
// node.
const CMxSupport* FigPainter::SupportAt(int place, int number) const {
  if (m_work.supportsByPlace) return m_work.supports[static_cast<size_t>(place)];
  return m_scene.model->m_supports.FindByNode(number);
}

// False when a node is missing, when it has no usable screen point or when the segment misses the
// view; a and b are then not to be used.
bool FigPainter::ClippedSegment(int nodeA, int nodeB, Point& a, Point& b) const {
  const NodeAt* na = Node(nodeA);
  const NodeAt* nb = Node(nodeB);
  if (!na || !nb || !na->finite || !nb->finite) return false;
  // Most segments lie well inside the view, where clipping leaves them as they are.
  const vorn::Rect& r = m_scene.view.rect;
  // Points on the view's edge do not count as within and go through the clipping.
  auto within = [&r](Point p) { return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom; };
  if (within(na->p) && within(nb->p)) {
    a = na->p, b = nb->p;
    return true;
  }
  return ClipSegment(r, na->p, nb->p, a, b) != 0;
}

// Finds the three arms first and then places their common origin, so that the arm reaching
// furthest left still has room for its letter.
void FigPainter::DrawAxisTriad() {
  PainterState state(m_canvas);
  const vorn::Rect& r = m_scene.view.rect;
  const int f = m_scene.view.yUp ? 1 : -1;
  Point arm[3];
  // Starting from 0 takes the origin itself into account: arms that all go right cause no shift.
  int minX = 0, maxY = 0;
  for (int a = 0; a < 3; ++a) {
    arm[a] = {DeviceOffset(m_scene.symbols.triadLength * m_scene.axis[a][0]), DeviceOffset(f * m_scene.symbols.triadLength * m_scene.axis[a][1])};
    minX = std::min(minX, arm[a].x);
    maxY = std::max(maxY, arm[a].y);
  }
  const int wX = m_canvas.TextWidth("X"), hX = TextHeight();
  // With an arm reaching 30 to the left and a letter 8 wide the origin is at 38, and the arm ends
  // at 8.
  const int x0 = wX - minX;
  const int y0 = m_scene.view.yUp ? r.top + hX + maxY : r.bottom - hX - maxY;
  const vorn::Color color = m_scene.colors[kTitleColor];
  m_canvas.SelectPen(SolidPen(color));
  m_canvas.SetTextColor(color);
  m_canvas.SetTextAlign(kBottomCenter);
  for (const Point& p : arm) {
    m_canvas.MoveTo({x0, y0});
    m_canvas.LineTo({x0 + p.x, y0 + p.y});
  }
  static const char* const labels[3] = {"X", "Y", "Z"};
  for (int a = 0; a < 3; ++a) m_canvas.TextOut({x0 + arm[a].x, y0 + arm[a].y}, labels[a]);
}

void FigPainter::DrawNodes() {
  PainterState state(m_canvas);
  m_canvas.SelectPen(SolidPen(0));
  m_canvas.SelectBrush(SolidBrush(m_scene.colors[kNodeColor]));
  m_canvas.SetTextColor(m_scene.colors[kNodeColor]);
  // Without a restraint for each place the supports are found through the
  // support table's index, which one thread at a time may use.
  const int items = static_cast<int>(m_work.nodes.size());
  std::vector<Part> parts;
  if (PartsCanvas() && (!m_scene.Has(kSupports) || m_work.supportsByPlace))
    AddRowParts(parts, items, [](FigPainter& painter, int first, int end) { painter.DrawNodeItems(first, end); });
  // An empty list covers both a canvas without parts and a scene without nodes; the plain call
  // serves either.
  if (parts.empty() || !DrawParts(parts)) DrawNodeItems(0, items);
}

void FigPainter::DrawNodeItems(int first, int end) {
  const int oldAlign = m_canvas.SetTextAlign(kBottomCenter);  // the numbers' alignment
  // The node table holds every item of the node rows in table order; a
  // number that two rows hold is drawn for each row, at that row's item. A
  // node's circle that the next node's circle paints over exactly, as the
  // close nodes of a generated row do when zoomed out, is left out.
  std::optional<FigScratch::Shown> last;
  for (int item = first; item < end; ++item) {
    const int number = m_work.numbers[static_cast<size_t>(item)];
    if (!m_scene.nodeFilter.IsVisible(number)) continue;
    Point p;
    if (!Screen(m_work.nodes[static_cast<size_t>(item)], p) || !m_scene.view.Contains(p)) continue;
    // A node is drawn once the next visible one is known. Three nodes on one pixel thus paint a
    // single circle, the last one's, while the numbers and supports of all three are still drawn.
    if (last) DrawNode(last->p, last->number, last->place, !(p == last->p));
    // The place is looked up by number and may differ from item: for a number held by two rows it
    // is the first row's place.
    last = FigScratch::Shown{p, number, PlaceOf(number)};
  }
  // The next part's first node may cover this circle too: drawn twice, it paints the same pixels.
  if (last) DrawNode(last->p, last->number, last->place, true);
  m_canvas.SetTextAlign(oldAlign);
}

void FigPainter::DrawNode(Point p, int number, int place, bool circle) {
  const int r = m_scene.symbols.nodeRadius;
  if (circle && m_scene.Has(kNodes)) m_canvas.Ellipse({p.x - r, p.y - r, p.x + r, p.y + r});
  if (m_scene.Has(kNodeNumbers)) {
    m_canvas.SetTextAlign(kBottomCenter);
    m_canvas.TextOut({p.x, p.y - r}, std::to_string(number));
  }
  if (m_scene.Has(kSupports))
    if (const CMxSupport* support = SupportAt(place, number))
      DrawSupport(p, support->GetRestraintText());
}

// The first three characters fill the triangle and the next three the circle, in each case only
// when they are 111. So 111000 gives a filled triangle with a white circle, and 111111 fills both.
void FigPainter::DrawSupport(Point p, const std::string& restraint) {
  PainterState state(m_canvas);
  const vorn::Color color = m_scene.colors[kSupportColor];
  const vorn::Color white = vorn::MakeColor(255, 255, 255);
  const int d = m_scene.symbols.supportSize, f = m_scene.view.Flip(), r = m_scene.symbols.nodeRadius;
  m_canvas.SelectPen(SolidPen(color));
  m_canvas.SetTextColor(color);
  m_canvas.SelectBrush(SolidBrush(restraint.compare(0, 3, "111") == 0 ? color : white));
  m_canvas.Polygon(Shape({p, {p.x - d / 2, p.y + f * d}, {p.x + d / 2, p.y + f * d}}));
  // The length is tested first because compare throws when its start lies beyond the end of the
  // text.
  m_canvas.SelectBrush(SolidBrush(restraint.size() >= 6 && restraint.compare(3, 3, "111") == 0 ? color : white));
  m_canvas.Ellipse({p.x - r, p.y - r, p.x + r, p.y + r});
  m_canvas.SetTextAlign(kTopCenter);
  m_canvas.TextOut({p.x, p.y + d}, restraint);
}

// Writes the texts that a row's items share and counts the lines of the whole label, the element's
// own number included, so that the label can be centred. An empty text means that its line is not
// shown.
void FigPainter::FindRowLabels(int propertyNumber, const std::string& propertyName, const CMxSection* section,
                               RowLabels& labels) const {
  // "head:number:name", "head:number" or "head:name", written over what the
  // last row left, keeping its memory.
  auto labelOf = [&](std::string& label, const char* head, unsigned numberFlag, unsigned nameFlag, int value,
                     const std::string& name) {
    label.assign(head).push_back(':');
    if (m_scene.Has(numberFlag)) label += std::to_string(value);
    if (m_scene.Has(numberFlag) && m_scene.Has(nameFlag)) label.push_back(':');
    if (m_scene.Has(nameFlag) || !m_scene.Has(numberFlag)) label += name;
  };
  labels.property.clear();
  labels.material.clear();
  labels.lines = int(m_scene.Has(kElementNumbers));
  if (m_scene.Has(kPropertyNumbers | kPropertyNames)) {
    labelOf(labels.property, "特性", kPropertyNumbers, kPropertyNames, propertyNumber, propertyName);
    ++labels.lines;
  }
  // With only names shown, a section without a material gets no line. With numbers shown it gets
  // one, its name left empty.
  if (section && m_scene.Has(kMaterialNumbers | kMaterialNames) &&
      (m_scene.Has(kMaterialNumbers) || section->m_pMaterial)) {
    const std::string name = section->m_pMaterial ? section->m_pMaterial->GetComment() : std::string();
    labelOf(labels.material, "材料", kMaterialNumbers, kMaterialNames, section->m_nMaterial, name);
    ++labels.lines;
  }
}

// Measures the property and material lines as if the element's middle were at 0, 0, so that one
// box moved to each middle serves all items. The element number differs for each item and is left
// out. Without a measured box DrawElementLabels does not test for hiding and writes the lines.
std::optional<vorn::Rect> FigPainter::LabelLinesBox(const RowLabels& labels) {
  m_canvas.SetTextAlign(kBottomCenter);
  const int h = TextHeight();
  // The start and the step must match those in DrawElementLabels, or the box would not cover the
  // lines it stands for.
  int y = labels.lines * h / 2;
  vorn::Rect box{};
  for (const std::string* text : {&labels.property, &labels.material}) {
    if (text->empty()) continue;
    const std::optional<vorn::Rect> line = m_canvas.TextPixelBox(*text);
    if (!line) return std::nullopt;
    box = vorn::Enclosing(box, {line->left, line->top + y, line->right, line->bottom + y});
    y -= h;
  }
  return box;
}

void FigPainter::DrawElementLabels(Point a, Point b, const RowLabels& labels, int number) {
  if (labels.lines == 0) return;
  const int h = TextHeight();
  const int x = (a.x + b.x) / 2, middle = (a.y + b.y) / 2;
  // With three lines of height 10 the bottoms lie at 15, 5 and -5 from the middle, so the label
  // reaches equally far to both sides of it.
  int y = labels.lines * h / 2 + middle;
  m_canvas.SetTextAlign(kBottomCenter);
  auto line = [&](vorn::Color color, const std::string& text) {
    m_canvas.SetTextColor(color);
    m_canvas.TextOut({x, y}, text);
    y -= h;
  };
  // Under heavy overdraw the property and material lines mostly lie under
  // the layers above: then they are passed over by their box alone.
  const std::optional<vorn::Rect>& box = labels.box;
  if (box && m_canvas.Hides(vorn::Moved(*box, {x, middle}))) {
    // Lines passed over still take up their height, so that the element number lands where it
    // would beside written lines.
    y -= h * (int(!labels.property.empty()) + int(!labels.material.empty()));
  } else {
    if (!labels.property.empty()) line(m_scene.colors[kPropertyColor], labels.property);
    if (!labels.material.empty()) line(m_scene.colors[kMaterialColor], labels.material);
  }
  if (m_scene.Has(kElementNumbers)) {
    char digits[16];
    // Written into a string that is kept between calls, so there is no new one for each element.
    // Sixteen characters hold a 32-bit int with its sign.
    m_numberText.assign(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    line(m_scene.colors[kElementColor], m_numberText);
  }
}

namespace {

// What the line elements and the curved elements draw differently. A
// section link is bound to a row of the section table.
const CMxSection* SectionOf(const CMxElement& row) {
  return static_cast<const CMxSection*>(row.GetPropertyLink(CMxElement::linkSection));
}
const CMxSection* SectionOf(const CMxCQLine& row) { return static_cast<const CMxSection*>(row.m_pSection); }
void AxisOf(CMxElement& row, double v[3]) { row.GetAxisVector(v[0], v[1], v[2]); }
void AxisOf(CMxCQLine& row, double v[3]) { row.GetSectionVector(v[0], v[1], v[2]); }
// The record that a row's property number and name are read from.
const void* PropertyRecordOf(const CMxElement& row) { return row.GetPropertyLink(row.GetBoundLink()); }
// A curved row takes its number and name from its section, which is already the other half of the
// key in DrawLineRows.
const void* PropertyRecordOf(const CMxCQLine&) { return nullptr; }
int PropertyNumberOf(CMxElement& row, const CMxSection*) { return row.GetPropertyNumber(); }
int PropertyNumberOf(CMxCQLine&, const CMxSection* section) { return section ? section->m_nNo : 0; }
std::string PropertyNameOf(CMxElement& row) { return row.GetPropertyName(); }
std::string PropertyNameOf(CMxCQLine& row) { return row.GetSectionComment(); }
// The items of a generated element row, from its own number, End and Inc:
// shell and curved rows count as one row in their tables whatever these are.
template <class Row>
int64_t ItemCount(const Row& row) {
  return NumberSeries::Generated(row.m_nNo, row.m_nEnd, row.m_nInc).Count();
}

}  // namespace

template <class Table>
void FigPainter::DrawGlyphLayer(Table& rows) {
  if (rows.GetRowCount() > 0 && m_scene.Has(kAxisVectors | kLocalAxes | kSections)) DrawGlyphPass(rows);
}

// Shares the rows out where the canvas allows it, and otherwise draws them in one go. Both ways
// run through DrawLineRows.
template <class Table>
void FigPainter::DrawLineLayer(Table& rows) {
  std::vector<Part> parts;
  if (PartsCanvas())
    AddRowParts(parts, rows.GetRowCount(),
                [&rows](FigPainter& painter, int first, int end) { painter.DrawLineRows(rows, first, end); });
  if (parts.empty() || !DrawParts(parts)) DrawLineRows(rows, 0, rows.GetRowCount());
}

// Works in two steps. The workers first walk the rows and collect, share by share, which glyphs go
// where; then the collected lists are drawn, as parts or in turn.
template <class Table>
void FigPainter::DrawGlyphPass(Table& rows) {
  const int count = ShareCount(rows.GetRowCount());
  // Filled only while empty, so a later pass over the other element table can use the same
  // reaches.
  if (m_scene.Has(kSections) && m_work.sectionReach.empty()) {
    // Each section's reach walks its blocks and bars: on the workers.
    const CSectionsTable& sections = m_scene.model->m_sections;
    // The workers write to a slot each, and the map is filled afterwards on this thread, since it
    // cannot take entries from several at once. Slots without a section stay null and are skipped.
    std::vector<std::pair<const CMxSection*, double>> reaches(static_cast<size_t>(sections.GetRowCount()));
    vorn::ParallelFor(sections.GetRowCount(), [&](int i) {
      if (const CMxSection* section = sections.At(i)) reaches[static_cast<size_t>(i)] = {section, SectionReach(*section)};
    });
    for (const auto& [section, reach] : reaches)
      if (section) m_work.sectionReach.emplace(section, reach);
  }
  // Measured before the walkers are made, because each of them copies it from this painter.
  if (m_scene.Has(kLocalAxes)) m_letterBox = LetterBox();
  std::vector<FigScratch::GlyphShare>& shares = m_work.glyphShares;
  // The list only grows. Shares from count on may still hold an earlier pass's glyphs, so the
  // loops below stop at count.
  if (shares.size() < static_cast<size_t>(count)) shares.resize(static_cast<size_t>(count));
  vorn::ParallelFor(count, [&](int share) {
    std::vector<Point> shape, curve;
    // The walkers all hold this painter's canvas at the same time, so the walk must only ask it
    // questions and not draw on it.
    FigPainter walker(*this, m_canvas, shape, curve);
    const auto [first, end] = ShareRows(rows.GetRowCount(), count, share);
    walker.WalkGlyphRows(rows, first, end, shares[static_cast<size_t>(share)]);
  });
  std::vector<Part> parts;
  if (vorn::Canvas* canvas = PartsCanvas()) {
    MakeGlyphStamps(*canvas, static_cast<size_t>(count));
    for (int share = 0; share < count; ++share)
      parts.push_back([&placed = shares[static_cast<size_t>(share)]](FigPainter& painter) {
        painter.DrawPlacedGlyphs(placed);
      });
  }
  if (!parts.empty() && DrawParts(parts)) return;
  // The glyphs are already placed, so the rows need not be walked again when the parts were not
  // drawn.
  for (int share = 0; share < count; ++share) DrawPlacedGlyphs(shares[static_cast<size_t>(share)]);
}

// Calls onRow once for a row before any of its items, then onItem for each visible item whose
// segment shows. The callbacks count on that order: what onRow looks up is used by the items after
// it. A row may also turn out to have no item.
template <class Table, class OnRow, class OnItem>
void FigPainter::ForEachLineItem(Table& rows, int first, int end, const OnRow& onRow, const OnItem& onItem) const {
  for (int i = first; i < end; ++i) {
    auto* row = RowAt(rows, i);
    if (!row || !row->GetComment().empty()) continue;
    // Only a row with an increment of 0 is judged by its own two node links; the items of a
    // generated row find their nodes by number.
    if (row->m_nInc == 0 && (!row->m_pNodeI || !row->m_pNodeJ)) continue;
    onRow(*row);
    const int count = DrawnItems(rows, i, ItemCount(*row));
    for (int k = 0; k < count; ++k) {
      const int number = row->m_nNo + k * row->m_nInc;
      if (!m_scene.elementFilter.IsVisible(number)) continue;
      // The increment shifts the nodes along with the element number: element 10 from node 1 to 2
      // with an increment of 10 is followed by element 20 from node 11 to 12.
      const int ni = row->m_nNodeI + k * row->m_nInc, nj = row->m_nNodeJ + k * row->m_nInc;
      Point a, b;
      if (ClippedSegment(ni, nj, a, b)) onItem(number, ni, nj, a, b);
    }
  }
}

// Fills one share with the glyphs of its rows. The share is cleared first, as it may come from an
// earlier pass, and m_glyphs points to it only during the walk.
template <class Table>
void FigPainter::WalkGlyphRows(Table& rows, int first, int end, FigScratch::GlyphShare& share) {
  share.Clear();
  m_glyphs = &share;
  for (auto& recent : m_recentGlyphs) recent.fill(-1);
  // What every item of the row shares, looked up once for the row.
  const CMxSection* section = nullptr;
  // Set in the row callback and read in the item callback, like section and reach.
  double v[3] = {};
  int reach = 0;
  ForEachLineItem(
      rows, first, end,
      [&](auto& row) {
        section = SectionOf(row);
        AxisOf(row, v);
        reach = GlyphReach(v, section);
      },
      [&](int, int ni, int nj, Point a, Point b) {
        // Glyphs that what is drawn already hides wholly are not placed.
        const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        // With the middle at 50 and a reach of 10 the tested box runs from 40 to 61.
        if (!m_canvas.Hides({mid.x - reach, mid.y - reach, mid.x + reach + 1, mid.y + reach + 1}))
          PlaceGlyphs(mid, v, ni, nj, section);
      });
  m_glyphs = nullptr;
}

// Draws each item's line and then its label. The label texts are kept by the records they come
// from, so rows with the same property and section have them written and measured once.
template <class Table>
void FigPainter::DrawLineRows(Table& rows, int first, int end) {
  const bool labels =
      m_scene.Has(kPropertyNumbers | kPropertyNames | kMaterialNumbers | kMaterialNames | kElementNumbers);
  PainterState state(m_canvas);
  m_canvas.SelectPen(SolidPen(m_scene.colors[kElementColor]));
  m_canvas.SetTextColor(m_scene.colors[kElementColor]);
  // The labels every item of the row shares, written once for the records
  // they are read from.
  m_labelsByRecords.clear();
  // Set for each row before its items whenever labels are shown, so the item callback does not
  // meet a null or an earlier row's labels.
  const RowLabels* rowLabels = nullptr;
  ForEachLineItem(
      rows, first, end,
      [&](auto& row) {
        if (!labels) return;
        const CMxSection* section = SectionOf(row);
        // Only a new key needs its texts and box; for a known one the entry is used as it is.
        const auto [found, fresh] = m_labelsByRecords.try_emplace({PropertyRecordOf(row), section});
        RowLabels& entry = found->second;
        if (fresh) {
          FindRowLabels(PropertyNumberOf(row, section), PropertyNameOf(row), section, entry);
          entry.box = LabelLinesBox(entry);
        }
        rowLabels = &entry;
      },
      [&](int number, int, int, Point a, Point b) {
        m_canvas.MoveTo(a);
        m_canvas.LineTo(b);
        if (labels) DrawElementLabels(a, b, *rowLabels, number);
      });
}

void FigPainter::DrawElementGlyphs() { DrawGlyphLayer(m_scene.model->m_elements); }

void FigPainter::DrawElements() { DrawLineLayer(m_scene.model->m_elements); }

void FigPainter::DrawCurvedGlyphs() { DrawGlyphLayer(m_scene.model->m_cqline); }

void FigPainter::DrawCurvedElements() { DrawLineLayer(m_scene.model->m_cqline); }

// Goes over the rows twice: pass 0 writes the numbers in white boxes and pass 1 draws the
// outlines. Without shell numbers it starts at pass 1.
void FigPainter::DrawShells() {
  CCQuadTable& shells = m_scene.model->m_cquad;
  for (int pass = m_scene.Has(kShellNumbers) ? 0 : 1; pass < 2; ++pass) {
    PainterState state(m_canvas);
    if (pass == 1) {
      m_canvas.SelectPen(SolidPen(m_scene.colors[kElementColor]));
      m_canvas.SetTextColor(m_scene.colors[kElementColor]);
    }
    for (int i = 0; i < shells.GetRowCount(); ++i) {
      CMxCQuad* row = RowAt(shells, i);
      if (!row || !row->GetComment().empty()) continue;
      const int count = DrawnItems(shells, i, ItemCount(*row));
      for (int k = 0; k < count; ++k) {
        const int number = row->m_nNo + k * row->m_nInc;
        if (!m_scene.shellFilter.IsVisible(number)) continue;
        const int shift = k * row->m_nInc;
        const int corner[4] = {row->m_nNode1 + shift, row->m_nNode2 + shift, row->m_nNode3 + shift,
                               row->m_nNode4 + shift};
        Point a, b;
        if (pass == 0) {
          // The number goes to the middle of the first diagonal as clipped, so it stays with the
          // part in view. A shell whose diagonal misses the view gets no number, even if some of
          // its edges show.
          if (!ClippedSegment(corner[0], corner[2], a, b)) continue;
          const std::string text = vorn::StrFormat("%d", number);
          const int w = m_canvas.TextWidth(text), t = TextHeight();
          // Here e is the bottom of the text. With the middle at 100 and a height of 12 it is 106,
          // and the box runs from 91 to 109, three beyond the text on either side.
          const int cx = (a.x + b.x) / 2, e = (a.y + b.y) / 2 + TextHeight() / 2;
          m_canvas.SelectPen(SolidPen(0));
          m_canvas.SelectBrush(SolidBrush(vorn::MakeColor(255, 255, 255)));
          m_canvas.SetTextColor(0);
          m_canvas.Rectangle({cx - w / 2 - 3, e - t - 3, cx + w / 2 + 3, e + 3});
          m_canvas.SetTextAlign(kBottomCenter);
          m_canvas.TextOut({cx, e}, text);
          continue;
        }
        for (int c = 0; c < 4; ++c) {
          // The remainder closes the outline from the fourth corner back to the first. The edges
          // are clipped one by one, so a missing corner node costs only the two edges that meet
          // there.
          if (!ClippedSegment(corner[c], corner[(c + 1) % 4], a, b)) continue;
          m_canvas.MoveTo(a);
          m_canvas.LineTo(b);
        }
      }
    }
  }
}

void FigPainter::DrawTitle() {
  PainterState state(m_canvas);
  const std::string title = m_scene.model ? m_scene.model->m_title.m_strTitle : std::string();
  // The width is at least that of the fixed text, so shorter titles all start at the same x. A
  // longer one starts further left and keeps the same distance from the right edge.
  const int W = std::max(m_canvas.TextWidth("ＭＩＲＶＵ －ＦＥＭ"), m_canvas.TextWidth(title));
  const int H = TextHeight();
  const vorn::Rect& r = m_scene.view.rect;
  const int x = r.right - m_canvas.TextWidth("１２") - W;
  const int y = m_scene.view.yUp ? r.top + H : r.bottom - H;
  m_canvas.SetTextColor(m_scene.colors[kTitleColor]);
  m_canvas.SetTextAlign(static_cast<int>(vorn::TextAlign::bottom) | static_cast<int>(vorn::TextAlign::left));
  m_canvas.TextOut({x, y}, title);
}

}  // namespace drawing
