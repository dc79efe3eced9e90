/*
 * Finds the plates of a steel box among a section's blocks and measures them. The extent over all
 * blocks comes first, as a steel block's role follows from where its corner box lies within it.
 * Dimensions are written only once both flanges and both webs have turned up, the ribs last
 * because their test needs the plates' position and thickness. The tests scale the extent by 0.9
 * towards the origin, so they presuppose coordinates with the origin inside the box.
 */
#include "records/BoxRecognition.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kFactor = 0.9;
constexpr double kRibTolerance = 0.001;
constexpr double kConcreteSizeStart = 9999999.9;

bool IsConcreteType(int type) { return type == 1 || type == 2 || type == 3 || type == 7; }

bool IsConcrete(const CMxSecBlock& block, const MaterialTypeLookup& materialType) {
  if (block.m_nMaterial <= 0 || !materialType) return false;
  const std::optional<int> type = materialType(block.m_nMaterial);
  return type && IsConcreteType(*type);
}

void BlockBox(const CMxSecBlock& block, BoxPoint& bmin, BoxPoint& bmax) {
  double y[4], z[4];
  block.GetCorners(y, z);
  bmin = {MinOfFour(y[0], y[1], y[2], y[3]), MinOfFour(z[0], z[1], z[2], z[3])};
  bmax = {MaxOfFour(y[0], y[1], y[2], y[3]), MaxOfFour(z[0], z[1], z[2], z[3])};
}

// Whether the block reaches past 0.9 times the box's least and greatest z.
bool SpansZ(BoxPoint lower, BoxPoint upper, BoxPoint bmin, BoxPoint bmax) {
  return kFactor * upper.z < bmax.z && kFactor * lower.z > bmin.z;
}

bool SpansY(BoxPoint lower, BoxPoint upper, BoxPoint bmin, BoxPoint bmax) {
  return kFactor * upper.y < bmax.y && kFactor * lower.y > bmin.y;
}

}  // namespace

double MinOfFour(double a, double b, double c, double d) { return std::min(std::min(a, b), std::min(c, d)); }
double MaxOfFour(double a, double b, double c, double d) { return std::max(std::max(a, b), std::max(c, d)); }

// With upper.y = 1.25 the whole block has to lie beyond y = 1.125; SpansZ keeps a short rib near
// that edge from passing as a web.
bool IsWebAtMaxY(BoxPoint lower, BoxPoint upper, BoxPoint bmin, BoxPoint bmax) {
  return kFactor * upper.y < bmin.y && kFactor * upper.y < bmax.y && SpansZ(lower, upper, bmin, bmax);
}

bool IsFlangeAtMaxZ(BoxPoint lower, BoxPoint upper, BoxPoint bmin, BoxPoint bmax) {
  return SpansY(lower, upper, bmin, bmax) && kFactor * upper.z < bmax.z && kFactor * upper.z < bmin.z;
}

bool IsWebAtMinY(BoxPoint lower, BoxPoint upper, BoxPoint bmin, BoxPoint bmax) {
  return kFactor * lower.y > bmax.y && kFactor * lower.y > bmin.y && SpansZ(lower, upper, bmin, bmax);
}

bool IsFlangeAtMinZ(BoxPoint lower, BoxPoint upper, BoxPoint bmin, BoxPoint bmax) {
  return SpansY(lower, upper, bmin, bmax) && kFactor * lower.z > bmax.z && kFactor * lower.z > bmin.z;
}

bool IsUpright(BoxPoint bmin, BoxPoint bmax) { return std::fabs(bmax.z - bmin.z) > std::fabs(bmax.y - bmin.y); }

void GetBlockBox(const CMxSection& section, BoxPoint& lower, BoxPoint& upper) {
  lower = upper = {};
  bool first = true;
  for (const CMxSecBlock* block = section.m_pFirstBlock; block; block = block->next) {
    BoxPoint bmin, bmax;
    BlockBox(*block, bmin, bmax);
    // Seeding from the first block keeps the origin out of the extent: blocks at y 2..3 and 4..5
    // give 2..5, not 0..5.
    if (first) lower = bmin, upper = bmax, first = false;
    lower = {std::min(lower.y, bmin.y), std::min(lower.z, bmin.z)};
    upper = {std::max(upper.y, bmax.y), std::max(upper.z, bmax.z)};
  }
}

int ClassifyBoxBlock(const CMxSecBlock& block, BoxPoint lower, BoxPoint upper, const MaterialTypeLookup& materialType) {
  // Concrete goes first, since a fill can lie where a plate would. The four plate tests exclude
  // one another, so their order does not matter.
  if (IsConcrete(block, materialType)) return kBoxConcrete;
  BoxPoint bmin, bmax;
  BlockBox(block, bmin, bmax);
  if (IsWebAtMaxY(lower, upper, bmin, bmax)) return kBoxWebRight;
  if (IsFlangeAtMaxZ(lower, upper, bmin, bmax)) return kBoxFlangeTop;
  if (IsWebAtMinY(lower, upper, bmin, bmax)) return kBoxWebLeft;
  if (IsFlangeAtMinZ(lower, upper, bmin, bmax)) return kBoxFlangeBottom;
  // The greater coordinate decides the side: an upright rib from z = -0.1 to 0.2 counts as a top
  // one.
  if (IsUpright(bmin, bmax)) return bmax.z > 0 ? kBoxRibTop : kBoxRibBottom;
  return bmax.y > 0 ? kBoxRibRight : kBoxRibLeft;
}

int AnalyseBoxPlates(const CMxSection& section, const MaterialTypeLookup& materialType, BoxPlates& plates) {
  BoxPoint lower, upper;
  GetBlockBox(section, lower, upper);

  struct Classified {
    const CMxSecBlock* block;
    int role;
  };
  std::vector<Classified> blocks;
  // Where several blocks share a role, the later one in the list stays, and the plates are
  // measured on it.
  const CMxSecBlock* last[kBoxConcrete + 1] = {};
  for (const CMxSecBlock* block = section.m_pFirstBlock; block; block = block->next) {
    const int role = ClassifyBoxBlock(*block, lower, upper, materialType);
    blocks.push_back({block, role});
    last[role] = block;
  }
  const CMxSecBlock* webRight = last[kBoxWebRight];
  const CMxSecBlock* flangeTop = last[kBoxFlangeTop];
  const CMxSecBlock* webLeft = last[kBoxWebLeft];
  // Nothing has been written to plates yet, so a failure leaves the caller's values as they were.
  if (!webRight || !flangeTop || !webLeft || !last[kBoxFlangeBottom]) return 0;

  if (const CMxSecBlock* concrete = last[kBoxConcrete]) {
    plates.concreteFill = 1;
    plates.concreteMaterial = concrete->m_nMaterial;
    double size = kConcreteSizeStart;
    for (const Classified& c : blocks) {
      if (c.role != kBoxConcrete) continue;
      const CMxSecBlock& b = *c.block;
      // A block counts with the lesser of its longer i-to-j extent and its thickness: 2.0 and 1.5
      // give 1.5. The least over the concrete blocks is kept.
      size = std::min(size, std::min(std::max(std::fabs(b.m_dYi - b.m_dYj), std::fabs(b.m_dZi - b.m_dZj)), b.m_dThick));
    }
    plates.concreteSize = size;
  }

  plates.flangeThick = flangeTop->m_dThick;
  plates.flangeWidth = flangeTop->m_dYi - flangeTop->m_dYj;
  plates.flangeCentreY = (flangeTop->m_dYi + flangeTop->m_dYj) / 2;
  plates.webThick = webLeft->m_dThick;
  plates.webHeight = webLeft->m_dZi - webLeft->m_dZj;
  plates.webCentreZ = (webLeft->m_dZi + webLeft->m_dZj) / 2;
  // A web reaching z = 1.25 passes a flange centred at 1.235 and gives 1; one ending at 1.22 gives
  // 0.
  plates.websThrough = flangeTop->m_dZi <= webLeft->m_dZi ? 1 : 0;

  // Ribs at the flange's underside and at the right web's inner face (taken
  // with the left web's thickness).
  const double underside = flangeTop->m_dZi - flangeTop->m_dThick / 2;
  const double webFace = webRight->m_dYi - plates.webThick / 2;
  for (const Classified& c : blocks) {
    const CMxSecBlock& b = *c.block;
    // A flange centred at 1.235 and 0.03 thick has its underside at 1.22; the rib's i end must lie
    // within 0.001 of that. The last rib counted sets thickness and height.
    if (c.role == kBoxRibTop && std::fabs(b.m_dZi - underside) < kRibTolerance) {
      ++plates.flangeRibCount;
      plates.flangeRibThick = b.m_dThick;
      plates.flangeRibHeight = b.m_dZi - b.m_dZj;
    } else if (c.role == kBoxRibRight && std::fabs(b.m_dYi - webFace) < kRibTolerance) {
      ++plates.webRibCount;
      plates.webRibThick = b.m_dThick;
      plates.webRibWidth = b.m_dYi - b.m_dYj;
    }
  }
  return 1;
}

int GetBoxPlates(const CMxSection& section, const MaterialTypeLookup& materialType, BoxPlates& plates) {
  // AnalyseBoxPlates increments the rib counts it is given, so they have to start from zero.
  plates = BoxPlates{};
  return AnalyseBoxPlates(section, materialType, plates);
}
