#pragma once
// One drawing of the structure: the layers walk the tables with an index from
// node number to projected point built once per drawing in the scene's scratch tables.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "drawing/FigScene.h"
#include "drawing/FigScratch.h"

class CMxNode;
class CMxElement;
class CMxCQLine;
class CForcesTable;
class CMxPLoad;
class CMxSection;
class CMxSecBlock;
class CMxSecRebar;
class CMxSupport;
class CDataTable;

namespace drawing {

class FigPainter {
 public:
  FigPainter(const FigScene& scene, vorn::Canvas& canvas, FigScratch& work);
  // A painter of a part of the drawing on a canvas of its own, with the
  // whole drawing's tables and scratch lists of its own.
  FigPainter(const FigPainter& whole, vorn::Canvas& canvas, std::vector<vorn::Point>& shape,
             std::vector<vorn::Point>& curve);

  void DrawAxisTriad();
  // The glyphs of the line elements (section shapes, coordinate axes and
  // their defining vectors), which lie under every line; the lines with
  // their labels; the same of the curved elements.
  void DrawElementGlyphs();
  void DrawElements();
  void DrawCurvedGlyphs();
  void DrawCurvedElements();
  void DrawShells();
  void DrawNodes();
  // The nodal loads, forced displacements, distributed loads and masses
  // that the scene shows, in this order; of those, only the layers given.
  static constexpr unsigned kLoadLayers = kNodalLoads | kForcedDisplacements | kDistributedLoads | kMasses;
  void DrawLoadLayers(unsigned layers = kLoadLayers);
  void DrawNodalLoads();
  void DrawForcedDisplacements();
  void DrawDistributedLoads();
  void DrawMasses();
  void DrawTitle();

  // Primitives (also used by the load layers). Style bits: 1 filled head,
  // 2 head at the from point, 4 head at the to point, 8 no shaft.
  void DrawArrow(vorn::Point from, vorn::Point to, int style);
  // 13 Bézier points of a circle of radius a about a projected point in the
  // plane of u and v; false when a point is not finite.
  bool GetCirclePoints(double cx, double cy, double a, const double u[2], const double v[2],
                       std::vector<vorn::Point>& points) const;
  // The same about a device point, the centre (cx, cy) and the axes given
  // from the point's model point: the same points wherever the point lies.
  bool GetCirclePointsAbout(vorn::Point origin, double cx, double cy, double a, const double u[2], const double v[2],
                            std::vector<vorn::Point>& points) const;
  bool GetMomentCircle(int direction, double cx, double cy, double radius, std::vector<vorn::Point>& points) const;
  // Whether what is drawn within an arrow head's reach of the points' box
  // may show under what is drawn already.
  bool MayShow(std::initializer_list<vorn::Point> points) const;

 private:
  // A generated row draws at most as many items as a table holds rows, and
  // the node table at most this many items of all its rows: what lies past
  // is not drawn, and the first row so cut is noted in the scratch tables.
  static constexpr int64_t kMostRowItems = 65536;
  static constexpr int64_t kMostNodeItems = 16 * kMostRowItems;
  // How many of the `items` of row `row` (from 0) of the table are drawn,
  // within the budget, which they take from.
  int DrawnItems(const CDataTable& table, int row, int64_t items, int64_t& budget) const;
  int DrawnItems(const CDataTable& table, int row, int64_t items) const;

  // The line elements and the curved elements: the glyphs of every item
  // when they are shown, and one line per item, each in parts where the
  // canvas takes them.
  template <class Table>
  void DrawGlyphLayer(Table& rows);
  template <class Table>
  void DrawLineLayer(Table& rows);
  // onItem(number, nodeI, nodeJ, a, b) for each drawn item of rows first ..
  // end - 1, its ends a and b clipped to the view, after onRow(row) for its row.
  template <class Table, class OnRow, class OnItem>
  void ForEachLineItem(Table& rows, int first, int end, const OnRow& onRow, const OnItem& onItem) const;
  // The lines and labels of rows first .. end - 1.
  template <class Table>
  void DrawLineRows(Table& rows, int first, int end);
  // The glyphs of every row: found by shares of the rows on the workers into
  // the scratch tables, then drawn from there share by share.
  template <class Table>
  void DrawGlyphPass(Table& rows);
  // Notes the glyphs of rows first .. end - 1 in the share.
  template <class Table>
  void WalkGlyphRows(Table& rows, int first, int end, FigScratch::GlyphShare& share);
  // Makes the stamps of the first `shares` shares' glyphs on the workers, in
  // the order they are first placed, so that the parts find them made.
  void MakeGlyphStamps(vorn::Canvas& canvas, size_t shares);
  // Draws the share's glyphs in their order; in turn, it makes their stamps
  // as it first comes to them.
  void DrawPlacedGlyphs(FigScratch::GlyphShare& share);

  using NodeAt = FigScratch::NodeAt;
  const NodeAt* Node(int number) const {
    const int place = PlaceOf(number);
    return place >= 0 ? &m_work.nodes[static_cast<size_t>(place)] : nullptr;
  }
  // The place of the number's node in the node table, or -1.
  int PlaceOf(int64_t number) const {
    if (m_work.slotOf.empty()) return SortedPlaceOf(number);
    const int64_t at = number - m_work.firstNumber;
    if (at < 0 || at >= static_cast<int64_t>(m_work.slotOf.size())) return -1;
    return m_work.slotOf[static_cast<size_t>(at)] - 1;
  }
  int SortedPlaceOf(int64_t number) const;
  // Each node's restraint in one pass over the supports, where that costs
  // less than a lookup per node.
  void FillSupports();
  const CMxSupport* SupportAt(int place, int number) const;
  // Row i of a table, with a row further on already asked from memory: the
  // rows lie apart on the heap and a walk would otherwise wait on each.
  template <class Table>
  static auto* RowAt(const Table& rows, int i) {
    constexpr int kAhead = 8;
    if (i + kAhead < rows.GetRowCount()) __builtin_prefetch(rows.At(i + kAhead));
    return rows.At(i);
  }
  // The points of a small shape, in the scratch list that keeps its memory.
  const std::vector<vorn::Point>& Shape(std::initializer_list<vorn::Point> points) {
    m_shape.assign(points);
    return m_shape;
  }
  int TextHeight() const { return m_scene.font.height; }
  bool Screen(const NodeAt& n, vorn::Point& p) const {
    p = n.p;
    return n.finite;
  }
  bool ClippedSegment(int nodeA, int nodeB, vorn::Point& a, vorn::Point& b) const;
  // The shown nodes of items first .. end - 1 of the node table.
  void DrawNodeItems(int first, int end);
  // The node's circle (unless `circle` is false), number and support glyph.
  void DrawNode(vorn::Point p, int number, int place, bool circle);
  void DrawSupport(vorn::Point p, const std::string& restraint);
  // The label lines an element row's items share: its property and its
  // material, each empty where the scene shows no such line.
  struct RowLabels {
    std::string property, material;
    int lines = 0;  // with the element number's
    // The box of the property and material lines' pixels about the middle of
    // an item, where the canvas knows it.
    std::optional<vorn::Rect> box;
  };
  void FindRowLabels(int propertyNumber, const std::string& propertyName, const CMxSection* section,
                     RowLabels& labels) const;
  // The box of the label's property and material lines about an item's
  // middle, with the canvas's font; none where the canvas does not know it.
  std::optional<vorn::Rect> LabelLinesBox(const RowLabels& labels);
  void DrawElementLabels(vorn::Point a, vorn::Point b, const RowLabels& labels, int number);
  // The labels of a line layer's rows by the records they are read from (the
  // property and the section): rows mostly share them with rows before.
  struct RecordPair {
    const void *property, *section;
    bool operator==(const RecordPair&) const = default;
  };
  struct RecordPairHash {
    size_t operator()(const RecordPair& key) const {
      const auto a = reinterpret_cast<uintptr_t>(key.property), b = reinterpret_cast<uintptr_t>(key.section);
      return static_cast<size_t>((a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full));
    }
  };
  std::unordered_map<RecordPair, RowLabels, RecordPairHash> m_labelsByRecords;
  // A layer's rows shared out over the workers: how many shares, and the
  // rows first .. end - 1 of share k.
  static int ShareCount(int rows);
  static std::pair<int, int> ShareRows(int rows, int shares, int share);
  // A part of a layer's rows, drawn by a painter of its own.
  using Part = std::function<void(FigPainter&)>;
  // Parts of a layer of `rows` rows, each drawing its rows first .. end - 1 by draw;
  // none for no rows.
  static void AddRowParts(std::vector<Part>& parts, int rows, const std::function<void(FigPainter&, int, int)>& draw);
  // The canvas that gathers parts apart on the workers, or null.
  vorn::Canvas* PartsCanvas() const;
  // The parts drawn on the workers and gathered in their order; false, with
  // nothing drawn, where the canvas does not take them.
  bool DrawParts(const std::vector<Part>& parts);
  // The rows of the load layers given (shown by the scene) in parts on the
  // workers, where the canvas gathers the shapes of each part apart; false,
  // with nothing drawn, where it does not.
  bool DrawLoadLayersInParts(unsigned layers);
  // A distributed load's item and its element's ends.
  struct LoadOnElement {
    CMxPLoad* row;
    const NodeAt *nodeI, *nodeJ;
  };
  // The distributed loads' items of the chosen load case that are drawn, up
  // to the first of no direction, which ends the layer.
  void FindDistributedLoads(std::vector<LoadOnElement>& items) const;
  // The items of rows first .. end - 1. With `asBuilt` the elements are found
  // as the element lookup stands, on several threads at once.
  struct FoundLoads {
    std::vector<LoadOnElement> items;
    bool ended = false;  // at an item of no direction
    bool stale = false;  // a lookup must be rebuilt first: nothing found
  };
  void FindDistributedLoadRows(int first, int end, bool asBuilt, FoundLoads& found) const;
  void DrawDistributedLoads(const std::vector<LoadOnElement>& items, size_t first, size_t end);
  // Forces or forced displacements of the chosen load case in rows first ..
  // end - 1 of the table, in one colour.
  void DrawForceRows(CForcesTable& table, vorn::Color color, int first, int end);
  // The masses of rows first .. end - 1, the disc's radius the mass times the factor.
  void DrawMassRows(double factor, int first, int end);
  // The discs' radius for a mass of one, or none where no mass is drawn.
  std::optional<double> MassFactor() const;
  void DrawValueText(vorn::Point at, int align, double value);
  // Notes in m_glyphs the glyphs at the middle of an element: the member axis
  // vector, the three local axes, each an arrow and its letter, and the
  // outline of its fiber section.
  void PlaceGlyphs(vorn::Point mid, const double v[3], int nodeI, int nodeJ, const CMxSection* section);
  // The glyph of the key, the last placed in its slot, goes at `at`.
  enum GlyphSlot { kAxisVectorSlot, kLocalAxisSlot, kSectionSlot = kLocalAxisSlot + 3, kGlyphSlots };
  void PlaceGlyph(int slot, const StampKey& key, vorn::Point at);
  void DrawAxisVector(vorn::Point mid, const double v[3]);
  vorn::Point AxisVectorEnd(vorn::Point mid, const double v[3]) const;
  void DrawLocalAxisArrow(vorn::Point mid, const double axis[2]);
  vorn::Point LocalAxisEnd(vorn::Point mid, const double axis[2]) const;
  static const std::string kAxisLetters[3];
  // The letters' box, on the drawing's own thread.
  vorn::Rect LetterBox();
  // A glyph is drawn from its key: its kind, the section it shows and the
  // reals that shape it (the vector, the axis, or the local y and z axes).
  enum StampKind { kAxisVectorStamp = 1, kLocalAxisStamp, kSectionStamp };
  void DrawGlyph(const StampKey& key, vorn::Point at);
  // The glyph's draw as a canvas draws a stamp: on a painter of that canvas.
  std::function<void(vorn::Canvas&, vorn::Point)> OnCanvas(const StampKey& key) const;
  // The glyph's entry in the stamps, its stamp made where it is not yet.
  FigScratch::Stamp& StampEntry(const StampKey& key);
  // The box a glyph drawn in place paints about its point, to pass it over
  // where it lies outside the view (empty for none).
  static vorn::Rect GlyphBox(const std::function<void(vorn::Canvas&, vorn::Point)>& onCanvas);
  bool GetLocalAxes(const double v[3], const double pi[3], const double pj[3], double axes[3][2]);
  // The same for the element's vector from end i to end j.
  bool LocalAxesAlong(const double v[3], const double d[3], double axes[3][2]) const;
  // The largest |y| + |z| of a point the section's outline draws, in its
  // own units: the outline lies within that times the scale of its middle.
  static double SectionReach(const CMxSection& section);
  // How far from an element's middle its glyphs may paint, in device units:
  // its axis vector, its local axes with their letters and its section.
  int GlyphReach(const double v[3], const CMxSection* section) const;
  // A box that holds a glyph's pixels about its point without drawing it:
  // a section's square of its reach; null where it is not known so.
  std::optional<vorn::Rect> GlyphBoxByReach(const StampKey& key) const;
  // The fiber section to model scale in the local y-z plane (axes: projected local y and z).
  void DrawSectionOutline(vorn::Point mid, const CMxSection& section, const double Y[2], const double Z[2]);
  void DrawStraightBlock(vorn::Point mid, const CMxSecBlock& block, const double Y[2], const double Z[2]);
  void DrawArcBlock(vorn::Point mid, const CMxSecBlock& block, const double Y[2], const double Z[2]);
  void DrawRebarGroup(vorn::Point mid, const CMxSecRebar& rebar, const double Y[2], const double Z[2]);
  // A section point as a device point; `round` adds 0.5 before truncating.
  vorn::Point SectionPoint(vorn::Point mid, double y, double z, const double Y[2], const double Z[2],
                           bool round = false) const;

  const FigScene& m_scene;
  vorn::Canvas& m_canvas;
  FigScratch& m_work;
  std::vector<vorn::Point>& m_shape;  // one small shape's points
  std::vector<vorn::Point>& m_curve;  // one circle's points
  AngleTrig m_trig;                   // of the scene's view angles
  // The local axes found last and what they were found from, the latest
  // first: the items of a generated row mostly lie along one vector, and
  // neighbouring rows along a few.
  struct FoundAxes {
    bool known = false, found = false;
    double v[3], d[3], axes[3][2];
  };
  static constexpr size_t kRecent = 4;
  std::array<FoundAxes, kRecent> m_recentAxes;
  // Where a walk notes the glyphs, and the places in its keys of the glyphs
  // placed last in each slot, the latest first (-1 for none): neighbouring
  // elements mostly place the same few.
  FigScratch::GlyphShare* m_glyphs = nullptr;
  std::array<std::array<int, kRecent>, kGlyphSlots> m_recentGlyphs{};
  // The load values written last and their texts, the latest first: the
  // items of a generated row share their values, and a distributed load has
  // one at each end.
  struct WrittenValue {
    std::optional<double> value;
    std::string text;
  };
  std::array<WrittenValue, 2> m_writtenValues;
  std::string m_numberText;  // an element's number, written anew for each
  // The box about a local axis's tip of the pixels of its letter, the
  // letters' union: found once a drawing where the canvas knows it, else a
  // square of twice the text's height.
  vorn::Rect m_letterBox;
  // How far from its tip an arrow's head may paint, and a pixel more.
  int m_headReach;
};

}  // namespace drawing
