#include "records/MxSOutput.h"

#include "platform/Codec.h"
#include "platform/NumberText.h"
#include "records/CardFormat.h"

namespace {

const CardLayouts kLayouts = {
    ConsecutiveLayout("%5d%5d", {5, 5}),
    ConsecutiveLayout("%10d%10d", {10, 10}),
};

bool BeginsWith(const std::string& line, char c) { return !line.empty() && line[0] == c; }

}  // namespace

int CMxSOutput::WriteCard(std::string& out) {
  if (IsComment()) {
    out = GetCommentCard();
    return 1;
  }
  out = vorn::StrFormat(kLayouts.Current().intFormat, m_nCase, m_nInterval) + "\n";
  return 1;
}

int CMxSOutput::ReadCard(CTextArchive& ar, std::string& line) {
  std::string current;
  if (!ar.ReadLine(current)) {
    line.clear();
    return 0;
  }
  if (current.empty()) {
    line = current;
    return 1;
  }
  if (current[0] == '/') {
    line = current;
    return 0;
  }
  // Consecutive "$" lines make one comment, joined without separators.
  line.clear();
  while (BeginsWith(current, '$')) {
    line += current;
    if (!ar.ReadLine(current)) {
      line.clear();
      return 0;
    }
  }
  if (BeginsWith(line, '$')) SetComment(vorn::FromCp932(std::string_view(line).substr(1)));
  if (BeginsWith(current, '/')) {
    line = current;
    return 0;
  }
  const CardLayout& layout = kLayouts.Current();
  m_nCase = CardInt(current, layout[0]);
  m_nInterval = CardInt(current, layout[1]);
  line = current;
  return 1;
}

std::string CMxSOutput::GetFieldValue(int column) {
  const int value = column == 0 ? m_nCase : column == 1 ? m_nInterval : 0;
  return value ? vorn::StrFormat("%d", value) : "";
}

int CMxSOutput::SetField(int column, std::string text) {
  int rule = ApplyCommentRule(column, text);
  if (rule >= 0) return rule;
  switch (column) {
    case 0: m_nCase = vorn::TextToInt(text); break;
    case 1: m_nInterval = vorn::TextToInt(text); break;
    default: return 0;
  }
  return 1;
}

void CMxSOutput::Serialize(CArchive& ar) {
  CMxRecord::Serialize(ar);
  ar.Serialize(m_nCase);
  ar.Serialize(m_nInterval);
}

void CMxSOutput::Copy(const CMxSOutput& other) {
  m_nCase = other.m_nCase;
  m_nInterval = other.m_nInterval;
  m_strComment = other.m_strComment;
}
