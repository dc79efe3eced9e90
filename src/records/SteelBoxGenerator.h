#pragma once
// The steel box generator: two pairs of plates forming a rectangular tube,
// optional longitudinal ribs on each plate and an optional concrete fill of
// nine blocks.
#include <vector>

#include "records/SectionGenerators.h"

// Dimensions of a steel box, in the order of the maker's arguments. The y
// plates run parallel to y (upper and lower, the flanges), the z plates
// parallel to z (left and right, the webs).
struct SteelBoxParams {
  double yc = 0, zc = 0;   // centre of the box
  double ty = 0, by = 0;   // thickness and width of the y plates
  double tz = 0, bz = 0;   // thickness and width of the z plates
  int ny = 0;              // ribs on each y plate
  double rty = 0, rwy = 0; // their thickness and width (height)
  int nz = 0;              // ribs on each z plate
  double rtz = 0, rwz = 0; // their thickness and width
  int fill = 0;            // 1: fill the box with concrete
  double c = 0;            // size of the concrete corner blocks
  int m = 0;               // material number of the concrete
  int w = 0;               // corner direction: 0 the y plates run through the corners, 1 the z plates do
  double e = 0;            // overhang of the plates that run through
  int turn = 0;            // not 0: turn the whole section by 90 degrees at the end

  bool operator==(const SteelBoxParams&) const = default;
};

// Stores the parameters (shape kind 1, family 0), appends the fill, plates
// and ribs, and turns the whole section when `turn` is not 0.
void MakeSteelBox(CMxSection& section, const SteelBoxParams& params);
// The values last given to MakeSteelBox; sets the family to 0. False, with
// nothing written, when the section holds no steel-box parameters.
bool GetBoxParams(CMxSection& section, SteelBoxParams& params);

// Pieces that the stiffened box shares with the plain one.
namespace steel_box {

// Derived sizes, relative to the centre.
struct Geometry {
  double hy;  // half the clear width between the z plates
  double hz;  // half the clear height between the y plates
  double ly;  // distance between the outer faces of the z plates
  double lz;  // distance between the outer faces of the y plates
  double fy;  // inner face of the upper y plate
  double fz;  // inner face of the right z plate
};
Geometry GeometryOf(const SteelBoxParams& p);

struct FillDivisions {
  Divisions corner, edge, core;
};

void AppendFill(SectionBuilder& builder, const SteelBoxParams& p, const Geometry& g, const FillDivisions& div);
void AppendPlates(SectionBuilder& builder, const SteelBoxParams& p);

// The ribs at one position: the upper then the lower y plate's rib at y = pos,
// or the right then the left z plate's rib at z = pos. Each flag tells whether
// that rib was appended.
struct RibPair {
  bool first;
  bool second;
};
RibPair AppendYRibs(SectionBuilder& builder, const SteelBoxParams& p, const Geometry& g, double pos);
RibPair AppendZRibs(SectionBuilder& builder, const SteelBoxParams& p, const Geometry& g, double pos);

// Positions of `count` ribs dividing the length evenly, from -length/2 upwards.
std::vector<double> EvenPositions(int count, double length);

}  // namespace steel_box
