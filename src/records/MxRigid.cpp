#include "records/MxRigid.h"

#include "platform/Codec.h"
#include "platform/NumberText.h"
#include "records/CardFormat.h"
#include "records/MxRowFields.h"

int CMxRigid::WriteCard(std::string& out) {
  out.clear();
  if (IsComment()) out = GetCommentCard();
  out += IntCardLine({m_nNo, m_nMaster});
  return 1;
}

// Name lines ("$" lines, joined into one name) and then one data line.
int CMxRigid::ReadCard(CTextArchive& ar, std::string& line) {
  if (!ar.ReadLine(line)) return 0;
  if (line.empty()) return 1;
  if (line[0] == '/') return 0;
  std::string names;
  while (!line.empty() && line[0] == '$') {
    names += line;
    if (!ar.ReadLine(line)) return 0;
  }
  if (!names.empty()) m_strComment = vorn::FromCp932(std::string_view(names).substr(1));
  if (!line.empty() && line[0] == '/') return 0;
  m_nNo = IntCardField(line, 0);
  m_nMaster = IntCardField(line, 1);
  return 1;
}

int CMxRigid::IsEmpty() { return m_nNo == 0 && m_nMaster == 0 && !IsComment(); }

void CMxRigid::Serialize(CArchive& ar) {
  CMxRecord::Serialize(ar);
  SerializeInt(ar, m_nNo);
  ar.Serialize(m_nMaster);
}

void CMxRigid::Copy(const CMxRigid& o) {
  m_strComment = o.m_strComment;
  m_nNo = o.m_nNo;
  m_nMaster = o.m_nMaster;
}
