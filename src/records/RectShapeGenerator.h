#pragma once
// The parametric rectangular section generator: an outer part with the
// overall width and height, rectangular layers from the outside in (each a
// frame of four straight blocks) and bar rows (pairs of straight rebar
// groups parallel to two opposite sides).
#include <vector>

#include "records/SectionGenerators.h"

// One entry of the shape list that the section editor edits. The maker and
// the getter go by position in the list: the outer part, the layers, the bar rows.
// Horizontal pieces are a layer's upper and lower blocks (parallel to y),
// vertical pieces its left and right ones (parallel to z).
//
// | field      | outer part   | layer                                   | bar row                           |
// |------------|--------------|-----------------------------------------|-----------------------------------|
// | m_aInt[0]  | -            | divisions across the horizontal pieces  | bars on the minus side            |
// | m_aInt[1]  | -            | divisions along the horizontal pieces   | bars on the plus side             |
// | m_aInt[2]  | -            | divisions across the vertical pieces    | material number                   |
// | m_aInt[3]  | -            | divisions along the vertical pieces     | 0 rows parallel to y, 1 columns parallel to z |
// | m_aInt[4]  | -            | material number                         | -                                 |
// | m_aReal[0] | width B      | thickness of the horizontal pieces      | cover on the minus side           |
// | m_aReal[1] | height H     | thickness of the vertical pieces        | clear distance at the minus end   |
// | m_aReal[2] | -            | -                                       | cover on the plus side            |
// | m_aReal[3] | -            | -                                       | clear distance at the plus end    |
// | m_aReal[4] | -            | -                                       | area of one bar                   |
struct CRectShapePart {
  int m_nKind = 0;  // 1 outer part, 0 layer, 2 bar row: the dialog's label
  int m_aInt[5] = {};
  double m_aReal[5] = {};
};

// Corner arrangement: which pieces of a layer run through the corners.
enum RectCorners { kHorizontalThrough = 0, kVerticalThrough = 1 };

// Stores the parameters (shape kind 4, family 999), appends the blocks of the
// layers and the rebar groups of the bar rows about (yc, zc) and, when the
// direction is not 0, turns the whole section by 90 degrees. Throws
// SectionGeneratorError, changing nothing, when the list holds fewer parts
// than the counts say.
void MakeRect(CMxSection& section, const ShapePartCounts& counts, const std::vector<CRectShapePart>& parts,
              int direction, int corners, double yc, double zc);
// Turns the stored parameters back into a list (the kinds of the new parts
// left at 0) and sets the family to 999. False, with nothing written, when
// the section holds no parameters of this generator.
bool GetRectParams(CMxSection& section, ShapePartCounts& counts, std::vector<CRectShapePart>& parts, int& direction,
                   int& corners, double& yc, double& zc);
