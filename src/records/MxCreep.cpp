#include "records/MxCreep.h"

#include "platform/NumberText.h"
#include "records/CardFormat.h"
#include "records/NumberSeries.h"

using vorn::StrFormat;

namespace {

// LSET, element, End, Inc, MID, value, COEF.
const CardLayouts kLayouts = {
    ConsecutiveLayout("%5d%5d%5d%5d%5d", {5, 5, 5, 5, 5, 10, 10}),
    ConsecutiveLayout("%10d%10d%10d%10d%10d", {10, 10, 10, 10, 10, 10, 10}),
};

std::string NumberOrEmpty(long long value) { return value ? StrFormat("%lld", value) : ""; }

}  // namespace

int CMxCreepStrain::WriteCard(std::string& out) {
  if (IsComment()) {
    out = GetCommentCard();
    return 1;
  }
  out = StrFormat(kLayouts.Current().intFormat, m_nLset, m_nElement, m_nEnd, m_nInc, m_nMid) +
        FormatReal10(m_dValue) + FormatReal10(m_dCoef) + "\n";
  return 1;
}

int CMxCreepStrain::ReadCard(CTextArchive& ar, std::string& line) {
  if (int done = ReadCardStart(ar, line); done >= 0) return done;
  const CardLayout& layout = kLayouts.Current();
  m_nLset = CardInt(line, layout[0]);
  m_nElement = CardInt(line, layout[1]);
  m_nEnd = CardInt(line, layout[2]);
  m_nInc = CardInt(line, layout[3]);
  m_nMid = CardInt(line, layout[4]);
  m_dValue = CardReal(line, layout[5]);
  m_dCoef = CardReal(line, layout[6]);
  return 1;
}

std::string CMxCreepStrain::GetFieldValue(int column) {
  switch (column) {
    case 0: return NumberOrEmpty(m_nLset);
    case 1: return NumberOrEmpty(m_nElement);
    case 2: return m_nElement ? StrFormat("%d", m_nMid) : "";
    case 3: return m_nElement ? StrFormat("%10.4f", m_dValue) : "";
    case 4: return m_nElement ? StrFormat("%10.4f", m_dCoef) : "";
    case 5: return NumberOrEmpty(m_nEnd);
    case 6: return NumberOrEmpty(m_nInc);
    default: return "";
  }
}

std::string CMxCreepStrain::GetFieldText(int column, int item) {
  if (column == 1) return m_nElement ? NumberOrEmpty(NumberSeries::Stepped(m_nElement, m_nInc, item)) : "";
  return GetFieldValue(column);
}

int CMxCreepStrain::SetField(int column, std::string text) {
  int rule = ApplyCommentRule(column, text);
  if (rule >= 0) return rule;
  switch (column) {
    case 0: m_nLset = vorn::TextToInt(text); break;
    case 1: m_nElement = vorn::TextToInt(text); break;
    case 2: m_nMid = vorn::TextToInt(text); break;
    case 3: m_dValue = vorn::TextToReal(text); break;
    case 4: m_dCoef = vorn::TextToReal(text); break;
    case 5: m_nEnd = vorn::TextToInt(text); break;
    case 6: m_nInc = vorn::TextToInt(text); break;
    default: return 0;
  }
  return 1;
}

int CMxCreepStrain::IsEmpty() {
  return m_nLset == 0 && m_nElement == 0 && m_nMid == 0 && m_nEnd == 0 && m_nInc == 0 && !IsComment();
}

void CMxCreepStrain::Serialize(CArchive& ar) {
  CMxRecord::Serialize(ar);
  ar.Serialize(m_nLset);
  ar.Serialize(m_nElement);
  ar.Serialize(m_nMid);
  ar.Serialize(m_dValue);
  ar.Serialize(m_dCoef);
  ar.Serialize(m_nEnd);
  ar.Serialize(m_nInc);
}

void CMxCreepStrain::Copy(const CMxCreepStrain& other) {
  m_nLset = other.m_nLset;
  m_nElement = other.m_nElement;
  m_nMid = other.m_nMid;
  m_dValue = other.m_dValue;
  m_dCoef = other.m_dCoef;
  m_nEnd = other.m_nEnd;
  m_nInc = other.m_nInc;
  m_strComment = other.m_strComment;
}
