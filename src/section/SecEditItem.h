#pragma once
// One block or bar group of the section being edited, as the section drawing
// holds it: its numbers in cells that can be edited in place, its geometry
// and section quantities, and what its last drawing placed on the screen
// (hit region, end balloons, material balloon).
//
// Section coordinates: y to the right, z upward, angles in degrees
// counterclockwise from the y axis. Window points: pixels, y downward.
#include <string>

#include "platform/Canvas.h"
#include "records/PlaneGeometry.h"
#include "section/PropCell.h"

class CMxSecBlock;
class CMxSecRebar;

// Text sizes in the drawing's font.
class CTextMeasure {
 public:
  virtual ~CTextMeasure() = default;
  virtual int Width(const std::string& utf8) const = 0;
  virtual int Height(const std::string& utf8) const = 0;
};

class CSecEditItem {
 public:
  enum Kind { kBars = 0, kBlock = 1 };
  enum Quantity { kArea = 1, kIy, kIz, kIyz, kFirstMomentY, kFirstMomentZ, kTorsion };

  bool IsBlock() const { return m_nKind == kBlock; }
  bool IsArc() const { return m_bArc != 0; }
  int BarCount() const { return IsBlock() ? 0 : m_Second.m_nValue; }
  // Bar radius sqrt(area / pi) of a bar group; 0 for a block.
  double BarRadius() const;

  // Straight items: the rectangle around the line, corners 0 and 3 at the
  // first end, 1 and 2 at the second.
  void GetCorners(double y[4], double z[4]) const;
  void GetBounds(double& ymin, double& zmin, double& ymax, double& zmax) const;
  double GetLength() const;
  // Direction of a straight item in radians; 0 for an arc.
  double GetAngle() const;
  // A bar group counts its bars only when asked to.
  double GetArea(bool withBars) const;
  void GetCentroid(double& y, double& z) const;
  double GetQuantity(int quantity) const;
  // The section point at radius r and angle theta about the arc centre.
  void ArcPoint(double r, double theta, double& y, double& z) const;

  // Drawing records: the hit region and the balloons at this drawing's
  // window corners (an arc: the points at (r1, theta1), (r1, theta2),
  // (r2, theta2), (r2, theta1)); `sector` is centre x, centre y, inner
  // radius, start angle in thousandths of a degree, outer radius, end angle.
  void PlaceStraightBalloons(const vorn::Point corners[4], int gap, int pad, const CTextMeasure& measure);
  void PlaceArcBalloons(const vorn::Point corners[4], int gap, int pad, const int sector[6],
                        const CTextMeasure& measure);
  // Places the material balloon of a selected block; `label` is empty for a
  // block that takes the section's material.
  void PlaceMaterialBalloon(const std::string& label, const vorn::Point corners[4], vorn::Point arcCentre, int pad,
                            const CTextMeasure& measure);

  // Balloon texts: end 0 the first end, 1 the second.
  std::string EndCaption(int end) const;
  std::string EndLine(int end) const;
  std::string MaterialText(const std::string& label) const;

  bool HitFigure(vorn::Point p) const;
  // 1 the first end balloon, 2 the second, 3 the material balloon, 0 none.
  int HitBalloon(vorn::Point p) const;
  // The real cell whose number lies under the point, or null.
  CPropCell* CellAt(vorn::Point p);
  // The name of one of the item's real cells as its balloons show it ("y",
  // "θ", "厚さ"); null for a cell of another item.
  const char* CellLabel(const CPropCell* cell) const;

  // Takes every number of the part; the selection and the drawing records stay.
  void FromBlock(const CMxSecBlock& block);
  void FromRebar(const CMxSecRebar& rebar);
  void ToBlock(CMxSecBlock& block) const;
  void ToRebar(CMxSecRebar& rebar) const;

  int m_nKind = kBars;
  int m_bSelected = 0;
  CIntCell m_First;      // block: NT; bar group: its further integer
  CIntCell m_Second;     // block: NW; bar group: bar count
  CChoiceCell m_Material;
  CRealCell m_Y1, m_Y2;  // straight: y of the ends; arc: r1, r2
  CRealCell m_Z1, m_Z2;  // straight: z of the ends; arc: theta1, theta2
  CRealCell m_Thick;     // block: thickness; bar group: area of one bar
  int m_nCoord = 0;
  int m_nCorner = 0;     // a steel box block's corner rule, carried through unchanged
  Quad m_HitQuad{};
  int m_HitSector[6] = {};
  vorn::Point m_Anchor[2];
  vorn::Rect m_Balloon[2];
  vorn::Point m_LeaderEnd[2];
  vorn::Rect m_MatBalloon;
  vorn::Point m_MatLeader[2];  // from the balloon to the block when it was moved off it
  bool m_bMatLeader = false;
  CRealCell m_CentreY, m_CentreZ;
  int m_bArc = 0;

 private:
  double HalfWidth() const;
  void ArcQuantities(double& iy, double& iz, double& iyz) const;
  void SizeEndBalloon(int end, int pad, const CTextMeasure& measure, int& w, int& h) const;
  void PlaceEndCells(int end, int pad, const CTextMeasure& measure);
  void SetNumbers(int first, int second, int material, double y1, double y2, double z1, double z2, double thick,
                  int coord, double cy, double cz);
};
