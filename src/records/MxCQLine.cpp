#include "records/MxCQLine.h"

#include "records/MxRowFields.h"

namespace {

using Row = CMxCQLine;

int Row::* const kCardFields[] = {&Row::m_nNo,    &Row::m_nEnd,   &Row::m_nInc,  &Row::m_nSection,
                                  &Row::m_nNodeI, &Row::m_nNodeJ, &Row::m_nNodeK};

const CellField<Row> kCells[] = {
    {&Row::m_nNo, CellKind::series},    {&Row::m_nSection, CellKind::number}, {&Row::m_nNodeI, CellKind::series},
    {&Row::m_nNodeJ, CellKind::series}, {&Row::m_nNodeK, CellKind::series},   {&Row::m_nEnd, CellKind::number},
    {&Row::m_nInc, CellKind::number},
};

}  // namespace

int CMxCQLine::WriteCard(std::string& out) {
  out = IntFieldsCard(*this, kCardFields);
  return 1;
}

int CMxCQLine::ReadCard(CTextArchive& ar, std::string& line) {
  if (int done = ReadCardStart(ar, line); done >= 0) return done;
  ReadIntFields(*this, line, kCardFields);
  return 1;
}

std::string CMxCQLine::GetFieldText(int column, int item) { return CellText(*this, kCells, column, item); }

std::string CMxCQLine::GetFieldValue(int column) { return CellText(*this, kCells, column, 0); }

int CMxCQLine::SetField(int column, std::string text) {
  const int rule = ApplyCommentRule(column, text);
  if (rule >= 0) return rule;
  return SetCellText(*this, kCells, column, text);
}

int CMxCQLine::IsEmpty() { return IntFieldsZero(*this, kCardFields) && !IsComment(); }

void CMxCQLine::Serialize(CArchive& ar) {
  CMxRecord::Serialize(ar);
  SerializeIntFields(*this, ar, kCardFields);
}

void CMxCQLine::Copy(const CMxCQLine& other) {
  CopyIntFields(*this, other, kCardFields);
  m_strComment = other.m_strComment;
}

int Row::* const CMxCQLine::kNodeFields[3] = {&Row::m_nNodeI, &Row::m_nNodeJ, &Row::m_nNodeK};

int CMxCQLine::UsesNode(int node) const { return SeriesUsesNode(*this, kNodeFields, node) ? 1 : 0; }

int CMxCQLine::HasNumber(int number) const {
  if (IsComment()) return 0;
  return SeriesHolds(m_nNo, m_nInc, UpwardCount(m_nNo, m_nEnd, m_nInc), number) ? 1 : 0;
}
