#pragma once
// Recognition of a steel box among the blocks of a fiber section: two
// flanges, two webs, longitudinal ribs and optionally a concrete fill. It
// works on the corner boxes of the blocks; rebar groups take no part.
//
// y is the first and z the second section coordinate; the upper side is that
// of greater z, the right side that of greater y.
#include <functional>
#include <optional>

#include "records/MxSection.h"

// The type code of the material with a given number, or nothing when the
// model has no such material.
using MaterialTypeLookup = std::function<std::optional<int>(int materialNo)>;

// The plate dimensions of a recognised box, with the values they keep where
// the recognition measures nothing.
struct BoxPlates {
  int flangeRibCount = 0;          // ribs under the upper flange
  double flangeRibThick = 0.03;
  double flangeRibHeight = 0.21;
  int webRibCount = 0;             // ribs at the right web's inner face
  double webRibThick = 0.03;
  double webRibWidth = 0.21;
  double flangeThick = 0.03;
  double flangeWidth = 2.5;
  double webThick = 0.03;
  double webHeight = 2.5;
  double flangeCentreY = 0;
  double webCentreZ = 0;
  int concreteFill = 0;            // 1 when a concrete block is present
  double concreteSize = 0;
  int concreteMaterial = 0;
  int websThrough = 0;             // 1 when the webs run through the corners, 0 when the flanges do
};

// Roles of a block in a box.
enum BoxBlockClass {
  kBoxWebRight = 0,
  kBoxFlangeTop = 1,
  kBoxWebLeft = 2,
  kBoxFlangeBottom = 3,
  kBoxRibRight = 4,    // a rib of the right web
  kBoxRibTop = 5,      // a rib of the upper flange
  kBoxRibLeft = 6,
  kBoxRibBottom = 7,
  kBoxConcrete = 8,
};

struct BoxPoint {
  double y = 0;
  double z = 0;
};

// Resets `plates` to the defaults and runs the recognition. Returns 1 when a
// box was recognised, else 0 with every value at its default.
int GetBoxPlates(const CMxSection& section, const MaterialTypeLookup& materialType, BoxPlates& plates);
// The recognition: writes only what it measures; 1 when a box was recognised.
int AnalyseBoxPlates(const CMxSection& section, const MaterialTypeLookup& materialType, BoxPlates& plates);

// Least (lower) and greatest (upper) y and z over the corners of all blocks;
// both (0, 0) when there is no block.
void GetBlockBox(const CMxSection& section, BoxPoint& lower, BoxPoint& upper);
// The role of one block in a box whose blocks span lower to upper.
int ClassifyBoxBlock(const CMxSecBlock& block, BoxPoint lower, BoxPoint upper, const MaterialTypeLookup& materialType);

// The tests of the classification, on the box of the section (lower, upper)
// and that of the block (bmin, bmax).
bool IsWebAtMaxY(BoxPoint lower, BoxPoint upper, BoxPoint bmin, BoxPoint bmax);
bool IsFlangeAtMaxZ(BoxPoint lower, BoxPoint upper, BoxPoint bmin, BoxPoint bmax);
bool IsWebAtMinY(BoxPoint lower, BoxPoint upper, BoxPoint bmin, BoxPoint bmax);
bool IsFlangeAtMinZ(BoxPoint lower, BoxPoint upper, BoxPoint bmin, BoxPoint bmax);
bool IsUpright(BoxPoint bmin, BoxPoint bmax);

double MinOfFour(double a, double b, double c, double d);
double MaxOfFour(double a, double b, double c, double d);
