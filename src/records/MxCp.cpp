#include "records/MxCp.h"

#include <array>

#include "records/FieldSpec.h"
#include "records/MxLe.h"

namespace {

const std::array kColumns = {
    IntField(&CMxCp::m_nNo),
    IntField(&CMxCp::m_nNode),
    RealField(&CMxCp::m_dH, "%8.4f"),
    RealField(&CMxCp::m_dW, "%8.4f"),
    RealField(&CMxCp::m_dFifth, "%8.4f"),
};

constexpr int CMxCp::*kCardInts[] = {&CMxCp::m_nNo, &CMxCp::m_nNode};
constexpr double CMxCp::*kCardReals[] = {&CMxCp::m_dH, &CMxCp::m_dW};
const CardSpec<CMxCp> kCard{kCardInts, kCardReals};

}  // namespace

int CMxCp::WriteCard(std::string& out) {
  out = IsComment() ? GetCommentCard() : NumbersCard(*this, kCard);
  return 1;
}

std::string CMxCp::GetFieldValue(int column) {
  return ColumnText(*this, kColumns, column);
}

int CMxCp::SetField(int column, std::string text) {
  if (column < 0) return SetPlainRowComment(*this, text);
  if (column >= static_cast<int>(kColumns.size())) return 0;
  m_strComment.clear();
  return ParseColumn(*this, kColumns, column, text);
}

int CMxCp::IsEmpty() { return m_nNo == 0 && m_nNode == 0 && m_dH == 0 && m_dW == 0 && m_dFifth == 0 && !IsComment(); }

void CMxCp::Copy(const CMxCp& o) {
  m_nNo = o.m_nNo;
  m_nNode = o.m_nNode;
  m_dH = o.m_dH;
  m_dW = o.m_dW;
  m_dFifth = o.m_dFifth;
  m_strComment = o.m_strComment;
}
