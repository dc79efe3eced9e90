/*
 * Builds a rectangular section from a parts list and recovers that list from the parameters stored
 * with the section. MakeRect checks the list, splits it by position, stores the numbers, and then
 * lets one SectionBuilder place the blocks and bars before the optional turn. GetRectParams reads
 * the numbers back in the order in which MakeRect pushed them, so a change to the stored layout
 * has to be made in both. The field counts below tie the two sides together.
 */
#include "records/RectShapeGenerator.h"

#include <algorithm>
#include <span>

namespace {

constexpr double kTiny = 1e-10;
// These counts must reach the highest index that the accessors below use: a layer's material sits
// in m_aInt[4], hence 5 integers.
constexpr int kLayerInts = 5, kLayerReals = 2;
constexpr int kRowInts = 4, kRowReals = 5;
constexpr int kHeaderInts = 5, kHeaderReals = 4;

// Field meanings of the parts (see the table in the header).
double Width(const CRectShapePart& outer) { return outer.m_aReal[0]; }
double Height(const CRectShapePart& outer) { return outer.m_aReal[1]; }

Divisions HorizontalDivisions(const CRectShapePart& layer) { return {layer.m_aInt[0], layer.m_aInt[1]}; }
Divisions VerticalDivisions(const CRectShapePart& layer) { return {layer.m_aInt[2], layer.m_aInt[3]}; }
int LayerMaterial(const CRectShapePart& layer) { return layer.m_aInt[4]; }
double HorizontalThick(const CRectShapePart& layer) { return layer.m_aReal[0]; }
double VerticalThick(const CRectShapePart& layer) { return layer.m_aReal[1]; }

int MinusBars(const CRectShapePart& row) { return row.m_aInt[0]; }
int PlusBars(const CRectShapePart& row) { return row.m_aInt[1]; }
int RowMaterial(const CRectShapePart& row) { return row.m_aInt[2]; }
bool IsColumn(const CRectShapePart& row) { return row.m_aInt[3] != 0; }
double MinusCover(const CRectShapePart& row) { return row.m_aReal[0]; }
double MinusClear(const CRectShapePart& row) { return row.m_aReal[1]; }
double PlusCover(const CRectShapePart& row) { return row.m_aReal[2]; }
double PlusClear(const CRectShapePart& row) { return row.m_aReal[3]; }
double BarArea(const CRectShapePart& row) { return row.m_aReal[4]; }

// Works inwards: b and h are copies holding the size still unfilled, and each framed layer takes
// two thicknesses off both.
void AppendLayers(SectionBuilder& builder, std::span<const CRectShapePart> layers, int corners, double b, double h) {
  for (const CRectShapePart& layer : layers) {
    const double tH = HorizontalThick(layer), tV = VerticalThick(layer);
    const Divisions hDiv = HorizontalDivisions(layer), vDiv = VerticalDivisions(layer);
    const int material = LayerMaterial(layer);
    // Written as a negated comparison so that a NaN thickness also ends here. One thin direction
    // is enough to make the layer a solid block, and layers after it are not built.
    if (!(tV > kTiny) || !(tH > kTiny)) {
      // The layer fills the rest.
      const Divisions div{std::max({hDiv.nt, vDiv.nt, 1}), std::max({hDiv.nw, vDiv.nw, 1})};
      builder.Straight({-b / 2, 0}, {b / 2, 0}, h, div, material, 0, false);
      return;
    }
    // The pieces that do not run through the corners are shortened to avoid overlap. For b 400, h
    // 600, tH 50, tV 40 and vertical pieces through, the horizontal ones span y -160 to 160 at z
    // 275 and -275, the vertical ones z 300 to -300 at y 180 and -180. The next layer starts from
    // 320 by 500.
    const double a = corners == kVerticalThrough ? tV : 0.0;
    const double c = corners == kHorizontalThrough ? tH : 0.0;
    const double zH = h / 2 - tH / 2, yV = b / 2 - tV / 2;
    builder.Straight({-b / 2 + a, zH}, {b / 2 - a, zH}, tH, hDiv, material, 0, false);
    builder.Straight({-b / 2 + a, -zH}, {b / 2 - a, -zH}, tH, hDiv, material, 0, false);
    builder.Straight({-yV, h / 2 - c}, {-yV, -h / 2 + c}, tV, vDiv, material, 0, false);
    builder.Straight({yV, h / 2 - c}, {yV, -h / 2 + c}, tV, vDiv, material, 0, false);
    b -= 2 * tV;
    h -= 2 * tH;
  }
}

// Covers and clear distances are measured from the outer size, regardless of the layers. With b
// 400, h 600, minus cover 50 and both clear distances 40, the minus row runs from y -160 to 160 at
// z -250.
void AppendRows(SectionBuilder& builder, std::span<const CRectShapePart> rows, double b, double h) {
  for (const CRectShapePart& row : rows) {
    auto bars = [&](SecPoint first, SecPoint last, int count) {
      // A side with no bars gets no group, so a row may reinforce one side alone.
      if (count != 0) builder.StraightBars(first, last, count, RowMaterial(row), BarArea(row));
    };
    if (!IsColumn(row)) {
      const double y1 = -b / 2 + MinusClear(row), y2 = b / 2 - PlusClear(row);
      const double zMinus = -h / 2 + MinusCover(row), zPlus = h / 2 - PlusCover(row);
      bars({y1, zMinus}, {y2, zMinus}, MinusBars(row));
      bars({y1, zPlus}, {y2, zPlus}, PlusBars(row));
    } else {
      const double z1 = -h / 2 + MinusClear(row), z2 = h / 2 - PlusClear(row);
      const double yMinus = -b / 2 + MinusCover(row), yPlus = b / 2 - PlusCover(row);
      bars({yMinus, z1}, {yMinus, z2}, MinusBars(row));
      bars({yPlus, z1}, {yPlus, z2}, PlusBars(row));
    }
  }
}

}  // namespace

void MakeRect(CMxSection& section, const ShapePartCounts& counts, const std::vector<CRectShapePart>& parts,
              int direction, int corners, double yc, double zc) {
  // Must come first: parts[0] and the two spans below rely on the list being long enough, and a
  // throw here leaves the section untouched.
  CheckShapeList(counts, parts.size());
  const CRectShapePart& outer = parts[0];
  const auto layers = std::span(parts).subspan(1, counts.layers);
  const auto rows = std::span(parts).subspan(1 + counts.layers, counts.bars);

  std::vector<int> ints{kShapeRect, corners, direction, counts.layers, counts.bars};
  std::vector<double> reals{yc, zc, Width(outer), Height(outer)};
  for (const CRectShapePart& layer : layers) PushPartFields(ints, reals, layer, kLayerInts, kLayerReals);
  for (const CRectShapePart& row : rows) PushPartFields(ints, reals, row, kRowInts, kRowReals);
  StoreParams(section, kFamilyParametric, ints, reals);

  SectionBuilder builder(section, yc, zc);
  AppendLayers(builder, layers, corners, Width(outer), Height(outer));
  AppendRows(builder, rows, Width(outer), Height(outer));
  // The turn comes last because the blocks and bars are placed in unturned axes; the stored width
  // and height are the unturned ones too.
  if (direction != 0) Rotate90(section);
}

bool GetRectParams(CMxSection& section, ShapePartCounts& counts, std::vector<CRectShapePart>& parts, int& direction,
                   int& corners, double& yc, double& zc) {
  ParamReader reader(section);
  if (!reader.Holds(kHeaderInts, kHeaderReals)) return false;
  const int kind = reader.Int(), storedCorners = reader.Int(), storedDirection = reader.Int();
  const int layers = reader.Int(), rows = reader.Int();
  if (kind != kShapeRect || layers < 0 || rows < 0) return false;
  // The size of the parts is known once the header is read. The products are taken in long long so
  // that a huge stored count cannot overflow int, and no output is written until this check
  // passes.
  if (!reader.Holds(static_cast<long long>(layers) * kLayerInts + static_cast<long long>(rows) * kRowInts,
                    static_cast<long long>(layers) * kLayerReals + static_cast<long long>(rows) * kRowReals))
    return false;

  section.m_nGenFamily = kFamilyParametric;
  direction = storedDirection;
  corners = storedCorners;
  yc = reader.Real();
  zc = reader.Real();
  counts = {1, layers, rows};
  parts.clear();
  CRectShapePart outer;
  outer.m_aReal[0] = reader.Real();
  outer.m_aReal[1] = reader.Real();
  parts.push_back(outer);
  for (int n = 0; n < layers; ++n) parts.push_back(ReadPartFields<CRectShapePart>(reader, kLayerInts, kLayerReals));
  for (int n = 0; n < rows; ++n) parts.push_back(ReadPartFields<CRectShapePart>(reader, kRowInts, kRowReals));
  return true;
}
