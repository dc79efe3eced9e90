/*
 * Writes, reads and archives the blocks that name a state file, with a load number and step added
 * for the checkpoint. Names are held in UTF-8 and converted to code page 932 on the card, so
 * SetFileName checks a name before it is stored. Reading a data line clears the defaults flag,
 * which puts the block in use; ResetDefaults sets it again.
 */
#include "records/MxInitialCondition.h"

#include "platform/Codec.h"
#include "records/CardFormat.h"

namespace {

// File name, load number, step: the name comes first in the short layout, last in the long one.
const CardColumns kCkpointColumns = {
    {{10, 8}, {20, 5}, {25, 5}},
    {{30, 40}, {10, 10}, {20, 10}},
};

}  // namespace

int CMxInitialCondition::WriteCard(std::string& out) {
  out = CardHead() + std::string(10, ' ') + vorn::ToCp932(m_strFile) + "\n";
  return 1;
}

int CMxInitialCondition::ReadCard(vorn::CTextArchive& ar, std::string& line) {
  // A result of 0 ends the block. An empty line gives 1 and leaves both the name and the defaults
  // flag as they were.
  switch (ReadBlockLine(ar, line)) {
    case BlockLine::end:
    case BlockLine::nextSection: return 0;
    case BlockLine::empty: return 1;
    case BlockLine::data: break;
  }
  // A keyword right after the comment line: the block ends without data and
  // the keyword stays for the next section.
  if (IsKeywordLine(line)) return 0;
  m_strFile = vorn::FromCp932(Trim(line));
  m_bDefault = 0;
  return 1;
}

void CMxInitialCondition::ResetDefaults() {
  m_bDefault = 1;
  m_strFile.clear();
}

void CMxInitialCondition::Serialize(vorn::CArchive& ar) {
  SerializeHead(ar);
  SerializeString(ar, m_strFile);
  ar.Serialize(m_bDefault);
}

int CMxInitialCondition::SetFileName(const std::string& name) {
  // The check comes before the assignment, so a refused name leaves the old one in place.
  if (!vorn::IsCp932Encodable(name)) return 0;
  m_strFile = name;
  return 1;
}

int CMxCkpoint::WriteCard(std::string& out) {
  out = CardHead() + std::string(10, ' ');
  std::string name = vorn::ToCp932(m_strFile);
  // In the long layout the name comes last, so its length cannot shift the two numbers.
  if (g_bLongFormat) {
    out += CardIntField(m_nLoad) + CardIntField(m_nStep) + name + "\n";
    return 1;
  }
  // Right-aligns the name: "abc" gets five blanks in front. Ten blanks, eight columns of name and
  // two more blanks put the load number at column 20, where the short layout of kCkpointColumns
  // reads it.
  if (name.size() < kShortNameWidth) name.insert(0, kShortNameWidth - name.size(), ' ');
  out += name + "  " + CardIntField(m_nLoad) + CardIntField(m_nStep) + "\n";
  return 1;
}

int CMxCkpoint::ReadCard(vorn::CTextArchive& ar, std::string& line) {
  switch (ReadBlockLine(ar, line)) {
    case BlockLine::end:
    case BlockLine::nextSection: return 0;
    case BlockLine::empty: return 1;
    case BlockLine::data: break;
  }
  const CardColumns& layout = kCkpointColumns;
  m_strFile = CardText(line, layout[0]);
  m_nLoad = CardInt(line, layout[1]);
  m_nStep = CardInt(line, layout[2]);
  m_bDefault = 0;
  return 1;
}

void CMxCkpoint::ResetDefaults() {
  m_bDefault = 1;
  InitData();
}

void CMxCkpoint::InitData() {
  m_nStep = 0;
  m_nLoad = 0;
  // The time has no field on the card: ReadCard leaves it alone, and only this reset and the
  // archive set it here.
  m_dTime = 0;
  m_strFile.clear();
}

void CMxCkpoint::SerializeData(vorn::CArchive& ar) {
  ar.Serialize(m_nStep);
  ar.Serialize(m_nLoad);
  ar.Serialize(m_dTime);
  SerializeString(ar, m_strFile);
}

void CMxCkpoint::Serialize(vorn::CArchive& ar) {
  SerializeHead(ar);
  SerializeData(ar);
  ar.Serialize(m_bDefault);
}

int CMxCkpoint::SetFileName(const std::string& name) {
  if (!vorn::IsCp932Encodable(name)) return 0;
  // The length is counted in code page 932, not in UTF-8 bytes: four double-byte characters
  // already fill the eight columns.
  if (!g_bLongFormat && vorn::Cp932Length(name) > static_cast<size_t>(kShortNameWidth)) return 0;
  m_strFile = name;
  return 1;
}
