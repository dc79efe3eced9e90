/*
 * Moves section parts between fixed-column cards, the binary archive and memory, and works out
 * their geometry. Reading a card applies the shared line rule, then cuts the line by the part's
 * column table; the writers have to fill the same columns, in a short and a long form chosen by
 * g_bLongFormat. The sign of the coordinate flag decides whether the four end values are two
 * points or radii with angles, so it must be set before a length, corner or card is asked for.
 * Geometry is computed from the fields on each call, so nothing needs refreshing after an edit.
 */
#include "records/MxSectionParts.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/Codec.h"
#include "platform/NumberText.h"
#include "records/CardFormat.h"

using vorn::StrFormat;

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;
constexpr double kPerTurn = 0.002777777777777778;  // 1/360
constexpr double kPerHalfTurn = 0.005555555555555556;  // 1/180

double Radians(double degrees) { return degrees * kPi * kPerHalfTurn; }

// Fields of a part card, in the order of the layouts below.
enum PartField { kInt1, kInt2, kY1, kZ1, kY2, kZ2, kFifth, kCentreY, kCentreZ, kTailInt, kCoordFlag };

// Blocks: NT, NW, yi|r1, zi|t1, yj|r2, zj|t2, thickness, centre y, centre z, material, coordinate flag.
const CardColumns kBlockColumns = {
    {{0, 5}, {5, 5}, {10, 10}, {20, 10}, {30, 10}, {40, 10}, {50, 10}, {0, 0}, {0, 0}, {60, 5}, {65, 5}},
    {{0, 10}, {10, 10}, {20, 10}, {30, 10}, {40, 10}, {50, 10}, {60, 10}, {60, 10}, {70, 10}, {80, 10}, {90, 10}},
};

// Rebar groups: count, material, y1|r, z1|t1, y2|r2, z2|t2, bar area, centre y, centre z, NW, coordinate flag.
const CardColumns kRebarColumns = {
    {{0, 5}, {5, 5}, {10, 10}, {20, 10}, {30, 10}, {40, 10}, {50, 10}, {0, 0}, {0, 0}, {60, 5}, {65, 5}},
    {{0, 10}, {10, 10}, {20, 10}, {30, 10}, {40, 10}, {50, 10}, {60, 10}, {70, 10}, {80, 10}, {0, 0}, {90, 10}},
};

// The line rule of a part card. Returns 0 or 1 when the line settles the
// call, -1 when `line` holds a card line to cut into fields. "$" lines before
// the card are read past; their text becomes the part's comment.
int ReadPartLine(CMxRecord& part, vorn::CTextArchive& ar, std::string& line) {
  // A failed read or a keyword line gives 0, and the keyword line stays in `line` for the caller.
  // An empty line gives 1 with the part's fields untouched.
  if (!ar.ReadLine(line)) return 0;
  if (line.empty()) return 1;
  if (IsKeywordLine(line)) return 0;
  while (!line.empty() && line[0] == '$') {
    part.SetComment(vorn::FromCp932(std::string_view(line).substr(1)));
    if (!ar.ReadLine(line)) return 0;
  }
  // A keyword can also follow the comment lines, so the test is made again. The part has then
  // taken the comment although no card was read.
  return IsKeywordLine(line) ? 0 : -1;
}

[[noreturn]] void UnknownMarker(const char* part, int marker, const vorn::CArchive& ar) {
  throw vorn::ArchiveError(StrFormat("unknown layout marker %d of a section %s before offset %zu", marker, part,
                                     ar.Position()));
}

// Length of a straight strip or bar line, or of an arc at the mean radius.
double PartLength(bool arc, double yi, double yj, double zi, double zj) {
  // Radii 1 and 3 over 0 to 90 degrees have the mean radius 2, so the length is 2 * 2 pi * 90 /
  // 360 = 3.14.
  if (arc) return (yi + yj) / 2 * kTwoPi * (zj - zi) * kPerTurn;
  return std::sqrt((zi - zj) * (zi - zj) + (yi - yj) * (yi - yj));
}

// Corner box of the points at radius r about (cy, cz) at the angles t1 and t2
// and at the multiples of 90 degrees between them.
void ArcBox(double cy, double cz, double r, double t1, double t2, double y[4], double z[4]) {
  // The ends alone miss the bulge between them. With r = 2 about (0, 0) from 0 to 180 degrees both
  // ends have z = 0, and only the point at 90 degrees brings zmax to 2. Expects t1 <= t2;
  // otherwise no multiple of 90 is taken and the box spans just the two ends.
  double ymin = cy + r * std::cos(Radians(t1)), ymax = ymin;
  double zmin = cz + r * std::sin(Radians(t1)), zmax = zmin;
  auto take = [&](double t) {
    const double py = cy + r * std::cos(Radians(t)), pz = cz + r * std::sin(Radians(t));
    ymin = std::min(ymin, py);
    ymax = std::max(ymax, py);
    zmin = std::min(zmin, pz);
    zmax = std::max(zmax, pz);
  };
  take(t2);
  for (int a = -360; a <= 360; a += 90)
    if (t1 <= a && a <= t2) take(a);
  y[0] = ymin, z[0] = zmin;
  y[1] = ymin, z[1] = zmax;
  y[2] = ymax, z[2] = zmax;
  y[3] = ymax, z[3] = zmin;
}

// Copies without converting. For an arc, entry 0 is a point in the plane, but entries 1 and 2 each
// hold a radius in y and an angle in z.
void DefinitionPoints(double cy, double cz, double yi, double zi, double yj, double zj, double y[3], double z[3]) {
  y[0] = cy, z[0] = cz;
  y[1] = yi, z[1] = zi;
  y[2] = yj, z[2] = zj;
}

}  // namespace

// ---- CMxSecBlock ----

int CMxSecBlock::WriteCard(std::string& out) {
  out = IsComment() ? GetCommentCard() : std::string();
  CardWriter card(out);
  card.Int(m_nNT);
  card.Int(m_nNW);
  for (double point : {m_dYi, m_dZi, m_dYj, m_dZj}) card.Real(point);
  if (IsArc()) {
    if (g_bLongFormat) {
      card.Real(m_dCy);
      card.Real(m_dCz);
    } else {
      // The short card has no columns for the centre. The blanks fill the thickness field, so that
      // the material still starts at offset 60.
      card.Blanks(10);
    }
  } else {
    card.Real(m_dThick);
    // An arc's centre takes two fields of the long card, at offsets 60 and 70. Repeating the
    // thickness fills the second one, so that the material lands at offset 80 for both kinds of
    // block.
    if (g_bLongFormat) card.Real(m_dThick);
  }
  card.Int(m_nMaterial);
  card.Int(m_nCoord);
  card.LineEnd();
  card.Finish();
  return 1;
}

int CMxSecBlock::ReadCard(vorn::CTextArchive& ar, std::string& line) {
  const int settled = ReadPartLine(*this, ar, line);
  if (settled >= 0) return settled;
  const CardColumns& layout = kBlockColumns;
  // A line that ends before the flag's columns carries no flag (a straight block).
  m_nCoord = CardInt(line, layout[kCoordFlag]);
  m_nNT = CardInt(line, layout[kInt1]);
  m_nNW = CardInt(line, layout[kInt2]);
  m_dYi = CardReal(line, layout[kY1]);
  m_dZi = CardReal(line, layout[kZ1]);
  m_dYj = CardReal(line, layout[kY2]);
  m_dZj = CardReal(line, layout[kZ2]);
  m_nMaterial = CardInt(line, layout[kTailInt]);
  // In the long layout the thickness and the centre's y share the same columns, so the flag must
  // already be read here. The values that do not apply are zeroed, or they would survive from an
  // earlier card. The corner direction is not on the card and keeps its value.
  if (IsArc()) {
    m_dThick = 0;
    m_dCy = CardReal(line, layout[kCentreY]);
    m_dCz = CardReal(line, layout[kCentreZ]);
  } else {
    m_dThick = CardReal(line, layout[kFifth]);
    m_dCy = m_dCz = 0;
  }
  return 1;
}

int CMxSecBlock::WriteExchange(std::string& out) { return RecordWriteExchangeSkip(out); }
int CMxSecBlock::ReadExchange(vorn::CTextArchive& ar, std::string& line) { return RecordReadExchangeSkip(ar, line); }
std::string CMxSecBlock::GetFieldText(int column, int) { return RecordFieldTextDefault(*this, column); }
std::string CMxSecBlock::GetFieldValue(int) { return RecordFieldValueEmpty(); }
int CMxSecBlock::SetField(int, std::string) { return RecordSetFieldIgnored(); }
int CMxSecBlock::GetCount() { return 1; }

int CMxSecBlock::IsEmpty() {
  // The coordinate flag, corner direction and centre do not count: a block with only these set is
  // still empty, while a comment alone makes it non-empty.
  return m_nNT == 0 && m_nNW == 0 && m_nMaterial == 0 && m_dYi == 0 && m_dYj == 0 && m_dZi == 0 && m_dZj == 0 &&
         m_dThick == 0 && !IsComment();
}

// Going through SetData keeps the comment and the place in the list.
void CMxSecBlock::InitData() { SetData(CMxSecBlock()); }

// The copy constructor, assignment and InitData all rely on this list, so a new data field has to
// be added here too.
void CMxSecBlock::SetData(const CMxSecBlock& o) {
  m_nNT = o.m_nNT;
  m_nNW = o.m_nNW;
  m_nMaterial = o.m_nMaterial;
  m_nCoord = o.m_nCoord;
  m_dYi = o.m_dYi;
  m_dYj = o.m_dYj;
  m_dZi = o.m_dZi;
  m_dZj = o.m_dZj;
  m_dThick = o.m_dThick;
  m_nCorner = o.m_nCorner;
  m_dCy = o.m_dCy;
  m_dCz = o.m_dCz;
}

void CMxSecBlock::Serialize(vorn::CArchive& ar) {
  CMxRecord::Serialize(ar);
  SerializeData(ar);
}

// Layouts: -4 (written) with the centre, -3 without it, -2 without the corner
// direction, and the oldest without a marker, whose first value is NT itself.
void CMxSecBlock::SerializeData(vorn::CArchive& ar) {
  // Stays -4 while storing, so none of the early returns below applies and the full layout is
  // written. The same calls read and write, which keeps the field order identical both ways.
  int layout = -4;
  if (ar.IsStoring()) {
    ar.WriteInt32(layout);
    ar.WriteInt32(m_nNT);
  } else {
    layout = ar.ReadInt32();
    // Markers are negative, so a first value of 0 or more can only be NT from the oldest layout: a
    // leading 8 means NT = 8, and reading stops after the thickness.
    if (layout >= 0) {
      m_nNT = layout;
      layout = 0;
    } else if (layout < -4 || layout > -2) {
      UnknownMarker("block", layout, ar);
    } else {
      m_nNT = ar.ReadInt32();
    }
  }
  ar.Serialize(m_nNW);
  ar.Serialize(m_nMaterial);
  ar.Serialize(m_dYi);
  ar.Serialize(m_dYj);
  ar.Serialize(m_dZi);
  ar.Serialize(m_dZj);
  ar.Serialize(m_dThick);
  // Fields that an older layout lacks are not reset by these returns; they keep what the block
  // held before.
  if (layout == 0) return;
  ar.Serialize(m_nCoord);
  if (layout == -2) return;
  ar.Serialize(m_nCorner);
  if (layout == -3) return;
  ar.Serialize(m_dCy);
  ar.Serialize(m_dCz);
}

double CMxSecBlock::GetLength() const { return PartLength(IsArc(), m_dYi, m_dYj, m_dZi, m_dZj); }

double CMxSecBlock::GetArea() const {
  // The part of a full ring that the angle covers: radii 1 and 2 over 90 degrees give 0.25 * (4 pi
  // - pi) = 2.36.
  if (IsArc()) return (m_dZj - m_dZi) * kPerTurn * (kPi * m_dYj * m_dYj - kPi * m_dYi * m_dYi);
  return GetLength() * m_dThick;
}

void CMxSecBlock::GetCorners(double y[4], double z[4]) const {
  std::fill(y, y + 4, 0.0);
  std::fill(z, z + 4, 0.0);
  if (IsArc()) {
    ArcBox(m_dCy, m_dCz, m_dYj, m_dZi, m_dZj, y, z);
    return;
  }
  const double length = GetLength();
  // Leaves all corners at 0 and avoids dividing by zero below.
  if (length == 0) return;
  // Half the thickness, turned at right angles to the strip. From (0, 0) to (4, 0) with thickness
  // 2, ey = 0 and ez = 1, so the corners run (0, 1), (4, 1), (4, -1), (0, -1).
  const double ey = (m_dZj - m_dZi) / length * m_dThick / 2;
  const double ez = (m_dYj - m_dYi) / length * m_dThick / 2;
  y[0] = m_dYi - ey, z[0] = m_dZi + ez;
  y[1] = m_dYj - ey, z[1] = m_dZj + ez;
  y[2] = m_dYj + ey, z[2] = m_dZj - ez;
  y[3] = m_dYi + ey, z[3] = m_dZi - ez;
}

void CMxSecBlock::GetDefinitionPoints(double y[3], double z[3]) const {
  DefinitionPoints(m_dCy, m_dCz, m_dYi, m_dZi, m_dYj, m_dZj, y, z);
}

// ---- CMxSecRebar ----

int CMxSecRebar::WriteCard(std::string& out) {
  out = IsComment() ? GetCommentCard() : std::string();
  CardWriter card(out);
  card.Int(m_nCount);
  card.Int(m_nMaterial);
  for (double value : {m_dY1, m_dZ1, m_dY2, m_dZ2, m_dArea}) card.Real(value);
  // The long card has no field for NW, and a straight group ends after the bar area, without a
  // flag. The short card has no room for an arc's centre.
  if (!g_bLongFormat) {
    card.Int(m_nNW);
    card.Int(m_nCoord);
  } else if (IsArc()) {
    card.Real(m_dCy);
    card.Real(m_dCz);
    card.Int(m_nCoord);
  }
  card.LineEnd();
  card.Finish();
  return 1;
}

int CMxSecRebar::ReadCard(vorn::CTextArchive& ar, std::string& line) {
  const int settled = ReadPartLine(*this, ar, line);
  if (settled >= 0) return settled;
  const CardColumns& layout = kRebarColumns;
  m_nCoord = CardInt(line, layout[kCoordFlag]);
  m_nCount = CardInt(line, layout[kInt1]);
  m_nMaterial = CardInt(line, layout[kInt2]);
  m_dY1 = CardReal(line, layout[kY1]);
  m_dZ1 = CardReal(line, layout[kZ1]);
  m_dY2 = CardReal(line, layout[kY2]);
  m_dZ2 = CardReal(line, layout[kZ2]);
  m_dArea = CardReal(line, layout[kFifth]);
  m_dCy = m_dCz = 0;
  if (IsArc()) {
    // GetLength averages both radii. With a radius of 5 and the second left at 0 it would use 2.5
    // instead of 5.
    if (m_dY2 <= 0) m_dY2 = m_dY1;
    m_dCy = CardReal(line, layout[kCentreY]);
    m_dCz = CardReal(line, layout[kCentreZ]);
  }
  // NW is not on the long card, so it becomes 1 whatever the group held before.
  m_nNW = g_bLongFormat ? 1 : CardInt(line, layout[kTailInt]);
  return 1;
}

int CMxSecRebar::WriteExchange(std::string& out) { return RecordWriteExchangeSkip(out); }
int CMxSecRebar::ReadExchange(vorn::CTextArchive& ar, std::string& line) { return RecordReadExchangeSkip(ar, line); }
std::string CMxSecRebar::GetFieldText(int column, int) { return RecordFieldTextDefault(*this, column); }
std::string CMxSecRebar::GetFieldValue(int) { return RecordFieldValueEmpty(); }
int CMxSecRebar::SetField(int, std::string) { return RecordSetFieldIgnored(); }
int CMxSecRebar::GetCount() { return 1; }

int CMxSecRebar::IsEmpty() {
  return m_nCount == 0 && m_nMaterial == 0 && m_nNW == 0 && m_dY1 == 0 && m_dY2 == 0 && m_dZ1 == 0 &&
         m_dZ2 == 0 && m_dArea == 0 && !IsComment();
}

void CMxSecRebar::InitData() { SetData(CMxSecRebar()); }

// Copying, assignment and InitData depend on this list being complete, as with the block.
void CMxSecRebar::SetData(const CMxSecRebar& o) {
  m_nCount = o.m_nCount;
  m_nMaterial = o.m_nMaterial;
  m_nNW = o.m_nNW;
  m_dY1 = o.m_dY1;
  m_dY2 = o.m_dY2;
  m_dZ1 = o.m_dZ1;
  m_dZ2 = o.m_dZ2;
  m_dArea = o.m_dArea;
  m_nCoord = o.m_nCoord;
  m_dCy = o.m_dCy;
  m_dCz = o.m_dCz;
}

void CMxSecRebar::Serialize(vorn::CArchive& ar) {
  CMxRecord::Serialize(ar);
  SerializeData(ar);
}

// Layouts: -4 (written) with the centre, -2 without it, and the oldest
// without a marker, whose first value is the count itself.
void CMxSecRebar::SerializeData(vorn::CArchive& ar) {
  int layout = -4;
  if (ar.IsStoring()) {
    ar.WriteInt32(layout);
    ar.WriteInt32(m_nCount);
  } else {
    // A group of 5 bars begins with -4, 5 in the written layout and with 5 alone in the oldest.
    // Unlike for blocks, -3 is not a known marker here and throws.
    layout = ar.ReadInt32();
    if (layout >= 0) {
      m_nCount = layout;
      layout = 0;
    } else if (layout != -4 && layout != -2) {
      UnknownMarker("rebar group", layout, ar);
    } else {
      m_nCount = ar.ReadInt32();
    }
  }
  ar.Serialize(m_nMaterial);
  ar.Serialize(m_nNW);
  ar.Serialize(m_dY1);
  ar.Serialize(m_dY2);
  ar.Serialize(m_dZ1);
  ar.Serialize(m_dZ2);
  ar.Serialize(m_dArea);
  if (layout == 0) return;
  ar.Serialize(m_nCoord);
  if (layout == -2) return;
  ar.Serialize(m_dCy);
  ar.Serialize(m_dCz);
}

double CMxSecRebar::GetLength() const { return PartLength(IsArc(), m_dY1, m_dY2, m_dZ1, m_dZ2); }

void CMxSecRebar::GetBarPoint(int k, double& y, double& z) const {
  // Dividing by count - 1 puts bars on both ends: 3 bars from y = 0 to 10 stand at 0, 5 and 10. A
  // single bar takes the start point, which also avoids a division by zero. k is not checked
  // against the count.
  const double f = m_nCount > 1 ? static_cast<double>(k) / (m_nCount - 1) : 0.0;
  if (IsArc()) {
    const double t = m_dZ1 + f * (m_dZ2 - m_dZ1);
    y = m_dCy + m_dY1 * std::cos(Radians(t));
    z = m_dCz + m_dY1 * std::sin(Radians(t));
    return;
  }
  y = m_dY1 + f * (m_dY2 - m_dY1);
  z = m_dZ1 + f * (m_dZ2 - m_dZ1);
}

void CMxSecRebar::GetCorners(double y[4], double z[4]) const {
  std::fill(y, y + 4, 0.0);
  std::fill(z, z + 4, 0.0);
  if (IsArc()) {
    // A lone bar sits at the start angle, so the box shrinks to that point instead of covering an
    // arc without bars.
    if (m_nCount < 2) {
      double py, pz;
      GetBarPoint(0, py, pz);
      std::fill(y, y + 4, py);
      std::fill(z, z + 4, pz);
      return;
    }
    ArcBox(m_dCy, m_dCz, m_dY1, m_dZ1, m_dZ2, y, z);
    return;
  }
  if (GetLength() == 0) return;
  // A line has no width: corners 0 and 3 coincide at the first bar, 1 and 2 at the last.
  y[0] = m_dY1, z[0] = m_dZ1;
  y[1] = m_dY2, z[1] = m_dZ2;
  y[2] = m_dY2, z[2] = m_dZ2;
  y[3] = m_dY1, z[3] = m_dZ1;
}

void CMxSecRebar::GetDefinitionPoints(double y[3], double z[3]) const {
  DefinitionPoints(m_dCy, m_dCz, m_dY1, m_dZ1, m_dY2, m_dZ2, y, z);
}
