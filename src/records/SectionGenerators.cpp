/*
 * Building blocks shared by the section makers, which lay out parts around a local centre while
 * the section itself stores absolute coordinates. A maker first records its dimensions through
 * StoreParams, then appends parts through a SectionBuilder, which adds the centre to each point,
 * and may finish with Rotate90 on the result. Reading back goes through ParamReader, whose two
 * cursors advance on each read and whose Holds must be asked before reading, since Int and Real
 * index without a check. Straight and arc parts share the same coordinate fields but give them
 * different meanings.
 */
#include "records/SectionGenerators.h"

#include <algorithm>

namespace {

constexpr int kStraight = 0;
constexpr int kStraightBars = 1;
constexpr int kArc = -1;

// (y, z) turned by 90 degrees about the origin.
void TurnPoint(double& y, double& z) {
  // The old y is kept because y is overwritten before z needs it; (3, 1) becomes (-1, 3).
  const double oldY = y;
  y = -z;
  z = oldY;
}

}  // namespace

void Rotate90(CMxSection& section) {
  for (CMxSecBlock* block = section.m_pFirstBlock; block; block = block->next) {
    if (block->IsArc()) {
      // For an arc the Z fields hold angles in degrees, so they are shifted rather than turned,
      // and the radii in the Y fields stay as they are.
      TurnPoint(block->m_dCy, block->m_dCz);
      block->m_dZi += 90;
      block->m_dZj += 90;
    } else {
      TurnPoint(block->m_dYi, block->m_dZi);
      TurnPoint(block->m_dYj, block->m_dZj);
    }
  }
  for (CMxSecRebar* rebar = section.m_pFirstRebar; rebar; rebar = rebar->next) {
    if (rebar->IsArc()) {
      TurnPoint(rebar->m_dCy, rebar->m_dCz);
      rebar->m_dZ1 += 90;
      rebar->m_dZ2 += 90;
    } else {
      TurnPoint(rebar->m_dY1, rebar->m_dZ1);
      TurnPoint(rebar->m_dY2, rebar->m_dZ2);
    }
  }
}

// ---- SectionBuilder ----

bool SectionBuilder::Straight(SecPoint i, SecPoint j, double thick, Divisions div, int material, int corner,
                              bool skipDegenerate) {
  CMxSecBlock block;
  block.m_nNT = div.nt;
  block.m_nNW = div.nw;
  block.m_nMaterial = material;
  block.m_nCoord = kStraight;
  block.m_dYi = m_centre.y + i.y;
  block.m_dZi = m_centre.z + i.z;
  block.m_dYj = m_centre.y + j.y;
  block.m_dZj = m_centre.z + j.z;
  block.m_dThick = thick;
  block.m_nCorner = corner;
  // The comparison is exact and looks only at the end points, after the centre was added; a block
  // with zero thickness but distinct ends is still appended.
  if (skipDegenerate && block.m_dYi == block.m_dYj && block.m_dZi == block.m_dZj) return false;
  m_section.AddBlock(block);
  return true;
}

void SectionBuilder::Arc(SecPoint centre, double r1, double r2, double a1, double a2, double thick, Divisions div,
                         int material) {
  CMxSecBlock block;
  block.m_nNT = div.nt;
  block.m_nNW = div.nw;
  block.m_nMaterial = material;
  block.m_nCoord = kArc;
  // On an arc the Y fields carry the radii and the Z fields the angles; neither is offset by the
  // centre, which goes into its own pair of fields.
  block.m_dYi = r1;
  block.m_dYj = r2;
  block.m_dZi = a1;
  block.m_dZj = a2;
  block.m_dThick = thick;
  block.m_dCy = m_centre.y + centre.y;
  block.m_dCz = m_centre.z + centre.z;
  m_section.AddBlock(block);
}

void SectionBuilder::HalfRings(double r1, double r2, double thick, Divisions div, int material) {
  Arc({0, 0}, r1, r2, -90, 90, thick, div, material);
  Arc({0, 0}, r1, r2, 90, 270, thick, div, material);
}

void SectionBuilder::StraightBars(SecPoint first, SecPoint last, int count, int material, double area) {
  CMxSecRebar rebar;
  rebar.m_nCount = count;
  rebar.m_nMaterial = material;
  rebar.m_nNW = 1;
  rebar.m_dY1 = m_centre.y + first.y;
  rebar.m_dZ1 = m_centre.z + first.z;
  rebar.m_dY2 = m_centre.y + last.y;
  rebar.m_dZ2 = m_centre.z + last.z;
  rebar.m_dArea = area;
  rebar.m_nCoord = kStraightBars;
  m_section.AddRebar(rebar);
}

void SectionBuilder::ArcBars(SecPoint centre, double radius, double a1, double a2, int count, int material,
                             double area) {
  CMxSecRebar rebar;
  rebar.m_nCount = count;
  rebar.m_nMaterial = material;
  rebar.m_nNW = 1;
  // Both radii are equal, so the whole group lies on one circle.
  rebar.m_dY1 = radius;
  rebar.m_dY2 = radius;
  rebar.m_dZ1 = a1;
  rebar.m_dZ2 = a2;
  rebar.m_dArea = area;
  rebar.m_nCoord = kArc;
  rebar.m_dCy = m_centre.y + centre.y;
  rebar.m_dCz = m_centre.z + centre.z;
  m_section.AddRebar(rebar);
}

// ---- parameters ----

void StoreParams(CMxSection& section, int family, const std::vector<int>& ints, const std::vector<double>& reals) {
  section.m_nGenFamily = family;
  // Must come before the copies, because std::copy writes over existing elements and does not grow
  // the arrays.
  section.ReserveParams(static_cast<int>(ints.size()), static_cast<int>(reals.size()));
  std::copy(ints.begin(), ints.end(), section.m_aIntParams.begin());
  std::copy(reals.begin(), reals.end(), section.m_aRealParams.begin());
}

bool ParamReader::Holds(long long ints, long long reals) const {
  // The counts never exceed the arrays, but a damaged document may say otherwise.
  const long long intLimit = std::min<long long>(m_section.m_nIntParamCount, m_section.m_aIntParams.size());
  const long long realLimit = std::min<long long>(m_section.m_nRealParamCount, m_section.m_aRealParams.size());
  // The sums are formed in long long, so large requests cannot overflow. With 10 integers
  // available and 4 read, a request for 6 more passes and one for 7 fails.
  return ints >= 0 && reals >= 0 && m_int + ints <= intLimit && m_real + reals <= realLimit;
}

// The leading 1 is the outer part: 2 layers and 3 bars need at least 6 parts, and a longer list is
// accepted. Widening before the addition keeps large counts from overflowing int.
void CheckShapeList(const ShapePartCounts& counts, size_t partCount) {
  if (counts.layers < 0 || counts.bars < 0 ||
      1 + static_cast<long long>(counts.layers) + counts.bars > static_cast<long long>(partCount))
    throw SectionGeneratorError("断面形状データの数が一致しません");
}
