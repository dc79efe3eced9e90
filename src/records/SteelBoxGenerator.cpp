/*
 * Builds a rectangular steel tube from straight blocks, working in coordinates relative to the box
 * centre. GeometryOf turns the plate dimensions into inner faces and outer lengths once, and the
 * fill and ribs are placed from that result, so they agree on where the plates end. The corner
 * choice w decides which pair of plates runs through, and GeometryOf and AppendPlates must treat
 * it alike. The quarter turn comes last, so all other steps can assume an unturned box.
 */
#include "records/SteelBoxGenerator.h"

namespace {

using P = SteelBoxParams;
// The order here is the storage order, after the shape kind in integer entry 0: ny goes to entry 1
// and turn to entry 6. Reordering would make parameters already stored load into the wrong fields.
constexpr int P::*kBoxInts[] = {&P::ny, &P::nz, &P::fill, &P::m, &P::w, &P::turn};
constexpr double P::*kBoxReals[] = {&P::yc, &P::zc, &P::ty,  &P::by,  &P::tz, &P::bz,
                                    &P::rty, &P::rwy, &P::rtz, &P::rwz, &P::c,  &P::e};
constexpr FixedParamLayout<P> kBoxLayout{kShapeSteelBox, kFamilySteelBox, kBoxInts, kBoxReals};

constexpr Divisions kPlateDivisions{2, 10};
constexpr Divisions kRibDivisions{2, 2};
constexpr steel_box::FillDivisions kBoxFillDivisions{{5, 5}, {5, 8}, {8, 8}};

bool WebsThrough(const SteelBoxParams& p) { return p.w != 0; }

}  // namespace

namespace steel_box {

// With by = 100, bz = 200, ty = 10 and tz = 5, w = 1 gives hy = 50, hz = 90, ly = 110 and lz =
// 200, while w = 0 gives hy = 45, hz = 100, ly = 100 and lz = 220.
Geometry GeometryOf(const SteelBoxParams& p) {
  if (WebsThrough(p))
    return {p.by / 2, (p.bz - 2 * p.ty) / 2, p.by + 2 * p.tz, p.bz, p.bz / 2 - p.ty, p.by / 2};
  return {(p.by - 2 * p.tz) / 2, p.bz / 2, p.by, p.bz + 2 * p.ty, p.bz / 2, p.by / 2 - p.tz};
}

// A frame of width c lines the inside of the plates and the core takes the rest. Each block is
// given by its centre line, hence the c / 2 offsets. With hy = 45, hz = 100 and c = 10, the left
// edge runs along y = -40 from z = 90 to -90, and the core is 70 thick.
void AppendFill(SectionBuilder& builder, const SteelBoxParams& p, const Geometry& g, const FillDivisions& div) {
  const double hy = g.hy, hz = g.hz, c = p.c;
  struct FillBlock {
    SecPoint i, j;
    double thick;
    Divisions div;
  };
  const FillBlock blocks[] = {
      {{-hy, hz - c / 2}, {-hy + c, hz - c / 2}, c, div.corner},     // upper left corner
      {{hy, hz - c / 2}, {hy - c, hz - c / 2}, c, div.corner},       // upper right corner
      {{hy, -hz + c / 2}, {hy - c, -hz + c / 2}, c, div.corner},     // lower right corner
      {{-hy, -hz + c / 2}, {-hy + c, -hz + c / 2}, c, div.corner},   // lower left corner
      {{-hy + c / 2, hz - c}, {-hy + c / 2, -hz + c}, c, div.edge},  // left edge
      {{hy - c / 2, hz - c}, {hy - c / 2, -hz + c}, c, div.edge},    // right edge
      {{-hy + c, hz - c / 2}, {hy - c, hz - c / 2}, c, div.edge},    // upper edge
      {{-hy + c, -hz + c / 2}, {hy - c, -hz + c / 2}, c, div.edge},  // lower edge
  };
  // The edge blocks lose their length when c reaches hz (left and right) or hy (upper and lower),
  // and are then skipped.
  for (const FillBlock& b : blocks) builder.Straight(b.i, b.j, b.thick, b.div, p.m, 0, true);
  // The core is appended even when its ends coincide.
  builder.Straight({0, hz - c}, {0, -hz + c}, 2 * (hy - c), div.core, p.m, 0, false);
}

// Centre lines lie half a thickness away from the nominal faces. In the w = 0 example above, the y
// plates lie at z = ±105 and the z plates at y = ±47.5. Only the plates that run through get the
// overhang e.
void AppendPlates(SectionBuilder& builder, const SteelBoxParams& p) {
  const int w = p.w;
  auto plate = [&](SecPoint i, SecPoint j, double thick) {
    builder.Straight(i, j, thick, kPlateDivisions, 0, w, true);
  };
  if (WebsThrough(p)) {
    const double zy = p.bz / 2 - p.ty / 2, yz = p.by / 2 + p.tz / 2, zEnd = p.bz / 2 + p.e;
    plate({p.by / 2, zy}, {-p.by / 2, zy}, p.ty);
    plate({p.by / 2, -zy}, {-p.by / 2, -zy}, p.ty);
    plate({-yz, zEnd}, {-yz, -zEnd}, p.tz);
    plate({yz, zEnd}, {yz, -zEnd}, p.tz);
  } else {
    const double zy = p.bz / 2 + p.ty / 2, yz = p.by / 2 - p.tz / 2, yEnd = p.by / 2 + p.e;
    plate({yEnd, zy}, {-yEnd, zy}, p.ty);
    plate({yEnd, -zy}, {-yEnd, -zy}, p.ty);
    plate({-yz, p.bz / 2}, {-yz, -p.bz / 2}, p.tz);
    plate({yz, p.bz / 2}, {yz, -p.bz / 2}, p.tz);
  }
}

// Ribs start on the inner face and grow inwards: fy = 100 and rwy = 20 give an upper rib from z =
// 100 to 80. With rwy = 0 both ends coincide, so neither rib is appended and both flags are false.
RibPair AppendYRibs(SectionBuilder& builder, const SteelBoxParams& p, const Geometry& g, double pos) {
  const double fy = g.fy;
  const bool upper = builder.Straight({pos, fy}, {pos, fy - p.rwy}, p.rty, kRibDivisions, 0, p.w, true);
  const bool lower = builder.Straight({pos, -fy}, {pos, -fy + p.rwy}, p.rty, kRibDivisions, 0, p.w, true);
  return {upper, lower};
}

RibPair AppendZRibs(SectionBuilder& builder, const SteelBoxParams& p, const Geometry& g, double pos) {
  const double fz = g.fz;
  const bool right = builder.Straight({fz, pos}, {fz - p.rwz, pos}, p.rtz, kRibDivisions, 0, p.w, true);
  const bool left = builder.Straight({-fz, pos}, {-fz + p.rwz, pos}, p.rtz, kRibDivisions, 0, p.w, true);
  return {right, left};
}

// The ends themselves get no rib: 3 ribs on a length of 100 stand at -25, 0 and 25. A count of
// zero or less gives an empty list.
std::vector<double> EvenPositions(int count, double length) {
  std::vector<double> positions;
  for (int k = 1; k <= count; ++k) positions.push_back(-length / 2 + k * length / (count + 1.0));
  return positions;
}

}  // namespace steel_box

void MakeSteelBox(CMxSection& section, const SteelBoxParams& p) {
  using namespace steel_box;
  StoreFixedParams(section, kBoxLayout, p);
  SectionBuilder builder(section, p.yc, p.zc);
  const Geometry g = GeometryOf(p);
  if (p.fill == 1) AppendFill(builder, p, g, kBoxFillDivisions);
  AppendPlates(builder, p);
  for (double y : EvenPositions(p.ny, g.ly)) AppendYRibs(builder, p, g, y);
  for (double z : EvenPositions(p.nz, g.lz)) AppendZRibs(builder, p, g, z);
  // This also turns parts the section held before the call, and moves the box centre to (-zc, yc).
  // The stored parameters keep the unturned dimensions along with the flag.
  if (p.turn != 0) Rotate90(section);
}

bool GetBoxParams(CMxSection& section, SteelBoxParams& params) {
  return LoadFixedParams(section, kBoxLayout, params);
}
