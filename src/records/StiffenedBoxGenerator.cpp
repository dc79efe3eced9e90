#include "records/StiffenedBoxGenerator.h"

#include <cmath>
#include <vector>

namespace {

using P = StiffenedBoxParams;
constexpr int P::*kInts[] = {&P::ny, &P::nz, &P::fill, &P::m, &P::w, &P::turn, &P::kz, &P::ky, &P::my, &P::mz};
constexpr double P::*kReals[] = {&P::yc,  &P::zc,  &P::ty,  &P::by,  &P::tz,  &P::bz,  &P::rty, &P::rwy, &P::rtz,
                                 &P::rwz, &P::c,   &P::dzu, &P::dzl, &P::dyl, &P::dyr, &P::e,   &P::w1y, &P::t1y,
                                 &P::w2y, &P::t2y, &P::w3y, &P::w1z, &P::t1z, &P::w2z, &P::t2z, &P::w3z};
constexpr FixedParamLayout<P> kLayout{kShapeStiffenedBox, kFamilySteelBox, kInts, kReals};

constexpr steel_box::FillDivisions kFillDivisions{{5, 5}, {5, 2}, {2, 2}};
constexpr Divisions kMemberDivisions{2, 2};
constexpr double kLeast = 0.000001;

// One rib position and, for each of its two plates (upper then lower, or
// right then left), the side of the rib on which the reinforcement stands
// (+1 towards greater y or z) and whether the rib is there.
struct RibSite {
  double pos;
  int side[2];
  bool exists[2];
};

// Sides by count: d[k] = +1 for the first half, -1 for the rest; with an even
// count the two middle entries are exchanged. The upper (and left) plate
// reads the list backwards with the sign turned.
std::vector<RibSite> SitesByCount(int count, double length, bool firstReversed) {
  std::vector<int> d(std::max(count, 0));
  for (int k = 0; k < count; ++k) d[k] = k < count / 2 ? 1 : -1;
  if (count > 0 && count % 2 == 0) d[count / 2 - 1] = -1, d[count / 2] = 1;
  std::vector<RibSite> sites;
  const std::vector<double> positions = steel_box::EvenPositions(count, length);
  for (int k = 1; k <= count; ++k) {
    const int backwards = -d[count - k], forwards = d[k - 1];
    sites.push_back({positions[k - 1], {firstReversed ? backwards : forwards, firstReversed ? forwards : backwards}, {}});
  }
  return sites;
}

// Sides by distance: towards the middle of the plate. `upperFirst` puts the
// rib measured from the greater end first (the z plates).
std::vector<RibSite> SitesByDistance(double fromLowerEnd, double fromUpperEnd, double length, bool upperFirst) {
  std::vector<RibSite> sites;
  auto low = [&] {
    if (std::fabs(fromLowerEnd) > kLeast) sites.push_back({-length / 2 + fromLowerEnd, {1, 1}, {}});
  };
  auto high = [&] {
    if (std::fabs(fromUpperEnd) > kLeast) sites.push_back({length / 2 - fromUpperEnd, {-1, -1}, {}});
  };
  if (upperFirst) high(), low();
  else low(), high();
  return sites;
}

// A plate seen from inside the box: `face` is its inner face, `inward` the
// direction into the box, `alongY` whether the plate runs parallel to y.
struct PlateFrame {
  bool alongY;
  double face;
  double inward;
  SecPoint At(double along, double depth) const {
    const double across = face + inward * depth;
    return alongY ? SecPoint{along, across} : SecPoint{across, along};
  }
};

struct Reinforcement {
  double w1, t1, w2, t2, w3;
  int material;
  double ribThick, ribWidth;
  bool byDistance;
};

void AppendMember(SectionBuilder& builder, const Reinforcement& r, const PlateFrame& plate, double pos, int side,
                  int corner) {
  const bool stem = r.w2 > kLeast && r.t2 > kLeast;
  const double offset = (stem || r.byDistance) ? side * (r.ribThick + r.t2) / 2 : 0.0;
  const double q = pos + offset;
  if (stem)
    builder.Straight(plate.At(q, r.w3), plate.At(q, r.w3 + r.w2), r.t2, kMemberDivisions, r.material, corner, false);
  const double depth = stem ? r.w3 + r.w2 + r.t1 / 2 : r.ribWidth + r.t1 / 2;
  // Flanges of the y plates run towards greater y, those of the z plates towards smaller z.
  const double half = plate.alongY ? r.w1 / 2 : -r.w1 / 2;
  builder.Straight(plate.At(q - half, depth), plate.At(q + half, depth), r.t1, kMemberDivisions, r.material, corner,
                   false);
}

void AppendMembers(SectionBuilder& builder, const Reinforcement& r, const PlateFrame (&plates)[2],
                   const std::vector<RibSite>& sites, int corner) {
  if (!(r.w1 > kLeast && r.t1 > kLeast)) return;
  for (const RibSite& site : sites)
    for (int n = 0; n < 2; ++n)
      if (site.exists[n]) AppendMember(builder, r, plates[n], site.pos, site.side[n], corner);
}

}  // namespace

void MakeStiffenedBox(CMxSection& section, const StiffenedBoxParams& p) {
  using namespace steel_box;
  StoreFixedParams(section, kLayout, p);
  SectionBuilder builder(section, p.yc, p.zc);
  const Geometry g = GeometryOf(p);
  if (p.fill == 1) AppendFill(builder, p, g, kFillDivisions);
  AppendPlates(builder, p);

  const bool yByDistance = p.ky == 1, zByDistance = p.kz == 1;
  std::vector<RibSite> ySites =
      yByDistance ? SitesByDistance(p.dyl, p.dyr, g.ly, false) : SitesByCount(p.ny, g.ly, true);
  std::vector<RibSite> zSites =
      zByDistance ? SitesByDistance(p.dzl, p.dzu, g.lz, true) : SitesByCount(p.nz, g.lz, false);
  for (RibSite& site : ySites) {
    const RibPair ribs = AppendYRibs(builder, p, g, site.pos);
    site.exists[0] = ribs.first, site.exists[1] = ribs.second;
  }
  for (RibSite& site : zSites) {
    const RibPair ribs = AppendZRibs(builder, p, g, site.pos);
    site.exists[0] = ribs.first, site.exists[1] = ribs.second;
  }

  const PlateFrame yPlates[2] = {{true, g.fy, -1}, {true, -g.fy, 1}};    // upper, lower
  const PlateFrame zPlates[2] = {{false, g.fz, -1}, {false, -g.fz, 1}};  // right, left
  AppendMembers(builder, {p.w1y, p.t1y, p.w2y, p.t2y, p.w3y, p.my, p.rty, p.rwy, yByDistance}, yPlates, ySites, p.w);
  AppendMembers(builder, {p.w1z, p.t1z, p.w2z, p.t2z, p.w3z, p.mz, p.rtz, p.rwz, zByDistance}, zPlates, zSites, p.w);
  if (p.turn != 0) Rotate90(section);
}

bool GetStiffenedBoxParams(CMxSection& section, StiffenedBoxParams& params) {
  return LoadFixedParams(section, kLayout, params);
}
