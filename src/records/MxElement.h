#pragma once
// A line element between an i node and a j node, or a generated run of such
// elements, with its extension data and its links to node and property rows.
#include <cmath>

#include "platform/LazyArray.h"
#include "records/RowLayout.h"

class CMxNode;
class CMxSection;
class CMxScalar;
class CMxNSpring;
class CMxGap;
class CMxGProperty;
class CMxNsp2;
class CMxHSupport;
class CMxPcCable;
class CMxGSupport;
class CMxRbcks;
class CMxRigid;
class CMxGTruss;

class CMxElement : public CMxGridRow<CMxElement> {
 public:
  static constexpr int kEvalInts = 5;
  static constexpr int kEvalReals = 25;
  static constexpr int kPropertyLinks = 16;
  // Bytes of the extension record: 7 int32 and 25 float64.
  static constexpr int kExtSize = 7 * 4 + kEvalReals * 8;

  static const RowLayout<CMxElement>& Layout();

  int WriteExchange(std::string& out) override;
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override;

  // Number, i node, j node, property number.
  void SerializeData(vorn::CArchive& ar);
  // The extension record: number (dropped on loading), region number and the
  // evaluation results.
  void SerializeExt(vorn::CArchive& ar);
  void InitData();

  // The node fields, i and j.
  static int CMxElement::* const kNodeFields[2];

  int UsesNode(int node) const;
  int Covers(int number) const;
  int GetNumberAt(int k) const;

  // Property links, 1 to 16, of which at most one is set. Binding one link
  // clears the others; a null row or a link outside 1 .. 16 leaves every
  // link clear.
  void BindProperty(int link, CMxRecord* row);
  CMxRecord* GetPropertyLink(int link) const;
  // The link that is set, 0 for none.
  int GetBoundLink() const { return m_nPropertyLink; }

  // The property links, named by the row class they hold. Each sets its own
  // link and clears the other fifteen; BindSection(nullptr) clears them all.
  enum PropertyLink {
    linkSection = 1, linkScalar, linkNSpring, linkGap, linkGProperty, linkNsp2,
    linkMovableBearing, linkFixedBearing, linkCollisionSpring, linkPcCable,
    linkPinRoller, linkFixedPin, linkPivotBpb, linkRbcks, linkRigid, linkGTruss,
  };
  void BindSection(CMxSection* row);
  void BindScalar(CMxScalar* row);
  void BindNSpring(CMxNSpring* row);
  void BindGap(CMxGap* row);
  void BindGProperty(CMxGProperty* row);
  void BindNsp2(CMxNsp2* row);
  void BindPcCable(CMxPcCable* row);
  void BindRbcks(CMxRbcks* row);
  void BindRigid(CMxRigid* row);
  void BindGTruss(CMxGTruss* row);
  // Links 7, 8 or 9 by the bearing's type 1, 2 or 3; another type leaves every link clear.
  void BindHSupport(CMxHSupport* row);
  // Links 11, 12 or 13 by the bearing's type 1, 2 or 3.
  void BindGSupport(CMxGSupport* row);

  // Read through the first link set, in link order: the member axis vector
  // ((1, 1, 1) for a rigid body, 0 without a link), the property number and
  // the property's name.
  void GetAxisVector(double& vx, double& vy, double& vz) const;
  int GetPropertyNumber() const;
  std::string GetPropertyName() const;

  int m_nNo = 0;
  int m_nNodeI = 0;
  int m_nNodeJ = 0;
  int m_nProperty = 0;
  int m_nRegion = 0;
  int m_nEnd = 0;
  int m_nInc = 0;
  // The steel plate evaluation's results; zeros, and no memory, until set.
  // A result is derived data and never holds a real that is no number: see
  // EvalResult.
  vorn::LazyArray<int, kEvalInts> m_anEval;
  vorn::LazyArray<double, kEvalReals> m_adEval;

  // Set by the data manager's binding pass; never owned, valid only until
  // the next edit of the tables they point into.
  CMxNode* m_pNodeI = nullptr;
  CMxNode* m_pNodeJ = nullptr;

 private:
  CMxRecord* m_pProperty = nullptr;
  int m_nPropertyLink = 0;  // which link m_pProperty is, 0 for none
};

// A real result of the steel plate evaluation as the row keeps it: a value
// that is no number (infinity, NaN) is not evaluated, 0.
inline double EvalResult(double value) { return std::isfinite(value) ? value : 0.0; }

// The stored fields, in the order of the archive.
template <>
struct StoredFields<CMxElement> {
  static constexpr std::tuple kList{&CMxElement::m_nNo, &CMxElement::m_nNodeI, &CMxElement::m_nNodeJ,
                                    &CMxElement::m_nProperty, &CMxElement::m_nEnd, &CMxElement::m_nInc};
};

// The history keeps the whole row: an undone edit must not lose the
// evaluation results, which Copy leaves alone.
inline void HistoryCopy(CMxElement& to, const CMxElement& from) {
  to.Copy(from);
  to.m_anEval = from.m_anEval;
  to.m_adEval = from.m_adEval;
}
