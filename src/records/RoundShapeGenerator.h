#pragma once
// The parametric circular and oval section generator: an outer part with the
// overall size, concentric layers from the outside in (each a ring of blocks)
// and bar rings (rebar groups at a given radius). An oval is a circle cut
// along its vertical diameter with a rectangle of width W set between the halves.
#include <vector>

#include "records/SectionGenerators.h"

// One entry of the shape list that the section editor edits. The maker and
// the getter go by position in the list: the outer part, the layers, the bar rings.
//
// | field     | outer part                      | layer                       | bar ring                            |
// |-----------|---------------------------------|-----------------------------|-------------------------------------|
// | m_aInt[0] | divisions along W (oval)        | divisions across the layer  | bars in the two arcs                |
// | m_aInt[1] | -                               | divisions along the layer   | bars in the two straight parts      |
// | m_aInt[2] | -                               | material number             | material number                     |
// | m_aReal[0]| width W of the middle rectangle | radial width of the layer   | radius at which the bars lie        |
// | m_aReal[1]| outer diameter D                | -                           | clear distance at each end of an arc group, along the arc |
// | m_aReal[2]| -                               | -                           | clear distance at each end of a straight group |
// | m_aReal[3]| -                               | -                           | area of one bar                     |
struct CRoundShapePart {
  int m_nKind = 0;  // 0 outer part, 1 layer, 2 bar ring: the dialog's label
  int m_aInt[3] = {};
  double m_aReal[4] = {};
};

enum RoundOutline { kOutlineCircle = 0, kOutlineOval = 1 };

// Stores the parameters (shape kind 5, family 999), appends the blocks of the
// layers and the rebar groups of the bar rings about (yc, zc) and, when the
// direction is not 0, turns the whole section by 90 degrees. Throws
// SectionGeneratorError, changing nothing, when the list holds fewer parts
// than the counts say or a bar ring with arc bars lies at radius 0.
void MakeRound(CMxSection& section, int outline, const ShapePartCounts& counts,
               const std::vector<CRoundShapePart>& parts, int direction, double yc, double zc);
// Turns the stored parameters back into a list (the kinds of the new parts
// left at 0) and sets the family to 999. False, with nothing written, when
// the section holds no parameters of this generator.
bool GetRoundParams(CMxSection& section, int& outline, ShapePartCounts& counts, std::vector<CRoundShapePart>& parts,
                    int& direction, double& yc, double& zc);
