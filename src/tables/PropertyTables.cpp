/*
 * Rotates axis vectors, switches table keywords and writes three bearing tables as one section.
 * AxisRotation computes the image of A once and reuses it for each vector, while
 * WriteHSupportSection relies on a scoped KeywordOff to blank the keyword of the later tables.
 */
#include "tables/PropertyTables.h"

#include <algorithm>

AxisRotation::AxisRotation(const double rotation[9], const double a[3], const double pointB[3]) {
  for (int i = 0; i < 9; ++i) r[i] = rotation[i];
  for (int i = 0; i < 3; ++i) {
    d[i] = a[i] - pointB[i];
    b[i] = pointB[i];
  }
  for (int i = 0; i < 3; ++i) t[i] = r[3 * i] * d[0] + r[3 * i + 1] * d[1] + r[3 * i + 2] * d[2] + b[i];
}

void AxisRotation::Apply(double& vx, double& vy, double& vz) const {
  const double p[3] = {d[0] + vx, d[1] + vy, d[2] + vz};
  double u[3];
  for (int i = 0; i < 3; ++i) u[i] = r[3 * i] * p[0] + r[3 * i + 1] * p[1] + r[3 * i + 2] * p[2] + b[i];
  // Subtracting the image of A cancels the offset and leaves R V: a quarter turn about z takes (1,
  // 0, 0) to (0, 1, 0).
  vx = u[0] - t[0];
  vy = u[1] - t[1];
  vz = u[2] - t[2];
}

void CHSupportTable::SetKeywordEnabled(int mode) { m_strKeyword = mode == -1 ? "" : "/hsupport"; }

void CPcCableTable::SetKeywordMode(int mode) {
  m_strKeyword = mode == -1 ? "" : mode == 1 ? "/pivot" : "/pccable";
}

void SetIdentity(CDataTable& table, const TableIdentity& identity) {
  table.m_nTableId = identity.id;
  table.m_strName = identity.name;
}

namespace {

// Blanks a bearing table's keyword for one write.
class KeywordOff {
 public:
  KeywordOff(CHSupportTable& table, bool off) : m_table(table), m_bOff(off) {
    if (m_bOff) m_table.SetKeywordEnabled(-1);
  }
  ~KeywordOff() {
    // Mode 0 selects "/hsupport" again; the earlier keyword is not saved.
    if (m_bOff) m_table.SetKeywordEnabled(0);
  }
  KeywordOff(const KeywordOff&) = delete;
  KeywordOff& operator=(const KeywordOff&) = delete;

 private:
  CHSupportTable& m_table;
  bool m_bOff;
};

}  // namespace

int WriteHSupportSection(vorn::CTextArchive& ar, CHSupportTable& movable, CHSupportTable& fixed,
                         CHSupportTable& collision) {
  int written = 0;
  bool keywordWritten = false;
  for (CHSupportTable* table : {&movable, &fixed, &collision}) {
    // Skipped tables leave keywordWritten unset, so the first table with slots carries the
    // keyword.
    if (table->GetRowCount() == 0) continue;
    KeywordOff off(*table, keywordWritten);
    // A negative result counts as no rows.
    written += std::max(table->WriteText(ar), 0);
    keywordWritten = true;
  }
  return written;
}
