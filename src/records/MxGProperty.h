#pragma once
// Elastic beam property: "/gproperty" rows, or the older "/property" form.
#include "records/MxProperty.h"

// Card form of the elastic-beam rows: 0 the old "/property" form, any other
// value the "/gproperty" form.
extern int g_nGPropertyForm;

class CMxGProperty : public CMxPropertyRow<CMxGProperty> {
 public:
  static const RowLayout<CMxGProperty>& OldLayout();
  static const RowLayout<CMxGProperty>& NewLayout();
  static const RowLayout<CMxGProperty>& Layout();  // by g_nGPropertyForm

  void Serialize(vorn::CArchive& ar);
  // Every field but the three spare reals, which become 0.
  void Copy(const CMxGProperty& other);

  // Twelve characters, bit 0 first: "1" for a set bit, a blank for a clear one.
  std::string GetReleaseText() const;
  // Character k clears bit k when it is "0" or a blank and sets it otherwise;
  // missing characters count as blanks.
  void SetReleaseText(std::string_view text);
  int IsReleased(int n) const { return n >= 0 && n < 12 ? (m_nRelease >> n) & 1 : 0; }

  int m_nMaterial = 0;
  double m_dA = 0.0, m_dIy = 0.0, m_dIz = 0.0, m_dJ = 0.0;
  int m_nRelease = 0;      // bits 0-2 translations and 3-5 rotations at end i, 6-11 at end j
  int m_nDampingType = 0;  // 0 stiffness-proportional, 1 mass-proportional, 2 equivalent
  double m_dDampingRatio = 0.0;
  double m_dFrequency = 0.0;  // reference frequency of the damping, Hz
  double m_dKy = 0.0, m_dKz = 0.0;
  double m_dSpare1 = 0.0, m_dSpare2 = 0.0, m_dSpare3 = 0.0;  // carried by the new form only
};

// The history keeps the whole row, and so does the section editor when it
// takes a row into its work row and back: an edit or an undo must not lose
// the spare reals, which Copy sets to 0.
inline void HistoryCopy(CMxGProperty& to, const CMxGProperty& from) {
  to.Copy(from);
  to.m_dSpare1 = from.m_dSpare1;
  to.m_dSpare2 = from.m_dSpare2;
  to.m_dSpare3 = from.m_dSpare3;
}
