#include "records/MxLe.h"

#include <array>

#include "platform/Codec.h"
#include "records/FieldSpec.h"

namespace {

const std::array kColumns = {
    IntField(&CMxLe::m_nNo),
    RealField(&CMxLe::m_dA, "%8.4f"),
    RealField(&CMxLe::m_dD, "%8.4f"),
};

constexpr int CMxLe::*kCardInts[] = {&CMxLe::m_nNo};
constexpr double CMxLe::*kCardReals[] = {&CMxLe::m_dA, &CMxLe::m_dD};
const CardSpec<CMxLe> kCard{kCardInts, kCardReals};

}  // namespace

int SetPlainRowComment(CMxRecord& row, const std::string& text) {
  if (text == row.GetComment() || !vorn::IsCp932Encodable(text)) return 0;
  row.SetComment(text);
  return 1;
}

int CMxLe::WriteCard(std::string& out) {
  out = IsComment() ? GetCommentCard() : NumbersCard(*this, kCard);
  return 1;
}

std::string CMxLe::GetFieldValue(int column) {
  return ColumnText(*this, kColumns, column);
}

int CMxLe::SetField(int column, std::string text) {
  if (column < 0) return SetPlainRowComment(*this, text);
  if (column >= static_cast<int>(kColumns.size())) return 0;
  m_strComment.clear();
  return ParseColumn(*this, kColumns, column, text);
}

int CMxLe::IsEmpty() { return m_nNo == 0 && m_dA == 0 && !IsComment(); }

void CMxLe::Serialize(CArchive& ar) {
  SerializeInt(ar, m_nNo);
  int version = kVersion;
  ar.Serialize(version);
  ar.Serialize(m_nExtra);
  ar.Serialize(m_dA);
  ar.Serialize(m_dSecond);
  if (ar.IsStoring() || version > 200)
    ar.Serialize(m_dD);
  else
    m_dD = 1.0;
}

void CMxLe::Copy(const CMxLe& o) {
  m_nNo = o.m_nNo;
  m_dA = o.m_dA;
  m_dSecond = o.m_dSecond;
  m_dD = o.m_dD;
  m_strComment = o.m_strComment;
}
