/*
 * Reads, writes and stores two single-value blocks, a title and a six-digit restraint setting.
 * Both writers put the keyword line before the value, and both readers expect the value line next.
 */
#include "records/MxTitle.h"

#include "platform/Codec.h"
#include "platform/NumberText.h"
#include "records/CardFormat.h"

int CMxTitle::WriteCard(std::string& out) {
  // Without a title no block is written and `out` stays as it was.
  if (m_strTitle.empty()) return 0;
  out = m_strKeyword + "\n" + vorn::ToCp932(m_strTitle) + "\n";
  return 1;
}

int CMxTitle::ReadCard(vorn::CTextArchive& ar, std::string& line) {
  switch (ReadSkippingComments(ar, line)) {
    case BlockLine::end:
    case BlockLine::nextSection: return 0;
    case BlockLine::empty: return 1;
    case BlockLine::data: break;
  }
  m_strTitle = vorn::FromCp932(line);
  return 1;
}

void CMxTitle::ResetDefaults() {
  m_bDefault = 1;
  m_strTitle.clear();
}

void CMxTitle::Serialize(vorn::CArchive& ar) {
  SerializeHead(ar);
  SerializeString(ar, m_strTitle);
}

int CMxTitle::SetTitle(const std::string& title) {
  // WriteCard encodes the title as code page 932, so text that cannot be encoded is refused and
  // the old title stays.
  if (!vorn::IsCp932Encodable(title)) return 0;
  m_strTitle = title;
  return 1;
}

bool CMxTitle::ReadsBack(std::string_view title) {
  // ReadCard would take such a title for a comment or for the next section.
  return !((!title.empty() && title[0] == '$') || IsKeywordLine(title));
}

int CMxSetspc::WriteCard(std::string& out) {
  // Padding keeps each digit in its column: 1010 is written as 001010.
  out = m_strKeyword + "\n" + vorn::StrFormat("%06d", m_nRestraint) + "\n";
  return 1;
}

int CMxSetspc::ReadCard(vorn::CTextArchive& ar, std::string& line) {
  switch (ReadSkippingComments(ar, line)) {
    case BlockLine::end:
    case BlockLine::nextSection: return 0;
    case BlockLine::empty: return 1;
    case BlockLine::data: break;
  }
  m_nRestraint = 0;
  for (size_t i = 0; i < 6 && i < line.size(); ++i)
    if (line[i] != ' ' && line[i] != '0') m_nRestraint += kDirectionDigits[i];
  m_bDefault = 0;
  return 1;
}

void CMxSetspc::ResetDefaults() {
  m_bDefault = 1;
  m_nRestraint = 0;
}

void CMxSetspc::Serialize(vorn::CArchive& ar) {
  SerializeHead(ar);
  SerializeInt(ar, m_nRestraint);
}
