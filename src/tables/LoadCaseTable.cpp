#include "tables/LoadCaseTable.h"

#include "platform/NumberText.h"
#include "records/CardFormat.h"

using vorn::StrFormat;

namespace {

const CardLayouts kLayouts = {
    {"%5d%1d%4d", {{0, 5}, {5, 1}, {6, 4}}},
    {"%10d%1d%9d", {{0, 10}, {10, 1}, {11, 9}}},
};

std::string NumberOrEmpty(int value) { return value ? StrFormat("%d", value) : ""; }

}  // namespace

int CMxLoadCase::FieldWidth() { return g_bLongFormat ? 20 : 10; }

int CMxLoadCase::WriteCard(std::string& out) {
  if (IsComment()) {
    out.clear();
    return 0;
  }
  out = StrFormat(kLayouts.Current().intFormat, m_nCase, m_nMethod, m_nSteps);
  return 1;
}

int CMxLoadCase::ReadCard(CTextArchive&, std::string& line) {
  const CardLayout& layout = kLayouts.Current();
  m_nCase = CardInt(line, layout[0]);
  m_nMethod = CardInt(line, layout[1]);
  m_nSteps = CardInt(line, layout[2]);
  return 1;
}

std::string CMxLoadCase::GetFieldValue(int column) {
  switch (column) {
    case 0: return NumberOrEmpty(m_nCase);
    case 1: return m_nCase ? StrFormat("%d", m_nMethod) : "";
    case 2: return NumberOrEmpty(m_nSteps);
    default: return "";
  }
}

int CMxLoadCase::SetField(int column, std::string text) {
  int rule = ApplyCommentRule(column, text);
  if (rule >= 0) return rule;
  switch (column) {
    case 0: m_nCase = vorn::TextToInt(text); break;
    case 1: m_nMethod = vorn::TextToInt(text) != 0 ? 1 : 0; break;
    case 2: m_nSteps = vorn::TextToInt(text); break;
    default: return 0;
  }
  return 1;
}

void CMxLoadCase::Serialize(CArchive& ar) {
  CMxRecord::Serialize(ar);
  ar.Serialize(m_nCase);
  ar.Serialize(m_nMethod);
  ar.Serialize(m_nSteps);
}

void CMxLoadCase::Copy(const CMxLoadCase& other) {
  m_nCase = other.m_nCase;
  m_nMethod = other.m_nMethod;
  m_nSteps = other.m_nSteps;
  m_strComment = other.m_strComment;
}

CLoadCaseTable::CLoadCaseTable() {
  m_strKeyword = "";
  SetColumns({"荷重ケース", "計算方法", "荷重ｽﾃｯﾌﾟ数"}, {12, 10, 12});
}

int CLoadCaseTable::CountCards() const {
  int count = 0;
  std::string field;
  for (int i = 0; i < GetRowCount(); ++i) {
    CMxLoadCase* row = At(i);
    if (row && !row->IsEmpty() && !row->IsComment() && row->WriteCard(field) == 1) ++count;
  }
  return count;
}

int CLoadCaseTable::HasLoadStep(int loadCase, int steps) const {
  for (int i = 0; i < GetRowCount(); ++i) {
    const CMxLoadCase* row = At(i);
    if (!row) break;
    if (row->m_nCase == loadCase && row->m_nSteps >= steps) return 1;
  }
  return 0;
}
