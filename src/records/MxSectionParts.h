#pragma once
// The parts of a fiber section: blocks (straight strips and arc strips of
// fibers) and rebar groups (bars spaced evenly along a line or an arc).
//
// Coordinates y and z lie in the plane of the cross-section. Angles are in
// degrees; the point at radius r and angle t about the centre (cy, cz) is
// (cy + r cos t, cz + r sin t). A material number of 0 means the section's own
// material. A section owns its parts in two singly linked lists through `next`.
#include <string>

#include "records/MxRecord.h"

class CMxSecBlock : public CMxRecord {
 public:
  CMxSecBlock() = default;
  // Copies never take over the list link: a copy starts unlinked, and an
  // assignment keeps the target's place in its list.
  CMxSecBlock(const CMxSecBlock& other) : CMxRecord(other) { SetData(other); }
  CMxSecBlock& operator=(const CMxSecBlock& other) {
    CMxRecord::operator=(other);
    SetData(other);
    return *this;
  }

  int WriteCard(std::string& out) override;
  int WriteExchange(std::string& out) override;
  int ReadCard(vorn::CTextArchive& ar, std::string& line) override;
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override;
  std::string GetFieldText(int column, int item) override;
  std::string GetFieldValue(int column) override;
  int SetField(int column, std::string text) override;
  int IsEmpty() override;
  int GetCount() override;

  void InitData();
  // Copies the data fields; the comment, the item part and `next` stay.
  void SetData(const CMxSecBlock& other);
  void Serialize(vorn::CArchive& ar);
  void SerializeData(vorn::CArchive& ar);

  bool IsArc() const { return m_nCoord < 0; }
  double GetLength() const;
  double GetArea() const;
  // Corner 0 to 3 around the block; for an arc strip the box of its outer arc.
  void GetCorners(double y[4], double z[4]) const;
  // Centre, end i and end j.
  void GetDefinitionPoints(double y[3], double z[3]) const;

  int m_nNT = 0;         // divisions across the thickness (arc: between the radii)
  int m_nNW = 0;         // divisions along the strip (arc: along the angle)
  int m_nMaterial = 0;
  int m_nCoord = 0;      // negative: arc strip (polar); zero or positive: straight strip
  double m_dYi = 0;      // straight: y of end i; arc: inner radius r1
  double m_dYj = 0;      // straight: y of end j; arc: outer radius r2
  double m_dZi = 0;      // straight: z of end i; arc: start angle
  double m_dZj = 0;      // straight: z of end j; arc: end angle
  double m_dThick = 0;   // straight: plate thickness; arc: kept for the generators, not on the card
  int m_nCorner = 0;     // steel boxes: 0 flanges run through the corners, 1 webs do
  double m_dCy = 0;      // arc centre
  double m_dCz = 0;
  CMxSecBlock* next = nullptr;
};

class CMxSecRebar : public CMxRecord {
 public:
  CMxSecRebar() = default;
  CMxSecRebar(const CMxSecRebar& other) : CMxRecord(other) { SetData(other); }
  CMxSecRebar& operator=(const CMxSecRebar& other) {
    CMxRecord::operator=(other);
    SetData(other);
    return *this;
  }

  int WriteCard(std::string& out) override;
  int WriteExchange(std::string& out) override;
  int ReadCard(vorn::CTextArchive& ar, std::string& line) override;
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override;
  std::string GetFieldText(int column, int item) override;
  std::string GetFieldValue(int column) override;
  int SetField(int column, std::string text) override;
  int IsEmpty() override;
  int GetCount() override;

  void InitData();
  void SetData(const CMxSecRebar& other);
  void Serialize(vorn::CArchive& ar);
  void SerializeData(vorn::CArchive& ar);

  bool IsArc() const { return m_nCoord < 0; }
  double GetLength() const;
  void GetCorners(double y[4], double z[4]) const;
  void GetDefinitionPoints(double y[3], double z[3]) const;
  // Position of bar k (0 to count - 1); a group of one bar has only bar 0.
  void GetBarPoint(int k, double& y, double& z) const;

  int m_nCount = 0;      // bars in the group
  int m_nMaterial = 0;
  int m_nNW = 0;         // second count, shown in the NW column
  double m_dY1 = 0;      // straight: y of the first bar; arc: radius r
  double m_dY2 = 0;      // straight: y of the last bar; arc: second radius (no geometry uses it)
  double m_dZ1 = 0;      // straight: z of the first bar; arc: angle of the first bar
  double m_dZ2 = 0;      // straight: z of the last bar; arc: angle of the last bar
  double m_dArea = 0;    // area of one bar
  int m_nCoord = 0;      // negative: bars on an arc; zero or positive: on a straight line
  double m_dCy = 0;      // arc centre
  double m_dCz = 0;
  CMxSecRebar* next = nullptr;
};
