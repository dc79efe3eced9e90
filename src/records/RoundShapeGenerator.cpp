/*
 * Builds circular and oval sections from a parts list and recovers the list from the stored
 * parameters. MakeRound validates everything before it changes the section, gathers the input in a
 * RoundShape, stores the numbers, and then adds the middle rectangle of an oval, the half rings
 * and the bars. A circle takes the same path as an oval, with the two half centres brought
 * together at the origin. GetRoundParams must read the numbers in the order in which
 * StoreRoundParams pushes them.
 */
#include "records/RoundShapeGenerator.h"

#include <cmath>
#include <span>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTiny = 1e-10;
// Stored fields per layer, per ring and in the header. The header's 6 integers are kind, outline,
// direction, width divisions and the two part counts; its 4 reals are the centre, W and D.
constexpr int kLayerInts = 3, kLayerReals = 1;
constexpr int kRingInts = 3, kRingReals = 4;
constexpr int kHeaderInts = 6, kHeaderReals = 4;

// Field meanings of the parts (see the table in the header).
int WidthDivisions(const CRoundShapePart& outer) { return outer.m_aInt[0]; }
double MiddleWidth(const CRoundShapePart& outer) { return outer.m_aReal[0]; }
double Diameter(const CRoundShapePart& outer) { return outer.m_aReal[1]; }

int RadialDivisions(const CRoundShapePart& layer) { return layer.m_aInt[0]; }
int RingDivisions(const CRoundShapePart& layer) { return layer.m_aInt[1]; }
int Material(const CRoundShapePart& part) { return part.m_aInt[2]; }
double Width(const CRoundShapePart& layer) { return layer.m_aReal[0]; }

int ArcBars(const CRoundShapePart& ring) { return ring.m_aInt[0]; }
int StraightBars(const CRoundShapePart& ring) { return ring.m_aInt[1]; }
double Radius(const CRoundShapePart& ring) { return ring.m_aReal[0]; }
double ArcClearance(const CRoundShapePart& ring) { return ring.m_aReal[1]; }
double StraightClearance(const CRoundShapePart& ring) { return ring.m_aReal[2]; }
double BarArea(const CRoundShapePart& ring) { return ring.m_aReal[3]; }

// The angle, in degrees, that the arc clear distance takes at the ring's radius.
double ClearAngle(const CRoundShapePart& ring) { return ArcClearance(ring) * 180 / (Radius(ring) * kPi); }

// Rings without arc bars pass at any radius, because their clear angle is not used.
void CheckRings(std::span<const CRoundShapePart> rings) {
  for (const CRoundShapePart& ring : rings)
    if (ArcBars(ring) != 0 && !std::isfinite(ClearAngle(ring)))
      throw SectionGeneratorError("鉄筋の配置半径が0のため、円弧上に鉄筋を配置できません");
}

// A view of the caller's list: outer is a reference and the spans own nothing, so the parts vector
// must outlive it and must not be resized meanwhile.
struct RoundShape {
  bool oval;
  double width;   // W
  double offset;  // half of W for an oval, else 0
  const CRoundShapePart& outer;
  std::span<const CRoundShapePart> layers;
  std::span<const CRoundShapePart> rings;
};

void StoreRoundParams(CMxSection& section, int outline, int direction, double yc, double zc, const RoundShape& s) {
  std::vector<int> ints{kShapeRound, outline, direction, WidthDivisions(s.outer), static_cast<int>(s.layers.size()),
                        static_cast<int>(s.rings.size())};
  std::vector<double> reals{yc, zc, MiddleWidth(s.outer), Diameter(s.outer)};
  for (const CRoundShapePart& layer : s.layers) PushPartFields(ints, reals, layer, kLayerInts, kLayerReals);
  for (const CRoundShapePart& ring : s.rings) PushPartFields(ints, reals, ring, kRingInts, kRingReals);
  StoreParams(section, kFamilyParametric, ints, reals);
}

// The straight blocks of an oval's middle rectangle, layer by layer from the outside.
void AppendMiddle(SectionBuilder& builder, const RoundShape& s) {
  const double half = s.width / 2;
  const int along = WidthDivisions(s.outer);
  double r = Diameter(s.outer) / 2;
  for (size_t n = 0; n < s.layers.size(); ++n) {
    // An earlier layer has already reached the centre, so nothing is left for the remaining ones.
    if (r < kTiny) break;
    const CRoundShapePart& layer = s.layers[n];
    double w = Width(layer);
    if (w < kTiny) w = r;  // the layer fills to the centre
    // When the last layer reaches the centre, its upper and lower blocks would meet at z = 0, so
    // one block of double thickness with twice the radial divisions replaces them. With D 1000 and
    // one layer of width 500 and 5 divisions, that is a block 1000 thick with 10 divisions.
    if (n + 1 == s.layers.size() && r - w < kTiny) {
      builder.Straight({-half, 0}, {half, 0}, 2 * w, {2 * RadialDivisions(layer), along}, Material(layer), 0, false);
    } else {
      const double z = r - w / 2;
      const Divisions div{RadialDivisions(layer), along};
      builder.Straight({-half, z}, {half, z}, w, div, Material(layer), 0, false);
      builder.Straight({-half, -z}, {half, -z}, w, div, Material(layer), 0, false);
    }
    r -= w;
  }
}

// The two half rings of each layer, the right one about (I, 0), the left one about (-I, 0).
void AppendArcs(SectionBuilder& builder, const RoundShape& s) {
  double r = Diameter(s.outer) / 2;
  for (const CRoundShapePart& layer : s.layers) {
    // A width near zero means filling to the centre, the same rule as in AppendMiddle; both must
    // agree or the arcs and the rectangle of an oval would no longer join.
    const double inner = Width(layer) < kTiny ? 0 : r - Width(layer);
    const Divisions div{RadialDivisions(layer), RingDivisions(layer)};
    // The right half spans -90 to 90 degrees and the left 90 to 270. With offset 0 they close into
    // a full ring.
    builder.Arc({s.offset, 0}, inner, r, -90, 90, Width(layer), div, Material(layer));
    builder.Arc({-s.offset, 0}, inner, r, 90, 270, Width(layer), div, Material(layer));
    r = inner;
    if (r < kTiny) break;
  }
}

void AppendRings(SectionBuilder& builder, const RoundShape& s) {
  for (const CRoundShapePart& ring : s.rings) {
    const double pos = Radius(ring);
    if (s.oval && StraightBars(ring) != 0) {
      // The straight bars belong to the middle rectangle, so their clearance is taken from its
      // ends at W / 2, not from the outer outline.
      const double y = s.width / 2 - StraightClearance(ring);
      builder.StraightBars({y, pos}, {-y, pos}, StraightBars(ring), Material(ring), BarArea(ring));
      builder.StraightBars({y, -pos}, {-y, -pos}, StraightBars(ring), Material(ring), BarArea(ring));
    }
    if (ArcBars(ring) != 0) {
      // The clearance narrows both ends of each half: with delta 7.16 the right group runs from
      // -82.84 to 82.84 and the left from 97.16 to 262.84.
      const double delta = ClearAngle(ring);
      builder.ArcBars({s.offset, 0}, pos, delta - 90, 90 - delta, ArcBars(ring), Material(ring), BarArea(ring));
      builder.ArcBars({-s.offset, 0}, pos, 90 + delta, 270 - delta, ArcBars(ring), Material(ring), BarArea(ring));
    }
  }
}

}  // namespace

void MakeRound(CMxSection& section, int outline, const ShapePartCounts& counts,
               const std::vector<CRoundShapePart>& parts, int direction, double yc, double zc) {
  // Has to precede the use of parts[0] and the spans, which assume that the list is as long as the
  // counts say.
  CheckShapeList(counts, parts.size());
  const bool oval = outline == kOutlineOval;
  const RoundShape shape{oval,
                         MiddleWidth(parts[0]),
                         oval ? MiddleWidth(parts[0]) / 2 : 0.0,
                         parts[0],
                         std::span(parts).subspan(1, counts.layers),
                         std::span(parts).subspan(1 + counts.layers, counts.bars)};
  // Checked before StoreRoundParams so that a rejected ring leaves the section without new
  // parameters or blocks.
  CheckRings(shape.rings);

  // The outline is stored as given, and W is stored for a circle too, although the circle's
  // geometry ignores it.
  StoreRoundParams(section, outline, direction, yc, zc, shape);
  SectionBuilder builder(section, yc, zc);
  if (oval) AppendMiddle(builder, shape);
  AppendArcs(builder, shape);
  AppendRings(builder, shape);
  if (direction != 0) Rotate90(section);
}

bool GetRoundParams(CMxSection& section, int& outline, ShapePartCounts& counts, std::vector<CRoundShapePart>& parts,
                    int& direction, double& yc, double& zc) {
  ParamReader reader(section);
  if (!reader.Holds(kHeaderInts, kHeaderReals)) return false;
  const int kind = reader.Int(), storedOutline = reader.Int(), storedDirection = reader.Int();
  const int widthDivisions = reader.Int(), layers = reader.Int(), rings = reader.Int();
  if (kind != kShapeRound || layers < 0 || rings < 0) return false;
  // Second check, possible once the header has given the counts; long long keeps the products from
  // overflowing. The outputs and the section's family are set after it, so a false result changes
  // none of them.
  if (!reader.Holds(static_cast<long long>(layers) * kLayerInts + static_cast<long long>(rings) * kRingInts,
                    static_cast<long long>(layers) * kLayerReals + static_cast<long long>(rings) * kRingReals))
    return false;

  section.m_nGenFamily = kFamilyParametric;
  outline = storedOutline;
  direction = storedDirection;
  yc = reader.Real();
  zc = reader.Real();
  counts = {1, layers, rings};
  parts.clear();
  CRoundShapePart outer;
  // The outer part's fields are split in storage: its divisions come with the header integers,
  // while W and D follow the centre among the reals.
  outer.m_aInt[0] = widthDivisions;
  outer.m_aReal[0] = reader.Real();
  outer.m_aReal[1] = reader.Real();
  parts.push_back(outer);
  for (int n = 0; n < layers; ++n) parts.push_back(ReadPartFields<CRoundShapePart>(reader, kLayerInts, kLayerReals));
  for (int n = 0; n < rings; ++n) parts.push_back(ReadPartFields<CRoundShapePart>(reader, kRingInts, kRingReals));
  return true;
}
