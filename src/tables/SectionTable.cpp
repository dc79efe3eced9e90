/*
 * Answers layout and text queries for the printed block of one section, cell by cell, and draws
 * the section's sketch. Print row 0 is the header, row 1 holds the part headings together with the
 * first part, and each later row holds one more part, blocks before bars; GetPrintLayout and
 * GetPrintText must agree on this cell numbering. The sketch fits the section's extent into a
 * rectangle through one SketchMap, shared by plates, arc strips and bars. Row numbers are looked
 * up by pointer in a map rebuilt when the table's generation changes.
 */
#include "tables/SectionTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/NumberText.h"
#include "records/MxMaterial.h"

using vorn::StrFormat;

namespace {

// ---- print block ----

constexpr int kHeaderCells = 37;
constexpr int kFirstPartCells = 18;
constexpr int kPartCells = 9;
constexpr int kAlignLeft = 0, kAlignRight = 2, kAlignCentre = 6;

const char* const kTorsionNames[] = {"計算しない", "薄肉閉断面", "薄肉開断面", "中実断面"};
const char* const kReleaseLabels[] = {"xﾛｰﾗ", "yﾛｰﾗ", "zﾛｰﾗ", "xﾋﾟﾝ", "yﾋﾟﾝ", "zﾋﾟﾝ"};
const char* const kPartHeadings[] = {"No", "NT", "NW", "yi", "zi", "yj", "zj", "T", "材質"};

bool OneOf(int value, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), value) != set.end(); }

int HeaderLine(int cell) {
  if (cell < 8) return cell / 4 + 1;
  if (cell < 16) return (cell - 8) / 2 + 3;
  return (cell - 16) / 3 + 7;
}

int HeaderRight(int cell) {
  if (OneOf(cell, {0, 1, 2, 4, 5, 6})) return 8;
  if (OneOf(cell, {3, 7, 9})) return 0;
  if (cell == 8) return -50;
  if ((cell >= 10 && cell <= 16) || OneOf(cell, {19, 22, 25, 28, 31, 34})) return -14;
  return cell <= 36 ? -7 : 0;
}

std::string Real(double value) { return StrFormat("%10.4f", value); }

// The eight cells of a part line after its number: NT or count, NW, yi, zi,
// yj, zj, thickness or bar area, material (the section's when the part's is 0).
std::array<std::string, 8> PartCells(const CMxSection& section, int position) {
  const int blocks = section.GetBlockCount();
  auto material = [&section](int own) { return StrFormat("%d", own ? own : section.m_nMaterial); };
  // Positions run through the blocks, then the bars: with 3 blocks, position 3 is bar entry 0. The
  // caller must keep position below the sum of both counts, as the pointers are dereferenced
  // unchecked.
  if (position < blocks) {
    const CMxSecBlock& b = *section.GetBlock(position);
    return {StrFormat("%d", b.m_nNT), StrFormat("%d", b.m_nNW), Real(b.m_dYi), Real(b.m_dZi),
            Real(b.m_dYj),           Real(b.m_dZj),            Real(b.m_dThick), material(b.m_nMaterial)};
  }
  const CMxSecRebar& r = *section.GetRebar(position - blocks);
  return {StrFormat("%d", r.m_nCount), StrFormat("%d", r.m_nNW), Real(r.m_dY1), Real(r.m_dZ1),
          Real(r.m_dY2),              Real(r.m_dZ2),            Real(r.m_dArea), material(r.m_nMaterial)};
}

std::string HeaderText(int cell, const CMxSection& s) {
  switch (cell) {
    case 0: return "断面番号";
    case 1: return StrFormat("%d", s.m_nNo);
    case 2: return "コメント";
    case 3: return s.GetComment();
    case 4: return "種類";
    case 5: return "形状断面";
    case 6: return "材料";
    case 7: return s.m_pMaterial ? StrFormat("[%2d]:", s.m_pMaterial->m_nNo) + s.m_pMaterial->GetComment() : "";
    case 8: return "部材座標定義ﾍﾞｸﾄﾙ(Vx,Vy,Vz)";
    case 9: return StrFormat("(%10.3f,%10.3f,%10.3f)", s.m_dVx, s.m_dVy, s.m_dVz);
    case 10: return "ねじり関数";
    // A value outside 0..3 prints blank instead of indexing past the four names.
    case 11: return s.m_nTorsion >= 0 && s.m_nTorsion <= 3 ? kTorsionNames[s.m_nTorsion] : "";
    case 12: return "減衰比";
    case 13: return StrFormat("%10.3f", s.m_dDampingRatio);
    case 14: return "基準振動数";
    case 15: return StrFormat("%10.3f", s.m_dRefFrequency);
    case 16: return "結合条件";
    case 17: return "i端";
    case 18: return "j端";
    default: break;
  }
  if (cell < 19 || cell >= kHeaderCells) return "";
  const int direction = (cell - 19) / 3;
  const int which = (cell - 19) % 3;  // 0 label, 1 end i, 2 end j
  if (which == 0) return kReleaseLabels[direction];
  // Bits 0..5 are the six directions at end i, bits 6..11 the same at end j: cell 36 gives
  // direction 5 and which 2, so bit 11.
  const int bit = direction + (which == 2 ? 6 : 0);
  if (!s.IsReleased(bit)) return "拘束";
  return direction < 3 ? "ﾛｰﾗ" : "ﾋﾟﾝ";
}

// ---- sketch ----

constexpr double kPi = 3.141592653589793;
constexpr double kInversePi = 0.3183098861837907;

double Radians(double degrees) { return degrees * kPi * 0.005555555555555556; }

// A real device coordinate cut to a whole unit, held within reach of int.
int Device(double value) {
  // Only NaN differs from itself; it is caught first because clamp would pass it on, and casting
  // it to int is undefined.
  if (!(value == value)) return 0;
  return static_cast<int>(std::trunc(std::clamp(value, -1e9, 1e9)));
}

struct RealPoint {
  double x, y;
  RealPoint operator+(RealPoint o) const { return {x + o.x, y + o.y}; }
  RealPoint operator-(RealPoint o) const { return {x - o.x, y - o.y}; }
  RealPoint operator*(double f) const { return {x * f, y * f}; }
  vorn::Point Cut() const { return {Device(x), Device(y)}; }
};

// Section coordinates (y, z) to device units.
struct SketchMap {
  double scale, yc, zc;
  int cx, cy;

  // The centre (yc, zc) lands on (cx, cy): with scale 2, yc 50 and cx 300, y = 60 maps to x = 320.
  RealPoint Map(double y, double z) const { return {cx + scale * (y - yc), cy + scale * (z - zc)}; }
  RealPoint Polar(double centreY, double centreZ, double r, double degrees) const {
    return Map(centreY + r * std::cos(Radians(degrees)), centreZ + r * std::sin(Radians(degrees)));
  }
};

void Line(vorn::Canvas& canvas, RealPoint a, RealPoint b) {
  canvas.MoveTo(a.Cut());
  canvas.LineTo(b.Cut());
}

bool AllFinite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

void DrawPlate(vorn::Canvas& canvas, const SketchMap& map, const CMxSecBlock& block) {
  double y[4], z[4];
  block.GetCorners(y, z);
  if (!AllFinite({y[0], y[1], y[2], y[3], z[0], z[1], z[2], z[3]})) return;
  RealPoint c[4];
  for (int k = 0; k < 4; ++k) c[k] = map.Map(y[k], z[k]);
  canvas.Polyline({c[0].Cut(), c[1].Cut(), c[2].Cut(), c[3].Cut(), c[0].Cut()});
  // The side from corner 0 to 1 is divided by NW, the side from corner 0 to 3 by NT. Both loops
  // leave out the edges, which the outline has drawn: NW 4 gives lines at 1/4, 1/2 and 3/4, while
  // a count of 0 or 1 gives none and never reaches the division.
  const RealPoint along = c[1] - c[0], across = c[3] - c[0];
  for (int k = 1; k < block.m_nNW; ++k) {
    const RealPoint step = along * (static_cast<double>(k) / block.m_nNW);
    Line(canvas, c[0] + step, c[3] + step);
  }
  for (int k = 1; k < block.m_nNT; ++k) {
    const RealPoint step = across * (static_cast<double>(k) / block.m_nNT);
    Line(canvas, c[0] + step, c[1] + step);
  }
}

void DrawArcStrip(vorn::Canvas& canvas, const SketchMap& map, const CMxSecBlock& block) {
  // For an arc the end fields are read as polar values: Yi and Yj are the two radii, Zi and Zj the
  // start and end angles.
  const double r1 = block.m_dYi, r2 = block.m_dYj, t1 = block.m_dZi, t2 = block.m_dZj;
  const double cy = block.m_dCy, cz = block.m_dCz;
  if (!AllFinite({r1, r2, t1, t2, cy, cz})) return;
  // Segments: finer for a larger inner radius on the page.
  const int innerRadius = map.Map(cy + r1, cz).Cut().x - map.Map(cy, cz).Cut().x;
  const long h = std::max(std::lround(innerRadius * 0.15707963267948966), 2L);
  const int n = static_cast<int>(std::max(std::lround(std::abs(t2 - t1) / (kPi / h)), 2L));
  auto angle = [&](int i) { return t1 + i * (t2 - t1) / n; };

  std::vector<vorn::Point> outline;
  outline.reserve(2 * n + 3);
  // Along r2 and back along r1, then the first point again to close: two runs of n + 1 points and
  // one more fill the 2n + 3 reserved.
  for (int i = 0; i <= n; ++i) outline.push_back(map.Polar(cy, cz, r2, angle(i)).Cut());
  for (int i = n; i >= 0; --i) outline.push_back(map.Polar(cy, cz, r1, angle(i)).Cut());
  outline.push_back(outline.front());
  canvas.Polyline(outline);

  // The check keeps a zero count out of the division. Unlike in DrawPlate the loop includes both
  // ends, so NW 3 draws four radial lines.
  if (block.m_nNW >= 1) {
    for (int i = 0; i <= block.m_nNW; ++i) {
      const double t = t1 + (t2 - t1) * i / block.m_nNW;
      Line(canvas, map.Polar(cy, cz, r1, t), map.Polar(cy, cz, r2, t));
    }
  }
  if (block.m_nNT >= 1) {
    for (int k = 0; k <= block.m_nNT; ++k) {
      const double r = r1 + (r2 - r1) * k / block.m_nNT;
      std::vector<vorn::Point> arc;
      arc.reserve(n + 1);
      for (int i = 0; i <= n; ++i) arc.push_back(map.Polar(cy, cz, r, angle(i)).Cut());
      canvas.Polyline(arc);
    }
  }
}

void DrawBars(vorn::Canvas& canvas, const SketchMap& map, const CMxSecRebar& rebar) {
  if (rebar.m_nCount <= 0) return;
  // The radius follows from the bar's area: 314.16 gives 10, which at scale 0.5 is 5 units. The
  // lower bound of 1 keeps a thin bar visible.
  const int radius = std::max(Device(std::sqrt(rebar.m_dArea * kInversePi) * map.scale), 1);
  for (int k = 0; k < rebar.m_nCount; ++k) {
    double y, z;
    rebar.GetBarPoint(k, y, z);
    if (!AllFinite({y, z})) continue;
    const vorn::Point p = map.Map(y, z).Cut();
    canvas.Ellipse({p.x - radius, p.y - radius, p.x + radius + 1, p.y + radius + 1});
  }
}

}  // namespace

CSectionTable::CSectionTable() {
  m_strKeyword = "/sections";
  m_strTag = "";
}

// Replaces the base's layout by column widths; no print columns are set here, whatever is asked.
int CSectionTable::ColumnLayout(int) { return 0; }

CMxSection* CSectionTable::FindByNumber(int number) const {
  const int row = m_byNumber.FirstRow(number);
  return row >= 0 ? At(row) : nullptr;
}

int CSectionTable::GetRowNumber(const CMxSection* section) const {
  // The map serves repeated lookups until the generation differs from the one it was built for.
  // Numbers are stored from 1, leaving 0 for a section not in the table, null included; the
  // pointer is only compared, not followed.
  if (m_rowOfGeneration != Generation()) {
    m_rowOf.clear();
    for (int i = 0; i < GetRowCount(); ++i)
      if (At(i)) m_rowOf.emplace(At(i), i + 1);
    m_rowOfGeneration = Generation();
  }
  auto it = m_rowOf.find(section);
  return it == m_rowOf.end() ? 0 : it->second;
}

int CSectionTable::GetPrintLayout(int query, int printRow, int cell) {
  switch (query) {
    case printCellCount: return printRow == 0 ? kHeaderCells : printRow == 1 ? kFirstPartCells : kPartCells;
    case printCellLine:
      if (printRow == 0) return HeaderLine(cell);
      // Row 1 takes two lines: the headings, then the values of the first part.
      return printRow == 1 && cell >= kPartCells ? 2 : 1;
    case printCellRight:
      if (printRow == 0) return HeaderRight(cell);
      // The remainder gives a heading and the value under it the same edge: cells 4 and 13 are
      // both column 4.
      if (cell % kPartCells <= 2) return -5;
      return cell % kPartCells == 8 ? 0 : -14;
    case printCellAlign:
      if (printRow == 0) return OneOf(cell, {1, 13, 15}) ? kAlignRight : OneOf(cell, {3, 7}) ? kAlignLeft : kAlignCentre;
      if (printRow == 1) return cell <= 7 ? kAlignCentre : kAlignRight;
      return kAlignRight;
    default: return 0;
  }
}

std::string CSectionTable::GetPrintText(int printRow, int cell, const CMxSection& section) {
  if (printRow == 0) return HeaderText(cell, section);
  const int parts = section.GetBlockCount() + section.GetRebarCount();
  if (printRow == 1) {
    if (cell >= 0 && cell < kPartCells) return kPartHeadings[cell];
    if (cell < kPartCells || cell >= kFirstPartCells || parts == 0) return "";
    if (cell == kPartCells) return "1";
    // Cell 9 is the part's number, so cells 10..17 read elements 0..7.
    return PartCells(section, 0)[cell - kPartCells - 1];
  }
  // Row 1 has already shown part 0, so row 2 shows position 1, numbered 2.
  const int position = printRow - 1;
  if (printRow < 2 || position >= parts || cell < 0 || cell >= kPartCells) return "";
  if (cell == 0) return StrFormat("%d", printRow);
  return PartCells(section, position)[cell - 1];
}

// The sign of direction says which way lines advance: with top 100 and lineHeight 20, direction 1
// spans 160 to 360 and -1 spans 40 to -160.
vorn::Rect CSectionTable::GetSketchRect(int left, int top, int lineHeight, int blockWidth, int right, int direction) {
  return {left + blockWidth * 28 / 100, top + lineHeight * direction * 3, right, top + lineHeight * direction * 13};
}

void CSectionTable::DrawSectionSketch(vorn::Canvas& canvas, const CMxSection& section, int left, int top, int right,
                                      int bottom) {
  double ymin, ymax, zmin, zmax;
  section.GetExtent(ymin, ymax, zmin, zmax);
  const double dy = ymax - ymin, dz = zmax - zmin;
  // No sketch of a section without extent, or with a coordinate that is not a finite number.
  if (dy == 0 || dz == 0 || !AllFinite({dy, dz})) return;
  SketchMap map;
  // The smaller ratio lets both extents fit: 400 by 200 units for an extent of 100 by 100 gives
  // scale 2. Absolute values are taken because GetSketchRect can return a bottom less than its
  // top.
  map.scale = std::min(std::abs(right - left) / dy, std::abs(bottom - top) / dz);
  map.yc = (ymin + ymax) / 2;
  map.zc = (zmin + zmax) / 2;
  map.cx = (left + right) / 2;
  map.cy = (top + bottom) / 2;

  const vorn::Pen previous = canvas.SelectPen({vorn::PenStyle::solid, 1, vorn::MakeColor(0, 0, 0)});
  for (const CMxSecBlock* block = section.m_pFirstBlock; block; block = block->next) {
    if (block->IsArc())
      DrawArcStrip(canvas, map, *block);
    else
      DrawPlate(canvas, map, *block);
  }
  for (const CMxSecRebar* rebar = section.m_pFirstRebar; rebar; rebar = rebar->next) DrawBars(canvas, map, *rebar);
  canvas.SelectPen(previous);
}
