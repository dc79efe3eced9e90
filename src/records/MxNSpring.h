#pragma once
// Nonlinear spring property ("/nspring"): a bilinear law in one direction and
// a skeleton of points, two to a node.
#include <vector>

#include "records/MxProperty.h"

// One node of the skeleton: two points, each a displacement with the
// correction factors of the yield characteristic and of the second slope.
// A node whose second point is all zero holds one point.
struct CMxSkelNode {
  double d1 = 0.0, a1 = 0.0, b1 = 0.0;
  double d2 = 0.0, a2 = 0.0, b2 = 0.0;

  void Copy(const CMxSkelNode& other) { *this = other; }
  void Serialize(vorn::CArchive& ar);
  // Reads one skeleton line. 0 at the end of the input or at a keyword line
  // (left in `line`); an empty line gives 1 and leaves the node unchanged.
  int ReadCard(vorn::CTextArchive& ar, std::string& line);
};

class CMxNSpring : public CMxPropertyRow<CMxNSpring> {
 public:
  static const RowLayout<CMxNSpring>& Layout();

  // The solver receives a fixed two-point skeleton, not the row's own.
  int WriteCard(std::string& out) override;
  int ReadCard(vorn::CTextArchive& ar, std::string& line) override;
  int IsEmpty() override;
  void Serialize(vorn::CArchive& ar);

  void FreeSkeleton() { ClearSkeleton(); }
  void ClearSkeleton() { m_aSkeleton.clear(); }
  int GetSkelNodeCount() const { return static_cast<int>(m_aSkeleton.size()); }
  // The node at an index (0 or less: the first); null beyond the last.
  CMxSkelNode* GetSkelNode(int index);
  // Appends a copy of the node and returns 1; a lack of memory throws, so
  // that a spring never loses a node silently.
  int AddSkelNode(const CMxSkelNode& node);
  void AppendSkelNode(CMxSkelNode node) { m_aSkeleton.push_back(node); }
  void DeleteSkelNode(int index);
  // Removes point k (k / 2 is its node, k % 2 the point in it); the later
  // points move down one place.
  void DeleteSkelPoint(int k);

  int m_nDirection = 0;  // 1 axial, 2 shear y, 3 shear z
  double m_dPd = 0.0;          // force at the end of the first slope
  double m_dSlope2 = 0.0;      // stiffness of the second slope
  double m_dSlopeRatio = 0.0;  // first slope / second slope
  std::vector<CMxSkelNode> m_aSkeleton;

 private:
  void ReadSkeleton(vorn::CTextArchive& ar, std::string& line, int points, int firstLine);
};
