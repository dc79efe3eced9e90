#include "records/MxCQuad.h"

#include "records/MxRowFields.h"

namespace {

using Row = CMxCQuad;

int Row::* const kCardFields[] = {&Row::m_nNo,    &Row::m_nEnd,   &Row::m_nInc,   &Row::m_nSection,
                                  &Row::m_nNode1, &Row::m_nNode2, &Row::m_nNode3, &Row::m_nNode4};

const CellField<Row> kCells[] = {
    {&Row::m_nNo, CellKind::series},    {&Row::m_nSection, CellKind::number}, {&Row::m_nNode1, CellKind::series},
    {&Row::m_nNode2, CellKind::series}, {&Row::m_nNode3, CellKind::series},   {&Row::m_nNode4, CellKind::series},
    {&Row::m_nEnd, CellKind::number},   {&Row::m_nInc, CellKind::number},
};

}  // namespace

int CMxCQuad::WriteCard(std::string& out) {
  out = IntFieldsCard(*this, kCardFields);
  return 1;
}

int CMxCQuad::ReadCard(CTextArchive& ar, std::string& line) {
  if (int done = ReadCardStart(ar, line); done >= 0) return done;
  ReadIntFields(*this, line, kCardFields);
  return 1;
}

std::string CMxCQuad::GetFieldText(int column, int item) { return CellText(*this, kCells, column, item); }

std::string CMxCQuad::GetFieldValue(int column) { return CellText(*this, kCells, column, 0); }

int CMxCQuad::SetField(int column, std::string text) {
  const int rule = ApplyCommentRule(column, text);
  if (rule >= 0) return rule;
  return SetCellText(*this, kCells, column, text);
}

int CMxCQuad::IsEmpty() { return IntFieldsZero(*this, kCardFields) && !IsComment(); }

void CMxCQuad::Serialize(CArchive& ar) {
  CMxRecord::Serialize(ar);
  SerializeIntFields(*this, ar, kCardFields);
}

void CMxCQuad::Copy(const CMxCQuad& other) {
  CopyIntFields(*this, other, kCardFields);
  m_strComment = other.m_strComment;
}

int Row::* const CMxCQuad::kNodeFields[4] = {&Row::m_nNode1, &Row::m_nNode2, &Row::m_nNode3, &Row::m_nNode4};

int CMxCQuad::UsesNode(int node) const { return SeriesUsesNode(*this, kNodeFields, node) ? 1 : 0; }
