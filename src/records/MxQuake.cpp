#include "records/MxQuake.h"

#include <array>

#include "records/FieldSpec.h"

namespace {

const std::array kColumns = {
    IntField(&CMxQuake::m_nNode, true),
    IntField(&CMxQuake::m_nWave),
    IntField(&CMxQuake::m_nDir),
    RealField(&CMxQuake::m_dMult, "%10.4f"),
};

constexpr int CMxQuake::*kCardInts[] = {&CMxQuake::m_nNode, &CMxQuake::m_nSecond, &CMxQuake::m_nWave,
                                        &CMxQuake::m_nDir};
constexpr double CMxQuake::*kCardReals[] = {&CMxQuake::m_dMult};
const CardSpec<CMxQuake> kCard{kCardInts, kCardReals};

}  // namespace

int CMxQuake::WriteCard(std::string& out) {
  out = IsComment() ? GetCommentCard() : NumbersCard(*this, kCard);
  return 1;
}

int CMxQuake::ReadCard(CTextArchive& ar, std::string& line) {
  if (int done = ReadCardStart(ar, line); done >= 0) return done;
  ReadNumbersCard(*this, kCard, line);
  return 1;
}

std::string CMxQuake::GetFieldValue(int column) {
  return ColumnText(*this, kColumns, column);
}

int CMxQuake::SetField(int column, std::string text) {
  int rule = ApplyCommentRule(column, text);
  if (rule >= 0) return rule;
  return ParseColumn(*this, kColumns, column, text);
}

int CMxQuake::IsEmpty() { return m_nNode == 0 && m_nWave == 0 && m_nDir == 0 && m_dMult == 1.0 && !IsComment(); }

void CMxQuake::Serialize(CArchive& ar) {
  CMxRecord::Serialize(ar);
  SerializeInt(ar, m_nNode);
  ar.Serialize(m_nSecond);
  ar.Serialize(m_nWave);
  ar.Serialize(m_nDir);
  ar.Serialize(m_dMult);
}

void CMxQuake::Copy(const CMxQuake& o) {
  m_nNode = o.m_nNode;
  m_nWave = o.m_nWave;
  m_nDir = o.m_nDir;
  m_dMult = o.m_dMult;
  m_strComment = o.m_strComment;
}
