#include "records/MxDForce.h"

#include <array>

#include "records/FieldSpec.h"
#include "records/NumberSeries.h"

namespace {

const std::array kColumns = {
    IntField(&CMxDForce::m_nNode, true),
    IntField(&CMxDForce::m_nFunction),
    IntField(&CMxDForce::m_nDirBits),
    RealField(&CMxDForce::m_dMult, "%10.1e"),
    IntField(&CMxDForce::m_nEnd),
    IntField(&CMxDForce::m_nInc),
};

constexpr int CMxDForce::*kCardInts[] = {&CMxDForce::m_nNode, &CMxDForce::m_nEnd, &CMxDForce::m_nInc,
                                         &CMxDForce::m_nFunction, &CMxDForce::m_nDirBits};
constexpr double CMxDForce::*kCardReals[] = {&CMxDForce::m_dMult};
const CardSpec<CMxDForce> kCard{kCardInts, kCardReals};

}  // namespace

int CMxDForce::WriteCard(std::string& out) {
  out = IsComment() ? GetCommentCard() : NumbersCard(*this, kCard);
  return 1;
}

int CMxDForce::ReadCard(CTextArchive& ar, std::string& line) {
  if (int done = ReadCardStart(ar, line); done >= 0) return done;
  ReadNumbersCard(*this, kCard, line);
  return 1;
}

std::string CMxDForce::GetFieldText(int column, int item) {
  if (column != 0) return GetFieldValue(column);
  if (m_nNode == 0) return "";
  return vorn::StrFormat("%lld", static_cast<long long>(NumberSeries::Stepped(m_nNode, m_nInc, item)));
}

std::string CMxDForce::GetFieldValue(int column) {
  return ColumnText(*this, kColumns, column);
}

int CMxDForce::SetField(int column, std::string text) {
  int rule = ApplyCommentRule(column, text);
  if (rule >= 0) return rule;
  return ParseColumn(*this, kColumns, column, text);
}

int CMxDForce::IsEmpty() {
  return m_nNode == 0 && m_nFunction == 0 && m_nDirBits == 0 && m_nEnd == 0 && m_nInc == 0 && m_dMult == 1.0 &&
         !IsComment();
}

int CMxDForce::GetCount() { return NumberSeries::Generated(m_nNode, m_nEnd, m_nInc).CountInt(); }

void CMxDForce::Copy(const CMxDForce& o) {
  m_nNode = o.m_nNode;
  m_nDirBits = o.m_nDirBits;
  m_nFunction = o.m_nFunction;
  m_dMult = o.m_dMult;
  m_nEnd = o.m_nEnd;
  m_nInc = o.m_nInc;
  m_strComment = o.m_strComment;
}

int CMxDForce::MergeDir(const CMxDForce& next) {
  if (IsComment() || next.IsComment()) return 0;
  if (m_nNode != next.m_nNode || m_dMult != next.m_dMult || m_nEnd != next.m_nEnd || m_nFunction != next.m_nFunction ||
      m_nInc != next.m_nInc)
    return 0;
  m_nDirBits |= next.m_nDirBits;
  return 1;
}
